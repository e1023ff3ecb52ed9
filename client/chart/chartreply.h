// The quote servers' chart replies: the packed wire records and DecodeChartReply, which turns
// one payload (the bytes after the 12-byte package frame) into an SChartReply. Stateless and
// window-free: it checks lengths and copies fields, nothing more.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#pragma pack(push, 1)
struct SChartReplyHeader {
    uint16_t type;
    uint16_t serial;
    uint32_t count;
};
static_assert(sizeof(SChartReplyHeader) == 8, "reply header");

// The symbol key of chart requests and replies.
struct SChartSymbolKey {
    uint8_t reserved;
    uint16_t marketId;
    char code[11];
};
static_assert(sizeof(SChartSymbolKey) == 14, "symbol key");

// The symbol list page key, echoed by the server.
struct SChartListKey {
    uint16_t marketId;
    uint8_t sortColumn;
    uint8_t sortDirection;
    uint16_t firstRow;
    uint32_t rowCount;
};
static_assert(sizeof(SChartListKey) == 10, "list key");

// Prices are integers x 10^decimals, volumes and ratios x 100.
struct SQuoteBlock {
    uint32_t last;
    uint32_t curVolume;
    uint8_t side;  // 0 buy, 1 sell, 2 and 3 no new deal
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
static_assert(sizeof(SQuoteBlock) == 57, "quote block");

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
static_assert(sizeof(SQuotePushBlock) == 37, "quote push block");

struct SDepthItem {
    uint32_t bidPrice;
    uint32_t bidVolume;
    uint32_t askPrice;
    uint32_t askVolume;
};
static_assert(sizeof(SDepthItem) == 16, "depth level");

struct STickItem {
    uint32_t tradingDate;
    int64_t time;
    uint8_t side;
    uint32_t price;
    uint32_t volume;
};
static_assert(sizeof(STickItem) == 21, "tick");

struct SMinuteItem {
    uint32_t tradingDate;
    int64_t time;
    uint32_t price;
    uint32_t amount;
    uint32_t volume;
};
static_assert(sizeof(SMinuteItem) == 24, "minute");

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
static_assert(sizeof(SBarItem) == 40, "bar");

struct SListRowItem {
    SChartSymbolKey key;
    uint32_t tradingDate;
    int64_t time;
    SQuoteBlock quote;
    SDepthItem best;
};
static_assert(sizeof(SListRowItem) == 99, "list row");

struct SMarketItem {
    char name[11];
    uint16_t marketId;
};
static_assert(sizeof(SMarketItem) == 13, "market");

struct SSessionItem {
    uint8_t number;
    uint32_t openTime;   // HHmmss
    uint32_t closeTime;  // HHmmss
};
static_assert(sizeof(SSessionItem) == 9, "session");

struct SCommodityItem {
    char code[11];
    char name[11];
    uint16_t sessionMask;
    uint16_t marketId;
    uint8_t decimals;
    uint8_t flag;
    uint32_t stock;
    int64_t unitValue;
};
static_assert(sizeof(SCommodityItem) == 40, "commodity");

struct SRowResetItem {
    uint32_t lead[3];
    SChartSymbolKey key;
    uint32_t preClose;
    uint32_t following;
    uint8_t unused[8];
    int64_t stock;
};
static_assert(sizeof(SRowResetItem) == 50, "row reset");

// The day's figures around the quote block of a quote reply, as on the wire.
struct SQuoteFigures {
    uint32_t tradingDate;
    int64_t time;
    SQuoteBlock quote;
    int32_t orderDiff;
    uint32_t innerVolume;
    uint32_t outerVolume;
};
static_assert(sizeof(SQuoteFigures) == 81, "quote figures");

struct SRowPushFigures {
    uint32_t tradingDate;
    int64_t time;
    SQuotePushBlock quote;
    SDepthItem best;
};
static_assert(sizeof(SRowPushFigures) == 65, "row push figures");

struct SQuotePushFigures {
    uint32_t tradingDate;
    int64_t time;
    SQuotePushBlock quote;
    int32_t orderDiff;
    uint32_t innerVolume;
    uint32_t outerVolume;
};
static_assert(sizeof(SQuotePushFigures) == 61, "quote push figures");
#pragma pack(pop)

const size_t kRowResetOtherBytes = 118;  // the records of 6911, carried and unused

enum EChartReplyType : uint16_t {
    CHART_TICKS = 416,
    CHART_SYMBOL_LIST = 672,
    CHART_QUOTE = 673,
    CHART_HISTORY = 1696,
    CHART_ROW_PUSH = 2976,
    CHART_QUOTE_PUSH = 2977,
    CHART_TIME_SHARE = 4512,
    CHART_CODE_TABLE = 6656,
    CHART_ROW_RESET = 6910,
    CHART_ROW_OTHER = 6911
};

struct SChartSymbol {
    uint8_t reserved = 0;
    uint16_t marketId = 0;
    std::string code;
};

struct SChartMarket {
    uint16_t marketId;
    std::string name;
};
struct SChartCommodity {
    std::string code;
    std::string name;
    uint16_t sessionMask;
    uint16_t marketId;
    uint8_t decimals;
    uint8_t flag;
    uint32_t stock;      // x100
    int64_t unitValue;  // the trading unit is value / 10000, or 1 below 10000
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
struct SRowPushReply {
    SChartSymbol symbol;
    SRowPushFigures figures = {};
};
struct SQuotePushReply {
    SChartSymbol symbol;
    SQuotePushFigures figures = {};
    std::vector<SDepthItem> depth;
};

// One decoded reply; each member is filled by exactly one reply type (6911 fills none).
struct SChartReply {
    uint16_t type = 0;
    SCodeTableReply codeTable;
    SRowResetReply rowReset;
    SListReply list;
    SQuoteReply quote;
    STicksReply ticks;
    SMinutesReply minutes;
    SBarsReply bars;
    SRowPushReply rowPush;
    SQuotePushReply quotePush;
};

// At most the first 10 bytes of an 11-byte code or name field, cut at the first NUL.
std::string MakeChartCode(const char* field);

// True when the payload starts with a header whose type is one of the ten.
bool IsChartReplyType(const char* payload, size_t length);

// True when the type is one of the ten and every length check passed. On false the record may
// be partly written; the caller discards it.
bool DecodeChartReply(const char* payload, size_t length, SChartReply& reply);
