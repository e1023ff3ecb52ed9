// Formula.dll's windows as the main program opens them: linked by import from a host with a
// main window, the store in a scratch program folder, driven by messages and photographed.
#include <gtest/gtest.h>

#include <richedit.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "afxcmn.h"
#include "desc_files.h"
#include "formula_face.h"
#include "formula_store.h"
#include "params_desc_parse.h"
#include "yav_fs.h"
#include "yav_gui_test.h"

namespace fs = std::filesystem;

namespace {

// GBK texts of language.dat that the tests look for.
const char kTestPassed[] = "\xB2\xE2\xCA\xD4\xCD\xA8\xB9\xFD";  // 测试通过
const char kEditorTitle[] = "\xB9\xAB\xCA\xBD\xB1\xE0\xBC\xAD\xC6\xBD\xCC\xA8";  // 公式编辑平台

// The frame lives on the heap on its own: a frame window deletes itself when its window is
// destroyed (as the program's does), which freed the middle of the fixture when it was a member.
struct Host {
  CWinApp app;
  CFrameWnd* frame = new CFrameWnd;
  Host() {
    frame->Create(nullptr, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 760));
    app.m_pMainWnd = frame;
  }
  ~Host() {
    // The application must not keep a pointer to the frame, which is gone after the next line.
    app.m_pMainWnd = nullptr;
    if (frame->GetSafeHwnd()) frame->DestroyWindow();  // deletes the frame
  }
};

// Set once for the whole suite. The files in this folder are shared, so a formula that one test
// adds, changes or deletes is so for the tests that run after it.
std::string g_program;  // scratch program folder, ending with its separator

BOOL CALLBACK FindEditor(HWND h, LPARAM out) {
  char title[64] = {0};
  ::GetWindowTextA(h, title, sizeof title);
  if (std::string(title) == kEditorTitle) {
    *reinterpret_cast<HWND*>(out) = h;
    // FALSE ends the enumeration at the first window with the title.
    return FALSE;
  }
  return TRUE;
}

// Finds the editor by its title among the windows of the calling thread, which gives null when
// none is open. The tests use this both to get the handle and to see that the editor has been
// destroyed.
HWND Editor() {
  HWND h = nullptr;
  ::EnumThreadWindows(::GetCurrentThreadId(), FindEditor, reinterpret_cast<LPARAM>(&h));
  return h;
}

std::string Text(HWND dlg, int id) { return yavgui::TextOf(::GetDlgItem(dlg, id)); }

void SetItem(HWND dlg, int id, const char* text) { yavgui::SetText(*CWnd::FromHandle(dlg), id, text); }

void ClickItem(HWND dlg, int id) { yavgui::Click(*CWnd::FromHandle(dlg), id); }

// The character format of the rich edit's text at [a, b).
CHARFORMATA FormatAt(HWND edit, long a, long b) {
  // The control reports the format of its selection, so the range is selected for the question and
  // the former selection is put back afterwards. Without that, text typed next would land
  // somewhere else.
  CHARRANGE keep;
  ::SendMessageA(edit, EM_EXGETSEL, 0, (LPARAM)&keep);
  CHARRANGE r{a, b};
  ::SendMessageA(edit, EM_EXSETSEL, 0, (LPARAM)&r);
  CHARFORMATA cf{};
  cf.cbSize = sizeof cf;
  ::SendMessageA(edit, EM_GETCHARFORMAT, SCF_SELECTION, (LPARAM)&cf);
  ::SendMessageA(edit, EM_EXSETSEL, 0, (LPARAM)&keep);
  return cf;
}

// Position of a text in the rich edit (no double-byte text before it).
long Find(HWND edit, const char* what) {
  const std::string t = yavgui::TextOf(edit);
  // In "ab\r\ncd" the text "cd" is at byte 4 but at position 3 in the control. Dropping each line
  // feed makes the result usable as a selection position.
  std::string flat;
  for (char c : t)
    if (c != '\n') flat += c;  // the control counts a line end as one position
  const size_t at = flat.find(what);
  return at == std::string::npos ? -1 : static_cast<long>(at);
}

