/*
 * Each page asks Trade for the panel with its m_index when the dialog is initialised, then passes
 * later sizes on by that same index, not by window handle. Pages 0 and 1 also register with the
 * process context and take the same kind and group back out when destroyed. CDlgHostPack wraps one
 * such page and stretches it over its own client area.
 */
#include "dlgtradeinfo.h"

#include "clientpublic.h"
#include "tradehostlogic.h"

namespace {
void DefaultBox(CWnd* owner, const char* text) { ::MessageBoxA(owner ? owner->GetSafeHwnd() : nullptr, text, "", MB_OK); }
}  // namespace

void (*CDlgTradeInfo::s_showBox)(CWnd*, const char*) = &DefaultBox;

BEGIN_MESSAGE_MAP(CDlgTradeInfo, CDialog)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_QUOTE_PACKET, &CDlgTradeInfo::OnQuotePacket)
END_MESSAGE_MAP()

CDlgTradeInfo::~CDlgTradeInfo() {
    // Destroying the window here, while the object is still a CDlgTradeInfo, lets OnDestroy run
    // and unregister it; in a base destructor the message map would already be the base one.
    if (m_hWnd) DestroyWindow();
}

BOOL CDlgTradeInfo::OnInitDialog() {
    CDialog::OnInitDialog();
    CreatePanel();
    CPublic* ctx = CPublic::Instance();
    if (m_index == 0) ctx->RegisterWindow(GetSafeHwnd(), WNDKIND_TRADEINFO_METALS, WNDGROUP_QUOTES);
    if (m_index == 1) ctx->RegisterWindow(GetSafeHwnd(), WNDKIND_TRADEINFO_SPOT, WNDGROUP_LOOKUP);
    return TRUE;
}

void CDlgTradeInfo::OnDestroy() {
    // Existing() is tested for null, so a page closed after the context is gone skips the
    // unregistering.
    if (CPublic* ctx = CPublic::Existing()) {
        if (m_index == 0) ctx->UnregisterWindow(GetSafeHwnd(), WNDKIND_TRADEINFO_METALS, WNDGROUP_QUOTES);
        if (m_index == 1) ctx->UnregisterWindow(GetSafeHwnd(), WNDKIND_TRADEINFO_SPOT, WNDGROUP_LOOKUP);
    }
    CDialog::OnDestroy();
}

void CDlgTradeInfo::CreatePanel() {
    CPublic* ctx = CPublic::Instance();
    ctx->m_accessMask = ctx->m_trade.GetAccessCtrl();
    m_panel = static_cast<HWND>(ctx->m_trade.InitWnd(GetSafeHwnd(), m_index, ctx->m_accessMask));
    if (m_panel && ::IsWindow(m_panel)) {
        CRect r;
        GetClientRect(&r);
        // The panel did not exist for earlier WM_SIZE messages, so it gets the current size here.
        MovePanel(r);
    } else {
        m_panel = nullptr;
        CString text;
        text.Format("Index:%d Type:%d", m_index, ctx->m_trade.GetAccessCtrl());
        s_showBox(this, text);
    }
}

void CDlgTradeInfo::MovePanel(const CRect& r) {
    // Trade gets the right and bottom edges, not a width and height.
    CPublic::Instance()->m_trade.MoveWnd(r.left, r.top, r.right, r.bottom, m_index);
}

void CDlgTradeInfo::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    CRect r;
    GetClientRect(&r);
    MovePanel(r);
}

BOOL CDlgTradeInfo::OnEraseBkgnd(CDC* dc) {
    CRect r;
    GetClientRect(&r);
    dc->FillSolidRect(&r, RGB(31, 34, 41));
    return TRUE;
}

LRESULT CDlgTradeInfo::OnQuotePacket(WPARAM wParam, LPARAM lParam) {
    // wParam carries the packet's address and lParam its length; pages other than 0 answer 1
    // without relaying.
    if (m_index == 0)
        RelayQuotes(CPublic::Instance()->m_trade, reinterpret_cast<const char*>(wParam), static_cast<size_t>(lParam), 0);
    return 1;
}

BEGIN_MESSAGE_MAP(CDlgHostPack, CDialog)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CDlgHostPack::OnInitDialog() {
    CDialog::OnInitDialog();
    m_host.CreateChild(this, true);
    return TRUE;
}

void CDlgHostPack::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    // A WM_SIZE that comes before OnInitDialog has created the host is harmless, because
    // PlaceChild skips a child without a window.
    PlaceChild(m_host, CRect(0, 0, cx, cy));
}

BOOL CDlgHostPack::OnEraseBkgnd(CDC* dc) {
    if (m_themed) return EraseWithThemeBackground(this, dc);
    return CDialog::OnEraseBkgnd(dc);
}
