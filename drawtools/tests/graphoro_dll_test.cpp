// Graphoro.dll as the host binds it: loaded by file name, every export found by name, its
// menu and dialogs driven as a user would, and its figures drawn into a real device context.
#include <gtest/gtest.h>
#include "afxwin.h"
#include "afxtempl.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "yav_gui_test.h"

namespace {

const int kW = 800, kH = 600;

// The value axis is 600 - y and time equals x, so both mappings undo themselves: row 200 becomes
// value 400 and comes back as row 200. Expected pixels can therefore be written as the points
// clicked.
int YFromValue(double v) { return static_cast<int>(kH - v); }
double ValueFromY(int y) { return kH - y; }
int XFromTime(int64_t t) { return static_cast<int>(t); }
// The result goes out through the pointer, and the same pointer is returned.
int64_t* TimeFromX(int64_t* out, int x) {
  *out = x;
  return out;
}
void KLineRect(RECT* r) { *r = RECT{0, 0, kW, kH}; }
double UnitLength() { return 10.0; }
// Each time gets the same bar, whose high and low fall on rows 60 and 140.
int HighLowFromTime(const int64_t*, double* high, double* low) {
  *high = kH - 60.0;
  *low = kH - 140.0;
  return 0;
}
// Closes every 10 pixels on a gentle slope, appended to the framework's point array as a host does.
void Closes(const int* x1, const int* x2, void* array) {
  // The cast is unchecked: the library must pass a CArray of exactly this type, built with a
  // matching framework.
  auto* a = static_cast<CArray<CPoint, CPoint>*>(array);
  // Both ends of the range count. At x = 45 the row is 250 + 5 - 2 = 253.
  for (int x = 5; x < kW; x += 10)
    if (*x1 <= x && x <= *x2) a->Add(CPoint(x, 250 + (x % 40) - x / 20));
}
int HighLowFromXSgmt(int x1, int x2, POINT* high, POINT* low) {
  *high = POINT{(x1 + x2) / 2, 200};
  *low = POINT{(x1 + x2) / 2, 260};
  return 1;
}

// GetProcAddress compares names exactly, so "Callbak" has to stay spelled this way here and in the
// calls below.
const char* const kExports[] = {
    "SetCurSymbol", "Draw", "KeyDown", "LButtonDown", "MouseMove", "LButtonUp", "CreateGraph",
    "PreStep", "NextStep", "CanPreStep", "CanNextStep", "SetGraphicProperty",
    "SetCallbakGetYFromValue", "SetCallbakGetXFromTime", "SetCallbakGetValueFromY",
    "SetCallbakGetTimeFromX", "SetCallbakGetUnitLength", "SetCallbakGetKLineRect",
    "SetCallbakGetHighLowFromTime", "SetCallbakGetCloseFromXSgmt", "SetCallbakGetHighLowFromXSgmt"};

// Nothing checks F against the real export; a wrong signature compiles and fails at run time. An
// unknown name gives a null pointer, which is why SetUp checks the whole list before calling
// through any of them.
template <class F>
F Get(HMODULE m, const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(m, name)));
}

std::string ProgramFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s(path);
  // The + 1 keeps the trailing backslash, so a file name can be appended directly.
  return s.substr(0, s.rfind('\\') + 1);
}

// Runs a script on the first dialog box of this thread that shows while an export runs, and
// records its caption.
class DialogScript {
 public:
  // A modal dialog runs its own message loop inside the exported call, so the test cannot act
  // until it closes. That loop also delivers this thread timer, which lets Tick work on the open
  // dialog. The timer callback has no argument for an object, hence the static script: one
  // DialogScript at a time. The caption is cleared so that an empty one later means no dialog
  // appeared.
  explicit DialogScript(std::function<void(CWnd&)> script) {
    s_script = std::move(script);
    s_caption.clear();
    timer_ = SetTimer(nullptr, 0, 30, Tick);
  }
  // Must run after the export returns, so the object is kept in the scope around the call. A
  // script that never ran is dropped here and cannot fire on a later dialog.
  ~DialogScript() {
    KillTimer(nullptr, timer_);
    s_script = nullptr;
  }
  static std::string s_caption;

