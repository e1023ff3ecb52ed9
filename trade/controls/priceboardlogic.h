// The portable part of the five-level price board CSPriceInfo: the quote record it reads,
// its values, geometry, hit test and price colours.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace trade {

const unsigned WM_SET_ORDER_PRICE = 1745;

#pragma pack(push, 1)
// The spot chart's quote channel buffer (little-endian).
struct SSpotQuoteRecord {
    char code[11];
    int8_t decimals;
    uint8_t unread[12];
    float last;
    float close;
    struct {
        float bid, bidVolume, ask, askVolume;
    } level[5];
};
#pragma pack(pop)
static_assert(sizeof(SSpotQuoteRecord) == 112, "the quote channel holds 112-byte records");
static_assert(offsetof(SSpotQuoteRecord, last) == 24 && offsetof(SSpotQuoteRecord, level) == 32, "quote offsets");

struct SBoardRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

class CPriceBoardModel {
public:
    enum { ROWS = 14, LEVEL_ROWS = 10, ROW_LAST = 10, ROW_LIMIT_UP = 11, ROW_CLOSE = 12, ROW_LIMIT_DOWN = 13 };

    // Ask k into row 5 - k, bid k into row 4 + k; limits are the close x 1.1 and x 0.9.
    void SetQuote(const SSpotQuoteRecord& q);
    // The same from raw bytes; false (nothing changes) for fewer than 112.
    bool SetQuoteBytes(const void* data, size_t bytes);

    float values[ROWS] = {};
    float volumes[LEVEL_ROWS] = {};
    int decimals = 2;
    int hoverRow = -1;

    static const char* Label(int row);
    // Red above the previous close, green below, grey within 1e-8.
    uint32_t PriceColour(float value) const;
    std::string PriceText(int row) const;
};

// Geometry of a board whose client rectangle is (l, t)-(r, b).
struct SBoardGeometry {
    SBoardGeometry(int l, int t, int r, int b);
    int l, t, r, b;
    int h, c3, c4;
    int RowTop(int row) const;  // rows 0-9 are the levels, 10 and 11 the two bottom lines
    // The row under (x, y) whose price a click hands over: 0-9, 10 for the last price, else -1.
    // A board too low for a row (h <= 0) has none.
    int HitTest(int x, int y) const;
};

// What WM_SET_ORDER_PRICE carries for a price: the integer part, and the fraction in 1e-5.
void OrderPriceParams(float price, int& wParam, int& lParam);

}  // namespace trade
