/*
 * Hosts the main client's pages, strips, drawing palette and warning, and passes messages between
 * them and Trade. CreatePages builds the children, then ApplyAccessMask turns Trade's access mask
 * into visible tabs and a selection, ShowCurrentTab shows the matching page, and Layout places
 * everything from the same mask. Later tab clicks, size changes and relayout messages go through
 * these same methods. The last account summary is kept so the funds strip can be filled again
 * after a skin change.
 */
#include "dlgmainclient.h"

#include <cstring>

#include "clientcommon.h"
#include "clientpublic.h"
#include "dlgpopmenu.h"
#include "popmenucontext.h"
#include "languagetable.h"
#include "skinattribute.h"

namespace {

void DefaultHostBox(CWnd* owner, const char* text, const char* caption) {
    ::MessageBoxA(owner ? owner->GetSafeHwnd() : nullptr, text, caption, MB_OK | MB_ICONINFORMATION);
}

CString TradeText(int id) { return CLanguageTable::Instance()->GetText(id, CLanguageTable::TABLE_TRADE); }

// The order is shared: index i here also selects t.shown[i] in ApplyAccessMask and pages[i] in
// ShowCurrentTab, so a change must be made in all three.
const struct {
    int id, textId;
    const char* fallback;
} kTabs[4] = {{MAINTAB_METALS, 30002, "贵金属市场 "},
              {MAINTAB_SPOT, 30003, "连续现货市场"},
              {MAINTAB_WAREHOUSE, 30004, "  仓库  "},
              {MAINTAB_FUNDS, 30005, "资金与公告"}};

}  // namespace

// Hooks that may stay null, in which case their step is skipped. s_makeWarning is read once, in
// CreatePages, so it must be set before this window is created.
CDialog* (*CDlgMainClient::s_makeWarning)() = nullptr;
void (*CDlgMainClient::s_bindMetalsChart)(HWND) = nullptr;
void (*CDlgMainClient::s_bindSpotChart)(HWND) = nullptr;
void (*CDlgMainClient::s_showHostBox)(CWnd*, const char*, const char*) = &DefaultHostBox;

BEGIN_MESSAGE_MAP(CDlgMainClient, CDialog)
    ON_MESSAGE(WM_ACCOUNT_SUMMARY, &CDlgMainClient::OnAccountSummary)
    ON_MESSAGE(WM_HOST_MESSAGE_BOX, &CDlgMainClient::OnHostMessageBox)
    ON_MESSAGE(WM_HOST_COMMAND, &CDlgMainClient::OnHostCommand)
    ON_MESSAGE(WM_SPOT_PAGE, &CDlgMainClient::OnSpotPage)
    ON_MESSAGE(WM_REFRESH_MAIN, &CDlgMainClient::OnRefreshMain)
    ON_MESSAGE(WM_SHOW_DRAWTOOL, &CDlgMainClient::OnShowDrawTool)
    ON_MESSAGE(WM_RESET_DRAWTOOL, &CDlgMainClient::OnResetDrawTool)
    ON_MESSAGE(WM_SKIN_CHANGED, &CDlgMainClient::OnSkinChanged)
    ON_MESSAGE(WM_RELAYOUT_MAIN, &CDlgMainClient::OnRelayoutMain)
    ON_WM_SIZE()
    ON_WM_SHOWWINDOW()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgMainClient::~CDlgMainClient() {
    // Pages go before the strips they sit beside, in reverse order of creation.
    if (m_warning && m_warning->GetSafeHwnd()) m_warning->DestroyWindow();
    // The children go while this window and the member objects still exist; those whose window was
    // not created are skipped. This window comes last because destroying it would take its
    // children along.
    for (CWnd* w : {static_cast<CWnd*>(&m_drawTool), static_cast<CWnd*>(&m_fundsPage),
                    static_cast<CWnd*>(&m_warehouse), static_cast<CWnd*>(&m_spot), static_cast<CWnd*>(&m_metals),
                    static_cast<CWnd*>(&m_status), static_cast<CWnd*>(&m_toolbar)})
        if (w->GetSafeHwnd()) w->DestroyWindow();
    if (m_hWnd) DestroyWindow();
}

void CDlgMainClient::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TABS, m_tabs);
    DDX_Control(pDX, IDC_FUNDS, m_funds);
}