 private:
  static BOOL CALLBACK Find(HWND h, LPARAM out) {
    char cls[16] = {};
    GetClassNameA(h, cls, sizeof cls);
    // "#32770" is the window class Windows gives to dialog boxes. TRUE continues the search; FALSE
    // ends it at the first visible match.
    if (std::string(cls) != "#32770" || !IsWindowVisible(h)) return TRUE;
    *reinterpret_cast<HWND*>(out) = h;
    return FALSE;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (!s_script) return;
    HWND dlg = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), Find, reinterpret_cast<LPARAM>(&dlg));
    if (!dlg) return;
    // Taken out before it runs: a script sends messages, and a further tick during that time would
    // start it again. The explicit null is needed because a moved-from std::function has no
    // guaranteed state.
    auto script = std::move(s_script);
    s_script = nullptr;
    char caption[128] = {};
    GetWindowTextA(dlg, caption, sizeof caption);
    s_caption = caption;
    script(*CWnd::FromHandle(dlg));
  }
  static std::function<void(CWnd&)> s_script;
  UINT_PTR timer_;
};
std::string DialogScript::s_caption;
std::function<void(CWnd&)> DialogScript::s_script;

// A 800 x 600 chart window that paints white and lets Graphoro draw over it.
class CChartWnd : public CWnd {
 public:
  void (*draw)(CDC*) = nullptr;

