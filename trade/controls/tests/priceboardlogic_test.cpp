/*
 * Checks the price board's logic without a window: decoding a 112-byte quote record into rows of
 * prices and volumes, mapping a point to a row, and splitting an order price into two integers.
 * The first test builds its record by hand and then reads the model, so byte offsets and row order
 * are pinned down together. The geometry test works from the board's size alone.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "priceboardlogic.h"

using namespace trade;

TEST(PriceBoard, DecodesTheQuoteRecord) {
    unsigned char raw[112] = {};
    memcpy(raw, "AG100", 5);
    raw[11] = 3;
    auto put = [&](size_t at, float v) { memcpy(raw + at, &v, 4); };
    put(24, 101.5f);
    put(28, 100.0f);
    // Each level takes 16 bytes, so level 5 ends at 32 + 16 * 5 = 112, the record's full length.
    // On the board asks run downwards to the best one: ask k lands in row 5 - k and bid k in row 4
    // + k.
    for (int k = 1; k <= 5; ++k) {
        put(32 + 16 * (k - 1), 100.0f - k);      // bid
        put(36 + 16 * (k - 1), 10.0f * k);       // bid volume
        put(40 + 16 * (k - 1), 100.0f + k);      // ask
        put(44 + 16 * (k - 1), 20.0f * k);       // ask volume
    }
    CPriceBoardModel m;
    // One byte short is refused, and the decimals stay at the 2 of a fresh model.
    EXPECT_FALSE(m.SetQuoteBytes(raw, 111));
    EXPECT_EQ(m.decimals, 2);
    ASSERT_TRUE(m.SetQuoteBytes(raw, sizeof raw));
    EXPECT_EQ(m.decimals, 3);
    // The record holds no 110 or 90: those limit rows come from the previous close of 100, 10%
    // either way.
    const float values[14] = {105, 104, 103, 102, 101, 99, 98, 97, 96, 95, 101.5f, 110, 100, 90};
    const float volumes[10] = {100, 80, 60, 40, 20, 10, 20, 30, 40, 50};
    for (int r = 0; r < 14; ++r) EXPECT_FLOAT_EQ(m.values[r], values[r]) << r;
    for (int r = 0; r < 10; ++r) EXPECT_FLOAT_EQ(m.volumes[r], volumes[r]) << r;
    EXPECT_EQ(m.PriceText(4), "101.000");
    EXPECT_STREQ(CPriceBoardModel::Label(4), "卖一");
    EXPECT_STREQ(CPriceBoardModel::Label(5), "买一");

    EXPECT_EQ(m.PriceColour(m.values[CPriceBoardModel::ROW_LIMIT_UP]), 0xFFFF0000u);
    EXPECT_EQ(m.PriceColour(m.values[CPriceBoardModel::ROW_LIMIT_DOWN]), 0xFF00FF00u);
    EXPECT_EQ(m.PriceColour(100.0f), 0xFF656565u);
    CPriceBoardModel zero;  // previous close 0: any positive price is red, the limits 0 grey
    EXPECT_EQ(zero.PriceColour(1.0f), 0xFFFF0000u);
    EXPECT_EQ(zero.PriceColour(zero.values[CPriceBoardModel::ROW_LIMIT_UP]), 0xFF656565u);
}

TEST(PriceBoard, GeometryAndHitTest) {
    SBoardGeometry g(0, 0, 190, 260);  // h = 20, c3 = 60, c4 = 45
    ASSERT_EQ(g.h, 20);
    EXPECT_EQ(g.c3, 60);
    EXPECT_EQ(g.c4, 45);
    EXPECT_EQ(g.RowTop(0), 5);
    EXPECT_EQ(g.RowTop(5), 110);
    EXPECT_EQ(g.RowTop(10), 215);
    EXPECT_EQ(g.RowTop(11), 235);
    struct {
        int x, y, row;
    } hits[] = {
        {70, 5, 0},   {124, 104, 4}, {70, 105, -1}, {70, 109, -1},  // the 5-pixel gap is no row
        {70, 110, 5}, {70, 209, 9},  {70, 210, -1}, {64, 50, -1},   // left of the price column
        {125, 50, -1}, {10, 50, -1},  {38, 215, 10}, {94, 234, 10}, {95, 220, -1}, {150, 240, -1},
    };
    for (auto& h : hits) EXPECT_EQ(g.HitTest(h.x, h.y), h.row) << h.x << "," << h.y;

    for (int height : {0, 20, 31}) {  // too low for a row: no hit, no division by zero
        SBoardGeometry low(0, 0, 190, height);
        EXPECT_LE(low.h, 0);
        EXPECT_EQ(low.HitTest(70, 5), -1);
        EXPECT_EQ(low.HitTest(70, 0), -1);
    }
}

TEST(PriceBoard, OrderPriceParameters) {
    int w = 0, l = 0;
    OrderPriceParams(3456.78f, w, l);
    EXPECT_EQ(w, 3456);
    // The nearest float to 3456.78 is about 3456.78003, which gives roughly 78003, hence the
    // tolerance.
    EXPECT_NEAR(l, 78000, 10);
    OrderPriceParams(12.0f, w, l);
    EXPECT_EQ(w, 12);
    EXPECT_EQ(l, 0);
}
