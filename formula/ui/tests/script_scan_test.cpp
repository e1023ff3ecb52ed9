// Colouring rules of the formula text control, as style runs, and the ranges an edit colours again.
#include <gtest/gtest.h>

#include <cstring>

#include "editor_logic.h"
#include "script_scan.h"

using namespace formula;

namespace {

// The editor's set-up: case ignored, the single quote starts a comment, "//" is the comment
// word, the double quote quotes; list 1 the category-0 names, list 2 the others.
CScriptRules EditorRules() {
  CScriptRules r;
  r.SetCaseSensitive(false);
  r.SetCommentStart('\'', 0);
  r.SetCommentWord("//");
  r.SetQuoteChars("\"");
  r.AddWords(0, " CLOSE OPEN HIGH ");
  r.AddWords(1, " MA EMA SUM ");
  return r;
}

struct StyledText {
  std::string text;
  int style;
  bool operator==(const StyledText& o) const { return text == o.text && style == o.style; }
};
std::ostream& operator<<(std::ostream& os, const StyledText& r) { return os << "{" << r.text << "," << r.style << "}"; }

std::vector<StyledText> Runs(const CScriptRules& rules, const std::string& text) {
  std::vector<SScriptToken> tokens;
  rules.Scan(text.data(), text.size(), tokens);
  std::vector<StyledText> out;
  for (const SStyleRun& r : StyleRuns(tokens, text.size())) out.push_back({text.substr(r.start, r.length), r.style});
  return out;
}

}  // namespace

TEST(ScriptScan, StyleRunsOfTheEditorsRules) {
  const CScriptRules rules = EditorRules();
  const struct {
    std::string text;
    std::vector<StyledText> runs;
  } cases[] = {
      {"ma(", {{"ma", kStyleWords2}, {"(", kStylePlain}}},
      {"close", {{"close", kStyleWords1}}},
      {"'note\rMA", {{"'note", kStyleComment}, {"\r", kStylePlain}, {"MA", kStyleWords2}}},
      {"// no", {{"// no", kStylePlain}}},
      {"1.5e3+x1", {{"1.5e3", kStyleNumber}, {"+x1", kStylePlain}}},
      {"2e+x", {{"2", kStyleNumber}, {"e+x", kStylePlain}}},
      {"\"open\rSUM", {{"\"open", kStyleString}, {"\r", kStylePlain}, {"SUM", kStyleWords2}}},
      {"a\"b\"c", {{"a", kStylePlain}, {"\"b\"", kStyleString}, {"c", kStylePlain}}},
      // The second byte of 說 (D5 66) is not a word, nor that of 長 (E9 4C).
      {"\xD5\x66" "\xE9\x4C" "A", {{"\xD5\x66\xE9\x4C" "A", kStylePlain}}},
      {"MA_1 _MA", {{"MA_1 _MA", kStylePlain}}},
  };
  for (const auto& c : cases) EXPECT_EQ(Runs(rules, c.text), c.runs) << c.text;
}

TEST(ScriptScan, RespellsInTheListsSpelling) {
  const CScriptRules rules = EditorRules();
  std::vector<SScriptToken> tokens;
  const std::string text = "ma(close,5) MA";
  rules.Scan(text.data(), text.size(), tokens);
  ASSERT_EQ(tokens.size(), 4u);
  ASSERT_NE(tokens[0].respell, nullptr);
  EXPECT_EQ(std::string(tokens[0].respell, tokens[0].length), "MA");
  EXPECT_EQ(std::string(tokens[1].respell, tokens[1].length), "CLOSE");
  EXPECT_EQ(tokens[3].respell, nullptr);  // already spelt so

  CScriptRules noRespell = EditorRules();
  noRespell.SetRespell(false);
  noRespell.Scan(text.data(), text.size(), tokens);
  EXPECT_EQ(tokens[0].respell, nullptr);

  CScriptRules exact = EditorRules();
  exact.SetCaseSensitive(true);
  exact.Scan(text.data(), text.size(), tokens);
  ASSERT_EQ(tokens.size(), 2u);  // "5" and "MA": lower-case words are unknown
  EXPECT_EQ(tokens[1].style, kStyleWords2);
}

