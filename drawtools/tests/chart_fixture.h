// A fake chart: time t sits at x = t - scroll, price v at y = 300 - 2v, in a 400 x 300 chart.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "dt_callbacks.h"
#include "dt_canvas.h"
#include "paintor_map.h"

struct FakeChart {
  static DtRect rect;
  static int64_t scroll;
  static bool high_low_found;
  static DtPoint high, low;
};

void InstallFakeChart();

class ChartTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallFakeChart(); }
  void TearDown() override {
    DtCb() = DtCallbacks{};
    DtPaintors().Clear();
  }
  IKLine kline;
  CRecordingCanvas canvas;
};

// Straight pieces drawn, as (x1, y1, x2, y2).
std::vector<std::array<int, 4>> Lines(const CRecordingCanvas& c);
