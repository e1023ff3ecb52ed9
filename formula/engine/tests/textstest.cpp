// Formula's language texts: the section reader and the id table it fills.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "formula_texts.h"

namespace {

// Binary mode keeps the "\r\n" and "\n" endings exactly as spelled in each test, whatever the
// platform, because the reader's handling of them is part of what is tested.
std::string WriteTemp(const std::string& name, const std::string& content) {
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(content.data(), 1, content.size(), f);
  std::fclose(f);
  return path;
}

TEST(FormulaTexts, SectionLinesBecomeTextsById) {
  const std::string path = WriteTemp("yav_formula_language.dat",
                                     "[MAIN]\r\n10021=main text\r\n\r\n"
                                     "  [FORMULA]  \r\n"
                                     "10021=公式\r\n"
                                     "10022 = spaced\r\n"
                                     "10023=say \"hi\"\r\n"
                                     "10024=first\r\n"
                                     "10024=second\r\n"
                                     "no equals sign here\r\n"
                                     "abc=not a number\r\n"
                                     "10025=a=b\r\n"
                                     "\r\n"
                                     "10026=after the empty line\r\n");
  ASSERT_TRUE(formula::LoadFormulaTexts(path));
  // Id 10021 also stands under [MAIN] as "main text", so this holds only if the reader picks the
  // [FORMULA] section, whose header line is padded with blanks.
  EXPECT_EQ(formula::FormulaText(10021), "公式");
  EXPECT_EQ(formula::FormulaText(10022), " spaced");  // the id stops at the blank
  // The double quotes around hi are dropped from the stored text.
  EXPECT_EQ(formula::FormulaText(10023), "say hi");
  // A repeated id keeps its last line.
  EXPECT_EQ(formula::FormulaText(10024), "second");
  // The key "abc" has no leading digits, so its text lands under id 0 instead of being skipped.
  EXPECT_EQ(formula::FormulaText(0), "not a number");
  // Only the first equals sign splits a line; later ones belong to the text.
  EXPECT_EQ(formula::FormulaText(10025), "a=b");
  // The empty line ends the section, so the 10026 line after it is not taken.
  EXPECT_EQ(formula::FormulaText(10026), "");
  EXPECT_EQ(formula::FormulaText(99999), "");
  std::filesystem::remove(path);
}

// A file without a matching section still loads, but with no texts. Run after the test above in
// one process, this also shows that a load discards the texts of the one before.
TEST(FormulaTexts, SectionNameIsMatchedExactly) {
  const std::string path = WriteTemp("yav_formula_language_lower.dat", "[formula]\n10021=x\n");
  EXPECT_TRUE(formula::LoadFormulaTexts(path));
  EXPECT_EQ(formula::FormulaText(10021), "");
  std::filesystem::remove(path);
  EXPECT_FALSE(formula::LoadFormulaTexts(path));  // missing file: empty texts, no retry
  EXPECT_EQ(formula::FormulaText(10021), "");
}

TEST(FormulaTexts, DialogTextTables) {
  auto editor = formula::FormulaDialogTextIds(11075);
  // Fatal on purpose: front() and back() below are undefined on an empty list.
  ASSERT_EQ(editor.size(), 14u);
  EXPECT_EQ(editor.front(), std::make_pair(11057, 10057));
  EXPECT_EQ(editor.back(), std::make_pair(2026, 10070));
  EXPECT_EQ(formula::FormulaDialogTextIds(11049).size(), 15u);
  EXPECT_TRUE(formula::FormulaDialogTextIds(133).empty());
  EXPECT_EQ(formula::FormulaMenuTextIds()[2], std::make_pair(4, 10051));
}

}  // namespace