// Searches the item, then its children, then its next siblings, so starting at the root item
// covers the whole tree. The prefix is compared with case, and the callers add the blanks that
// follow a name in the tree, so that "MACD  " does not match a longer name.
HTREEITEM TreeFind(HWND tree, HTREEITEM from, const std::string& prefix) {
  for (HTREEITEM i = from; i; i = (HTREEITEM)::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)i)) {
    char buf[256] = {0};
    TVITEMA item{};
    item.mask = TVIF_TEXT;
    item.hItem = i;
    item.pszText = buf;
    item.cchTextMax = sizeof buf;
    ::SendMessageA(tree, TVM_GETITEMA, 0, (LPARAM)&item);
    if (std::string(buf).compare(0, prefix.size(), prefix) == 0) return i;
    HTREEITEM child = (HTREEITEM)::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)i);
    if (HTREEITEM found = child ? TreeFind(tree, child, prefix) : nullptr) return found;
  }
  return nullptr;
}

// Moving the caret item makes the control notify the dialog just as a click would, which is what
// makes the editor load a formula or ask about unsaved text.
void TreeSelect(HWND tree, HTREEITEM item) { ::SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, (LPARAM)item); }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class FormulaWindows : public ::testing::Test {
 protected:
  // Runs once before the first test. It copies the formula files that lie beside the test program
  // into a scratch folder, so that saving and deleting leave the originals alone.
  static void SetUpTestSuite() {
    const std::string bin = yavos::ModuleFolderOf(nullptr);
    // The process id keeps test programs running at the same time out of each other's folders.
    g_program = (fs::path(::testing::TempDir()) / ("formula_windows_" + std::to_string(::GetCurrentProcessId()))).string() + "\\";
    fs::remove_all(g_program);
    fs::create_directories(g_program + "formula");
    for (const auto& e : fs::directory_iterator(bin + "formula"))
      fs::copy_file(e.path(), fs::path(g_program + "formula") / e.path().filename(), fs::copy_options::overwrite_existing);
    // One indicator with a note text: the note dialog opens only for those.
    CFormulaStore store(g_program + "formula\\");
    // The stored formulas are loaded first because SaveKind writes the list as it stands; the new
    // one has to join them, not replace them.
    store.LoadKind(0);
    auto f = std::make_unique<SFormulaRec>();
    SetFormulaField(f->name, "NOTED");
    SetFormulaField(f->chineseName, "\xD7\xA2\xCA\xCD");  // 注释
    f->textA = "X:CLOSE;";
    f->textB = "b";
    store.Formulas(0).push_back(std::move(f));
    store.SaveKind(0);
    // The folder is set before SetUp runs for the first test, so InitDefineTech already finds the
    // scratch files.
    FormulaUseProgramFolder(g_program.c_str());
  }
  static void TearDownTestSuite() {
    FormulaUseProgramFolder("");
    // With an error code a file that cannot be removed does not throw out of the teardown.
    std::error_code ec;
    fs::remove_all(g_program, ec);
  }
  void SetUp() override { CFormulaFace::InitDefineTech(); }
  // Runs while host and boxes still exist, since members are destroyed after TearDown; the editor
  // is thus closed before its main window goes.
  void TearDown() override { CFormulaFace::ExitDefineTech(); }

  // Opens the editor on a formula, or without a name when null is passed, and returns its window.
  // The checks here are EXPECT because ASSERT cannot be used in a function that returns a value,
  // so each caller asserts the handle itself.
  HWND OpenEditor(const char* name, SDefineReturn* out = nullptr) {
    // Starting from -1 lets a test tell a returned 0 from a field that was never written.
    SDefineReturn ret{-1, -1};
    EXPECT_EQ(CFormulaFace::OnOpenDefineTechDlg(ret, name, nullptr), 1);
    if (out) *out = ret;
    yavgui::Pump(50);
    HWND h = Editor();
    EXPECT_NE(h, nullptr);
    return h;
  }

  Host host;
  yavgui::MessageBoxAnswerer boxes;
};

}  // namespace