BOOL CDlgMainClient::OnInitDialog() {
    CDialog::OnInitDialog();
    // The caption buttons' menus consult the program's state from now on.
    static CMainPopMenuContext s_menuContext;
    // The context is static because its address is handed out and must stay valid after this
    // dialog is gone.
    CDlgPopMenu::SetContext(&s_menuContext);
    CPublic::Instance()->m_trade.RegRecvWnd(GetSafeHwnd(), WM_ACCOUNT_SUMMARY);
    CreatePages();
    return TRUE;
}

void CDlgMainClient::OnDestroy() {
    // Existing() can give null, and then there is nothing to unregister from. The kind and group
    // must match those registered in CreatePages.
    if (CPublic* ctx = CPublic::Existing()) ctx->UnregisterWindow(GetSafeHwnd(), WNDKIND_MAINCLIENT, WNDGROUP_LOOKUP);
    CDialog::OnDestroy();
}

void CDlgMainClient::CreatePages() {
    CPublic* ctx = CPublic::Instance();
    // Registered before the children are created, so a lookup during their creation can already
    // find this window.
    ctx->RegisterWindow(GetSafeHwnd(), WNDKIND_MAINCLIENT, WNDGROUP_LOOKUP);
    m_tabs.MoveWindow(0, 50, 25, 600);

    STabItem tabs[4];
    CLanguageTable* lang = CLanguageTable::Instance();
    for (int i = 0; i < 4; ++i) {
        CString text = lang->GetText(kTabs[i].textId);
        if (text.IsEmpty()) text = kTabs[i].fallback;
        tabs[i].id = kTabs[i].id;
        tabs[i].text = text;
        tabs[i].colour = 0xFFF4F4F4;
        tabs[i].fontSize = 15;
        tabs[i].commandFlag = 1;
        // A starting state only: ApplyAccessMask sets the visibility of all four tabs again below.
        tabs[i].visible = kTabs[i].id == MAINTAB_FUNDS;
    }
    m_tabs.SetTabs(4, tabs);
    m_tabs.textOrientation = 2;
    m_tabs.layout = 0;

    m_funds.MoveWindow(0, 0, 1080, 50);
    m_funds.ShowWindow(SW_SHOW);
    // An empty record fills the strip until Trade sends the first summary.
    UpdateFundsStrip(SAccountRiskRecord());

    // Trade's panels come into being in index order: metals page 0, spot page 1, packs 2 and 3.
    m_toolbar.CreateChild(this, true);
    m_status.CreateChild(this, true);
    m_metals.CreateChild(this, true);
    m_spot.CreateChild(this, false);
    m_warehouse.CreateChild(this, false);
    m_fundsPage.CreateChild(this, false);
    m_drawTool.CreateHidden(this);
    if (s_makeWarning) {
        // m_warning owns the object. If its window cannot be created the object stays, so later
        // uses test the window as well as the pointer.
        m_warning.reset(s_makeWarning());
        if (m_warning && m_warning->Create(372, this)) m_warning->ShowWindow(SW_HIDE);
    }
    // Needs the pages, as it ends by showing one of them, and must precede Layout, which uses the
    // mask it stores.
    ApplyAccessMask();
    m_fundsPos = ctx->m_fundPos;
    Layout();
}

// Takes the mask from Trade, keeps it here and in the shared context, and selects the tab
// TabsForMask names. A relayout therefore does not keep the tab the user had open.
void CDlgMainClient::ApplyAccessMask() {
    CPublic* ctx = CPublic::Instance();
    m_accessMask = ctx->m_accessMask = ctx->m_trade.GetAccessCtrl();
    const SMainTabs t = TabsForMask(m_accessMask);
    for (int i = 0; i < 4; ++i)
        if (STabItem* tab = m_tabs.FindTab(kTabs[i].id)) tab->visible = t.shown[i];
    m_tabs.selectedId = t.current;
    if (IsWnd(m_tabs)) {
        m_tabs.ShowWindow(t.stripShown ? SW_SHOW : SW_HIDE);
        CRect r;
        m_tabs.GetClientRect(&r);
        m_tabs.LayoutTabs(r);
        m_tabs.Redraw();
    }
    ShowCurrentTab();
}

