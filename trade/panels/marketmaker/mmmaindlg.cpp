/*
 * Runs the market-maker panel: a tab control with its pages, nine account summary fields and an
 * optional docked ticket. OnInitDialog loads the settings, creates the pages and then asks for
 * funds and orders; replies, quote blocks and menu commands arrive as window messages and are
 * handed to the dispatch functions or to the pages. Each tab carries its page number, so pages are
 * found by that number and not by tab position. When the positions list stores a new floating
 * total, a posted message makes the panel work out the summary again. The summary is shared under
 * lock_ between that refresh and the painting of the fields.
 */
#include "mmmaindlg.h"

#include <cstring>
#include <vector>

#include "accountrisk.h"
#include "declarecontentdlg.h"
#include "fundmessages.h"
#include "gdipaint.h"
#include "localsetup.h"
#include "moneyinoutdlg.h"
#include "mmticketseam.h"
#include "myinifile.h"
#include "paneltexts.h"
#include "safebrowser.h"
#include "sessionhelpers.h"
#include "signdlgs.h"
#include "tradedraw.h"
#include "tradeexports.h"
#include "tradenotify.h"
#include "tradesession.h"
#include "tradetexttable.h"

namespace trade {

namespace {

const ITradeTexts& Texts() { return CTradeTextTable::Instance(); }
const unsigned WM_SKIN_CHANGED_MM = 4534;
// The order of the summary fields from the left (7189 last, a little wider).
const int kFieldOrder[9] = {7183, 7188, 7187, 7186, 7184, 7185, 7182, 7190, 7189};

}  // namespace

BEGIN_MESSAGE_MAP(CMmMainDlg, CDialog)
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_CTLCOLOR()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_NOTIFY(TCN_SELCHANGE, CMmMainDlg::IDC_TAB, &CMmMainDlg::OnTabSelChange)
    ON_MESSAGE(WM_TRADE_RESPONSE, &CMmMainDlg::OnTradeResponse)
    ON_MESSAGE(WM_TRADE_QUOTE_BLOCK, &CMmMainDlg::OnQuoteBlock)
    ON_MESSAGE(WM_QUICK_ORDER, &CMmMainDlg::OnQuickOrder)
    ON_MESSAGE(WM_TRADE_MENU_COMMAND, &CMmMainDlg::OnMenuCommand)
    ON_MESSAGE(WM_REFRESH_ACCOUNT_SUMMARY, &CMmMainDlg::OnAccountRefresh)
    ON_MESSAGE(WM_RELOAD_ALERTS, &CMmMainDlg::OnReloadAlerts)
    ON_MESSAGE(WM_ALERT_FIRED, &CMmMainDlg::OnAlertFired)
    ON_MESSAGE(1128, &CMmMainDlg::On1128)
    ON_MESSAGE(WM_SKIN_CHANGED_MM, &CMmMainDlg::OnSkinChanged)
END_MESSAGE_MAP()

CMmMainDlg::CMmMainDlg(CWnd* parent) : CDialog(IDD, parent), session(CTradeSession::Instance()) {
    // The kinds and modes are set before any page window exists, since the lists choose their
    // columns and records by them.
    positions.SetKind(MM_LIST_POSITIONS);
    pending.SetKind(MM_LIST_PENDING);
    tradeHistory.mode = 0;
    fundHistory.mode = 1;
    symbols.kind = SYMBOL_LIST_MM;
}

// The result may be null, as with a ticket that was never created, or an object whose window does
// not exist yet. Callers test both.
CWnd* CMmMainDlg::Page(int page) {
    switch (page) {
    case MMP_POSITIONS: return &positions;
    case MMP_PENDING: return &pending;
    case MMP_TRADE_HISTORY: return &tradeHistory;
    case MMP_FUND_HISTORY: return &fundHistory;
    case MMP_SYMBOLS: return &symbols;
    case MMP_BULLETINS: return &bulletins;
    case MMP_MONEY_APPLIES: return &moneyApplies;
    case MMP_DELIVERIES: return &deliveries;
    case MMP_ALERTS: return &alerts;
    case MMP_TICKET: return ticket;
    default: return nullptr;
    }
}

BOOL CMmMainDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ApplyTradeDialogTexts(*this, IDD);
    tab.SubclassDlgItem(IDC_TAB, this);
    for (int i = 0; i < 9; ++i) fields[i].SubclassDlgItem(IDC_FIELD_FIRST + i, this);
    settingsPath = GetTradeIniPath();
    CMyIniFile ini(settingsPath);
    // Leaving here means no tabs, no pages and no queries, so later handlers cannot take the page
    // windows for granted.
    if (!ini.IsLoaded()) {
        MessageBox(Texts().GetText(1182).c_str(), Texts().GetText(1176).c_str(), MB_OK);
        return -1;
    }
    session->localSetup.Update([&](CLocalSetup& setup) { return LoadLocalSetup(settingsPath, setup); });
    // The tab's position and its page number can differ, depending on which tabs InitialMmTabs
    // returns; InsertTab stores the page number with the tab.
    for (const SMmTab& t : InitialMmTabs(hideExtraTabs != 0)) InsertTab(tab.GetItemCount(), t.textId, t.page);
    tab.SendMessage(TCM_SETMINTABWIDTH, 0, 100);
    CreatePages();
    CRect rc;
    tab.GetClientRect(&rc);
    for (int p = 0; p <= MMP_ALERTS; ++p)
        if (CWnd* w = Page(p); w && w->GetSafeHwnd()) w->MoveWindow(rc.left + 1, rc.top + 1, rc.Width() - 3, rc.Height() - 61);
    for (int p = 0; p <= MMP_ALERTS; ++p)
        if (CWnd* w = Page(p); w && w->GetSafeHwnd()) w->ShowWindow(p == MMP_POSITIONS ? SW_SHOW : SW_HIDE);
    tab.SetCurSel(0);
    initialised_ = true;
    // Sent last, when the pages have their windows: PostToPage drops a message for a page without
    // one.
    QueryFunds(*session, session->AccountId());
    QueryMmOrders(*session, session->AccountId());
    return TRUE;
}

