// What the chart window takes from the client core: the catalogue item of a symbol and the
// decoded chart replies that the quote dispatcher hands to the reply handlers. The numeric
// blocks keep the packed wire layout, as the decoder copies them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "afxstr.h"

namespace chartseam {

#pragma pack(push, 1)
// Packing sets marketId at offset 1 and code at 3, so 1 + 2 + 11 makes 14 bytes. Natural alignment
// would move marketId to 2 and shift the rest of the copied block.
struct SChartSymbolKey {
    uint8_t reserved;
    uint16_t marketId;
    char code[11];
};

// 2 + 1 + 1 + 2 + 4 = 10 bytes, with rowCount at offset 6; without the packing it would move to 8.
struct SChartListKey {
    uint16_t marketId;
    uint8_t sortColumn;
    uint8_t sortDirection;
    uint16_t firstRow;
    uint32_t rowCount;
};

// The two changes are signed because a price can fall, while the prices themselves are unsigned:
// convert before subtracting one from another, or a fall wraps to a huge number.
struct SQuoteBlock {
    uint32_t last;
    uint32_t curVolume;
    uint8_t side;  // 0 buy, 1 sell; 2 and 3: an update without a deal
    int32_t change;
    int32_t changePercent;
    uint32_t open;
    uint32_t high;
    uint32_t low;
    uint32_t preClose;
    uint32_t reference;
    uint32_t totalVolume;
    int64_t totalAmount;
    int32_t volumeRatio;
    int32_t orderRatio;
};

// SQuoteBlock without open, high, low, preClose and reference: 57 - 5 * 4 = 37 bytes. A push
// cannot refresh those five, so they have to come from a full quote.
struct SQuotePushBlock {
    uint32_t last;
    uint32_t curVolume;
    uint8_t side;
    int32_t change;
    int32_t changePercent;
    uint32_t totalVolume;
    int64_t totalAmount;
    int32_t volumeRatio;
    int32_t orderRatio;
};

struct SDepthItem {
    uint32_t bidPrice;
    uint32_t bidVolume;
    uint32_t askPrice;
    uint32_t askVolume;
};

struct STickItem {
    uint32_t tradingDate;
    int64_t time;
    uint8_t side;
    uint32_t price;
    uint32_t volume;
};

// amount comes before volume and has 32 bits here; in SBarItem it has 64.
struct SMinuteItem {
    uint32_t tradingDate;
    int64_t time;
    uint32_t price;
    uint32_t amount;
    uint32_t volume;
};

// The prices run open, close, high, low, not in the usual open, high, low, close order, so fill
// them by name.
struct SBarItem {
    uint32_t unused;
    int64_t time;
    uint32_t open;
    uint32_t close;
    uint32_t high;
    uint32_t low;
    int64_t amount;
    uint32_t volume;
};

// 93000 is 09:30:00. The difference of two such values is no duration: 100000 - 93000 gives 7000
// for half an hour.
struct SSessionItem {
    uint8_t number;
    uint32_t openTime;   // HHmmss
    uint32_t closeTime;  // HHmmss
};

struct SQuoteFigures {
    uint32_t tradingDate;
    int64_t time;
    SQuoteBlock quote;
    int32_t orderDiff;
    uint32_t innerVolume;
    uint32_t outerVolume;
};

struct SRowPushFigures {
    uint32_t tradingDate;
    int64_t time;
    SQuotePushBlock quote;
    SDepthItem best;
};

struct SQuotePushFigures {
    uint32_t tradingDate;
    int64_t time;
    SQuotePushBlock quote;
    int32_t orderDiff;
    uint32_t innerVolume;
    uint32_t outerVolume;
};

// The period record of the history request, right after the symbol key.
struct SHistoryPeriod {
    uint8_t period;  // 1, 5, 10, 15, 30, 60 minutes; 101 day, 102 week, 103 month
    uint32_t start;  // bars already held, counted from the newest
    uint32_t count;
};
#pragma pack(pop)

// These checks catch a lost packing or a changed field width, but not two fields of equal width
// that changed places.
static_assert(sizeof(SChartSymbolKey) == 14, "symbol key");
static_assert(sizeof(SChartListKey) == 10, "list key");
static_assert(sizeof(SQuoteBlock) == 57, "quote block");
static_assert(sizeof(SQuotePushBlock) == 37, "push block");
static_assert(sizeof(SDepthItem) == 16, "depth level");
static_assert(sizeof(STickItem) == 21, "tick");
static_assert(sizeof(SMinuteItem) == 24, "minute");
static_assert(sizeof(SBarItem) == 40, "bar");
static_assert(sizeof(SSessionItem) == 9, "session");
static_assert(sizeof(SQuoteFigures) == 81, "quote figures");
static_assert(sizeof(SRowPushFigures) == 65, "row push figures");
static_assert(sizeof(SQuotePushFigures) == 61, "quote push figures");
static_assert(sizeof(SHistoryPeriod) == 9, "period record");

// From here on the types are outside the packing and are filled field by field, not copied from
// the wire.
struct STimeSegment {
    uint8_t number = 0;
    int32_t first = 0;   // open HHmmss
    int32_t second = 0;  // close HHmmss
};

// segments has room for 20 entries, though segmentCount could say up to 255: whoever fills the
// item must keep the count within the array. volumeUnit starts at 1, so dividing by a default
// item's unit is no division by zero.
struct SCatalogItem {
    uint8_t market = 0;  // 0 in a lookup: any market
    uint8_t decimals = 0;
    uint8_t flag = 0;
    uint16_t segmentMask = 0;
    CString name;
    CString code;
    int32_t value = 0;       // stock x100
    int64_t volumeUnit = 1;  // the trading unit
    uint8_t segmentCount = 0;
    STimeSegment segments[20];
};

// Here the code owns its text and has no length limit, unlike the 11 bytes in SChartSymbolKey.
struct SChartSymbol {
    uint8_t reserved = 0;
    uint16_t marketId = 0;
    std::string code;
};

struct SChartMarket {
    uint16_t marketId;
    std::string name;
};

// The numbers have no initial values: a plain local variable holds garbage in them until each is
// set, or until it is made with {}.
struct SChartCommodity {
    std::string code;
    std::string name;
    uint16_t sessionMask;
    uint16_t marketId;
    uint8_t decimals;
    uint8_t flag;
    uint32_t stock;
    int64_t unitValue;
};

struct SCodeTableReply {
    std::vector<SChartMarket> markets;
    std::vector<SSessionItem> sessions;
    std::vector<SChartCommodity> commodities;
};

struct SRowResetReply {
    SChartSymbol symbol;
    uint32_t lead[3] = {};
    uint32_t preClose = 0;
    uint32_t following = 0;
    int64_t stock = 0;
};

// Only symbol initialises itself; create a row with {} or set the date, time, quote and best level
// before reading them.
struct SChartListRow {
    SChartSymbol symbol;
    uint32_t tradingDate;
    int64_t time;
    SQuoteBlock quote;
    SDepthItem best;
};

struct SListReply {
    SChartListKey key = {};
    std::vector<SChartListRow> rows;
};

// The number of depth levels varies, so they stand beside the fixed figures and the vector may be
// empty.
struct SQuoteReply {
    SChartSymbol symbol;
    SQuoteFigures figures = {};
    std::vector<SDepthItem> depth;
};

struct STicksReply {
    SChartSymbol symbol;
    std::vector<STickItem> items;
};

struct SMinutesReply {
    SChartSymbol symbol;
    std::vector<SMinuteItem> items;
};

struct SBarsReply {
    SChartSymbol symbol;
    std::vector<SBarItem> items;
};

// The single best level is inside the figures here, so there is no depth vector.
struct SRowPushReply {
    SChartSymbol symbol;
    SRowPushFigures figures = {};
};

struct SQuotePushReply {
    SChartSymbol symbol;
    SQuotePushFigures figures = {};
    std::vector<SDepthItem> depth;
};

}  // namespace chartseam

using chartseam::SChartSymbolKey;
using chartseam::SChartListKey;
using chartseam::SQuoteBlock;
using chartseam::SQuotePushBlock;
using chartseam::SDepthItem;
using chartseam::STickItem;
using chartseam::SMinuteItem;
using chartseam::SBarItem;
using chartseam::SSessionItem;
using chartseam::SQuoteFigures;
using chartseam::SRowPushFigures;
using chartseam::SQuotePushFigures;
using chartseam::SHistoryPeriod;
using chartseam::STimeSegment;
using chartseam::SCatalogItem;
using chartseam::SChartSymbol;
using chartseam::SChartMarket;
using chartseam::SChartCommodity;
using chartseam::SCodeTableReply;
using chartseam::SRowResetReply;
using chartseam::SChartListRow;
using chartseam::SListReply;
using chartseam::SQuoteReply;
using chartseam::STicksReply;
using chartseam::SMinutesReply;
using chartseam::SBarsReply;
using chartseam::SRowPushReply;
using chartseam::SQuotePushReply;