// Follows one stored formula from the tree into the name field, the parameter grid and the
// coloured text, then opens a second formula to see that the contents are replaced.
TEST_F(FormulaWindows, EditorOpensMacdWithTreeColouredTextAndGrid) {
  SDefineReturn ret;
  HWND ed = OpenEditor("macd", &ret);
  ASSERT_NE(ed, nullptr);
  EXPECT_EQ(ret.drawArea, 0);
  EXPECT_EQ(ret.gridValue, 0);  // grid text "0"
  HWND tree = ::GetDlgItem(ed, 11001);
  HTREEITEM root = (HTREEITEM)::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
  ASSERT_NE(TreeFind(tree, root, "MACD  "), nullptr);
  EXPECT_EQ(Text(ed, 11002), "MACD");
  // The name of a stored formula cannot be edited; the delete test below shows the field enabled
  // again for a new one.
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(ed, 11002)));
  // The grid's controls are numbered row by row, five to a row: name, minimum, maximum, default
  // and step. So 11014 is the default of the first parameter, and 11015 is the name of the second.
  EXPECT_EQ(Text(ed, 11011), "SHORT");
  EXPECT_EQ(Text(ed, 11012), "2.000");
  EXPECT_EQ(Text(ed, 11014), "12.000");
  EXPECT_EQ(Text(ed, 11015), "LONG");
  EXPECT_EQ(Text(ed, 11046), kTestPassed);
  HWND edit = ::GetDlgItem(ed, 11004);
  // 135 is 1 + 2 + 4 + 128: arrows, Tab, all keys and characters. By this answer the control keeps
  // those keys from the dialog's own keyboard handling.
  EXPECT_EQ(::SendMessageA(edit, WM_GETDLGCODE, 0, 0), 135);
  const long ema = Find(edit, "EMA(CLOSE");
  ASSERT_GE(ema, 0);
  CHARFORMATA cf = FormatAt(edit, ema, ema + 3);
  EXPECT_EQ(cf.crTextColor, RGB(0xFF, 0x00, 0xFF));  // list 2: magenta, bold
  EXPECT_TRUE(cf.dwEffects & CFE_BOLD);
  // "EMA(" takes four positions, so the five letters of CLOSE are at 4 to 9 from the match.
  cf = FormatAt(edit, ema + 4, ema + 9);
  EXPECT_EQ(cf.crTextColor, RGB(0xFF, 0x80, 0x00));  // list 1: orange
  EXPECT_FALSE(cf.dwEffects & CFE_BOLD);
  yavgui::SaveScreenshot(ed, "formula_editor_macd");

  // A second opening replaces the editor; KDJ's grid text "20,50,80" gives 20.
  ed = OpenEditor("KDJ", &ret);
  EXPECT_EQ(ret.gridValue, 20);
  EXPECT_EQ(Text(ed, 11002), "KDJ");
}

