/*
 * Hosts the warehouse document pages under a tab strip and passes session notifications on to
 * them. All pages are created at the start as hidden children of the tab control, and changing
 * tabs only switches which one is visible. A notification's code is routed to a set of posts, and
 * its heap text goes with the post marked for it; if no page takes the text, it is freed here.
 * Size and skin changes are passed on to every page that has a window.
 */
#include "dlgbinmanage.h"

#include <string>

#include "sessionhelpers.h"
#include "skinattribute.h"
#include "tradedraw.h"
#include "tradenotify.h"
#include "tradesession.h"
#include "tradetexttable.h"
#include "warehouserequests.h"

namespace trade {

BEGIN_MESSAGE_MAP(CDlgBinManage, CDialog)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_NOTIFY(TCN_SELCHANGE, CDlgBinManage::IDC_TAB, &CDlgBinManage::OnTabChange)
    ON_MESSAGE(WM_TRADE_RESPONSE, &CDlgBinManage::OnTradeResponse)
    ON_MESSAGE(WM_REQUEST_WAREHOUSES, &CDlgBinManage::OnRequestWarehouses)
    ON_MESSAGE(WM_SKIN_CHANGED, &CDlgBinManage::OnSkinChanged)
END_MESSAGE_MAP()

CDlgBinManage::CDlgBinManage(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDlgBinManage::OnInitDialog() {
    CDialog::OnInitDialog();
    tab.SubclassDlgItem(IDC_TAB, this);
    for (int t = 0; t < WAREHOUSE_TABS; ++t) {
        TCITEMA item = {};
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = const_cast<char*>(HubTabText(t));
        // The page index travels in the tab item, so the order of the tabs need not match the
        // order of the pages array.
        item.lParam = HubTabPage(t);
        ::SendMessageA(tab.m_hWnd, TCM_INSERTITEMA, t, reinterpret_cast<LPARAM>(&item));
    }
    ::SendMessageA(tab.m_hWnd, TCM_SETMINTABWIDTH, 0, 100);
    for (int p = 0; p < WAREHOUSE_PAGES; ++p) {
        // The kind is set before Create because the page's WM_INITDIALOG is handled inside that
        // call.
        pages[p].kind = p;
        pages[p].Create(CDlgEntranceLst::IDD, &tab);
        pages[p].ShowWindow(SW_HIDE);
    }
    tab.SetCurSel(0);
    ShowSelectedPage();
    return TRUE;
}

void CDlgBinManage::ShowSelectedPage() {
    const int sel = tab.GetCurSel();
    TCITEMA item = {};
    item.mask = TCIF_PARAM;
    // The tab's own index stands in if its item cannot be read. With no tab selected this is -1,
    // which matches no page, so all are hidden.
    int page = sel;
    if (sel >= 0 && ::SendMessageA(tab.m_hWnd, TCM_GETITEMA, sel, reinterpret_cast<LPARAM>(&item)))
        page = static_cast<int>(item.lParam);
    for (int p = 0; p < WAREHOUSE_PAGES; ++p)
        if (pages[p].GetSafeHwnd()) pages[p].ShowWindow(p == page ? SW_SHOW : SW_HIDE);
}

void CDlgBinManage::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive before OnInitDialog has attached the tab control; the pages are tested
    // below for the same reason.
    if (!tab.GetSafeHwnd()) return;
    CRect c;
    GetClientRect(&c);
    tab.MoveWindow(c.left, 1, c.Width() - 1, c.Height() - 1);
    CRect t;
    tab.GetClientRect(&t);
    // Positions are relative to the tab control, the pages' parent. A client area of 800 by 600
    // gives a page at 2, 3 sized 795 by 572.
    for (CDlgEntranceLst& p : pages)
        if (p.GetSafeHwnd()) p.MoveWindow(t.left + 2, t.top + 3, t.Width() - 5, t.Height() - 28);
}

BOOL CDlgBinManage::OnEraseBkgnd(CDC* pDC) { return FillClientBackground(m_hWnd, pDC->GetSafeHdc()); }

void CDlgBinManage::OnTabChange(NMHDR*, LRESULT* pResult) {
    ShowSelectedPage();
    *pResult = 0;
}

LRESULT CDlgBinManage::OnTradeResponse(WPARAM wParam, LPARAM lParam) {
    char* text = reinterpret_cast<char*>(lParam);
    const std::vector<SHubPost> posts = RouteHubCode(static_cast<unsigned>(wParam));
    bool handedOver = false;
    for (const SHubPost& p : posts) {
        // A posted text belongs to the page that receives it. The routing must therefore mark at
        // most one post per code with text, or two pages would own the same pointer.
        char* carried = p.withText ? text : nullptr;
        CDlgEntranceLst& page = pages[p.page];
        const bool posted = page.GetSafeHwnd() &&
                            page.PostMessage(p.message, p.wParam, reinterpret_cast<LPARAM>(carried)) != FALSE;
        if (posted && carried) handedOver = true;
    }
    // After a successful hand-over the text must not be touched again here, as the page may
    // already have dealt with it.
    if (handedOver) return 0;
    // Nobody took the text: an unrouted code shows it, a failed post only frees it.
    const std::string copy = text ? text : "";
    FreeHeapText(text);
    if (posts.empty() && !copy.empty())
        MessageBox(copy.c_str(), CTradeTextTable::Instance().GetText(2038).c_str(), MB_ICONINFORMATION);
    return 0;
}

LRESULT CDlgBinManage::OnRequestWarehouses(WPARAM, LPARAM) {
    CTradeSession* s = CTradeSession::Instance();
    CReqBinInfo req;
    req.col[0] = s->AccountId();
    QueryWarehouses(*s, req);
    return 1;
}

LRESULT CDlgBinManage::OnSkinChanged(WPARAM wParam, LPARAM lParam) {
    InvalidateRect(nullptr, TRUE);
    tab.InvalidateRect(nullptr, TRUE);
    for (CDlgEntranceLst& p : pages)
        if (p.GetSafeHwnd()) p.PostMessage(WM_SKIN_CHANGED, wParam, lParam);
    return 1;
}

void CDlgBinManage::OnDestroy() {
    // WM_DESTROY reaches this window before its children go, so the tab control, the pages'
    // parent, still exists while they are destroyed.
    for (int p = WAREHOUSE_PAGES - 1; p >= 0; --p)
        if (pages[p].GetSafeHwnd()) pages[p].DestroyWindow();
    CDialog::OnDestroy();
}

}  // namespace trade