void CMmMainDlg::CreatePages() {
    // Both lists get their settings before Create, so they are in place when the list windows
    // initialise.
    for (COrderListDlg* l : {&positions, &pending}) {
        l->settingsPath = settingsPath;
        l->isSellDelivery = isSellDelivery;
        l->showCost = showCost;
    }
    positions.owner = m_hWnd;
    // An order reply's funds reach the panel before the positions list refills, so the summary
    // is worked out again whenever the list stores its floating total, else T would hold the
    // rows of before. Posted: the list stores under its own lock; one refresh waits at a time.
    positions.Rows().onTotalStored = [this] {
        // This callback replaces the list's default one, so it has to work out the risk ratio
        // itself.
        CalcRiskRatio(CHostAttributes::Instance());
        // The flag is set only when the post succeeds. Setting it after a failed post would block
        // later refreshes, since only OnAccountRefresh clears it.
        if (!summaryPosted_ && GetSafeHwnd() && PostMessage(WM_REFRESH_ACCOUNT_SUMMARY, 0, 0)) summaryPosted_ = true;
    };
    // A child of the dialog, unlike the other pages, which belong to the tab. The same coordinates
    // fit both because OnSize keeps the tab at the dialog's origin.
    positions.Create(COrderListDlg::IDD, this);
    pending.Create(COrderListDlg::IDD, &tab);
    deliveries.Create(7035, &tab);
    tradeHistory.Create(CHistoryDataDlg::IDD, &tab);
    fundHistory.Create(CHistoryDataDlg::IDD, &tab);
    std::string folder = static_cast<const char*>(yavui::ProgramFolder());
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    alerts.folder = folder;
    alerts.notifyWnd = m_hWnd;
    alerts.Create(CAlertListDlg::IDD, &tab);
    symbols.Create(CSymbolListDlg::IDD, &tab);
    bulletins.Create(CBulletinListDlg::IDD, &tab);
    moneyApplies.Create(CMoneyInOutListDlg::IDD, &tab);
    // The opener is read once, here, so it must be registered before the dialog initialises.
    // Without one the panel runs with no docked ticket. A ticket that is created starts hidden.
    if (IMmTicketOpener* o = MmTicketOpener()) ticket = o->CreateDockedTicket(this, settingsPath);
    if (ticket && ticket->GetSafeHwnd()) ticket->ShowWindow(SW_HIDE);
}