// Types a formula in small letters and checks each kind of token: words from both lists, a
// comment, a number and an unknown word. The default font and the handling of Tab are checked on
// the same control.
TEST_F(FormulaWindows, TypedWordsAreRespeltAndColoured) {
  HWND ed = OpenEditor(nullptr);
  ASSERT_NE(ed, nullptr);
  HWND edit = ::GetDlgItem(ed, 11004);
  ::SetFocus(edit);
  ::SendMessageA(edit, WM_SETTEXT, 0, (LPARAM)"");
  // Line breaks go in as the Enter key's edit would; the dialog manager takes a posted Enter.
  yavgui::TypeText(edit, "x:ma(close,5);");
  ::SendMessageA(edit, EM_REPLACESEL, TRUE, (LPARAM)"\r");
  yavgui::TypeText(edit, "'note");
  ::SendMessageA(edit, EM_REPLACESEL, TRUE, (LPARAM)"\r");
  yavgui::TypeText(edit, "1.5e3");
  yavgui::Pump(30);
  std::string text = yavgui::TextOf(edit);

  // "ma" and "close" take the spelling of their lists, while "x" is in neither and stays as typed.
  EXPECT_NE(text.find("x:MA(CLOSE,5);"), std::string::npos) << text;
  const long ma = Find(edit, "MA(");
  CHARFORMATA cf = FormatAt(edit, ma, ma + 2);
  // The range of two characters leaves out the bracket, which has the plain style and would make
  // the format mixed.
  EXPECT_EQ(cf.crTextColor, RGB(0xFF, 0x00, 0xFF));
  EXPECT_TRUE(cf.dwEffects & CFE_BOLD);
  EXPECT_EQ(FormatAt(edit, Find(edit, "CLOSE"), Find(edit, "CLOSE") + 5).crTextColor, RGB(0xFF, 0x80, 0x00));
  EXPECT_EQ(FormatAt(edit, Find(edit, "'note"), Find(edit, "'note") + 5).crTextColor, RGB(0x00, 0x80, 0x00));
  EXPECT_EQ(FormatAt(edit, Find(edit, "1.5e3"), Find(edit, "1.5e3") + 5).crTextColor, RGB(0x00, 0x00, 0xFF));
  EXPECT_EQ(FormatAt(edit, Find(edit, "x:"), Find(edit, "x:") + 1).crTextColor, RGB(0, 0, 0));
  // Default format: Courier New, 10 points.
  CHARFORMATA def{};
  def.cbSize = sizeof def;
  ::SendMessageA(edit, EM_GETCHARFORMAT, SCF_DEFAULT, (LPARAM)&def);
  EXPECT_STREQ(def.szFaceName, "Courier New");
  // The height is in twips, 20 to a point, so 10 points are 200.
  EXPECT_EQ(def.yHeight, 200);
  // Ctrl+Tab puts nothing in; Tab puts a tab in.
  BYTE keys[256];
  ::GetKeyboardState(keys);
  // The high bit marks a key as held down. The message is sent, not posted, so the control handles
  // it while this state is still set.
  keys[VK_CONTROL] = 0x80;
  ::SetKeyboardState(keys);
  ::SendMessageA(edit, WM_CHAR, '\t', 1);
  // Control has to be released before the next Tab, or that one would be dropped as well.
  keys[VK_CONTROL] = 0;
  ::SetKeyboardState(keys);
  EXPECT_EQ(yavgui::TextOf(edit).find('\t'), std::string::npos);
  ::SendMessageA(edit, WM_CHAR, '\t', 1);
  EXPECT_NE(yavgui::TextOf(edit).find('\t'), std::string::npos);

  // A pixel of the magenta word on screen.
  int w = 0, h = 0;
  std::vector<unsigned char> px;
  ASSERT_TRUE(yavgui::CaptureWindow(edit, w, h, px));
  // The formats above are what the control reports; this checks what it draws. Four bytes make a
  // pixel, and the limits leave room for edges blended with the background.
  int magenta = 0;
  for (size_t i = 0; i + 3 < px.size(); i += 4)
    if (px[i] > 200 && px[i + 1] < 60 && px[i + 2] > 200) ++magenta;  // BGRA
  EXPECT_GT(magenta, 3);
  yavgui::SaveScreenshot(ed, "formula_editor_typing");
}