TEST(ScriptScan, CommentWordAndTwoCharacterCommentStart) {
  CScriptRules r;
  r.AddWords(0, " REM X ");
  r.SetCommentWord("rem");
  r.SetCommentStart('/', '/');
  EXPECT_EQ(Runs(r, "x rem tail\rx"), (std::vector<StyledText>{{"x", kStyleWords1}, {" ", kStylePlain}, {"rem tail", kStyleComment},
                                                          {"\r", kStylePlain}, {"x", kStyleWords1}}));
  EXPECT_EQ(Runs(r, "x/y//z"), (std::vector<StyledText>{{"x", kStyleWords1}, {"/y", kStylePlain}, {"//z", kStyleComment}}));
  // A comment word typed in another case is respelt, and only the word: the control copies
  // the respelling over the token's length.
  r.SetCaseSensitive(false);
  for (const std::string text : {"x rem tail\rx", "Rem", "rEm a much longer tail than the list holds"}) {
    std::vector<SScriptToken> tokens;
    r.Scan(text.data(), text.size(), tokens);
    int respelt = 0;
    for (const SScriptToken& t : tokens) {
      if (t.style != kStyleComment || !t.respell) continue;
      ++respelt;
      EXPECT_EQ(std::string(t.respell, t.length), "REM") << text;
      EXPECT_EQ(t.length, 3u) << text;
    }
    EXPECT_EQ(respelt, 1) << text;
    EXPECT_EQ(Runs(r, text).back().style, text.back() == 'x' ? kStyleWords1 : kStyleComment) << text;
  }
  // Lists keep one blank around every word; they only grow.
  r.AddWords(0, "A  B");
  EXPECT_EQ(r.Words(0), " REM X A B ");
}

TEST(ScriptScan, TheSplitFindsTheSameTokenBoundaries) {
  const CScriptRules rules = EditorRules();
  const std::string text = "'c\rma(close,5)+\"s\"+1.5";
  std::vector<SScriptToken> split;
  rules.Split(text.data(), text.size(), split);
  EXPECT_EQ(split.size(), 4u);  // comment, 5, string, number: words are not looked up
}

namespace {
long LineStart(const std::string& t, long p) {
  while (p > 0 && t[static_cast<size_t>(p - 1)] != '\r') --p;
  return p;
}
long LineEnd(const std::string& t, long p) {
  while (p < static_cast<long>(t.size()) && t[static_cast<size_t>(p)] != '\r') ++p;
  return p;
}
std::vector<std::pair<long, long>> Change(CScriptEditTracker& k, const std::string& t, long s, long e) {
  return k.OnChange(s, e, static_cast<long>(t.size()), [&](long p) { return LineStart(t, p); }, [&](long p) { return LineEnd(t, p); });
}
using Ranges = std::vector<std::pair<long, long>>;
}  // namespace

TEST(ScriptEditTracker, KindsAndTheRangesTheyColourAgain) {
  const std::string t = "aaa\rbbb\rccc\rddd";  // lines start at 0, 4, 8, 12
  CScriptEditTracker k;
  k.OnProtected(0x0102, 'x', 5, 5);  // a character typed on line 1
  EXPECT_EQ(k.LastKind(), CScriptEditTracker::kTyped);
  EXPECT_EQ(Change(k, t, 6, 6), (Ranges{{4, 7}}));
  EXPECT_EQ(k.LastKind(), CScriptEditTracker::kNone);

  k.OnProtected(0x0100, 0x2E, 9, 9);  // Delete
  EXPECT_EQ(k.LastKind(), CScriptEditTracker::kDelete);
  EXPECT_EQ(Change(k, t, 9, 9), (Ranges{{8, 11}}));
  k.OnProtected(0x0100, 0x08, 9, 9);
  EXPECT_EQ(k.LastKind(), CScriptEditTracker::kBackspace);
  Change(k, t, 9, 9);
  k.OnProtected(0x0100, 'A', 9, 9);  // any other key
  EXPECT_EQ(k.LastKind(), CScriptEditTracker::kOther);
  EXPECT_EQ(Change(k, t, 9, 9), (Ranges{{0, 15}}));

  // A paste spanning lines from the recorded start to the selection's end.
  k.OnProtected(0x0302, 0, 1, 1);
  EXPECT_EQ(k.LastKind(), CScriptEditTracker::kPaste);
  EXPECT_EQ(Change(k, t, 9, 9), (Ranges{{0, 11}}));
}

