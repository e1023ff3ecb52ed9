// The constant table as other parts of the engine rely on it, the names shown for
// categories and kinds, and the shared text helpers.
#include <cstring>
#include <string>

#include "formulatext.h"
#include "funcstesthelp.h"

namespace formula::test {
namespace {

TEST(FormulaTable, RowsInTheirFixedOrder) {
  // The compiler, the function browser and the editor's colouring all follow this order.
  const char* const expected =
      "OPEN O VOL V AMOUNT HIGH H CLOSE C LOW L ADVANCE DECLINE VOLINSTK QHJSJ PERIOD DATE TIME TIME2 "
      "YEAR MONTH WEEKOFYEAR WEEKDAY DAY HOUR MINUTE FROMOPEN TOTALFZNUM DATETODAY DAYTODAY TIMETOSEC "
      "SECTOTIME SQRT EXP LOG LN LOG10 ABS ACOS ASIN ATAN COS COSH SIN SINH TAN TANH POW FMOD MOD MAX "
      "MIN AVEDEV DEVSQ FORCAST SLOPE STD STDP VAR VARP COVAR RELATE BETA BETAEX SMA MA EXPMA EMA MEMA "
      "EXPMEMA DMA BACKSET BARSCOUNT BARSLAST BARSSINCE COUNT HHV HHVBARS LLV LLVBARS REF SUM SUMBARS "
      "CROSS LONGCROSS UPNDAY DOWNNDAY NDAY EXIST EVERY LAST NOT";
  // The names are joined with single spaces, so one comparison catches a missing, extra, misspelt
  // or moved row.
  std::string names;
  int rows = 0;
  // The table ends at a row with an empty name. That row is not counted, so kBuiltinFuncCount must
  // leave it out too.
  for (const SBuiltinFunc* f = g_BuiltinFuncs; f->name[0] != '\0'; ++f, ++rows) {
    if (rows) names += ' ';
    names += f->name;
    EXPECT_NE(nullptr, f->routine) << f->name;
  }
  EXPECT_EQ(expected, names);
  EXPECT_EQ(kBuiltinFuncCount, rows);
}

// In a signature the first character is the kind of the result and the rest are the arguments in
// order, '0' for a number and '2' for a series. SMA's "2200" therefore returns a series and takes
// a series and two numbers.
TEST(FormulaTable, SignaturesAndCategoriesOfEachFamily) {
  struct Row {
    const char* name;
    int category;
    const char* signature;
    const char* chineseName;
  };
  const Row rows[] = {
      {"OPEN", 0, "2", "开盘价"},         {"TIME2", 1, "2", "时间（时分秒）"}, {"SQRT", 2, "20", "开方"},
      {"POW", 2, "200", "乘幂"},          {"FMOD", 2, "200", "取模"},         {"AVEDEV", 3, "220", "平均绝对方差"},
      {"DEVSQ", 3, "200", "数据偏差平方和"}, {"SMA", 8, "2200", "累积平均"},     {"DMA", 8, "222", "动态移动平均"},
      {"BARSCOUNT", 8, "22", "有效数据周期数"}, {"SUMBARS", 8, "222", "累加到指定值的周期数"},
      {"LONGCROSS", 2, "222", "连续周期后上穿"}, {"NOT", 2, "222", "取反"},
  };
  for (const Row& r : rows) {
    const SBuiltinFunc* f = FindBuiltinFunc(r.name);
    // ASSERT rather than EXPECT, because the checks below dereference f.
    ASSERT_NE(nullptr, f) << r.name;
    EXPECT_EQ(r.category, f->category) << r.name;
    EXPECT_STREQ(r.signature, f->signature) << r.name;
    EXPECT_STREQ(r.chineseName, f->chineseName) << r.name;
  }
}

TEST(FormulaTable, HelpTexts) {
  // Help texts are compared byte for byte, including the \r\n between their lines and the blank
  // before DMA's usage.
  EXPECT_STREQ("返回累积平均\r\n用法:\r\nSMA(X,N,M):X的M日累积平均,M为权重,如Y=(X*M+Y'*(N-M))/N",
               FindBuiltinFunc("SMA")->help);
  EXPECT_STREQ("求动态移动平均.\r\n用法:\r\n DMA(X,A),求X的动态移动平均.\r\n"
               "算法: 若Y=DMA(X,A)则 Y=A*X+(1-A)*Y',其中Y'表示上一周期Y值,A必须小于1.\r\n"
               "例如:DMA(CLOSE,VOL/CAPITAL)表示求以换手率作平滑因子的平均价",
               FindBuiltinFunc("DMA")->help);
  EXPECT_STREQ("统计满足条件的周期数.\r\n用法:COUNT(X,N),统计N周期中满足X条件的周期数,若N=0则从第一个有效值开始.\r\n"
               "例如:COUNT(CLOSE>OPEN,20)表示统计20周期内收阳的周期数",
               FindBuiltinFunc("COUNT")->help);
  EXPECT_STREQ("两条线交叉.\r\n用法:\r\nCROSS(A,B)表示当A从下方向上穿过B时返回1,否则返回0\r\n"
               "例如:CROSS(MA(CLOSE,5),MA(CLOSE,10))表示5日均线与10日均线交金叉",
               FindBuiltinFunc("CROSS")->help);
  EXPECT_STREQ("累加到指定值的周期数", FindBuiltinFunc("SUMBARS")->help);
  // Every other row: a description line, then a usage line that calls the name itself.
  for (const SBuiltinFunc* f = g_BuiltinFuncs; f->name[0] != '\0'; ++f) {
    // SUMBARS has only its short description as help, checked just above, and so no usage line to
    // find.
    if (std::strcmp(f->name, "SUMBARS") == 0) continue;
    const std::string help = f->help;
    const size_t use = help.find("\r\n用法:");
    ASSERT_NE(std::string::npos, use) << f->name;
    // An offset above zero means that some description comes before the usage line.
    EXPECT_GT(use, 0u) << f->name;
    // The search starts at the usage line, so a name that occurs only in the description does not
    // count.
    EXPECT_NE(std::string::npos, help.find(f->name, use)) << f->name;
  }
}

// Categories run from 0 to 15. A number or kind character outside the known ones gives an empty
// string, not a null pointer, which EXPECT_STREQ would tell apart.
TEST(FormulaTable, CategoryAndKindNames) {
  EXPECT_STREQ("行情函数", BuiltinCategoryName(0));
  EXPECT_STREQ("数学函数", BuiltinCategoryName(2));
  EXPECT_STREQ("引用函数", BuiltinCategoryName(8));
  EXPECT_STREQ("即时行情函数", BuiltinCategoryName(15));
  EXPECT_STREQ("", BuiltinCategoryName(16));
  EXPECT_STREQ("", BuiltinCategoryName(-1));
  EXPECT_STREQ("浮点数", ValueKindName('0'));
  EXPECT_STREQ("字符串", ValueKindName('1'));
  EXPECT_STREQ("浮点数组", ValueKindName('2'));
  EXPECT_STREQ("", ValueKindName('3'));
}

// Each step doubles the hash and XORs in the next byte, as the worked cases show; the sign of a
// byte matters, so reading bytes as unsigned would change the results for Chinese names.
TEST(FormulaText, GroupHash) {
  struct Case {
    const char* text;
    int hash;
  };
  const Case cases[] = {
      {"", 0},
      {"A", 65},
      {"ab", 160},             // (97*2) ^ 98
      {"\xB0\xA1", 193},       // bytes taken as signed: (-80*2) ^ -95 = 193
      {"\xB0", 80},            // a negative h gives the remainder's absolute value
      {"均线指标组合", 76},    // a GBK group name
      {"abcdefghijklmnopqrstuvwxyz0123456789", 42},  // the doubling wraps past 32 bits
  };
  for (const Case& c : cases) EXPECT_EQ(c.hash, FormulaGroupHash(c.text)) << c.text;
}

TEST(FormulaText, LowerCasingTouchesOnlyAsciiCapitals) {
  // The 0x41 after 0x81 is the second half of a double-byte character but has the value of 'A', so
  // it becomes 0x61. The bytes 0xB0 and 0xA1 lie outside 'A' to 'Z' and stay.
  char text[] = "MA(Close,5)\x81\x41\xB0\xA1;";
  FormulaLowerInPlace(text);
  EXPECT_STREQ("ma(close,5)\x81\x61\xB0\xA1;", text);
}

}  // namespace
}  // namespace formula::test
