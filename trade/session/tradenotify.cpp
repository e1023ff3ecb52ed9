// The panel registry and what the session tells the panels and the host.
#include <cstring>

#include "sessionhelpers.h"
#include "tradesession.h"

namespace trade {

// The order of registration sets the panel number that PostTradeNotify takes, and a slot
// registered twice takes two numbers. Only the address is stored, so the handle variable must
// outlive its use here.
void CTradeSession::RegisterWindow(const yavos::WindowHandle* hwndSlot) {
    CSessionGuard g(windowsLock);
    windows.push_back(hwndSlot);
}

size_t CTradeSession::RegisteredWindowCount() const {
    CSessionGuard g(windowsLock);
    return windows.size();
}

// Takes over heapText in every case: after a successful post the receiving window has to free it,
// otherwise it is freed here. Posting under the lock is possible because a post does not wait for
// the receiver.
bool CTradeSession::PostTradeNotify(int panel, unsigned code, char* heapText) {
    bool posted = false;
    {
        CSessionGuard g(windowsLock);
        if (panel >= 0 && static_cast<size_t>(panel) < windows.size() && windows[static_cast<size_t>(panel)]) {
            yavos::WindowHandle wnd = *windows[static_cast<size_t>(panel)];
            if (wnd && yavos::IsWindowAlive(wnd))
                posted = yavos::PostWindowMessage(wnd, WM_TRADE_RESPONSE, code, reinterpret_cast<intptr_t>(heapText));
        }
    }
    if (!posted) FreeHeapText(heapText);  // nobody else will
    return posted;
}

void CTradeSession::SetNotifyTarget(yavos::WindowHandle wnd, unsigned msg) {
    CSessionGuard g(windowsLock);
    notifyWnd = wnd;
    notifyMsg = msg;
}

bool CTradeSession::PostTradeEvent(uintptr_t wParam, intptr_t lParam) {
    CSessionGuard g(windowsLock);
    if (!notifyWnd) return false;
    return yavos::PostWindowMessage(notifyWnd, notifyMsg, wParam, lParam);
}

// Both change under one lock, so SendAccountRecord never pairs a new window with an old message.
// SendHostText uses the window alone, with its own fixed message.
void CTradeSession::SetRecvTarget(yavos::WindowHandle wnd, unsigned msg) {
    CSessionGuard g(windowsLock);
    recvWnd = wnd;
    recvMsg = msg;
}

// The receiver is read under windowsLock but the send happens outside it: the UI thread may
// need that lock (a panel registering) while it handles the send.
bool CTradeSession::SendHostText(const std::string& text) {
    yavos::WindowHandle wnd;
    {
        CSessionGuard g(windowsLock);
        wnd = recvWnd;
    }
    if (!wnd || !yavos::IsWindowAlive(wnd)) return false;
    // The copy lives only until the send returns; the receiver must not keep the pointer.
    char* copy = CopyHeapText(text);
    yavos::SendWindowMessage(wnd, WM_HOST_MESSAGE_BOX, 0, reinterpret_cast<intptr_t>(copy));
    FreeHeapText(copy);
    return true;
}

bool CTradeSession::SendAccountRecord(const SAccountRiskRecord& record) {
    yavos::WindowHandle wnd;
    unsigned msg;
    {
        CSessionGuard g(windowsLock);
        wnd = recvWnd;
        msg = recvMsg;
    }
    if (!wnd || !yavos::IsWindowAlive(wnd)) return false;
    SAccountRiskRecord* copy = new SAccountRiskRecord;
    // Works only while the record is trivially copyable; a std::string member would break it.
    memcpy(copy, &record, sizeof record);
    yavos::SendWindowMessage(wnd, msg, 0, reinterpret_cast<intptr_t>(copy));
    delete copy;
    return true;
}

void CTradeSession::SetAccessMask(const std::string& access) {
    size_t b = access.find_first_not_of(" \t\r\n");
    size_t e = access.find_last_not_of(" \t\r\n");
    std::string s = b == std::string::npos ? std::string() : access.substr(b, e - b + 1);
    int mask = 0;
    if (s.find('1') != std::string::npos) mask |= 0x1000;
    if (s.find('2') != std::string::npos) mask |= 0x100;
    if (s.find('3') != std::string::npos) mask |= 0x10;
    if (s.find('4') != std::string::npos) mask |= 0x1;
    // At least one of the bits for '1' and '2' must be set, or the whole mask falls back to
    // 0x1000: "34" gives 0x11 and becomes 0x1000, while "23" stays 0x110.
    if (s.empty() || (mask & 0x1100) == 0) mask = 0x1000;
    accessMask.store(mask);
    UpdateTexts([&](SSessionTexts& t) { t.accessText = access; });
    // Sent after the mask is stored, so a panel reacting to it finds the new value. "14" gives
    // 0x1001 and sends nothing.
    if (mask == 0x1000) PostTradeNotify(PANEL_MM, NC_MM_ONLY);
}

}  // namespace trade
