// The 29 functions the main program binds by name (trade.def pins the names and their order).
// Each is a thin wrapper: the decisions live in tradeexports.cpp, the start-up and the link in
// the application object. None of them shows a message box.
#include "afxwin.h"

#include <cstring>

#include "fundmessages.h"
#include "hostattributes.h"
#include "skinattribute.h"
#include "tradeapp.h"
#include "tradepanels.h"
#include "tradetexttable.h"

using trade::CTradeSession;

namespace {

CTradeSession& Session() { return *CTradeSession::Instance(); }

// Gives the address of the dialog's m_hWnd, not its value. The slot can therefore be handed out
// while the handle is still null and shows the real one once Create has run. It points into the
// panel, so the panel object has to outlive whoever holds the slot.
const yavos::WindowHandle* HwndSlot(ITradePanel* panel) {
    static_assert(sizeof(HWND) == sizeof(yavos::WindowHandle), "a window handle is a pointer");
    return reinterpret_cast<const yavos::WindowHandle*>(&panel->Dialog().m_hWnd);
}

// Creates the panel's window as a hidden child of parent; the panel stays registered either way.
void CreatePanelWindow(ITradePanel* panel, HWND parent) {
    CDialog& d = panel->Dialog();
    if (d.Create(panel->TemplateId(), CWnd::FromHandle(parent))) d.ShowWindow(SW_HIDE);
}

// Only registers the slot; the caller creates the window afterwards with CreatePanelWindow.
ITradePanel* NewRegisteredPanel(int index) {
    ITradePanel* panel = CreateTradePanel(index);
    if (panel) Session().RegisterWindow(HwndSlot(panel));
    return panel;
}

// Takes edges, while SetWindowPos wants a size: left 10, top 20, right 310, bottom 220 gives a
// window of 300 by 200. Also shows the panel, which was created hidden, and gives it the focus.
int PlacePanel(ITradePanel* panel, int left, int top, int right, int bottom) {
    HWND h = panel ? panel->Dialog().GetSafeHwnd() : nullptr;
    // Covers a panel that was never made, one whose window failed to create and one whose window
    // is already destroyed.
    if (!h || !::IsWindow(h)) return 0;
    ::SetWindowPos(h, nullptr, left, top, right - left, bottom - top, SWP_NOACTIVATE | SWP_NOZORDER);
    ::ShowWindow(h, SW_SHOW);
    ::SetActiveWindow(h);
    ::SetFocus(h);
    return 1;
}

// Building a std::string from a null pointer is undefined, so a null argument becomes an empty
// string.
std::string Text(const char* s) { return s ? s : ""; }

}  // namespace

#define TRADE_EXPORT extern "C" __attribute__((visibility("default")))

TRADE_EXPORT HWND WINAPI InitDialog(HWND parent) {
    // Makes this library's module state current until the function returns, so MFC looks for the
    // dialog template here and not in the main program. It has to stand before any MFC work.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CTradeApp& app = GetTradeApp();
    if (!trade::IsLinkUp(app.LinkState())) return nullptr;
    // A later call returns the existing window and ignores its parent. InitWnd with PANEL_MM sets
    // the same pointer, so its panel is found here too.
    if (!app.m_dialogPanel) {
        app.m_panel0Parent = parent;
        ITradePanel* panel = NewRegisteredPanel(trade::PANEL_MM);
        CreatePanelWindow(panel, parent);
        app.m_dialogPanel = panel;
    }
    return app.m_dialogPanel ? app.m_dialogPanel->Dialog().GetSafeHwnd() : nullptr;
}

TRADE_EXPORT int WINAPI MoveDlg(int left, int top, int right, int bottom) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CTradeApp& app = GetTradeApp();
    if (!trade::IsLinkUp(app.LinkState())) return 0;
    return PlacePanel(app.m_dialogPanel, left, top, right, bottom);
}

TRADE_EXPORT int WINAPI DestoryDialog() {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CTradeApp& app = GetTradeApp();
    if (!trade::IsLinkUp(app.LinkState()) || !app.m_dialogPanel) return 0;
    CDialog& d = app.m_dialogPanel->Dialog();
    if (!d.GetSafeHwnd()) return 0;
    d.ShowWindow(SW_HIDE);
    d.DestroyWindow();
    // With the pointer cleared, MoveDlg returns 0, GetCurSelTab returns -1 and the next InitDialog
    // builds a new panel.
    app.m_dialogPanel = nullptr;  // the table's entry 0 keeps its object
    return 1;
}