void CMmMainDlg::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    // For a width of 902, b is 100: the fields start at 2, 102 and so on up to 802, and the last
    // one is 102 wide.
    const int b = (cx - 2) / 9;
    for (int i = 0; i < 9; ++i) {
        CWnd* f = GetDlgItem(kFieldOrder[i]);
        if (f) f->MoveWindow(i == 8 ? 8 * b + 2 : 2 + i * b, 0, i == 8 ? b + 2 : b, 0);
    }
    int w = 250;
    if (ticket && ticket->GetSafeHwnd()) {
        CRect rc;
        ticket->GetClientRect(&rc);
        w = rc.Width();
        ticket->MoveWindow(cx - w, 0, w, cy);
        // Cleared after the move, so a hidden ticket keeps its real width and its place at the
        // right edge while the tab takes the full width.
        if (!ticket->IsWindowVisible()) w = 0;
    } else {
        w = 0;  // no ticket window: it counts as hidden
    }
    // A size message can arrive while the dialog is still being created, before the tab is
    // attached.
    if (!tab.GetSafeHwnd()) return;
    tab.MoveWindow(0, 0, cx - w, cy);
    CRect rc;
    tab.GetClientRect(&rc);
    for (int p = 0; p <= MMP_ALERTS; ++p)
        if (CWnd* page = Page(p); page && page->GetSafeHwnd())
            page->MoveWindow(rc.left + 2, rc.top + 2, rc.Width() - 5, rc.Height() - 27);
}

BOOL CMmMainDlg::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_CHAR || pMsg->message == WM_MOUSEMOVE) {
        // Each key press or mouse move restarts the wait, so the timer fires only after 300000 ms,
        // five minutes, without input.
        if (idleTimer) KillTimer(idleTimer);
        idleTimer = static_cast<UINT>(SetTimer(IDLE_TIMER, 300000, nullptr));
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CMmMainDlg::OnTimer(UINT_PTR id) {
    // Windows timers repeat; stopping it here makes it fire once, until the next input starts it
    // again.
    if (id == idleTimer) KillTimer(id);
}

BOOL CMmMainDlg::OnEraseBkgnd(CDC* pDC) { return FillClientBackground(m_hWnd, pDC->GetSafeHdc()); }

HBRUSH CMmMainDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    HBRUSH base = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    const int id = pWnd ? pWnd->GetDlgCtrlID() : 0;
    if (nCtlColor != CTLCOLOR_STATIC || id < IDC_FIELD_FIRST || id > IDC_FIELD_LAST)
        return fieldBrush_.GetSafeHandle() ? static_cast<HBRUSH>(fieldBrush_.GetSafeHandle()) : base;
    // RefreshAccountSummary writes summary_ under this lock. It also sets the field texts while
    // holding it, which can make a field repaint at once and lead back here on the same thread, so
    // the lock has to allow re-entry.
    CSessionGuard g(lock_);
    pDC->SetTextColor(MmSummaryFieldColour(id, summary_));
    pDC->SetBkColor(kMmSummaryBackground);
    fieldBrush_.DeleteObject();
    fieldBrush_.CreateSolidBrush(kMmSummaryBackground);
    return static_cast<HBRUSH>(fieldBrush_.GetSafeHandle());
}

void CMmMainDlg::OnDestroy() {
    // Done before the base handler, while the window that owns the timer still exists.
    if (idleTimer) KillTimer(idleTimer);
    CDialog::OnDestroy();
    // The panel going means Trade is going: its connection thread is asked to end too.
    session->RequestLinkQuit();
}

// Works without a window too: the texts are still computed and the record still sent, and just the
// display is skipped. The funds copy includes the floating total last stored by the positions
// list.
std::string CMmMainDlg::RefreshAccountSummary() {
    SAccountRiskRecord record;
    std::string last;
    {
        CSessionGuard g(lock_);
        summary_ = ComputeMmSummary(session->CopyFunds(), session->Texts().accountNameChanged);
        floatingTotal = summary_.x;
        secondValue = summary_.y;
        riskLevel = summary_.level;
        // The returned text is that of the last id, so 7189 has to stay at the end.
        const int order[9] = {7183, 7182, 7184, 7185, 7186, 7187, 7188, 7190, 7189};
        for (int id : order) {
            last = MmSummaryFieldText(id, summary_, Texts());
            if (CWnd* f = GetSafeHwnd() ? GetDlgItem(id) : nullptr) f->SetWindowText(last.c_str());
        }
        record = MmSummaryRecord(summary_);
    }
    // Sent after the block has released lock_, so whatever receives the record does not run with
    // the summary locked.
    session->SendAccountRecord(record);
    return last;
}