void CDlgMainClient::ShowCurrentTab() {
    CPublic* ctx = CPublic::Instance();
    const int t = m_tabs.selectedId;
    if (t == MAINTAB_METALS && s_bindMetalsChart) {
        // The chart is looked up again at each switch, so one registered later is still found;
        // without one, the binding is left as it was.
        if (HWND chart = static_cast<HWND>(ctx->FindWindow(WNDKIND_TRENDCHART, WNDGROUP_QUOTES))) s_bindMetalsChart(chart);
    } else if (t == MAINTAB_SPOT && s_bindSpotChart) {
        if (HWND chart = static_cast<HWND>(ctx->FindWindow(WNDKIND_TRENDCHART_D, WNDGROUP_LOOKUP))) s_bindSpotChart(chart);
    }
    CWnd* pages[4] = {&m_metals, &m_spot, &m_warehouse, &m_fundsPage};
    for (int i = 0; i < 4; ++i)
        if (IsWnd(*pages[i])) pages[i]->ShowWindow(t == kTabs[i].id ? SW_SHOW : SW_HIDE);
    // IsWindowVisible is also false while a parent is hidden, so the warehouses are requested only
    // when their page can really be seen. The funds page below follows the same rule.
    if (IsWnd(m_warehouse) && m_warehouse.IsWindowVisible()) ctx->m_trade.NotifyTrade(WM_REQUEST_WAREHOUSES, 2, 0);
    if (IsWnd(m_fundsPage) && m_fundsPage.IsWindowVisible()) ctx->m_trade.NotifyTrade(WM_REFRESH_FUND_FLOW, 3, 0);
    m_toolbar.SetDeliveryVisible(t == MAINTAB_SPOT);
    // Stored counting from zero at the metals tab; a selection outside the range leaves the last
    // page in place.
    if (t >= MAINTAB_METALS && t <= MAINTAB_FUNDS) CClientCommon::Instance()->m_currentPage = t - MAINTAB_METALS;
}

void CDlgMainClient::UpdateFundsStrip(const SAccountRiskRecord& r) {
    // Kept even when the strip has no window yet. OnSkinChanged passes m_summary itself, so r may
    // be this same object.
    m_summary = r;
    SFundsItemText texts[9];
    BuildFundsItems(r, &TradeText, texts);
    SGraphBtnItem items[9];
    for (int i = 0; i < 9; ++i) {
        items[i].id = i + 1;
        items[i].text = texts[i].text;
        // A negative fundColour means no colour of its own, and the item keeps the defaults of
        // SGraphBtnItem.
        if (texts[i].fundColour >= 0) {
            items[i].hitFraction = 0.0f;  // the item's own colour
            items[i].colour = FundsItemColour(texts[i].fundColour);
        }
    }
    if (IsWnd(m_funds)) m_funds.SetStripItems(items, "");
}

void CDlgMainClient::Layout() {
    if (!m_hWnd) return;
    CRect c;
    GetClientRect(&c);
    // One calculation gives all the rectangles, so the strips and pages fit together. The four
    // pages share one rectangle and hidden ones are placed too, so switching tabs needs no new
    // layout.
    const SMainLayout l = MainClientLayout(c.Width(), c.bottom, m_fundsPos, IsWnd(m_tabs), m_accessMask);
    PlaceChild(m_funds, l.fundsStrip);
    PlaceChild(m_toolbar, l.toolbar);
    PlaceChild(m_tabs, l.tabStrip);
    PlaceChild(m_status, l.statusBar);
    for (CWnd* page : {static_cast<CWnd*>(&m_metals), static_cast<CWnd*>(&m_spot), static_cast<CWnd*>(&m_warehouse),
                       static_cast<CWnd*>(&m_fundsPage)})
        PlaceChild(*page, l.pages);
}

void CDlgMainClient::PostSpotOrder() {
    if (IsWnd(m_spot)) m_spot.PostMessage(WM_COMMAND, 30996, 0);
}

