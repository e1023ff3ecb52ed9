/*
 * Puts three list pages under one tab control and requests a page's list when its tab is selected
 * or the panel is shown. Both events end in RunTabChange, which first sends the query for the
 * selected tab, then shows that page and hides the others. Session notices arrive as
 * WM_TRADE_RESPONSE and are posted on to the pages they concern. The choice of query, of target
 * page and of rectangles comes from the FundsHub functions, and the code here applies it to
 * windows. Handles are tested first because size and show messages can arrive before OnInitDialog
 * has created the controls.
 */
#include "fundinfodlg.h"

#include "fundmessages.h"
#include "fundshub.h"
#include "sessionhelpers.h"
#include "skinattribute.h"
#include "tradedraw.h"
#include "tradenotify.h"
#include "tradesession.h"

namespace trade {

namespace {

// FUNDS_QUERY_NONE matches no branch and sends nothing, so callers pass a decision straight in
// without testing it.
void SendQuery(int query) {
    CTradeSession& s = *CTradeSession::Instance();
    const std::string account = s.AccountId();
    if (query == FUNDS_QUERY_MONEY_LIST) QueryMoneyInOutList(s, account);
    else if (query == FUNDS_QUERY_FUND_LOG) QueryFundLog(s, account);
    else if (query == FUNDS_QUERY_BULLETINS) QueryBulletins(s, account);
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgFundInfo, CDialog)
    ON_NOTIFY(TCN_SELCHANGE, CDlgFundInfo::IDC_TAB, &CDlgFundInfo::OnTabChanged)
    ON_WM_SHOWWINDOW()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_TRADE_RESPONSE, &CDlgFundInfo::OnTradeResponse)
    ON_MESSAGE(WM_REFRESH_FUND_FLOW, &CDlgFundInfo::OnRefreshFundFlow)
    ON_MESSAGE(WM_SKIN_CHANGED, &CDlgFundInfo::OnSkinChanged)
END_MESSAGE_MAP()

CDlgFundInfo::CDlgFundInfo(CWnd* parent) : CDialog(IDD, parent) {}

void CDlgFundInfo::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TAB, tab);
}

// An index that is neither the fund log nor the bulletins gives moneyPage, so callers keep to 0 up
// to FUNDS_TAB_COUNT - 1.
CWnd& CDlgFundInfo::Page(int index) {
    if (index == FUNDS_TAB_FUND_LOG) return logPage;
    if (index == FUNDS_TAB_BULLETINS) return bulletinPage;
    return moneyPage;
}

BOOL CDlgFundInfo::OnInitDialog() {
    CDialog::OnInitDialog();
    const char* titles[FUNDS_TAB_COUNT] = {"出入金", "资金流水", "公告"};
    for (int i = 0; i < FUNDS_TAB_COUNT; ++i) tab.InsertItem(i, titles[i]);
    tab.SendMessage(TCM_SETMINTABWIDTH, 0, 100);
    moneyPage.Create(CMoneyInOutListDlg::IDD, &tab);
    // Set before Create, which runs the page's OnInitDialog before it returns; a later assignment
    // would miss anything read there.
    logPage.mode = 1;  // the fund flow
    logPage.Create(CHistoryDataDlg::IDD, &tab);
    bulletinPage.Create(CBulletinListDlg::IDD, &tab);
    tab.SetCurSel(FUNDS_TAB_MONEY_LIST);
    Layout();
    // SetCurSel sends no TCN_SELCHANGE, so the first query and the first page display have to be
    // started by hand.
    RunTabChange();
    return TRUE;
}

void CDlgFundInfo::RunTabChange() {
    const int current = tab.GetCurSel();
    SendQuery(FundsHubTabQuery(current, CTradeSession::Instance()->IsLinkUsable(), bulletinsAsked));
    for (int i = 0; i < FUNDS_TAB_COUNT; ++i)
        if (Page(i).GetSafeHwnd()) Page(i).ShowWindow(i == current ? SW_SHOW : SW_HIDE);
}

void CDlgFundInfo::Layout() {
    if (!tab.GetSafeHwnd()) return;
    CRect client;
    GetClientRect(&client);
    const SHubRect t = FundsHubTabRect(client.Width(), client.Height());
    tab.MoveWindow(client.left + t.left, t.top, t.right - t.left, t.bottom - t.top);
    // The pages are children of the tab control, so their rectangle is in its client coordinates
    // and can be taken only after the tab has its new size.
    CRect inside;
    tab.GetClientRect(&inside);
    const SHubRect p = FundsHubPageRect({inside.left, inside.top, inside.right, inside.bottom});
    for (int i = 0; i < FUNDS_TAB_COUNT; ++i)
        if (Page(i).GetSafeHwnd()) Page(i).MoveWindow(p.left, p.top, p.right - p.left, p.bottom - p.top);
}

void CDlgFundInfo::OnTabChanged(NMHDR*, LRESULT* pResult) {
    RunTabChange();
    *pResult = 0;
}

void CDlgFundInfo::OnShowWindow(BOOL bShow, UINT nStatus) {
    CDialog::OnShowWindow(bShow, nStatus);
    if (bShow && tab.GetSafeHwnd()) RunTabChange();
}

void CDlgFundInfo::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    Layout();
}

BOOL CDlgFundInfo::OnEraseBkgnd(CDC* pDC) { return EraseWithHostBackground(m_hWnd, pDC->GetSafeHdc()); }

// Takes over the heap text in lParam and frees it before forwarding. The pages are posted zero
// parameters, so no page receives a pointer to the freed text.
LRESULT CDlgFundInfo::OnTradeResponse(WPARAM wParam, LPARAM lParam) {
    // No page keeps a text of these notices.
    FreeHeapText(reinterpret_cast<char*>(lParam));
    for (const SFundsHubForward& f : FundsHubForwards(static_cast<unsigned>(wParam)))
        if (Page(f.page).GetSafeHwnd()) Page(f.page).PostMessage(f.message, 0, 0);
    return 1;
}

LRESULT CDlgFundInfo::OnRefreshFundFlow(WPARAM, LPARAM) {
    // Before the tab exists, -1 stands for the selection; it equals no tab index, so no query
    // results.
    SendQuery(FundsHubRefreshQuery(tab.GetSafeHwnd() ? tab.GetCurSel() : -1, CTradeSession::Instance()->IsLinkUsable()));
    return 1;
}

LRESULT CDlgFundInfo::OnSkinChanged(WPARAM, LPARAM) {
    Invalidate(TRUE);
    if (tab.GetSafeHwnd()) tab.Invalidate(TRUE);
    return 1;
}

}  // namespace trade
