/*
 * Drives trade.dll through its bound function table, with a venue server running in the same
 * process as the other end of the link. Start comes first, since every later call into the library
 * goes through the table it fills and the window it creates. Panels and login follow, and
 * PushQuotes then carries the venue's quotes to a panel. What the library posts back arrives in
 * the host window's procedure, so waiting here means pumping messages. Stop undoes the setup from
 * the link inwards and destroys the window last.
 */
#include "tradedllhost.h"

#include <cstring>

#include "libraryloader.h"
#include "skinattribute.h"
#include "yav_gui_test.h"

// Trade notices are recorded and still go on to the base class, while a chart request is answered
// here with 1 and goes no further.
LRESULT CTradeDllHostWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TRADE_NOTICE) events.push_back({wParam, lParam});
    if (message == WM_CHART_SELECT_SYMBOL && lParam) {
        // An 11-byte code that stays the sender's: read within it, as the chart does.
        const char* code = reinterpret_cast<const char*>(lParam);
        // strnlen stops at 11 bytes, so a code that fills the buffer without a terminator is still
        // read within bounds.
        chartCodes.push_back(std::string(code, strnlen(code, 11)));
        return 1;
    }
    return CRecordingParent::WindowProc(message, wParam, lParam);
}

bool CTradeDllHost::Start(std::string& why) {
    const char* missing = nullptr;
    if (api.Bind(SystemLibraryLoader(), &missing) != STradeApi::BIND_OK) {
        // A null name after a failed bind is reported as the library itself being absent;
        // otherwise it names the function that was not found.
        why = std::string("trade.dll not bound: ") + (missing ? missing : "no library");
        return false;
    }
    EnsureGdiplus();
    if (!window.CreateTopLevel("现货交易", 1000, 600)) {
        why = "no host window";
        return false;
    }
    ApplySkinTheme(SKIN_DARK, nullptr, api.pfnSetSkinAttribute);
    // The trailing parentheses zero the 112 bytes. Buffer and chart window are both set before the
    // channel is registered, so the library is handed a complete one.
    channel.buffer = new uint8_t[112]();
    channel.chartWindow = window.GetSafeHwnd();
    api.RegQuoteDateChannel(&channel, 0);
    return true;
}

bool CTradeDllHost::OpenPanels(int accessMask) {
    for (int i = 0; i < 4; ++i) {
        panels_[i] = static_cast<HWND>(api.InitWnd(window.GetSafeHwnd(), i, accessMask));
        // Handles already stored stay in panels_, so Panel() can still return the ones made before
        // the failure.
        if (!panels_[i]) return false;
    }
    return true;
}

// The third and fourth arguments are the right and bottom edges, not a width and a height.
bool CTradeDllHost::ShowPanel(int index, const RECT& place) {
    return api.MoveWnd(place.left, place.top, place.right, place.bottom, index) == 1;
}

bool CTradeDllHost::LogIn(std::string& why) {
    account.passwordDigest = "digest-of-pw";
    // Account, symbols and timeout are all set before the server starts, so the first client
    // already meets them.
    server.SetAccount(account);
    if (!venue::ReadSymbolFile(YAV_VENUE_SYMBOL_FILE, symbols)) {
        why = "no venue symbols";
        return false;
    }
    server.SetSymbols(symbols);
    server.recvTimeoutSec.Set(3600);  // the venue's fast clock would drop a quiet client
    const int port = server.StartServer();
    if (port == 0) {
        why = "venue not started";
        return false;
    }
    const char* hosts[5] = {"127.0.0.1", "", "", "", ""};
    const int ports[5] = {port, 0, 0, 0, 0};
    if (api.Link2Server(window.GetSafeHwnd(), CTradeDllHostWindow::WM_TRADE_NOTICE, account.userId.c_str(),
                        account.passwordDigest.c_str(), hosts, ports, 0) != 1) {
        why = "Link2Server refused";
        return false;
    }
    // Link2Server returning 1 only means the attempt was accepted. Pumping keeps the window's
    // messages moving until the library reports the user as logged in or the wait runs out.
    if (!yavgui::PumpUntil([&] { return api.GetUserStatus(); }, 20000)) {
        why = "no login";
        return false;
    }
    return true;
}

void CTradeDllHost::PushQuotes(int panel) {
    // Each push replaces the stored block, so a pointer into the previous one is good only until
    // the next call.
    block_ = server.SpotQuoteBlock();
    api.UpdateQuote(block_.data(), static_cast<int>(block_.size()), panel);
}

void CTradeDllHost::ChangeSkin(int skinType) { ApplySkinTheme(skinType, nullptr, api.pfnSetSkinAttribute); }

// The client side unlinks before its server goes away, and a short pump delivers messages still
// queued for the window. The channel is withdrawn before the window is destroyed because it
// carries that window's handle.
void CTradeDllHost::Stop() {
    api.UnLink();
    server.StopServer();
    yavgui::Pump(50);
    api.RegQuoteDateChannel(nullptr, 0);
    if (window.GetSafeHwnd()) window.DestroyWindow();
}

// Looks one level down only: the control must be a direct child of a page, and the page a direct
// child of parent. Pages are tried in z-order.
HWND PageHolding(HWND parent, int controlId, bool visibleOnly) {
    for (HWND page = ::GetWindow(parent, GW_CHILD); page; page = ::GetWindow(page, GW_HWNDNEXT))
        if (::GetDlgItem(page, controlId) && (!visibleOnly || ::IsWindowVisible(page))) return page;
    return nullptr;
}