TRADE_EXPORT int WINAPI Link2Server(HWND notifyWnd, UINT notifyMsg, const char* user, const char* passwordHash,
                                     const char* host1, int port1, const char* host2, int port2, const char* host3,
                                     int port3, const char* host4, int port4, const char* host5, int port5,
                                     int certFlag) {
    CTradeApp& app = GetTradeApp();
    trade::SLinkStart s;
    s.notifyWnd = notifyWnd;
    s.notifyMsg = notifyMsg;
    s.userId = Text(user);
    s.passwordDigest = Text(passwordHash);
    // The list has five entries in argument order; a null host becomes an entry with an empty
    // name.
    s.servers = {{Text(host1), port1}, {Text(host2), port2}, {Text(host3), port3}, {Text(host4), port4},
                 {Text(host5), port5}};
    s.certFlag = certFlag;
    s.programFolder = app.ProgramFolder();
    return app.Link().Link2Server(s);
}

TRADE_EXPORT void WINAPI UnLink() {
    CTradeApp& app = GetTradeApp();
    if (!app.HasConnection()) return;
    // The panel is told once the logout went out and the account is cleared, so the summary it
    // refreshes is the empty one and not the leaving account's.
    app.Link().UnLink([&app] {
        // Looked up when the callback runs, so a panel that DestoryDialog has dropped is skipped.
        if (app.m_dialogPanel) app.m_dialogPanel->NotifyUnlinked();
    });
}

TRADE_EXPORT int WINAPI QuickOrder(int packed, const char* symbol, double price, int index) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CTradeApp& app = GetTradeApp();
    // The link state is passed along rather than tested here; the router's result goes back
    // unchanged.
    return app.m_router.QuickOrder(app.LinkState(), packed, symbol, price, index);
}

TRADE_EXPORT int WINAPI GetCustomUnit(const char* symbol, float* first, float* second, int* third) {
    return trade::GetCustomUnit(Session(), symbol, first, second, third);
}

TRADE_EXPORT void WINAPI UpdateQuote(const char* data, int bytes, int index) {
    GetTradeApp().m_router.UpdateQuote(data, bytes, index);
}

TRADE_EXPORT int WINAPI MenuCmd(int command, int index) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CTradeApp& app = GetTradeApp();
    // The router calls back with an index and a command, and the lambda turns the index into the
    // panel. An entry not yet created is null, which DoMenuCmd accepts.
    return app.m_router.MenuCmd(command, index, [&app](int i, int cmd) {
        trade::CHostAttributes::Instance();
        return DoMenuCmd(app.m_panels[i], cmd);
    });
}

TRADE_EXPORT bool WINAPI ChangePassword(int kind, const char* oldHash, const char* newHash) {
    CTradeApp& app = GetTradeApp();
    // Asks for IsOnline, where InitDialog and MoveDlg ask for IsLinkUp; the two tests are not
    // interchangeable.
    if (!trade::IsOnline(app.LinkState())) return false;
    return app.Link().ChangePassword(kind, Text(oldHash), Text(newHash));
}

TRADE_EXPORT bool WINAPI SHA1Encrypt(const char* data, int length, char* out, int* outLength) {
    return trade::Sha1Encrypt(data, length, out, outLength);
}

// Sets the notify target, whereas RegRecvWnd sets the separate receive target.
TRADE_EXPORT void WINAPI ChangeRecvWnd(HWND wnd, UINT msg) { Session().SetNotifyTarget(wnd, msg); }

TRADE_EXPORT void WINAPI RegRecvWnd(HWND wnd, UINT msg) { Session().SetRecvTarget(wnd, msg); }

TRADE_EXPORT void WINAPI SetInterfaceColor(const COLORREF* colours) {
    if (colours) trade::CTradeTextTable::Instance().SetInterfaceBlock(colours);
}

TRADE_EXPORT bool WINAPI GetUserStatus() { return trade::IsOnline(GetTradeApp().LinkState()); }