 protected:
  afx_msg void OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    RECT all = {0, 0, kW, kH};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    CDC cdc;
    cdc.Attach(dc);
    if (draw) draw(&cdc);
    // The device context belongs to BeginPaint and EndPaint. Without Detach, the CDC destructor
    // would delete it as its own.
    cdc.Detach();
    ::EndPaint(m_hWnd, &ps);
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CChartWnd, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

class GraphoroDll : public ::testing::Test {
 protected:
  void SetUp() override {
    ini_ = ProgramFolder() + "yav.ini";
    // The library reads the file beside the program, which is the built program's own: keep its
    // text and put it back afterwards.
    {
      // If the file does not exist, the stream is false and TearDown deletes the one written by
      // the test. Binary mode keeps the line ends as they are.
      std::ifstream in(ini_, std::ios::binary);
      hadIni_ = static_cast<bool>(in);
      std::stringstream text;
      text << in.rdbuf();
      savedIni_ = text.str();
    }
    // Written before symbol() below, because choosing a new symbol reads the defaults from it.
    // Colours are COLORREF numbers with red in the low byte: 255 is red, 65280 green, 16711680
    // blue. So figures are red and one pixel wide unless a test rewrites the file.
    WriteIni("[INDEX]\r\nPERIOD=101\r\n[ORVESSA]\r\nLINECOLOR=255\r\nLINEWIDTH=1\r\n");
    m = LoadLibraryA("Graphoro.dll");
    ASSERT_NE(m, nullptr);
    for (const char* n : kExports) ASSERT_NE(GetProcAddress(m, n), nullptr) << n;
    down = Get<int (*)(POINT*)>(m, "LButtonDown");
    move = Get<int (*)(POINT*)>(m, "MouseMove");
    up = Get<int (*)(POINT*)>(m, "LButtonUp");
    create = Get<int (*)(int)>(m, "CreateGraph");
    key = Get<int (*)(int)>(m, "KeyDown");
    draw = Get<void (*)(CDC*)>(m, "Draw");
    property = Get<int (*)(CWnd*, POINT*)>(m, "SetGraphicProperty");
    symbol = Get<void (*)(const wchar_t*)>(m, "SetCurSymbol");
    Get<void (*)(int (*)(double))>(m, "SetCallbakGetYFromValue")(YFromValue);
    Get<void (*)(double (*)(int))>(m, "SetCallbakGetValueFromY")(ValueFromY);
    Get<void (*)(int (*)(int64_t))>(m, "SetCallbakGetXFromTime")(XFromTime);
    Get<void (*)(int64_t* (*)(int64_t*, int))>(m, "SetCallbakGetTimeFromX")(TimeFromX);
    Get<void (*)(double (*)())>(m, "SetCallbakGetUnitLength")(UnitLength);
    Get<void (*)(void (*)(RECT*))>(m, "SetCallbakGetKLineRect")(KLineRect);
    Get<void (*)(int (*)(const int64_t*, double*, double*))>(m, "SetCallbakGetHighLowFromTime")(HighLowFromTime);
    Get<void (*)(void (*)(const int*, const int*, void*))>(m, "SetCallbakGetCloseFromXSgmt")(Closes);
    Get<void (*)(int (*)(int, int, POINT*, POINT*))>(m, "SetCallbakGetHighLowFromXSgmt")(HighLowFromXSgmt);
    // The callbacks are in place by now, so the first figure set already has a chart to work with.
    symbol(L"AG");
    // Set before the window is created, since it is created visible and may be asked to paint at
    // once.
    chart.draw = draw;
    ASSERT_TRUE(chart.CreateEx(0, AfxRegisterWndClass(0), "chart", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0,
                               kW + 40, kH + 60, nullptr, nullptr));
    RECT wr, cr;
    chart.GetWindowRect(&wr);
    chart.GetClientRect(&cr);
    // Window size minus client size is the frame. Adding it to 800 by 600 makes the client area
    // exactly that large, so client pixels match the callbacks' coordinates.
    chart.MoveWindow(0, 0, kW + (wr.right - wr.left - cr.right), kH + (wr.bottom - wr.top - cr.bottom));
    chart.SetForegroundWindow();
  }
  // Runs even when an assertion in SetUp failed, so window and module are checked first. The
  // window goes before the library because its draw pointer leads into the library's code.
  void TearDown() override {
    if (chart.GetSafeHwnd()) chart.DestroyWindow();
    if (m) FreeLibrary(m);
    if (hadIni_) WriteIni(savedIni_);
    else DeleteFileA(ini_.c_str());
  }
  bool hadIni_ = false;
  std::string savedIni_;
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // library next reads it.
  void WriteIni(const std::string& text) { std::ofstream(ini_, std::ios::binary) << text; }
  std::string ReadIni() {
    std::ifstream in(ini_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // A figure through its points: press, drag, release, and for a third point move and click.
  void Make(int tool, std::vector<POINT> p) {
    // Needs at least one point. ASSERT leaves this function but not the calling test, which goes
    // on without the figure.
    ASSERT_EQ(create(tool), 1) << tool;
    down(&p[0]);
    if (p.size() > 1) {
      move(&p[1]);
      up(&p[1]);
    } else {
      up(&p[0]);
    }
    if (p.size() > 2) {
      move(&p[2]);
      down(&p[2]);
      up(&p[2]);
    }
  }
  // What a click does depends on the state: it places a figure that is waiting, selects the one
  // under it, or on an empty spot drops the selection.
  void Click(POINT p) {
    down(&p);
    up(&p);
  }
  // The chart as painted, as 32-bit pixels.
  COLORREF Pixel(int x, int y) {
    // The window is captured once and reused until Repaint clears the copy. A test that changes
    // the drawing must call Repaint first, or it compares old pixels. A failed capture or a point
    // outside it gives CLR_INVALID, which equals no RGB colour.
    if (pixels_.empty()) {
      // Painted now, not when a loaded machine gets round to it.
      RedrawWindow(chart.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      yavgui::PumpUntil([] { return false; }, 50);
      int w = 0, h = 0;
      if (!yavgui::CaptureWindow(chart.m_hWnd, w, h, pixels_)) return CLR_INVALID;
      width_ = w;
      height_ = h;
      RECT wr;
      chart.GetWindowRect(&wr);
      POINT origin = {0, 0};
      ClientToScreen(chart.m_hWnd, &origin);
      // The capture includes the frame, so client (0, 0) lies this far inside it.
      dx_ = origin.x - wr.left;
      dy_ = origin.y - wr.top;
    }
    const int px = x + dx_, py = y + dy_;
    if (px < 0 || py < 0 || px >= width_ || py >= height_) return CLR_INVALID;
    // Four bytes per pixel, blue first, hence the reversed order in RGB.
    const unsigned char* p = &pixels_[(static_cast<size_t>(py) * width_ + px) * 4];
    return RGB(p[2], p[1], p[0]);
  }
  // Only forgets the capture; the redraw happens at the next Pixel call.
  void Repaint() { pixels_.clear(); }
  // Right and bottom are excluded. {400, 295, 401, 305} is one column of ten rows, so the count
  // across a horizontal line is its thickness.
  int Count(const RECT& r, COLORREF c) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += Pixel(x, y) == c;
    return n;
  }

  HMODULE m = nullptr;
  int (*down)(POINT*), (*move)(POINT*), (*up)(POINT*), (*create)(int), (*key)(int);
  void (*draw)(CDC*);
  int (*property)(CWnd*, POINT*);
  void (*symbol)(const wchar_t*);
  CChartWnd chart;

 private:
  std::string ini_;
  std::vector<unsigned char> pixels_;
  int width_ = 0, height_ = 0, dx_ = 0, dy_ = 0;
};

}  // namespace

// The test program's own resources use 138 to 141 for something else: Graphoro must still
// show its own dialogs and menu (the captions are checked below).
TEST_F(GraphoroDll, PropertyMenuAndDialogRecolourTheFigureAndSaveTheDefaults) {
  WriteIni("[INDEX]\r\nPERIOD=101\r\n[ORVESSA]\r\nLINECOLOR=16711680\r\nLINEWIDTH=2\r\n");
  symbol(L"AU");  // a new controller reads the file again: blue, 2 pixels
  POINT at = {100, 100};
  EXPECT_EQ(property(&chart, &at), 0) << "nothing selected: no menu";
  Make(4, {{50, 300}});
  EXPECT_EQ(Pixel(400, 300), RGB(0, 0, 255));
  EXPECT_EQ(Count({400, 295, 401, 305}, RGB(0, 0, 255)), 2);
  // Selects the line, which the property call requires.
  Click({400, 300});

  // Queued beforehand, because the menu keeps control inside property() until it is closed.
  yavgui::QueueMenuKeys(chart.m_hWnd, {VK_ESCAPE});
  {
    // If a dialog did open, this would cancel it instead of leaving the test stuck. The empty
    // caption below shows that the script was not used.
    DialogScript none([](CWnd& d) { yavgui::Click(d, IDCANCEL); });
    EXPECT_EQ(property(&chart, &at), 1) << "the menu dismissed still gives 1";
    // Longer than the 30 ms timer, so a dialog still open would be noticed.
    yavgui::Pump(50);
    EXPECT_EQ(DialogScript::s_caption, "");
  }

  // OK without changes: the dialog does not show the figure's values, so it turns red and thin.
  yavgui::QueueMenuKeys(chart.m_hWnd, {VK_DOWN, VK_RETURN});
  {
    DialogScript unchanged([](CWnd& d) { yavgui::Click(d, IDOK); });
    EXPECT_EQ(property(&chart, &at), 1);
    EXPECT_EQ(DialogScript::s_caption, "线型设置");
  }
  // An empty spot: the selection is dropped, so selection marks do not enter the count.
  Click({700, 40});
  Repaint();
  EXPECT_EQ(Count({400, 295, 401, 305}, RGB(255, 0, 0)), 1);
  EXPECT_EQ(Count({400, 295, 401, 305}, RGB(0, 0, 255)), 0);
  Click({400, 300});

  yavgui::QueueMenuKeys(chart.m_hWnd, {VK_DOWN, VK_RETURN});
  {
    DialogScript script([](CWnd& d) {
      yavgui::SelectCombo(d, 1005, 1);  // 绿色
      yavgui::SelectCombo(d, 1006, 3);  // dash-dot
      yavgui::SetText(d, 1007, "3");
      yavgui::Click(d, 3000);           // 保存为默认颜色
      EXPECT_FALSE(IsWindowEnabled(yavgui::Item(d, 1008))) << "a line has no font";
      yavgui::SaveScreenshot(d, "graphoro_property_from_menu");
      yavgui::Click(d, IDOK);
    });
    // Changes the point in place: from here on it holds screen coordinates, unlike in the calls
    // above.
    ClientToScreen(chart.m_hWnd, &at);
    EXPECT_EQ(property(&chart, &at), 1);
    EXPECT_EQ(DialogScript::s_caption, "线型设置");
  }
  Click({700, 40});  // deselects
  Repaint();
  for (int y = 299; y <= 301; ++y) EXPECT_EQ(Pixel(400, y), RGB(0, 255, 0)) << y;
  const std::string ini = ReadIni();
  // The whole file is compared, so the foreign [INDEX] section must survive unchanged. 65280 is
  // the green picked in the dialog, and both 3s are the width typed and the line style chosen.
  EXPECT_EQ(ini,
            "[INDEX]\r\nPERIOD=101\r\n[ORVESSA]\r\nLINECOLOR=65280\r\nLINEWIDTH=3\r\nLINECHOOSED=255\r\n"
            "LINETYPE=3\r\n")
      << "the file rewritten with the keys it lacked added to its section";

  // Another symbol: its own (empty) set of figures, made with the saved defaults.
  symbol(L"CU");
  Make(4, {{50, 200}});
  Repaint();
  EXPECT_EQ(Pixel(400, 300), RGB(255, 255, 255)) << "AU's figure is not CU's";
  for (int y = 199; y <= 201; ++y) EXPECT_EQ(Pixel(400, y), RGB(0, 255, 0)) << y;
  // Going back to a known symbol brings its figures back: AU's line is there, CU's is not.
  symbol(L"AU");
  Repaint();
  EXPECT_EQ(Pixel(400, 300), RGB(0, 255, 0));
  EXPECT_EQ(Pixel(400, 200), RGB(255, 255, 255));
  yavgui::SaveScreenshot(chart, "graphoro_recoloured");
}

TEST_F(GraphoroDll, SymbolAndTextFiguresComeFromTheirDialogs) {
  {
    DialogScript pick([](CWnd& d) {
      HWND grid = yavgui::Item(d, 1003);
      RECT rc;
      // The grid has 10 columns and 8 rows. At 400 pixels wide, column 2 starts at 80 and its
      // middle is 80 + 20 = 100.
      GetClientRect(grid, &rc);
      // Row 4, column 2, at the middle of the cell.
      const int x = 2 * rc.right / 10 + rc.right / 20, y = 4 * rc.bottom / 8 + rc.bottom / 16;
      // The double-click alone picks the symbol and closes the dialog; no OK follows. SendMessage
      // goes straight to the grid, so the real mouse position plays no part.
      SendMessageA(grid, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
    });
    EXPECT_EQ(create(30), 1);
    EXPECT_EQ(DialogScript::s_caption, "Dialog");
  }
  // The dialog merely prepared the figure; this click places it.
  Click({200, 150});
  {
    DialogScript text([](CWnd& d) {
      yavgui::SetText(d, 1004, "支撑位\r\n压力位");
      yavgui::Click(d, IDOK);
    });
    EXPECT_EQ(create(31), 1);
    EXPECT_EQ(DialogScript::s_caption, "请输入文本");
  }
  Click({500, 150});
  // Minimum counts instead of exact pixels, because the shape of the glyphs depends on the font.
  EXPECT_GT(Count({180, 140, 220, 160}, RGB(255, 0, 0)), 10) << "L3 drawn";
  EXPECT_GT(Count({470, 130, 530, 170}, RGB(255, 0, 0)), 40) << "two lines of Chinese drawn";
  EXPECT_EQ(Count({0, 0, 150, 600}, RGB(255, 0, 0)), 0);

  Click({200, 150});  // selects the symbol
  // OK with the text box left empty must answer 0, just as Cancel does.
  for (int id : {IDCANCEL, IDOK}) {
    DialogScript nothing([id](CWnd& d) { yavgui::Click(d, id); });
    EXPECT_EQ(create(31), 0) << "cancelled or empty";
  }
  // The two failed create calls must leave the selection alone. An ordinary letter key is not
  // handled; 46 is the Delete key.
  EXPECT_EQ(key(0x41), 0);
  EXPECT_EQ(key(46), 1) << "the symbol stayed selected and is deleted";
}

TEST_F(GraphoroDll, AChartWithEveryTool) {
  // Figures that run across the chart (lines, rays, levels, grids, cycles) are kept off the
  // golden section (left, rows 100 to 300) and off the corner where the texts go.
  struct Figure { int tool; std::vector<POINT> points; } figures[] = {
      {1, {{300, 20}, {400, 25}}},           {2, {{260, 60}, {340, 90}}},
      {3, {{380, 60}, {460, 80}}},           {4, {{300, 580}}},
      {5, {{780, 300}}},                     {6, {{480, 40}, {560, 60}, {480, 90}}},
      {7, {{40, 100}, {200, 300}}},          {8, {{600, 40}, {700, 120}}},
      {9, {{700, 500}, {740, 500}}},         {10, {{300, 450}, {340, 450}}},
      {11, {{600, 450}}},                    {12, {{260, 130}, {330, 170}}},
      {13, {{350, 130}, {400, 110}}},        {14, {{440, 120}, {520, 170}}},
      {15, {{560, 150}, {620, 130}}},        {16, {{260, 230}, {320, 200}, {320, 260}}},
      {17, {{380, 560}, {420, 560}, {700, 20}}}, {18, {{460, 200}, {520, 250}}},
      {19, {{560, 200}, {620, 250}, {540, 250}}}, {20, {{660, 200}, {720, 250}}},
      {21, {{260, 300}, {340, 330}}},        {22, {{380, 300}, {460, 330}}},
      {23, {{500, 300}, {580, 330}}},        {24, {{640, 320}, {670, 320}}},
      {25, {{380, 440}, {440, 470}}},        {26, {{460, 380}, {520, 410}}},
      {27, {{480, 560}, {520, 545}}},        {28, {{580, 380}}},
      {29, {{620, 380}}},                    {32, {{600, 20}, {700, 30}, {600, 45}}},
  };
  // Drawn in list order with one shared set of defaults; each figure is finished before the next
  // tool is started.
  for (const Figure& f : figures) Make(f.tool, f.points);
  {
    DialogScript pick([](CWnd& d) {
      HWND grid = yavgui::Item(d, 1003);
      RECT rc;
      GetClientRect(grid, &rc);
      const int x = 4 * rc.right / 10 + rc.right / 20, y = 6 * rc.bottom / 8 + rc.bottom / 16;  // ▼
      SendMessageA(grid, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
    });
    ASSERT_EQ(create(30), 1);
  }
  Click({100, 420});
  {
    DialogScript text([](CWnd& d) {
      yavgui::SetText(d, 1004, "压力");
      yavgui::Click(d, IDOK);
    });
    ASSERT_EQ(create(31), 1);
  }
  Click({100, 500});
  EXPECT_EQ(Get<int (*)()>(m, "CanPreStep")(), 1);
  yavgui::SaveScreenshot(chart, "graphoro_all_tools");

  // Golden section from row 100 to row 300: levels at 100, 138, 176, 200, 223, 261, 300.
  for (int y : {100, 138, 176, 200, 223, 261, 300}) EXPECT_EQ(Pixel(120, y), RGB(255, 0, 0)) << y;
  // Rows between the levels stay white. A level is a share of the 200 rows, cut to a whole row:
  // 100 + 0.618 * 200 = 223.6 gives 223.
  for (int y : {120, 150, 190, 210, 240, 280}) EXPECT_EQ(Pixel(120, y), RGB(255, 255, 255)) << y;
  EXPECT_GT(Count({45, 223, 75, 240}, RGB(255, 0, 0)), 5) << "61.8% written 5 pixels right of the left end";
  // Arrows keep their own colours: an up arrow red, a down arrow green.
  EXPECT_EQ(Pixel(580, 385), RGB(255, 0, 0));
  // The arrows hang on opposite sides of their points at row 380: the up arrow's body is found 5
  // rows below, the down arrow's 5 rows above.
  EXPECT_EQ(Pixel(620, 375), RGB(0, 255, 0));
  // Undo and redo through the exports.
  Get<void (*)()>(m, "PreStep")();
  // Needed after each step, as Pixel would otherwise read the picture from before it.
  Repaint();
  EXPECT_GT(Count({85, 405, 115, 435}, RGB(255, 0, 0)), 10) << "the symbol stays";
  // The text was placed last, so one step back removes it and leaves the symbol placed before it;
  // NextStep brings it back.
  EXPECT_EQ(Count({70, 485, 130, 515}, RGB(255, 0, 0)), 0) << "the text undone";
  EXPECT_EQ(Get<int (*)()>(m, "CanNextStep")(), 1);
  Get<void (*)()>(m, "NextStep")();
  Repaint();
  EXPECT_GT(Count({70, 485, 130, 515}, RGB(255, 0, 0)), 10);
}