// Takes a new formula through the whole path: New, filling in, Test, Submit, and reading it back
// after the engine has been shut down and started again.
TEST_F(FormulaWindows, NewTestSubmitSurvivesARestart) {
  HWND ed = OpenEditor(nullptr);
  ASSERT_NE(ed, nullptr);
  // The answer is queued before the click because New asks its question while the click is still
  // being handled.
  boxes.Queue(IDYES);
  ClickItem(ed, 4);  // New
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  SetItem(ed, 11002, "MyLine");
  SetItem(ed, 11003, "\xCE\xD2\xB5\xC4");  // 我的
  SetItem(ed, 11004, "a:close+n;");
  SetItem(ed, 11011, "n");
  // The first grid row: parameter n from 1 to 50, with a default of 3.
  SetItem(ed, 11012, "1");
  SetItem(ed, 11013, "50");
  SetItem(ed, 11014, "3");
  SetItem(ed, 11039, "1");
  ClickItem(ed, 1005);  // Test
  EXPECT_EQ(Text(ed, 11046), kTestPassed);
  EXPECT_NE(Text(ed, 11074), "");  // the compiler's lines, upper-cased
  EXPECT_EQ(Text(ed, 11074).find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << Text(ed, 11074);
  yavgui::SaveScreenshot(ed, "formula_editor_new");
  ClickItem(ed, 3);  // Submit
  // Submit hides the editor; its window is destroyed only by ExitDefineTech below.
  EXPECT_FALSE(::IsWindowVisible(ed));
  // Still the one question from New, so Submit had nothing to complain about.
  EXPECT_EQ(boxes.Boxes().size(), 1u);

  // Exit and Init stand for closing and starting the program, so the formula has to come back from
  // the saved files.
  CFormulaFace::ExitDefineTech();
  EXPECT_EQ(Editor(), nullptr);  // destroyed
  CFormulaFace::InitDefineTech();
  int found = -1;
  for (int i = 0; i < CFormulaFace::SizeAtSet(0); ++i)
    if (std::string(CFormulaFace::FormuCode(i, 0)) == "MyLine") found = i;
  ASSERT_GE(found, 0);
  CFormulaFace face;
  // The list keeps the name as typed, while selecting finds it whatever the case of its letters.
  ASSERT_EQ(face.SelectFormular(0, "myline"), 1) << face.GetLastErr();
  ASSERT_EQ(face.GetRegParSize(), 1);
  // The 3 typed in the grid's default cell has become the parameter's value.
  EXPECT_EQ(face.GetRegParFloat(0), 3.0f);
}

// Each refused step must show one message and leave the stored formulas as they were. The boxes
// are counted all along: New's question is the first, the missing Chinese name the second, the
// taken name the third.
TEST_F(FormulaWindows, RefusalsKeepTheStore) {
  HWND ed = OpenEditor(nullptr);
  ASSERT_NE(ed, nullptr);
  const int before = CFormulaFace::SizeAtSet(0);
  boxes.Queue(IDYES);
  ClickItem(ed, 4);
  SetItem(ed, 11002, "macd");
  SetItem(ed, 11004, "a:close;");
  ClickItem(ed, 3);  // no Chinese name
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Boxes()[1].text.empty(), false);
  SetItem(ed, 11003, "\xCE\xD2\xB5\xC4");
  ClickItem(ed, 3);  // a name that differs only in case
  ASSERT_EQ(boxes.Boxes().size(), 3u);
  EXPECT_TRUE(::IsWindowVisible(ed));
  // Neither refused Submit has added a formula.
  EXPECT_EQ(CFormulaFace::SizeAtSet(0), before);

  // Typing, then selecting another formula asks; No keeps the text.
  SetItem(ed, 11004, "typed:close;");
  HWND tree = ::GetDlgItem(ed, 11001);
  HTREEITEM root = (HTREEITEM)::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
  boxes.Queue(IDNO);
  TreeSelect(tree, TreeFind(tree, root, "VOL  "));
  ASSERT_EQ(boxes.Boxes().size(), 4u);
  // After No the typed text is still in the editor, although another tree item was chosen.
  EXPECT_NE(yavgui::TextOf(::GetDlgItem(ed, 11004)).find("typed"), std::string::npos);

  // A group whose name hashes like an existing one ("AB" and "BD") is refused.
  auto newGroup = [&](const char* name) {
    // The command opens a modal dialog and does not return until that closes, so the second
    // function is what fills it in and presses OK.
    return yavgui::RunWithDialog([&] { ::SendMessageA(ed, WM_COMMAND, 32774, 0); },
                                 [&](CWnd& d) {
                                   yavgui::SetText(d, 11003, name);
                                   yavgui::SaveScreenshot(d, "formula_group_name");
                                   yavgui::Click(d, IDOK);
                                 });
  };
  // The root is asked for again at each search, so that no item handle from before a group was
  // added is used.
  auto rootItem = [&] { return (HTREEITEM)::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0); };
  ASSERT_TRUE(newGroup("AB"));
  EXPECT_NE(TreeFind(tree, rootItem(), "AB"), nullptr);
  // Counted from here, so the check does not depend on how many boxes the earlier steps showed.
  const size_t shown = boxes.Boxes().size();
  ASSERT_TRUE(newGroup("BD"));
  EXPECT_EQ(boxes.Boxes().size(), shown + 1);
  EXPECT_EQ(TreeFind(tree, rootItem(), "BD"), nullptr);
  yavgui::SaveScreenshot(ed, "formula_editor_groups");
}

