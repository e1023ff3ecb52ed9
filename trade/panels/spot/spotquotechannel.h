// The spot chart's quote channel as the chart lends it to Trade: the chart fills the 112-byte
// buffer and posts WM_HOST_QUOTE_CHANGED to the receiver; the ticket asks the chart window for
// a symbol. The layout is the chart's: Trade reads it and writes only the receiver.
#pragma once
#include <windows.h>

#include <cstdint>

class CSpotQuoteDate {
public:
    virtual ~CSpotQuoteDate() {
        delete[] buffer;
        chartWindow = receiverWindow = nullptr;
    }
    uint8_t* buffer = nullptr;  // 112 bytes
    HWND chartWindow = nullptr;
    HWND receiverWindow = nullptr;
};