TEST(ScriptEditTracker, PasteAfterCutColoursBothPlaces) {
  const std::string t = "aaa\rbbb\rccc\rddd";
  CScriptEditTracker k;
  k.OnProtected(0x0300, 0, 1, 2);  // cut on line 0
  EXPECT_EQ(Change(k, t, 1, 1), (Ranges{{0, 3}}));
  k.OnProtected(0x0302, 0, 13, 13);  // paste on line 3 right after
  EXPECT_EQ(k.LastKind(), CScriptEditTracker::kPasteAfterCut);
  EXPECT_EQ(Change(k, t, 12, 14), (Ranges{{12, 15}, {0, 3}}));
  // A paste with nothing selected afterwards counts as a plain paste from the cut's start.
  k.OnProtected(0x0300, 0, 5, 6);
  Change(k, t, 5, 5);
  k.OnProtected(0x0302, 0, 9, 9);
  EXPECT_EQ(Change(k, t, 10, 10), (Ranges{{4, 11}}));
  // A format change records no range: the range of the edit before stays.
  k.OnProtected(0x0102, 'x', 13, 13);
  k.OnProtected(0x0444, 0, 0, 15);
  EXPECT_EQ(k.LastKind(), CScriptEditTracker::kOther);
}

TEST(EditorLogic, TreePlacementGroupComboAndNewText) {
  FormulaGroupList groups(3);
  std::strcpy(groups[0].name, "A");
  std::strcpy(groups[1].name, "B");
  std::strcpy(groups[2].name, "B2");
  FormulaList formulas;
  for (const char* g : {"B", "none", "A"}) {
    auto f = std::make_unique<SFormulaRec>();
    std::strcpy(f->name, "F");
    std::strcpy(f->chineseName, "\xB2\xE2");
    f->group = FormulaGroupHash(g);
    formulas.push_back(std::move(f));
  }
  EXPECT_EQ(FormulaTreeGroups(formulas, groups), (std::vector<int>{1, -1, 0}));
  EXPECT_EQ(FormulaTreeText(*formulas[0]), "F  \xB2\xE2");
  EXPECT_EQ(GroupComboEntry(groups, FormulaGroupHash("B")), 2);
  EXPECT_EQ(GroupComboEntry(groups, FormulaGroupHash("zzz")), 0);
  EXPECT_TRUE(GroupHashTaken(groups, "B2"));
  EXPECT_FALSE(GroupHashTaken(groups, "C"));
  // Two names with one hash count as taken: "AB" and "BD" hash alike.
  ASSERT_EQ(FormulaGroupHash("AB"), FormulaGroupHash("BD")) << "pick two names with one hash";
  std::strcpy(groups[0].name, "AB");
  EXPECT_TRUE(GroupHashTaken(groups, "BD"));

  EXPECT_EQ(FillTextArgs("%d to %d, %s%%n%x", {"1", "7", "s"}), "1 to 7, s%%n%x");
  EXPECT_EQ(FillTextArgs("%s %s", {"only"}), "only %s");

  auto text = [](int id) { return "T" + std::to_string(id); };
  EXPECT_EQ(NewFormulaText(0, text), "T10013\r\n");
  EXPECT_EQ(NewFormulaText(2, text), "T10013\r\n\r\n\r\n\r\nT10014\r\nT10015\r\nT10016\r\nT10017\r\n");
  EXPECT_EQ(NewFormulaText(4, text), "T10013\r\n\r\n\r\n\r\nT10018");
}
