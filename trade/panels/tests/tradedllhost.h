// The main program as the trade library meets it, for the panels' Wine tests: trade.dll bound
// by name through the program's own binding table, the skin registry and the chart's quote
// channel lent, panels made with InitWnd and placed with MoveWnd, a login to the venue's trade
// server on loopback through Link2Server, and quote blocks handed over with UpdateQuote. The
// host window also plays the chart: it takes the ticket's symbol buffers and frees them.
#pragma once
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "spotquotechannel.h"
#include "trade_server.h"
#include "tradeapi.h"
#include "ui_gui_support.h"

class CTradeDllHostWindow : public CRecordingParent {
public:
    enum { WM_TRADE_NOTICE = WM_APP + 21, WM_CHART_SELECT_SYMBOL = 4542 };
    // The trade events of the login (wParam, lParam).
    std::vector<std::pair<WPARAM, LPARAM>> events;
    // The codes the ticket asked the chart to show; each buffer was freed on arrival.
    std::vector<std::string> chartCodes;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CTradeDllHost {
public:
    STradeApi api;
    CTradeDllHostWindow window;
    CSpotQuoteDate channel;
    venue::CVenueTradeServer server{50};
    venue::STradeAccount account;
    std::vector<venue::SVenueSymbol> symbols;

    // Binds trade.dll, opens the host window and lends the skin (dark) and the quote channel,
    // whose chart window is the host window. False with the reason.
    bool Start(std::string& why);
    // InitWnd for the four panels in the program's order (the session numbers its windows in
    // the order they are made); false when one is missing.
    bool OpenPanels(int accessMask);
    HWND Panel(int index) const { return index >= 0 && index < 4 ? panels_[index] : nullptr; }
    // MoveWnd onto the rectangle of the host's client area, which shows the panel.
    bool ShowPanel(int index, const RECT& place);
    // Starts the venue and logs in through Link2Server; true once the library reports the login.
    bool LogIn(std::string& why);
    // The venue's current spot quotes through UpdateQuote to the panel.
    void PushQuotes(int panel);
    // Builds the skin set and lends it again, as the program's skin menu does.
    void ChangeSkin(int skinType);
    // Ends the link, stops the venue and closes the host window with the panels in it. The
    // library stays loaded: its TLS pins it until the process ends.
    void Stop();

private:
    std::string block_;  // the last quote block, alive while the panel may read it
    HWND panels_[4] = {};
};

// The first child of parent that holds a control with this id (a panel's page), or null; with
// visibleOnly, the first visible one.
HWND PageHolding(HWND parent, int controlId, bool visibleOnly = false);