// Deletes a formula by the menu command and checks three places: the file, the editor and an
// engine object that had the formula selected.
TEST_F(FormulaWindows, DeletingAFormulaSavesAtOnceAndStartsANewOne) {
  HWND ed = OpenEditor("WR");
  ASSERT_NE(ed, nullptr);
  CFormulaFace face;
  // Selected before the deletion on purpose, to see what becomes of a selection whose formula goes
  // away.
  ASSERT_EQ(face.SelectFormular(0, "WR"), 1);
  const std::string dat = g_program + "formula\\ZBFormu.dat";
  const auto stamp = fs::file_size(dat);
  boxes.Queue(IDYES);
  ::SendMessageA(ed, WM_COMMAND, 32772, 0);
  ASSERT_EQ(boxes.Boxes().size(), 1u);  // the question, then New without one
  EXPECT_NE(boxes.Boxes()[0].text.find("WR"), std::string::npos);
  // A changed file size shows that the deletion was written at once, with no Submit.
  EXPECT_NE(fs::file_size(dat), stamp);
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(ed, 11002)));
  // The engine forgot the deleted formula it had selected.
  char wr[] = "WR";
  EXPECT_EQ(face.GetFormulaGridInfo(wr), nullptr);
  EXPECT_EQ(face.SelectFormular(0, "WR"), 0);
}

// OK on a category must leave the browser open, while OK on a function puts its name into the
// editor's text.
TEST_F(FormulaWindows, FunctionBrowserInsertsTheChosenName) {
  HWND ed = OpenEditor(nullptr);
  ASSERT_NE(ed, nullptr);
  SetItem(ed, 11004, "A:");
  std::string help;
  ASSERT_TRUE(yavgui::RunWithDialog([&] { ClickItem(ed, 5); },
                                    [&](CWnd& d) {
                                      HWND tree = yavgui::Item(d, 11001);
                                      HTREEITEM cat = (HTREEITEM)::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
                                      TreeSelect(tree, cat);
                                      yavgui::Click(d, IDOK);  // a category: stays open
                                      EXPECT_TRUE(::IsWindowVisible(d.GetSafeHwnd()));
                                      // The three blanks keep the search from stopping at a longer
                                      // name that begins with OPEN.
                                      TreeSelect(tree, TreeFind(tree, cat, "OPEN   "));
                                      // Read while the dialog is open, as its controls are gone
                                      // once OK has closed it.
                                      help = yavgui::TextOf(d, 11008);
                                      yavgui::SaveScreenshot(d, "formula_function_browser");
                                      yavgui::Click(d, IDOK);
                                    }));
  EXPECT_NE(help.find("OPEN"), std::string::npos);
  // The name goes in behind the "A:" that was there.
  EXPECT_EQ(yavgui::TextOf(::GetDlgItem(ed, 11004)).substr(0, 6), "A:OPEN");
}

