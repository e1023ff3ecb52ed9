// The spot chart's quote channel, lent to Trade's spot order ticket. The chart writes the
// 112-byte buffer and posts WM_HOST_QUOTE_CHANGED to the receiver; the ticket copies the buffer
// during that message. Both sides include this header, so the layout is pinned here.
#pragma once
#include <cstddef>
#include <cstdint>

#include "yavwin.h"

#pragma pack(push, 1)
// One level of the channel, best first.
struct SChannelLevel {
    float bidPrice;
    float bidVolume;
    float askPrice;
    float askVolume;
};

// The 96 bytes at offset 16, always rewritten as one block.
struct SQuoteChannelBlock {
    int64_t quoteTime;  // yyyyMMddHHmmss; 0 when built from the quote card
    float last;
    float prevClose;
    SChannelLevel levels[5];
};

struct SSpotQuoteBuffer {
    char code[11];  // NUL-terminated
    int8_t decimals;
    uint8_t zero[4];
    SQuoteChannelBlock block;
};
#pragma pack(pop)

static_assert(sizeof(SChannelLevel) == 16, "a channel level is 16 bytes");
static_assert(sizeof(SQuoteChannelBlock) == 96, "the channel block is 96 bytes");
static_assert(sizeof(SSpotQuoteBuffer) == 112, "the channel buffer is 112 bytes");
static_assert(offsetof(SSpotQuoteBuffer, decimals) == 11, "decimals at 11");
static_assert(offsetof(SSpotQuoteBuffer, block) == 16, "the block at 16");
static_assert(offsetof(SSpotQuoteBuffer, block) + offsetof(SQuoteChannelBlock, last) == 24, "last at 24");
static_assert(offsetof(SSpotQuoteBuffer, block) + offsetof(SQuoteChannelBlock, prevClose) == 28, "close at 28");
static_assert(offsetof(SSpotQuoteBuffer, block) + offsetof(SQuoteChannelBlock, levels) == 32, "levels at 32");

enum : unsigned {
    WM_SPOT_SELECT_SYMBOL = 4542,  // ticket -> chart, sent: lParam a code text the ticket owns
    WM_HOST_QUOTE_CHANGED = 4543,  // chart -> ticket: the buffer was refreshed
    WM_SPOT_SYMBOL_TEXT = 4545,    // chart -> its page: lParam a new[] text the page frees
    WM_SPOT_QUOTE_DATE = WM_USER + 11,  // main frame -> chart: kind 0 a code, 3 an indicator
};

class CSpotQuoteDate {
public:
    enum { kBufferSize = 112 };
    CSpotQuoteDate() : buffer(new uint8_t[kBufferSize]()) {}
    virtual ~CSpotQuoteDate() {
        delete[] buffer;
        buffer = nullptr;
        chartWindow = nullptr;
        receiverWindow = nullptr;
    }
    CSpotQuoteDate(const CSpotQuoteDate&) = delete;
    CSpotQuoteDate& operator=(const CSpotQuoteDate&) = delete;

    SSpotQuoteBuffer* Record() { return reinterpret_cast<SSpotQuoteBuffer*>(buffer); }
    const SSpotQuoteBuffer* Record() const { return reinterpret_cast<const SSpotQuoteBuffer*>(buffer); }

    uint8_t* buffer;
    HWND chartWindow = nullptr;     // the chart dialog, set when it lends the channel
    HWND receiverWindow = nullptr;  // Trade's spot order ticket, written by Trade
};
