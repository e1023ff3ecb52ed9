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
struct SChartSymbolKey {
    uint8_t reserved;
    uint16_t market;
    char code[11];
};

struct SChartListKey {
    uint16_t market;
    uint8_t sortColumn;
    uint8_t sortOrder;
    uint16_t firstRow;
    uint32_t rowCount;
};

struct SQuoteBlock {
    uint32_t last;
    uint32_t currentVolume;
    uint8_t side;  // 0 buy, 1 sell; 2 and 3: an update without a deal
    int32_t change;
    int32_t changePercent;
    uint32_t open;
    uint32_t high;
    uint32_t low;
    uint32_t prevClose;
    uint32_t reference;
    uint32_t totalVolume;
    int64_t amount;
    int32_t volumeRatio;
    int32_t orderRatio;
};

struct SQuotePushBlock {
    uint32_t last;
    uint32_t currentVolume;
    uint8_t side;
    int32_t change;
    int32_t changePercent;
    uint32_t totalVolume;
    int64_t amount;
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
    uint32_t date;
    int64_t time;
    uint8_t side;
    uint32_t price;
    uint32_t volume;
};

struct SMinuteItem {
    uint32_t date;
    int64_t time;
    uint32_t price;
    uint32_t amount;
    uint32_t volume;
};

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

// The period record of the history request, right after the symbol key.
struct SHistoryPeriod {
    uint8_t period;   // 1, 5, 10, 15, 30, 60 minutes; 101 day, 102 week, 103 month
    uint32_t offset;  // bars already held, counted from the newest
    uint32_t count;
};

struct SSessionItem {
    uint8_t number;
    uint32_t open;   // HHmmss
    uint32_t close;  // HHmmss
};
#pragma pack(pop)

static_assert(sizeof(SChartSymbolKey) == 14, "symbol key");
static_assert(sizeof(SChartListKey) == 10, "list key");
static_assert(sizeof(SQuoteBlock) == 57, "quote block");
static_assert(sizeof(SQuotePushBlock) == 37, "push block");
static_assert(sizeof(SDepthItem) == 16, "depth level");
static_assert(sizeof(STickItem) == 21, "tick");
static_assert(sizeof(SMinuteItem) == 24, "minute");
static_assert(sizeof(SBarItem) == 40, "bar");
static_assert(sizeof(SSessionItem) == 9, "session");
static_assert(sizeof(SHistoryPeriod) == 9, "period record");

struct STimeSegment {
    uint8_t number = 0;
    int32_t first = 0;   // open HHmmss
    int32_t second = 0;  // close HHmmss
};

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

struct SMarketName {
    uint16_t id = 0;
    std::string name;
};

struct SCommodity {
    std::string code, name;
    uint16_t sessionMask = 0, market = 0;
    uint8_t decimals = 0, flag = 0;
    uint32_t stock = 0;
    int64_t unitValue = 0;
};

struct SCodeTableReply {
    std::vector<SMarketName> markets;
    std::vector<SSessionItem> sessions;
    std::vector<SCommodity> commodities;
};

struct SRowResetReply {
    uint8_t reserved = 0;
    uint16_t market = 0;
    std::string code;
    uint32_t lead[3] = {};
    uint32_t prevClose = 0;
    uint32_t following = 0;
    int64_t stock = 0;
};

struct SListRow {
    uint8_t reserved = 0;
    uint16_t market = 0;
    std::string code;
    uint32_t date = 0;
    int64_t time = 0;
    SQuoteBlock block{};
    uint32_t bidPrice = 0, bidVolume = 0, askPrice = 0, askVolume = 0;
};

struct SListReply {
    SChartListKey key{};
    std::vector<SListRow> rows;
};

struct SQuoteReply {
    uint8_t reserved = 0;
    uint16_t market = 0;
    std::string code;
    uint32_t date = 0;
    int64_t time = 0;
    SQuoteBlock block{};
    int32_t orderDiff = 0;
    uint32_t innerVolume = 0, outerVolume = 0;
    std::vector<SDepthItem> levels;
};

struct STicksReply {
    uint8_t reserved = 0;
    uint16_t market = 0;
    std::string code;
    std::vector<STickItem> ticks;
};

struct SMinutesReply {
    uint8_t reserved = 0;
    uint16_t market = 0;
    std::string code;
    std::vector<SMinuteItem> minutes;
};

struct SBarsReply {
    uint8_t reserved = 0;
    uint16_t market = 0;
    std::string code;
    std::vector<SBarItem> bars;
};

struct SRowPushReply {
    uint8_t reserved = 0;
    uint16_t market = 0;
    std::string code;
    uint32_t date = 0;
    int64_t time = 0;
    SQuotePushBlock block{};
    uint32_t bidPrice = 0, bidVolume = 0, askPrice = 0, askVolume = 0;
};

struct SQuotePushReply {
    uint8_t reserved = 0;
    uint16_t market = 0;
    std::string code;
    uint32_t date = 0;
    int64_t time = 0;
    SQuotePushBlock block{};
    int32_t orderDiff = 0;
    uint32_t innerVolume = 0, outerVolume = 0;
    std::vector<SDepthItem> levels;
};

}  // namespace chartseam

using chartseam::SBarItem;
using chartseam::SBarsReply;
using chartseam::SCatalogItem;
using chartseam::SChartListKey;
using chartseam::SChartSymbolKey;
using chartseam::SCodeTableReply;
using chartseam::SDepthItem;
using chartseam::SHistoryPeriod;
using chartseam::SListReply;
using chartseam::SListRow;
using chartseam::SMinuteItem;
using chartseam::SMinutesReply;
using chartseam::SQuoteBlock;
using chartseam::SQuotePushBlock;
using chartseam::SQuotePushReply;
using chartseam::SQuoteReply;
using chartseam::SRowPushReply;
using chartseam::SRowResetReply;
using chartseam::SSessionItem;
using chartseam::STickItem;
using chartseam::STicksReply;
using chartseam::STimeSegment;
using chartseam::SMarketName;
using chartseam::SCommodity;