BOOL CDlgMainClient::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    // ShowCurrentTab reads m_tabs.selectedId and not this id, so the strip must have updated its
    // selection before the command arrives.
    if (id >= MAINTAB_METALS && id <= MAINTAB_FUNDS) {
        ShowCurrentTab();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

LRESULT CDlgMainClient::OnAccountSummary(WPARAM, LPARAM lParam) {
    if (!lParam) return 1;
    SAccountRiskRecord copy;
    std::memcpy(&copy, reinterpret_cast<const void*>(lParam), sizeof copy);  // Trade's, only during the call
    UpdateFundsStrip(copy);
    HWND status = static_cast<HWND>(CPublic::Instance()->m_statusWnd);
    // The refresh message carries no pointer: it is handled later, when Trade's record may no
    // longer be valid.
    if (copy.flag != 0 && status && ::IsWindow(status)) ::PostMessageA(status, WM_STATUS_REFRESH, 0, 1);
    return 1;
}

LRESULT CDlgMainClient::OnHostMessageBox(WPARAM, LPARAM lParam) {
    const char* text = reinterpret_cast<const char*>(lParam);
    // The text is used in place, not copied, so it must stay valid until the box is closed.
    if (text && *text) s_showHostBox(this, text, "系统提示");
    return 1;
}

LRESULT CDlgMainClient::OnHostCommand(WPARAM wParam, LPARAM lParam) {
    // Only the low word of lParam is passed on, with 1 as the notification code: 30996 (0x7914)
    // becomes 0x00017914. PostSpotOrder posts the same id with code 0, so the spot page can tell
    // them apart.
    if (wParam == 1 && IsWnd(m_spot)) m_spot.PostMessage(WM_COMMAND, MAKEWPARAM(LOWORD(lParam), 1), 0);
    return 1;
}

LRESULT CDlgMainClient::OnSpotPage(WPARAM wParam, LPARAM lParam) {
    // Passed on under the same message number, with both parameters unchanged.
    if (IsWnd(m_spot)) m_spot.PostMessage(WM_SPOT_PAGE, wParam, lParam);
    return 1;
}

LRESULT CDlgMainClient::OnRefreshMain(WPARAM, LPARAM) {
    if (IsWnd(m_metals)) m_metals.PostMessage(WM_REFRESH_MAIN, 0, 0);
    return 1;
}

LRESULT CDlgMainClient::OnShowDrawTool(WPARAM, LPARAM) {
    if (CPublic::Instance()->m_mainViewMode == 0 && IsWnd(m_drawTool)) m_drawTool.ShowWindow(SW_SHOW);
    return 1;
}

LRESULT CDlgMainClient::OnResetDrawTool(WPARAM, LPARAM) {
    // No window test is needed, since ClearSelection makes its own before redrawing.
    if (CPublic::Instance()->m_mainViewMode == 0) m_drawTool.ClearSelection();
    return 1;
}

LRESULT CDlgMainClient::OnSkinChanged(WPARAM wParam, LPARAM lParam) {
    Invalidate(TRUE);
    if (IsWnd(m_tabs)) m_tabs.Invalidate(TRUE);
    // The strip's own colours were taken from the skin it was filled in: the same summary is
    // coloured again from the new one, or a value could stay in a colour that vanishes there.
    UpdateFundsStrip(m_summary);
    if (IsWnd(m_funds)) m_funds.Invalidate(TRUE);
    for (CWnd* w : {static_cast<CWnd*>(&m_metals), static_cast<CWnd*>(&m_spot), static_cast<CWnd*>(&m_warehouse),
                    static_cast<CWnd*>(&m_fundsPage), static_cast<CWnd*>(&m_status), static_cast<CWnd*>(&m_toolbar)})
        if (IsWnd(*w)) w->PostMessage(WM_SKIN_CHANGED, wParam, lParam);
    return 1;
}

LRESULT CDlgMainClient::OnRelayoutMain(WPARAM, LPARAM) {
    // The mask is refreshed first because Layout calculates with it; the other order would place
    // the children for the old rights.
    ApplyAccessMask();
    Layout();
    if (IsWnd(m_tabs)) m_tabs.Invalidate();
    if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_RELAYOUT_MAIN, 0, 0);
    if (CPublic::Instance()->m_initiativeShowWarn != 0 && m_warning && IsWnd(*m_warning)) {
        CRect r;
        GetClientRect(&r);
        // MoveWindow takes screen coordinates for a top-level window. With the client origin at
        // (100, 80), an area of 1080 by 700 becomes the rectangle from (100, 80) to (1180, 780),
        // which covers this page.
        ClientToScreen(&r);
        m_warning->MoveWindow(&r);
        m_warning->ShowWindow(SW_SHOW);
    }
    return 1;
}

void CDlgMainClient::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    Layout();
}

void CDlgMainClient::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    if (show) Layout();
}

// The helper's result is returned as it is; a nonzero value tells Windows that the background is
// done.
BOOL CDlgMainClient::OnEraseBkgnd(CDC* dc) { return EraseWithThemeBackground(this, dc); }
