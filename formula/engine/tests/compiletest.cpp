// Declarations and their checks: redefinitions, parameters, trading-system outputs, names
// and formula references, with the exact error messages.
#include <gtest/gtest.h>

#include <cmath>

#include "enginetesthelp.h"

using namespace formulatest;

namespace {

const char kTextA[] =
    "交易系统公式的输出变量下列指定变量之一:\r\n ENTERLONG/BUYPOINT(多头买入)、EXITLONG/SELPOINT(多头卖出)；\r\n "
    "ENTERSHORT(空头买入)、EXITSHORT(空头卖出)! ";
const char kTextB[] =
    "交易系统公式的输出变量下列指定变量之一:\r\n ENTERLONG/BUYPOINT(多头买入)、EXITLONG/SELPOINT(多头卖出)；\r\n "
    "ENTERSHORT(空头买入)、EXITSHORT(空头卖出)! 并且交易系统没有修饰符号!";

// The error's message part; the whole text is cut to 254 bytes, so a long message may end early.
::testing::AssertionResult HasMessage(const std::string& error, const std::string& message) {
  const size_t b = error.find("[错误信息]：");
  if (b == std::string::npos) return ::testing::AssertionFailure() << "no message in " << error;
  const std::string rest = error.substr(b);
  const std::string want = "[错误信息]：" + message + "\r\n[参考下文]：";
  if (rest.compare(0, want.size(), want) == 0 || (error.size() == 254 && want.compare(0, rest.size(), rest) == 0))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << rest;
}

class Compile : public ::testing::Test {
 protected:
  void SetUp() override { UseBars(BarsFromCloses({1, 2, 3})); }
  EngineFixture fx;
};

TEST_F(Compile, RefusedTextsAndTheirMessages) {
  const struct {
    const char* text;
    int kind;
    const char* message;
  } cases[] = {
      {"A:=1; A:=2;", 0, "变量a已经定义为临时变量，不能重复定义!"},
      {"A:1; A:=2;", 0, "变量a已经定义为输出变量，不能重复定义!"},
      {"N:^P(1,9,2,1); N:=2;", 0, "变量n已经定义为参数变量，不能重复定义!"},
      {"A:=1; A:^P(1,9,2,1);", 0, "变量a已经定义为临时变量，不能重复定义!"},
      {"N:^P(1,100,12);", 0, "参数定义不对,至少要四个,依次:最小值，最大值，缺省值，测试步长，周期X..."},
      {"N:^T(0); N:^T(2);", 0, "前后参数类型定义不一致"},
      {"A:B;", 0, "发现未知变量---> b"},
      {"A:B; B:=1;", 0, "发现未知变量---> b"},
      {"A:A+1;", 0, "发现未知变量---> a"},
      {"A:CLOSE;", 2, kTextA},
      {"A:CROSS(C,MA(C,5)),COLORRED;", 2, kTextB},
      {"ENTERLONG:CROSS(C,MA(C,5)),COLORRED;", 2, "syntax error"},  // keyword outputs take no style
      {"RETURN:C;", 2, kTextA},
      {"A:MA(CLOSE);", 0, "参数个不对，函数MA( 浮点数组, 浮点数 ) 有2个参数"},
      {"A:NOT(C);", 0, "参数个不对，函数NOT( 浮点数组, 浮点数组 ) 有2个参数"},
      {"A:CLOSE(1);", 0, "参数个不对，函数CLOSE 有0个参数"},
      {"A:MA('x',5);", 0, "函数MA的第1个参数类型不匹配，应当是浮点数组类型"},
      {"T:^T(1); A:MA(C,T);", 0, "函数MA的第2个参数类型不匹配，应当是浮点数类型"},
  };
  for (const auto& c : cases) {
    Result r = fx.Run(c.text, false, c.kind);
    EXPECT_FALSE(r.ok) << c.text;
    EXPECT_TRUE(HasMessage(r.error, c.message)) << c.text;
  }
}

TEST_F(Compile, ErrorTextOfAnUndeclaredNameIsExact) {
  Result r = fx.Run("A:1;\nB:Q+1;", false);
  EXPECT_EQ(r.error, ErrorText(2, "q", "发现未知变量---> q", "q+1;"));
}

TEST_F(Compile, AcceptedDeclarations) {
  // A numeric parameter may be declared again: the later one replaces it in place.
  Result r = fx.Run("N:^P(1,100,12,1); N:^P(1,50,6,1); A:N;", true);
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(fx.parser.Params().size(), 1u);
  EXPECT_STREQ(fx.parser.Params()[0].name, "n");
  EXPECT_EQ(fx.parser.Params()[0].defaultValue, 6.0f);
  EXPECT_TRUE(SeriesEq(fx.Series(r, 0), {6, 6, 6}));

  // Names are cut to nine bytes; further numbers are kept in order.
  r = fx.Run("LONGPERIOD:^P(1,100,12,2,5,6,7); A:LONGPERIOD;", false);
  ASSERT_TRUE(r.ok) << r.error;
  const formula::SFormulaParam& p = fx.parser.Params()[0];
  EXPECT_STREQ(p.name, "longperio");
  EXPECT_EQ(p.minimum, 1.0f);
  EXPECT_EQ(p.maximum, 100.0f);
  EXPECT_EQ(p.testStep, 2.0f);
  EXPECT_EQ(p.extra[0], 5.0f);
  EXPECT_EQ(p.extra[2], 7.0f);
  EXPECT_EQ(p.extra[3], 0.0f);

  // Styles: the style word's token code, 287 when none is written.
  r = fx.Run("A:C,COLORSTICK; B:C; C1:C,NODRAW;", false);
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.outputs.size(), 3u);
  EXPECT_EQ(r.outputs[0].style, 289);
  EXPECT_EQ(r.outputs[1].style, 287);
  EXPECT_EQ(r.outputs[2].style, 291);

