// Texts of the editor and the parameter dialogs: case conversion of GBK text, the compile
// log, parameter declarations from the grid and the value fields, the MA rebuild.
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "compile_log.h"
#include "gbk_case.h"
#include "param_texts.h"

using namespace formula;

TEST(GbkCase, LeavesBothBytesOfADoubleByteCharacterAlone) {
  // 說 is D5 66 and 長 is E9 4C: their second bytes look like "f" and "L".
  std::string s = "ma\xD5\x66x\xE9\x4Cy";
  GbkToUpper(s);
  EXPECT_EQ(s, "MA\xD5\x66X\xE9\x4CY");
  GbkToLower(s);
  EXPECT_EQ(s, "ma\xD5\x66x\xE9\x4Cy");
  // A lone lead byte at the end is left as it is.
  std::string t = "a\xD5";
  GbkToUpper(t);
  EXPECT_EQ(t, "A\xD5");
}

TEST(GbkCase, CutsBeforeADoubleByteCharacter) {
  const char text[] = "ab\xD5\x66";
  EXPECT_EQ(GbkCutLength(text, 4, 3), 2u);
  EXPECT_EQ(GbkCutLength(text, 4, 4), 4u);
  EXPECT_EQ(GbkCutLength(text, 4, 1), 1u);
}

TEST(CompileLog, LineIsCutUpperCasedAndEndedWithCrLf) {
  EXPECT_EQ(CompileLogLine("ma1 = ma(close,5) \xD5\x66"), "MA1 = MA(CLOSE,5) \xD5\x66\r\n");
  EXPECT_EQ(CompileLogLine(nullptr), "\r\n");
  // A long message keeps 1021 bytes, so that CR LF and the terminator fit 1024 bytes.
  const std::string long_(3000, 'x');
  EXPECT_EQ(CompileLogLine(long_.c_str()), std::string(1021, 'X') + "\r\n");
  // The cut never splits a double-byte character.
  const std::string gbk = std::string(1020, 'a') + "\xD5\x66";
  EXPECT_EQ(CompileLogLine(gbk.c_str()), std::string(1020, 'A') + "\r\n");
  // Percent signs are text, not format.
  EXPECT_EQ(CompileLogLine("%s%n%d"), "%S%N%D\r\n");
}

TEST(CompileLog, NewestLineFirstAndTheEndCut) {
  std::string log;
  PrependCompileLog(log, CompileLogLine("one"));
  PrependCompileLog(log, CompileLogLine("two"));
  EXPECT_EQ(log, "TWO\r\nONE\r\n");
  std::string full(4000, 'q');
  const std::string line = CompileLogLine(std::string(200, 'n').c_str());
  PrependCompileLog(full, line);
  EXPECT_EQ(full.size(), kCompileLogLimit);
  EXPECT_EQ(full.substr(0, line.size()), line);
  EXPECT_EQ(full.back(), 'q');
}

TEST(ParamTexts, GridRowsBecomeDeclarations) {
  std::vector<GridRow> rows = {{"N", "1", "100", "80", "2"}, {"M", "1", "", "3", "1"}, {"", "9", "9", "9", "9"}, {"X", "1", "2", "3", "4"}};
  const SGridParamText t = ParamTextFromGrid(rows);
  // The row with an empty maximum is ended early; an empty name ends the scan.
  EXPECT_EQ(t.text, "N:^P(1,100,80,2);\r\nM:^P(1);\r\n");
  EXPECT_EQ(t.incompleteRows, std::vector<int>{1});
  const GridRow cells = GridCells({"short", 2, 200, 12, 1});
  EXPECT_EQ(cells, (GridRow{"SHORT", "2.000", "200.000", "12.000", "1.000"}));
}

TEST(ParamTexts, ApplyKeepsTheDefaultAsTypedAndAtMostSevenFields) {
  std::vector<SParamDecl> params = {{"N", 1, 100, 80, 2}, {"M", 1, 100, 80, 2}};
  SApplyText t = ApplyParamText(params, {"80", "7"}, true);
  ASSERT_TRUE(t.ok);
  EXPECT_EQ(t.text, "n:^p(1.000,100.000,80,2.000);\r\nm:^p(1.000,100.000,7,2.000);\r\n");
  // A value of 0 or below is refused when checked, written as typed otherwise.
  t = ApplyParamText(params, {"80", "-3"}, true);
  EXPECT_FALSE(t.ok);
  EXPECT_EQ(t.badField, 1);
  t = ApplyParamText(params, {"80", "-3"}, false);
  EXPECT_EQ(t.text, "n:^p(1.000,100.000,80,2.000);\r\nm:^p(1.000,100.000,-3,2.000);\r\n");
  std::vector<SParamDecl> eight;
  for (int i = 0; i < 8; ++i) eight.push_back({"P" + std::to_string(i), 1, 9, 5, 1});
  t = ApplyParamText(eight, std::vector<std::string>(8, "5"), true);
  EXPECT_EQ(t.text.find("p7"), std::string::npos);
  EXPECT_NE(t.text.find("p6:"), std::string::npos);
}

// Ranges and defaults are whatever the user wrote: the spin control and the edit box get them
// as whole numbers within their range, whatever the number.
TEST(ParamTexts, ParameterNumbersAreClampedToWholeNumbers) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float value;
    int lo, hi, want;
  } cases[] = {{12.9f, -32768, 32767, 12},      {-12.9f, -32768, 32767, -12},   {1e6f, -32768, 32767, 32767},
               {-1e6f, -32768, 32767, -32768},  {3e9f, INT_MIN, INT_MAX, INT_MAX}, {-3e9f, INT_MIN, INT_MAX, INT_MIN},
               {inf, INT_MIN, INT_MAX, INT_MAX}, {-inf, -32768, 32767, -32768}, {nan, INT_MIN, INT_MAX, 0},
               {nan, 1, 100, 1},                 {2147483520.0f, INT_MIN, INT_MAX, 2147483520}};
  for (const Case& c : cases) EXPECT_EQ(ClampedParamInt(c.value, c.lo, c.hi), c.want) << c.value << " " << c.lo;
}

TEST(ParamTexts, MovingAverageRebuild) {
  const SParamDecl first{"N1", 1, 250, 5, 1};
  EXPECT_EQ(MaParamText(first, {"5", "10", "20", "60"}, 2),
            "m1:^p(1.000,250.000,5,1.000);\r\nm2:^p(1.000,250.000,10,1.000);\r\n");
  EXPECT_EQ(MaFormulaText(2), "{\r\nMA1:MA(CLOSE,M1);\r\nMA2:MA(CLOSE,M2);\r\n}");
  // Empty or "0" fields: 10 for the first line, then the previous value + 5.
  EXPECT_EQ(MaParamText(first, {"", "0", "", "30"}, 4),
            "m1:^p(1.000,250.000,10,1.000);\r\nm2:^p(1.000,250.000,15,1.000);\r\n"
            "m3:^p(1.000,250.000,20,1.000);\r\nm4:^p(1.000,250.000,30,1.000);\r\n");
}

TEST(ParamTexts, LeadingNumberOfTheGridText) {
  EXPECT_EQ(LeadingNumber("20,50,80"), 20);
  EXPECT_EQ(LeadingNumber("0.0"), 0);
  EXPECT_EQ(LeadingNumber(""), 0);
  EXPECT_EQ(LeadingNumber(" -7x"), -7);
  EXPECT_EQ(LeadingNumber("99999999999999"), 2147483647);
  EXPECT_EQ(LeadingNumber(nullptr), 0);
}