TRADE_EXPORT void WINAPI Refresh() {
    if (trade::IsOnline(GetTradeApp().LinkState())) trade::RefreshAccount(Session());
}

TRADE_EXPORT int WINAPI IsNeedChangePwd() {
    return trade::NeedsPasswordChange(Session(), trade::IsOnline(GetTradeApp().LinkState()));
}

TRADE_EXPORT int WINAPI GetUserInfo(char* out, int kind) { return trade::CopyUserInfo(Session(), out, kind); }

TRADE_EXPORT int WINAPI GetUpdateLink(char* out) {
    return trade::CopyUpdateLink(Session(), trade::IsOnline(GetTradeApp().LinkState()), out);
}

TRADE_EXPORT int WINAPI GetCurSelTab() {
    // Only the dialog panel is asked; the warehouse panel has a tab control too, but its selection
    // is not reported here.
    ITradePanel* panel = GetTradeApp().m_dialogPanel;
    HWND tab = panel ? panel->TabControl() : nullptr;
    // TCM_GETCURSEL itself answers -1 when no tab is selected, so callers can't tell that from a
    // missing panel or tab control.
    if (!tab || !::IsWindow(tab)) return -1;
    return static_cast<int>(::SendMessageA(tab, TCM_GETCURSEL, 0, 0));
}

TRADE_EXPORT int WINAPI GetFundSignStatus(char* out) { return trade::CopyFundSignStatus(Session(), out); }

// Works without a link, unlike InitDialog. The first call for an index creates the panel; later
// calls return the same window and ignore parent and mask.
TRADE_EXPORT HWND WINAPI InitWnd(HWND parent, int index, int mask) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!trade::IsPanelIndex(index)) return nullptr;
    CTradeApp& app = GetTradeApp();
    if (!app.m_panels[index]) {
        ITradePanel* panel = NewRegisteredPanel(index);
        if (!panel) return nullptr;
        app.m_panels[index] = panel;
        app.m_router.SetPanel(index, HwndSlot(panel));
        // Set before the window is created, so the mask is already in place while the dialog
        // initialises.
        panel->SetAccessMask(mask);
        // Of the four panels, only the funds panel's mask is also stored in the session.
        if (index == trade::PANEL_FUNDS) Session().StoreAccessMask(mask);
        CreatePanelWindow(panel, parent);
        // From here on MoveDlg, DestoryDialog, GetCurSelTab and the UnLink notice act on this
        // panel as well.
        if (index == trade::PANEL_MM) {
            app.m_panel0Parent = parent;
            app.m_dialogPanel = panel;
        }
    }
    // Null when the window could not be created. The table entry stays filled, so calling again
    // does not retry.
    return app.m_panels[index]->Dialog().GetSafeHwnd();
}

TRADE_EXPORT int WINAPI MoveWnd(int left, int top, int right, int bottom, int index) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!trade::IsPanelIndex(index)) return 0;
    return PlacePanel(GetTradeApp().m_panels[index], left, top, right, bottom);
}

TRADE_EXPORT int WINAPI NotifyTrade(UINT msg, int index, LPARAM lParam) {
    CTradeApp& app = GetTradeApp();
    return app.m_router.NotifyTrade(app.LinkState(), msg, index, lParam);
}

TRADE_EXPORT int WINAPI GetAccessCtrl() { return Session().GetAccessMask(); }

TRADE_EXPORT void WINAPI SetSkinAttribute(CSkinAttributeMap* map) {
    trade::CHostAttributes::Instance().SetSkinMap(map);
}

// The caller provides an array with room for three strings per row: row 1, column 2 lands in
// triples[5]. The result counts rows, not strings, so 4 means 12 strings were written.
TRADE_EXPORT int WINAPI GetQuoteSymbolAttrib(CString* triples) {
    if (!triples) return 0;
    const auto rows = trade::QuoteSymbolTriples(Session());
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t k = 0; k < 3; ++k) triples[3 * i + k] = rows[i][k].c_str();
    return static_cast<int>(rows.size());
}

TRADE_EXPORT void WINAPI RegQuoteDateChannel(void* channel, int) { trade::CHostAttributes::Instance().SetQuoteChannel(channel); }

TRADE_EXPORT void WINAPI GetTradePW(char* out) { trade::CopyTradePassword(Session(), out); }