void CMmMainDlg::OnTabSelChange(NMHDR*, LRESULT* pResult) {
    currentTab = tab.GetCurSel();
    ShowPage();
    *pResult = 0;
}

void CMmMainDlg::ShowPage() {
    TCITEM item = {};
    item.mask = TCIF_PARAM;
    // The tab index serves as the page number only when the tab cannot supply its own.
    int page = currentTab;
    if (tab.GetSafeHwnd() && tab.GetItem(currentTab, &item)) page = static_cast<int>(item.lParam);
    // An unknown page leaves the current one showing instead of hiding them all.
    if (page < 0 || page > MMP_ALERTS) return;
    for (int p = 0; p <= MMP_ALERTS; ++p)
        if (CWnd* w = Page(p); w && w->GetSafeHwnd()) w->ShowWindow(p == page ? SW_SHOW : SW_HIDE);
    // PageDataRequest picks the query from the page, the link state and pageFlags; a value not
    // listed here sends nothing.
    switch (PageDataRequest(page, session->IsLinkUsable(), pageFlags)) {
    case 2007: QueryFundLog(*session, session->AccountId()); break;
    case 2051: QueryBulletins(*session, session->AccountId()); break;
    case 2019: QueryMoneyInOutList(*session, session->AccountId()); break;
    default: break;
    }
}

// Entry i is the page of the tab at position i, which is the form FindTabByPage searches. A tab
// that cannot be read counts as page i.
std::vector<int> CMmMainDlg::TabPages() const {
    std::vector<int> pages;
    if (!tab.GetSafeHwnd()) return pages;
    for (int i = 0; i < tab.GetItemCount(); ++i) {
        TCITEM item = {};
        item.mask = TCIF_PARAM;
        pages.push_back(const_cast<CTabCtrlY&>(tab).GetItem(i, &item) ? static_cast<int>(item.lParam) : i);
    }
    return pages;
}

void CMmMainDlg::InsertTab(int position, int textId, int page) {
    if (!tab.GetSafeHwnd()) return;
    // A local copy, because the item structure wants a writable pointer. The tab control keeps its
    // own copy of the text, so this one may end with the function.
    std::string text = Texts().GetText(textId);
    TCITEM item = {};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = &text[0];
    item.lParam = page;
    tab.InsertItem(position, &item);
}

// Setting the selection from code sends no TCN_SELCHANGE, so ShowPage is called directly.
void CMmMainDlg::SelectPage(int page) {
    currentTab = FindTabByPage(TabPages(), page);
    ShowPage();
    if (tab.GetSafeHwnd()) tab.SetCurSel(currentTab);
}

// The message is handled later, so wParam must not point to anything that ends with the caller.
// False means there is no window or the post failed.
bool CMmMainDlg::PostToPage(MM_PAGE page, unsigned msg, uintptr_t wParam) {
    CWnd* w = Page(page);
    if (!w || !::IsWindow(w->GetSafeHwnd())) return false;
    return w->PostMessage(msg, wParam, 0) != FALSE;
}

// Sent, not posted, because the answer is needed now. A ticket that has closed in the meantime
// counts as not waiting.
bool CMmMainDlg::TicketAwaits(yavos::WindowHandle w) {
    const HWND h = static_cast<HWND>(w);
    return ::IsWindow(h) && ::SendMessage(h, WM_MM_TICKET_AWAITING, 0, 0) != 0;
}

void CMmMainDlg::PostToWindow(yavos::WindowHandle w, unsigned msg) {
    ::PostMessage(static_cast<HWND>(w), msg, 0, 0);
}

void CMmMainDlg::ShowBox(const std::string& text, const std::string& caption) {
    MessageBox(text.c_str(), caption.c_str(), MB_OK);
}

bool CMmMainDlg::AskYesNo(const std::string& text, const std::string& caption) {
    // Only an explicit Yes counts; a box that could not be shown reads as No.
    return MessageBox(text.c_str(), caption.c_str(), MB_YESNO) == IDYES;
}

