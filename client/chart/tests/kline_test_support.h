// What the K-line tests share: a fake context, the shipped formula store loaded once, and bars.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "fake_chart_context.h"
#include "formula_face.h"
#include "historyunit.h"

inline SHistoryUnit Bar(uint32_t time, float open, float high, float low, float close, uint32_t volume = 1000) {
    return SHistoryUnit{time, open, high, low, close, volume, 0};
}

// A random walk of n daily bars from 2020-01-01 (keys count up; not calendar dates).
std::vector<SHistoryUnit> Walk(int n, unsigned seed = 7);

class KLineFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    CFakeChartContext ctx;
};
