// The main frame's work apart from its window: what it does with every quote packet and quote
// link state Link posts, with every trade event Trade posts, which commands are enabled, and the
// refresh. CMainFrame wires its messages to this class and lends it its window actions through
// IFrameHost; tests give a recording host. User-interface thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "afxstr.h"

class CPublic;

const unsigned WM_TRAY_NOTIFY = 1031;
const unsigned WM_FRAME_FORWARD = 1032;
const unsigned WM_SPOT_QUOTE_DATE = 1035;
const unsigned WM_STATUS_TEXT = 1580;
const unsigned WM_REFRESH_MAIN = 4537;
const unsigned WM_SHOW_DRAWTOOL = 4531;
const unsigned WM_FRAME_RECALC_LAYOUT = 6023;
const unsigned WM_LOCK_SCREEN = 4544;

enum { LINK_QUOTE = 1, LINK_TRADE = 3 };

class IFrameHost {
public:
    virtual ~IFrameHost() {}
    virtual void SetLinkIndicator(bool up, int link) = 0;
    // A warning yes/no box with a language text; true for "yes".
    virtual bool AskYesNo(int textId) = 0;
    virtual void InfoBox(const CString& text) = 0;
    virtual void ExitApplication(int quiet) = 0;
    virtual void LinkQuote() = 0;            // CPublic::LinkQuote with the main window
    virtual void UnlinkQuote() = 0;          // Link's UnLink
    virtual bool RunLogin() = 0;             // the login sequence again
    virtual void ShowMainWindow() = 0;       // maximised over the work area
    // The main view's tool bar enables its withdraw and deposit buttons by the bank sign.
    virtual void RefreshFundButtons() {}
    virtual void RelayoutAndRepaint() = 0;   // after the first code list
    virtual void ShowLoginStatus() = 0;
    virtual void FreeBuffer(char* payload) = 0;
    virtual void RunCommand(int id) = 0;     // CMainFrame::OnFrameCommand
    virtual void ArmRefreshTimer() = 0;      // timer 1230, 1000 ms
};

// What a command's enable rule looks at.
struct SCommandState {
    bool quoteOnline = false;
    bool tradeLoggedIn = false;   // Trade's GetUserStatus
    int currentPage = 0;
    bool symbolTradable = false;  // the code shown by the view, or the current symbol
    bool hasStockView = false;
    bool hasChartPane = false;
    int chartPaneState = -1;      // the chart's own rule: 1, 0, or -1 to leave unchanged
    char fundSign[10] = {};       // Trade's GetFundSignStatus buffer
    int fundSignResult = 0;
};

// 1 enabled, 0 disabled, -1 state left unchanged. Commands 20480..32768 only.
int CommandEnableRule(int id, const SCommandState& s);

class CFrameLogic {
public:
    CFrameLogic(CPublic& context, IFrameHost& host) : m_context(context), m_host(host) {}

    // WM_QUOTE_PACKET: a payload and its length, or no payload and the link state in length.
    intptr_t OnQuotePacketMessage(char* payload, intptr_t length);
    // WM_TRADE_EVENT; a refusal text in detail (code 1) stays the sender's.
    intptr_t OnTradeEvent(uintptr_t code, intptr_t detail);
    // Command 30981; ignored within a second of the last one.
    void Refresh();
    void OnRefreshTimer() { m_refreshAllowed = 1; }
    // The network timer: true when the indicators went down now.
    bool OnNetworkState(bool connected);

    int m_lossCount = 0;
    int m_giveUpThreshold = 1;
    int m_codeListReceived = 0;
    int m_refreshAllowed = 1;
    int m_networkUp = 1;
    // Folder of "normalcmd.dat" (the program folder by default).
    CString m_commandFolder;

private:
    void LoginStep(int code, intptr_t lParam = 0);
    // False for a refusal.
    bool OnQuoteLoginReply(const char* payload, size_t length);
    void RequestByAccess(bool first);

    CPublic& m_context;
    IFrameHost& m_host;
};
