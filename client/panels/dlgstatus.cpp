/*
 * Runs a bar of four labels that other code drives by messages. OnInitDialog publishes the window
 * handle in the shared context, then fills, styles and places the labels; OnDestroy withdraws the
 * handle. Link messages change the state of one link label, while text and refresh messages read
 * the user's details from Trade again.
 */
#include "dlgstatus.h"

#include "clientpublic.h"
#include "languagetable.h"
#include "pagelayouts.h"
#include "panelmsg.h"

namespace {
CString MainText(int id) { return CLanguageTable::Instance()->GetText(id); }
// Looked up at each call and not kept, so OnSkinChanged gets the new skin's colour.
uint32_t InfoBoxColour() { return SkinColourFrom0(SKIN_ATTR_INFOBOX, 7); }
}  // namespace

BEGIN_MESSAGE_MAP(CDlgStatus, CDialog)
    ON_MESSAGE(WM_STATUS_LINK, &CDlgStatus::OnStatusLink)
    ON_MESSAGE(WM_STATUS_TEXT, &CDlgStatus::OnStatusText)
    ON_MESSAGE(WM_STATUS_REFRESH, &CDlgStatus::OnStatusText)
    ON_MESSAGE(WM_SKIN_CHANGED, &CDlgStatus::OnSkinChanged)
    ON_WM_SIZE()
    ON_WM_CTLCOLOR()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgStatus::~CDlgStatus() {
    // Must happen in this destructor: later the message map no longer leads to OnDestroy, and the
    // context would keep a dead handle.
    if (m_hWnd) DestroyWindow();
}

void CDlgStatus::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CONTACT, m_contact);
    DDX_Control(pDX, IDC_TRADE_LINK, m_tradeLink);
    DDX_Control(pDX, IDC_QUOTE_LINK, m_quoteLink);
    DDX_Control(pDX, IDC_USER, m_user);
}

BOOL CDlgStatus::OnInitDialog() {
    CDialog::OnInitDialog();
    CPublic* ctx = CPublic::Instance();
    ctx->m_statusWnd = GetSafeHwnd();
    m_contact.SetStyle(InfoBoxColour(), nullptr, 0, 13, 0);
    m_contact.SetWindowText(ctx->GetSystemTitle() + MainText(30001));
    m_user.SetStyle(InfoBoxColour(), nullptr, 0, 13, 0);
    UpdateUserText();
    StyleLink(m_tradeLink, 0);
    StyleLink(m_quoteLink, 0);
    // Layout gives up while the labels are not attached, so a WM_SIZE during creation may have
    // placed nothing; this call makes up for it.
    Layout();
    return TRUE;
}

void CDlgStatus::OnDestroy() {
    // The context may be gone at exit, hence Existing. The handle is cleared only if it is still
    // this window's, so a bar registered later keeps its own.
    if (CPublic* ctx = CPublic::Existing())
        if (ctx->m_statusWnd == GetSafeHwnd()) ctx->m_statusWnd = nullptr;
    CDialog::OnDestroy();
}

void CDlgStatus::StyleLink(CTransparentStat& label, int state) {
    label.SetStyle(0xFF636262, nullptr, 0, 13, 5);
    label.status = state;
    label.Invalidate(FALSE);
}

void CDlgStatus::UpdateUserText() {
    STradeApi& trade = CPublic::Instance()->m_trade;
    // Trade copies at most 99 bytes and a terminator into each.
    char info0[200] = {}, info1[300] = {};
    trade.GetUserInfo(info0, 0);
    trade.GetUserInfo(info1, 1);
    // Ends both texts inside their buffers, at index 199 and 299, even if a call filled them
    // completely. If a call writes nothing, the zeroed buffer reads as an empty text.
    info0[sizeof info0 - 1] = info1[sizeof info1 - 1] = 0;
    m_user.SetWindowText(StatusUserText(&MainText, CPublic::Instance()->m_userId, info0, info1));
    m_user.Invalidate(FALSE);
}

void CDlgStatus::Layout() {
    if (!IsWnd(m_contact)) return;
    CRect c;
    GetClientRect(&c);
    const SStatusLayout l = StatusBarLayout(c);
    PlaceChild(m_contact, l.contact);
    PlaceChild(m_tradeLink, l.tradeLink);
    PlaceChild(m_quoteLink, l.quoteLink);
    PlaceChild(m_user, l.user);
}

LRESULT CDlgStatus::OnStatusLink(WPARAM wParam, LPARAM lParam) {
    // wParam picks the link and lParam is its new state: (3, 2) sets the trade link to 2 and
    // leaves the quote link alone. Other wParam values change nothing.
    if (wParam == 3) {
        m_tradeState = static_cast<int>(lParam);
        StyleLink(m_tradeLink, m_tradeState);
    } else if (wParam == 1) {
        m_quoteState = static_cast<int>(lParam);
        StyleLink(m_quoteLink, m_quoteState);
    }
    return 1;
}

LRESULT CDlgStatus::OnStatusText(WPARAM, LPARAM) {
    UpdateUserText();
    return 1;
}

LRESULT CDlgStatus::OnSkinChanged(WPARAM, LPARAM) {
    Invalidate(TRUE);
    // These two labels were given a skin colour, so they need styling again; the link labels use a
    // fixed colour and only need repainting.
    m_contact.SetStyle(InfoBoxColour(), nullptr, 0, 13, 0);
    m_user.SetStyle(InfoBoxColour(), nullptr, 0, 13, 0);
    for (CWnd* w : {&m_contact, &m_tradeLink, &m_quoteLink, &m_user}) w->Invalidate(FALSE);
    return 1;
}

void CDlgStatus::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    Layout();
}

// The empty brush keeps the labels from filling their own background over the theme. It is a stock
// object, so nobody has to delete it.
HBRUSH CDlgStatus::OnCtlColor(CDC*, CWnd*, UINT) { return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)); }

// Draws nothing, but must validate the window: with an update region left over, Windows would keep
// sending WM_PAINT.
void CDlgStatus::OnPaint() { ValidateRect(nullptr); }

BOOL CDlgStatus::OnEraseBkgnd(CDC* dc) { return EraseWithThemeBackground(this, dc); }