// Checks the note dialog by name and from the editor, then the parameter description wizard with a
// refused and an accepted text.
TEST_F(FormulaWindows, NoteAndWizard) {
  std::string caption, note;
  // Small letters find the formula stored as NOTED, and the caption shows the stored spelling.
  ASSERT_TRUE(yavgui::RunWithDialog([] { CFormulaFace::OnOpenFormulaDesc("noted"); },
                                    [&](CWnd& d) {
                                      caption = yavgui::TextOf(d.GetSafeHwnd());
                                      note = yavgui::TextOf(d, 1133);
                                      yavgui::Click(d, IDOK);
                                    }));
  EXPECT_EQ(caption, "NOTED");
  EXPECT_EQ(note, "");
  // The shipped indicators carry no note text: nothing opens.
  EXPECT_FALSE(yavgui::RunWithDialog([] { CFormulaFace::OnOpenFormulaDesc("MACD"); }, [](CWnd&) {}, 300));

  HWND ed = OpenEditor("MACD");
  ASSERT_NE(ed, nullptr);
  ASSERT_TRUE(yavgui::RunWithDialog([&] { ClickItem(ed, 2025); },
                                    [&](CWnd& d) {
                                      note = yavgui::TextOf(d, 1133);
                                      yavgui::SaveScreenshot(d, "formula_note");
                                      yavgui::Click(d, IDOK);
                                    }));
  EXPECT_EQ(note.substr(0, 3), "DIF");  // shown without the stored quotes

  ASSERT_TRUE(yavgui::RunWithDialog([&] { ClickItem(ed, 2026); },
                                    [&](CWnd& d) {
                                      // Unlike the note, the wizard shows the description with its
                                      // opening quote.
                                      EXPECT_EQ(yavgui::TextOf(d, 2028).substr(0, 1), "\"");
                                      yavgui::SetText(d, 2028, "aParam#1b\r\n\r\ncParam#2d");
                                      yavgui::Click(d, IDOK);  // an empty line between: refused
                                      // The one box so far is the refusal, and the dialog is still
                                      // open, since the next lines fill it again.
                                      EXPECT_EQ(boxes.Boxes().size(), 1u);
                                      yavgui::SetText(d, 2028, "fastParam#1x\r\nslowParam#2y");
                                      yavgui::SaveScreenshot(d, "formula_params_wizard");
                                      yavgui::Click(d, IDOK);
                                    }));
  const std::string stored = formula::ReadFormulaDescription(g_program + "formula\\", formula::kParamsDescFile, 0, "MACD");
  // The text was typed without quotes; they are added before it is stored, and the line break
  // between the two parameters is kept.
  EXPECT_EQ(stored, "\"fastParam#1x\r\nslowParam#2y\"");
}

// Changes the number of averages from four to two and checks that the formula is rebuilt to match,
// not merely its values.
TEST_F(FormulaWindows, SingleIndicatorDialogRebuildsTheMovingAverage) {
  std::vector<std::string> fields;
  int result = -1;
  ASSERT_TRUE(yavgui::RunWithDialog([&] { result = CFormulaFace::OnOpenSingleFormulaParasSet("MA"); },
                                    [&](CWnd& d) {
                                      // The values are collected here and compared after the
                                      // dialog has closed.
                                      for (int i = 0; i < 4; ++i) fields.push_back(yavgui::TextOf(d, 11050 + i));
                                      EXPECT_FALSE(::IsWindowVisible(yavgui::Item(d, 11054)));
                                      EXPECT_EQ(yavgui::TextOf(d, 2030), "4");
                                      yavgui::SaveScreenshot(d, "formula_single_params_ma");
                                      // 9 is more than the seven fields a dialog can show. The
                                      // count is taken up when the focus leaves its field, so each
                                      // new count is followed by a focus change.
                                      yavgui::SetText(d, 2030, "9");
                                      ::SetFocus(yavgui::Item(d, 11050));  // leaving the count
                                      yavgui::Pump(20);
                                      yavgui::SetText(d, 2030, "2");
                                      ::SetFocus(yavgui::Item(d, 11050));
                                      yavgui::Pump(20);
                                      // With a count of two the third value field disappears.
                                      EXPECT_FALSE(::IsWindowVisible(yavgui::Item(d, 11052)));
                                      yavgui::SetText(d, 11051, "0");
                                      yavgui::Click(d, IDOK);  // 0: refused, stays open
                                      EXPECT_TRUE(::IsWindowVisible(d.GetSafeHwnd()));
                                      yavgui::SetText(d, 11051, "10");
                                      yavgui::Click(d, IDOK);
                                    }));
  EXPECT_EQ(fields, (std::vector<std::string>{"5", "10", "20", "60"}));
  EXPECT_EQ(result, 1);
  ASSERT_GE(boxes.Boxes().size(), 2u);
  CFormulaFace face;
  ASSERT_EQ(face.SelectFormular(0, "MA"), 1) << face.GetLastErr();
  // Two output lines instead of four show that the formula's text was rewritten too.
  ASSERT_EQ(face.GetOutVarSize(), 2);
  // The declarations are written in lower case, so the second parameter M2 comes back as "m2".
  EXPECT_STREQ(face.GetParaName(1), "m2");
  EXPECT_EQ(face.GetRegParFloat(1), 10.0f);
}

