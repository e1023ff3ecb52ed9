// Graphoro.dll as the host binds it: loaded by file name, every export found by name.
#include <gtest/gtest.h>
#include "afxwin.h"
#include "afxtempl.h"

#include <cstdint>

namespace {

int YFromValue(double v) { return static_cast<int>(300 - 2 * v); }
double ValueFromY(int y) { return (300.0 - y) / 2.0; }
int XFromTime(int64_t t) { return static_cast<int>(t); }
int64_t* TimeFromX(int64_t* out, int x) {
  *out = x;
  return out;
}
void KLineRect(RECT* r) { *r = RECT{0, 0, 400, 300}; }

// Closes on row 250 every 10 pixels, appended to the framework's point array as a host does.
void Closes(const int* x1, const int* x2, void* array) {
  auto* a = static_cast<CArray<CPoint, CPoint>*>(array);
  for (int x = 5; x < 400; x += 10)
    if (*x1 <= x && x <= *x2) a->Add(CPoint(x, 250));
}

template <class F>
F Get(HMODULE m, const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(m, name)));
}

}  // namespace

TEST(GraphoroDll, HostBindsTheExportsAndDrawsAFigure) {
  HMODULE m = LoadLibraryA("Graphoro.dll");
  ASSERT_NE(m, nullptr);
  const char* names[] = {"SetCurSymbol", "Draw", "KeyDown", "LButtonDown", "MouseMove", "LButtonUp", "CreateGraph",
                         "PreStep", "NextStep", "CanPreStep", "CanNextStep", "SetGraphicProperty", "SetCallbakGetYFromValue",
                         "SetCallbakGetXFromTime", "SetCallbakGetValueFromY", "SetCallbakGetTimeFromX",
                         "SetCallbakGetUnitLength", "SetCallbakGetKLineRect", "SetCallbakGetHighLowFromTime",
                         "SetCallbakGetCloseFromXSgmt", "SetCallbakGetHighLowFromXSgmt"};
  for (const char* n : names) EXPECT_NE(GetProcAddress(m, n), nullptr) << n;

  auto down = Get<int (*)(POINT*)>(m, "LButtonDown");
  auto move = Get<int (*)(POINT*)>(m, "MouseMove");
  auto up = Get<int (*)(POINT*)>(m, "LButtonUp");
  auto create = Get<int (*)(int)>(m, "CreateGraph");
  auto canPre = Get<int (*)()>(m, "CanPreStep");
  auto key = Get<int (*)(int)>(m, "KeyDown");
  Get<void (*)(int (*)(double))>(m, "SetCallbakGetYFromValue")(YFromValue);
  Get<void (*)(double (*)(int))>(m, "SetCallbakGetValueFromY")(ValueFromY);
  Get<void (*)(int (*)(int64_t))>(m, "SetCallbakGetXFromTime")(XFromTime);
  Get<void (*)(int64_t* (*)(int64_t*, int))>(m, "SetCallbakGetTimeFromX")(TimeFromX);
  Get<void (*)(void (*)(RECT*))>(m, "SetCallbakGetKLineRect")(KLineRect);
  Get<void (*)(const wchar_t*)>(m, "SetCurSymbol")(L"AG");

  ASSERT_EQ(create(1), 1);  // a straight line: hit without a drawing first
  POINT a = {10, 10}, b = {100, 100};
  EXPECT_EQ(down(&a), 1);
  EXPECT_EQ(move(&b), 1);
  up(&b);
  EXPECT_EQ(canPre(), 0);
  POINT mid = {50, 50};
  EXPECT_EQ(down(&mid), 1);
  up(&mid);
  EXPECT_EQ(key(46), 1);

  // Drawn through a device context the way the chart window lends one.
  ASSERT_EQ(create(1), 1);
  POINT c = {10, 200}, d = {300, 200};
  down(&c);
  move(&d);
  up(&d);
  Get<void (*)(void (*)(const int*, const int*, void*))>(m, "SetCallbakGetCloseFromXSgmt")(Closes);
  ASSERT_EQ(create(21), 1);  // regression line over the closes
  POINT e = {100, 20}, f = {200, 40};
  down(&e);
  move(&f);
  up(&f);
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, 400, 300);
  HGDIOBJ old = SelectObject(mem, bmp);
  RECT all = {0, 0, 400, 300};
  FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  CDC dc;
  dc.Attach(mem);
  Get<void (*)(CDC*)>(m, "Draw")(&dc);
  EXPECT_EQ(GetPixel(mem, 150, 200), RGB(255, 0, 0)) << "the line in the default red";
  EXPECT_EQ(GetPixel(mem, 150, 100), RGB(255, 255, 255)) << "the chart around it kept";
  EXPECT_EQ(GetPixel(mem, 150, 250), RGB(255, 0, 0)) << "the regression fitted to the host's closes";
  EXPECT_EQ(GetPixel(mem, 150, 30), RGB(255, 255, 255));
  dc.Detach();
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  FreeLibrary(m);
}