void CMmMainDlg::OpenAddress(const std::string& address) { OpenInBrowser(address); }

// The dialog reads the bulletin's text from the session, where the reply left it.
void CMmMainDlg::ShowBulletin(const std::string&) { OpenBulletinContent(this); }

// The account information (1148) opens the withdrawal dialog with the withdrawable amount.
// Mode 0 withdraws the amount the account information gave; mode 1 is a deposit.
void CMmMainDlg::OpenMoneyInOut(int mode, const std::string&) {
    if (mode == 0) {
        OpenWithdrawalDialog(this);
        return;
    }
    CMoneyInOutDlg dlg(this);
    dlg.depositFlag = 1;
    dlg.DoModal();
}

// Mode 1 signs the account up with its bank, mode 0 signs it off.
void CMmMainDlg::OpenSign(int mode) {
    // A copy of the session's texts, so the values handed to the dialog all come from the same
    // moment.
    const SSessionTexts t = session->Texts();
    CDlgSign dlg(this);
    dlg.signUp = mode == 1 ? 1 : 0;
    dlg.userName = t.customerName;
    dlg.cardHolder = t.customerName;
    dlg.accountName = t.userId;
    dlg.DoModal();
}

LRESULT CMmMainDlg::OnTradeResponse(WPARAM wParam, LPARAM lParam) {
    DispatchMmResponse(*this, *session, Texts(), static_cast<unsigned>(wParam), reinterpret_cast<char*>(lParam));
    return 1;
}

LRESULT CMmMainDlg::OnQuoteBlock(WPARAM wParam, LPARAM lParam) {
    if (!lParam || wParam == 0) return 1;
    // The pages receive a pointer into this copy. It stays valid because SendMessage returns only
    // after the page has handled the message; a posted message would find it freed.
    std::vector<char> copy(reinterpret_cast<const char*>(lParam), reinterpret_cast<const char*>(lParam) + wParam);
    {
        // The tickets price from the map even when no list row shows the symbol.
        CSessionGuard g(session->mmSymbolsLock);
        ApplyMmQuoteRecords(*session, copy.data(), copy.size());
    }
    // The map lock is already released here, so each page can take its locks in its own order.
    for (CWnd* w : {static_cast<CWnd*>(&positions), static_cast<CWnd*>(&pending), static_cast<CWnd*>(&alerts)})
        if (w->GetSafeHwnd()) w->SendMessage(WM_QUOTES_UPDATED, wParam, reinterpret_cast<LPARAM>(copy.data()));
    // The docked ticket is told once, at the first block. The flag is set only when the ticket's
    // window exists, so a ticket that appears later still gets its message.
    if (!quoteSeen_ && ticket && ticket->GetSafeHwnd()) {
        quoteSeen_ = true;
        ticket->SendMessage(WM_SYMBOLS_CHANGED, 0, 0);
    }
    return 1;
}

LRESULT CMmMainDlg::OnQuickOrder(WPARAM, LPARAM lParam) {
    // The order is read through the sender's pointer, so it must stay valid until this handler has
    // run.
    if (const auto* order = reinterpret_cast<const CQuickOrderData*>(lParam)) positions.OpenQuickTicket(*order);
    return 0;
}

LRESULT CMmMainDlg::OnMenuCommand(WPARAM wParam, LPARAM) {
    RunMmMenuCommand(*this, *session, Texts(), static_cast<int>(wParam));
    return 0;
}

LRESULT CMmMainDlg::OnAccountRefresh(WPARAM, LPARAM) {
    // Cleared before the work, so a total stored during the refresh can post another one and is
    // not lost.
    summaryPosted_ = false;
    RefreshAccountSummary();
    return 0;
}

LRESULT CMmMainDlg::OnReloadAlerts(WPARAM, LPARAM) {
    if (alerts.GetSafeHwnd()) alerts.ReloadAlerts();
    return 1;
}

LRESULT CMmMainDlg::OnAlertFired(WPARAM, LPARAM) { return 0; }
LRESULT CMmMainDlg::On1128(WPARAM, LPARAM) { return 1; }

LRESULT CMmMainDlg::OnSkinChanged(WPARAM, LPARAM) {
    Invalidate(TRUE);
    if (tab.GetSafeHwnd()) tab.Invalidate(TRUE);
    return 1;
}

}  // namespace trade
