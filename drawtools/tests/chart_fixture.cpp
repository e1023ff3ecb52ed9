/*
 * Supplies the chart callbacks with simple fixed arithmetic, so tests can work out the expected
 * pixels by hand. Tests change the static members to resize or scroll the chart, and
 * InstallFakeChart sets up the callbacks again before each test.
 */
#include "chart_fixture.h"

#include <array>

DtRect FakeChart::rect = {0, 0, 400, 300};
int64_t FakeChart::scroll = 0;
bool FakeChart::high_low_found = true;
DtPoint FakeChart::high = {0, 0};
DtPoint FakeChart::low = {0, 0};

namespace {
// Price 50 gives y = 200, and ValueFromY turns 200 back into 50.
int YFromValue(double v) { return DtTrunc(300 - 2 * v); }
int XFromTime(int64_t t) { return DtTrunc(static_cast<double>(t - FakeChart::scroll)); }
double ValueFromY(int y) { return (300.0 - y) / 2.0; }
int64_t* TimeFromX(int64_t* out, int x) {
  *out = x + FakeChart::scroll;
  return out;
}
void KLineRect(DtRect* r) { *r = FakeChart::rect; }
int HighLow(int, int, DtPoint* h, DtPoint* l) {
  *h = FakeChart::high;
  *l = FakeChart::low;
  return FakeChart::high_low_found ? 1 : 0;
}
}  // namespace

void InstallFakeChart() {
  FakeChart::rect = {0, 0, 400, 300};
  FakeChart::scroll = 0;
  FakeChart::high_low_found = true;
  DtCallbacks& cb = DtCb();
  // Clears callbacks a test may have set, such as GetUnitLength, which is not assigned below.
  cb = DtCallbacks{};
  cb.GetYFromValue = YFromValue;
  cb.GetXFromTime = XFromTime;
  cb.GetValueFromY = ValueFromY;
  cb.GetTimeFromX = TimeFromX;
  cb.GetKLineRect = KLineRect;
  cb.GetHighLowFromXSgmt = HighLow;
}

std::vector<std::array<int, 4>> Lines(const CRecordingCanvas& c) {
  std::vector<std::array<int, 4>> out;
  for (const auto& s : c.segments) out.push_back({s.a.x, s.a.y, s.b.x, s.b.y});
  return out;
}
