// Parameter descriptions: parsing, quoting, the description files and the field layout of
// the parameter dialogs.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "desc_files.h"
#include "param_layout.h"
#include "params_desc_parse.h"
#include "yav_fs.h"

using namespace formula;

namespace {
// Two lines parted by CR LF, each a label, the Param#n marker and a unit. The labels are 4 bytes
// and the units 2, since each character takes two bytes.
const char kFastSlow[] = "\xBF\xEC\xCF\xDF" "Param#1\xC8\xD5\r\n\xC2\xFD\xCF\xDF" "Param#2\xC8\xD5";  // 快线 .. 日, 慢线 .. 日
const std::string kFast = "\xBF\xEC\xCF\xDF", kSlow = "\xC2\xFD\xCF\xDF", kDay = "\xC8\xD5";
}  // namespace

TEST(ParamsDesc, LabelsAndUnitsByLine) {
  CParamsDescParse d;
  ASSERT_EQ(d.Load(kFastSlow), 1);
  char buf[100];
  ASSERT_EQ(d.GetLabel(0, buf, sizeof buf), 1);
  EXPECT_EQ(buf, kFast);
  ASSERT_EQ(d.GetLabel(1, buf, sizeof buf), 1);
  EXPECT_EQ(buf, kSlow);
  ASSERT_EQ(d.GetUnit(1, buf, sizeof buf), 1);
  EXPECT_EQ(buf, kDay);
  EXPECT_EQ(d.GetLine(2, buf, sizeof buf), 0);
  EXPECT_EQ(d.GetLine(-1, buf, sizeof buf), 0);
  EXPECT_EQ(d.GetLine(0, buf, 5), 0);  // does not fit
  EXPECT_EQ(d.GetLine(0, nullptr, 100), 0);
}

TEST(ParamsDesc, Validity) {
  // One line break at the end is accepted, but an empty line before or between the parameters
  // makes the whole text invalid. Load has to agree with IsValidParamsDesc on each case.
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"aParam#1b", true},
      {"aParam#1b\r\n", true},
      {"aParam#1b\r\ncParam#2d", true},
      {"aParam#1b\r\n\r\ncParam#2d", false},  // an empty line between
      {"aParam#1b\r\nno marker", false},
      {"", false},
      {nullptr, false},
      {"\r\naParam#1b", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsValidParamsDesc(c.text), c.valid) << (c.text ? c.text : "(null)");
    CParamsDescParse d;
    EXPECT_EQ(d.Load(c.text), c.valid ? 1 : 0);
  }
}

TEST(ParamsDesc, StoredQuotesAndBlanksComeOffAndGoBackOnce) {
  CParamsDescParse d;
  // The quotes need not balance: two in front and one behind all come off together with the
  // blanks.
  ASSERT_EQ(d.Load("  \"\"aParam#1b\"  "), 1);
  EXPECT_EQ(d.Text(), "aParam#1b");
  char buf[32] = "  aParam#1b ";
  CParamsDescParse::Quote(buf, sizeof buf);
  EXPECT_STREQ(buf, "\"aParam#1b\"");
  CParamsDescParse::Quote(buf, sizeof buf);  // already quoted: unchanged
  EXPECT_STREQ(buf, "\"aParam#1b\"");
  // Both quotes would need 3 + 2 + 1 = 6 bytes. With 5, the closing quote is added and the opening
  // one is left out.
  char tight[5] = "abc";
  CParamsDescParse::Quote(tight, sizeof tight);  // room for one quote only
  EXPECT_STREQ(tight, "abc\"");
}

TEST(ParamsDesc, LayoutFromTheDescriptionOrTheNames) {
  // Six pixels a byte keeps the sums below easy to follow: "fast" is 24 wide and "day" 18.
  const auto measure = [](const std::string& s) { return static_cast<int>(s.size()) * 6; };
  CParamsDescParse d;
  // Lines go to fields by position, not by the number in the marker: Param#2 stands first and so
  // serves field 0.
  ASSERT_EQ(d.Load("Param#2\r\nfastParam#1day"), 1);  // line 0 has no label, line 1 has both
  std::vector<SParamFieldText> texts = ParamFieldTexts({"n", "m", "k"}, d);
  ASSERT_EQ(texts.size(), 3u);
  // The edit is 50 wide and the spin button 16. The differing tops show which field a label
  // belongs to.
  std::vector<SParamFieldBox> boxes(3, SParamFieldBox{0, 20, 50, 16});
  boxes[1].top = 30;
  boxes[2].top = 60;
  SParamLayout single = LayoutParamFields(texts, boxes, 10, 0, measure);
  ASSERT_EQ(single.fields.size(), 3u);
  // Field 0: a line with an empty label and no unit.
  EXPECT_EQ(single.fields[0].editLeft, 12);
  EXPECT_EQ(single.fields[0].spinLeft, 62);
  // Field 1: label from m + 2 to m + 4 + its width, the edit after it, the unit after the spin.
  EXPECT_EQ(single.fields[1].editLeft, 10 + 4 + 24);
  EXPECT_EQ(single.fields[1].spinLeft, 38 + 50);
  // Field 2: no line: the name after the spin button + 2.
  EXPECT_EQ(single.fields[2].editLeft, 13);
  // Field 0 adds no label, field 1 adds its label and its unit, and field 2 adds its name.
  ASSERT_EQ(single.labels.size(), 3u);
  EXPECT_EQ(single.labels[0].text, "fast");
  // The slot is not the field's index: this label sits at field 1's top, 30, yet has slot 0.
  EXPECT_EQ(single.labels[0].slot, 0);
  EXPECT_EQ(single.labels[0].left, 12);
  EXPECT_EQ(single.labels[0].right, 38);
  EXPECT_EQ(single.labels[0].top, 30);
  EXPECT_EQ(single.labels[1].text, "day");
  EXPECT_EQ(single.labels[1].left, 88 + 16);
  EXPECT_EQ(single.labels[1].right, 88 + 16 + 18);
  EXPECT_EQ(single.labels[2].text, "k");
  EXPECT_EQ(single.labels[2].slot, 2);
  EXPECT_EQ(single.labels[2].left, 13 + 50 + 16 + 2);
  // The list dialog leaves 2 pixels before a unit.
  SParamLayout list = LayoutParamFields(texts, boxes, 10, 2, measure);
  EXPECT_EQ(list.labels[1].left, 88 + 16 + 2);
}