// A value changed for one formula has to be saved even though another row is chosen before OK.
TEST_F(FormulaWindows, ParameterListWritesTheRowLeftBehind) {
  CString name = "KDJ";
  INT_PTR result = 0;
  ASSERT_TRUE(yavgui::RunWithDialog([&] { result = CFormulaFace::OnOpenFormulaParasSet(name); },
                                    [&](CWnd& d) {
                                      EXPECT_EQ(yavgui::TextOf(d, 11050), "9");
                                      yavgui::SaveScreenshot(d, "formula_param_list_kdj");
                                      // Nothing confirms this value; moving to another row is what
                                      // has to store it.
                                      yavgui::SetText(d, 11050, "7");
                                      HWND list = yavgui::Item(d, 11009);
                                      LVITEMA item{};
                                      // This message reads just the state and its mask; the row,
                                      // counted from 0, goes in wParam.
                                      item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
                                      item.state = LVIS_SELECTED | LVIS_FOCUSED;
                                      ::SendMessageA(list, LVM_SETITEMSTATE, 2, (LPARAM)&item);  // MACD
                                      yavgui::Pump(20);
                                      // The field now shows the first parameter of MACD, so the
                                      // dialog has moved on from KDJ.
                                      EXPECT_EQ(yavgui::TextOf(d, 11050), "12");
                                      yavgui::Click(d, IDOK);
                                    }));
  EXPECT_EQ(result, IDOK);
  // The name is passed by reference and returns the row chosen at OK, not the one the dialog was
  // opened with.
  EXPECT_STREQ(name.GetString(), "MACD");
  CFormulaFace face;
  face.SelectFormular(0, "KDJ");
  ASSERT_EQ(face.GetRegParSize(), 3);
  // KDJ has kept the 7, though its row was no longer selected at OK.
  EXPECT_EQ(face.GetRegParFloat(0), 7.0f);
  // Cancelled: the name stays.
  CString kept = "RSI";
  ASSERT_TRUE(yavgui::RunWithDialog([&] { result = CFormulaFace::OnOpenFormulaParasSet(kept); },
                                    [](CWnd& d) { yavgui::Click(d, IDCANCEL); }));
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_STREQ(kept.GetString(), "RSI");
}

// A name inserted from the function browser is an edit: selecting another formula then asks
// before the text goes (No keeps it), as for typed text.
TEST_F(FormulaWindows, InsertedFunctionMakesSelectingAnotherFormulaAsk) {
  HWND ed = OpenEditor("WR");
  ASSERT_NE(ed, nullptr);
  ASSERT_TRUE(yavgui::RunWithDialog([&] { ClickItem(ed, 5); },
                                    [&](CWnd& d) {
                                      HWND tree = yavgui::Item(d, 11001);
                                      HTREEITEM cat = (HTREEITEM)::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
                                      TreeSelect(tree, TreeFind(tree, cat, "OPEN   "));
                                      yavgui::Click(d, IDOK);
                                    }));
  // Confirms that the name went in; otherwise the question below would prove nothing.
  ASSERT_NE(yavgui::TextOf(::GetDlgItem(ed, 11004)).find("OPEN"), std::string::npos);
  // Only boxes shown from here on matter, whatever opening the editor or the browser has asked.
  const size_t asked = boxes.Boxes().size();
  HWND tree = ::GetDlgItem(ed, 11001);
  HTREEITEM root = (HTREEITEM)::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
  boxes.Queue(IDNO);
  TreeSelect(tree, TreeFind(tree, root, "VOL  "));
  // Exactly one more box: the question before the text is replaced.
  ASSERT_EQ(boxes.Boxes().size(), asked + 1);
  EXPECT_NE(yavgui::TextOf(::GetDlgItem(ed, 11004)).find("OPEN"), std::string::npos);
}