  // Keyword outputs bring a fresh entry each time, so they can repeat.
  r = fx.Run("ENTERLONG:C; ENTERLONG:O;", false);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.outputs.size(), 2u);
  EXPECT_STREQ(r.outputs[0].name, "enterlong");
  r = fx.Run("RETURN:C; RETURN:O;", false, 4);
  EXPECT_TRUE(r.ok) << r.error;
  r = fx.Run("ENTERLONG:CROSS(C,MA(C,5));", false, 2);
  EXPECT_TRUE(r.ok) << r.error;
}

TEST_F(Compile, ValuesSetFromOutsideReachParametersByPosition) {
  fx.parser.SetOutsideValue(0, formula::NumberValue(20));
  Result r = fx.Run("N:^P(1,100,12,1); A:N;", true);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(SeriesEq(fx.Series(r, 0), {20, 20, 20}));
  EXPECT_EQ(fx.parser.Params()[0].defaultValue, 12.0f);  // the declared default stays

  // A gap in the list leaves the parameters before it at their defaults.
  fx.parser.SetOutsideValue(2, formula::NumberValue(9));
  fx.parser.SetOutsideValue(2000000000, formula::NumberValue(1));  // far out: ignored
  r = fx.Run("A1:^P(1,100,1,1); A2:^P(1,100,2,1); A3:^P(1,100,3,1); X:A1+A2*10+A3*100;", true);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(fx.Series(r, 0)[0], 20 + 20 + 900.0f);

  fx.parser.ResetIt();
  r = fx.Run("N:^P(1,100,12,1); A:N;", true);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(SeriesEq(fx.Series(r, 0), {12, 12, 12}));
}

TEST_F(Compile, NamesResolveToBuiltinsFormulasOrVariables) {
  fx.Add(0, "MYMA", "", "M:MA(C,2);");
  fx.Add(0, "TESTF", "", "X:99;");  // the formula being compiled is never its own reference
  Result r = fx.Run("TESTF:=C*2; MYMA2:MYMA; A:TESTF;", true);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(SeriesEq(fx.Series(r, 0), {NAN, 1.5f, 2.5f}));
  EXPECT_TRUE(SeriesEq(fx.Series(r, 1), {2, 4, 6}));

  // A dotted name that names no formula is a name like any other and needs a declaration.
  r = fx.Run("A:X.Y;", false);
  EXPECT_TRUE(HasMessage(r.error, "发现未知变量---> x.y"));
}

}  // namespace

namespace {

void Collect(void* context, const char* line) { static_cast<std::vector<std::string>*>(context)->push_back(line); }

// The printing parser logs every step to the compile log; the silent one only temporaries.
TEST(CompileLog, PrintingParserReportsEachStatement) {
  UseBars(BarsFromCloses({1, 2, 3}));
  CFormulaStore store;
  auto sub = std::make_unique<SFormulaRec>();
  SetFormulaField(sub->name, "Sub");
  SetFormulaField(sub->paramDecl, "N:^P(1,9,2,1);");
  sub->textA = "S:C*N;";
  store.Formulas(0).push_back(std::move(sub));
  SFormulaRec trading;
  trading.kind = 2;
  SetFormulaField(trading.name, "T");
  trading.textA = "X:=SUB(3); ENTERLONG:X>3;";
  SFormulaRec plain;
  SetFormulaField(plain.name, "P");
  plain.textA = "X:=1; A:X; B:Q;";

  std::vector<std::string> lines;
  formula::SetCompileLogSink(Collect, &lines);
  formula::CKPPar printing;
  printing.SetStore(&store);
  ASSERT_TRUE(printing.Load(&trading));
  ASSERT_TRUE(printing.CompilePass()) << printing.LastError();
  EXPECT_EQ(lines, (std::vector<std::string>{"------准备递规调用【指标公式】SUB------", "指标公式公式SUB有1个参数",
                                             "s:......OK", "------退出【指标公式】SUB的递规调用------",
                                             "x:=......OK", "[专家系统]ENTERLONG(多头买入)......OK"}));
  lines.clear();
  ASSERT_TRUE(printing.Load(&plain));
  EXPECT_FALSE(printing.CompilePass());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "a:......OK");
  EXPECT_EQ(lines[2], printing.LastError());  // the error goes to the log as well

  lines.clear();
  formula::CKPPar_NoPrint silent;
  silent.SetStore(&store);
  ASSERT_TRUE(silent.Load(&plain));
  EXPECT_FALSE(silent.CompilePass());
  EXPECT_EQ(lines, (std::vector<std::string>{"x:=......OK"}));
  formula::SetCompileLogSink(nullptr, nullptr);
}

}  // namespace