TEST(ParamsDesc, ALineTooLongForTheDialogsCountsAsMissing) {
  const std::string text = "aParam#1b\r\n" + std::string(500, 'x') + "Param#2";
  CParamsDescParse d;
  // Loading accepts the 507-byte second line; it is ParamFieldTexts that treats it as missing, so
  // the first field keeps its description.
  ASSERT_EQ(d.Load(text.c_str()), 1);
  std::vector<SParamFieldText> texts = ParamFieldTexts({"n", "m"}, d);
  EXPECT_TRUE(texts[0].hasLine);
  EXPECT_FALSE(texts[1].hasLine);
  // An eighth parameter is never laid out.
  EXPECT_EQ(ParamFieldTexts(std::vector<std::string>(8, "p"), d).size(), 7u);
}

// Gives each test a folder named after the process. Tests run in one process share it, so SetUp
// deletes the parameter file, which the wizard test expects to be missing at its start.
class DescFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The closing slash is needed because file names are appended directly.
    folder_ = ::testing::TempDir() + "descfiles_" + std::to_string(::getpid()) + "/";
    yavos::MakeDirectory(folder_.c_str());
    std::remove((folder_ + kParamsDescFile).c_str());
  }
  std::string Read(const char* file) {
    // Binary mode keeps CR LF as stored, so contents can be compared byte for byte.
    std::ifstream in(folder_ + file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The temporary stream is closed at the end of the statement, so the text is on disk before a
  // test reads it.
  void Write(const char* file, const std::string& text) { std::ofstream(folder_ + file, std::ios::binary) << text; }
  std::string folder_;
};

TEST(DescText, ShownWithoutSurroundingBlanksAndQuotes) {
  EXPECT_EQ(UnquotedDescription("  \"\"note\" "), "note");
  EXPECT_EQ(UnquotedDescription("\""), "");
  EXPECT_EQ(UnquotedDescription("   "), "");
  EXPECT_EQ(UnquotedDescription("a \"b\" c"), "a \"b\" c");
}

// Kind 0 reads the ZBFormu block and kind 1 the TJFormu block, so the same key gives different
// notes. Keys match in any case, stored quotes and line breaks are returned as they are, and an
// unknown key gives an empty string.
TEST_F(DescFiles, ReadsTheNoteOfTheKindsBlock) {
  Write(kTechDescFile, "domain<<ZBFormu>>\n{\n\tMACD=\"line one\r\nline two\"\n};\ndomain<<TJFormu>>\n{\n\tMACD=other\n};\n");
  EXPECT_EQ(ReadFormulaDescription(folder_, kTechDescFile, 0, "macd"), "\"line one\r\nline two\"");
  EXPECT_EQ(ReadFormulaDescription(folder_, kTechDescFile, 1, "MACD"), "other");
  EXPECT_EQ(ReadFormulaDescription(folder_, kTechDescFile, 0, "KDJ"), "");
}

TEST_F(DescFiles, WizardKeepsANewKeyAndCreatesAMissingFile) {
  {
    // The inner scope ends the entry before the file is read back through a separate call.
    CParamsDescEntry e(folder_, 0, "MACD");
    EXPECT_EQ(e.Text(), "");
    ASSERT_TRUE(e.Store("\"aParam#1b\""));
  }
  EXPECT_EQ(ReadFormulaDescription(folder_, kParamsDescFile, 0, "MACD"), "\"aParam#1b\"");
  {
    CParamsDescEntry e(folder_, 0, "KDJ");  // a second key in an existing file
    ASSERT_TRUE(e.Store("\"cParam#1d\""));
  }
  // Adding KDJ must leave the MACD text stored earlier untouched.
  EXPECT_EQ(ReadFormulaDescription(folder_, kParamsDescFile, 0, "MACD"), "\"aParam#1b\"");
  EXPECT_EQ(ReadFormulaDescription(folder_, kParamsDescFile, 0, "KDJ"), "\"cParam#1d\"");
  // A multi-line description survives the round trip.
  {
    // MACD already has a text, so this Store replaces it. The added quotes enclose the line break
    // and come off again in Load.
    CParamsDescEntry e(folder_, 0, "MACD");
    ASSERT_TRUE(e.Store((std::string("\"") + kFastSlow + "\"").c_str()));
  }
  CParamsDescParse d;
  ASSERT_EQ(d.Load(ReadFormulaDescription(folder_, kParamsDescFile, 0, "MACD").c_str()), 1);
  EXPECT_EQ(d.Text(), kFastSlow);
}

TEST_F(DescFiles, ADamagedFileIsNeverOverwritten) {
  // The quote is not closed and the block has no end. Store must return false and leave the bytes
  // as they were, or the descriptions already in the file could be lost.
  const std::string damaged = "domain<<ZBFormu>>\n{\n\tMACD=\"open\n";
  Write(kParamsDescFile, damaged);
  CParamsDescEntry e(folder_, 0, "MACD");
  EXPECT_FALSE(e.Store("\"aParam#1b\""));
  EXPECT_EQ(Read(kParamsDescFile), damaged);
}
