/*
 * Runs the spot panel's orders, deals and positions lists on a shared base that builds the
 * columns, triggers the refill and keeps the selection across it. WM_PAGE_SUCCESS leads to
 * Refresh, which for orders and deals writes session data through the grid into the list control;
 * WM_CLEAR_LISTS empties it. Menu commands return to the page's own OnCommand, where they become
 * cancel requests, refreshes, period queries or a message to the parent. The session has to be set
 * before a page is created, since InitList already refreshes.
 */
#include "spotlistpages.h"

#include <ctime>

#include "historyconditiondlg.h"
#include "historyperiod.h"
#include "hostattributes.h"
#include "lentskin.h"
#include "paneltexts.h"
#include "spothub.h"
#include "spotrequests.h"
#include "tradedraw.h"
#include "tradehelpers.h"
#include "tradenotify.h"
#include "tradesession.h"
#include "tradetexttable.h"

namespace trade {

namespace {

const UINT kMenuId = 7048;

}  // namespace

// --- the grid over the list ---

int CLstCtlGrid::RowCount() const { return list_.GetItemCount(); }

std::string CLstCtlGrid::Text(int row, int column) const {
    return static_cast<const char*>(list_.GetItemText(row, column));
}

// Colours and row data are released while the rows still exist; once DeleteAllItems has run,
// nothing in the list leads to them any more.
void CLstCtlGrid::Clear() {
    list_.ClearCellColours();
    list_.FreeRowData();
    list_.DeleteAllItems();
}

void CLstCtlGrid::InsertRow(int row, const char* text, uint32_t colour) { list_.InsertRow(row, text, colour); }

void CLstCtlGrid::SetCell(int row, int column, const char* text, uint32_t colour) {
    list_.SetCellText(row, column, text, colour);
}

// --- what the pages share ---

BEGIN_MESSAGE_MAP(CSpotListPage, CDialog)
    ON_MESSAGE(WM_PAGE_SUCCESS, &CSpotListPage::OnPageSuccess)
    ON_MESSAGE(WM_CLEAR_LISTS, &CSpotListPage::OnClearLists)
    ON_WM_SIZE()
END_MESSAGE_MAP()

void CSpotListPage::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // Attaches the list control under the id the derived page supplies. This happens inside
    // CDialog::OnInitDialog, so the pages call that before InitList, which needs a live control.
    DDX_Control(pDX, listId_, list);
}

void CSpotListPage::InitList(const std::vector<SColumnDef>& columns, bool sortFirstColumn) {
    for (size_t c = 0; c < columns.size(); ++c)
        list.InsertColumn(static_cast<int>(c), columns[c].title, columns[c].right ? LVCFMT_RIGHT : LVCFMT_LEFT,
                          columns[c].width);
    list.SetExtendedStyle(0x40020);
    list.SortByColumn(sortFirstColumn ? 0 : -1, false);
    Refresh();
}

// Searching from -1 gives the first selected row, or -1 when none is selected.
int CSpotListPage::SelectedRow() const {
    return static_cast<int>(::SendMessage(list.GetSafeHwnd(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

LRESULT CSpotListPage::OnPageSuccess(WPARAM, LPARAM) {
    // The refill rebuilds every row: the trader's chosen row is found again by its first
    // column (the order number), wherever the new rows put it, so that a command picked after
    // a refresh still acts on it.
    const int row = SelectedRow();
    const std::string chosen = row >= 0 ? grid.Text(row, 0) : std::string();
    Refresh();
    if (!chosen.empty()) SelectRowByKey(chosen);
    return 1;
}

// Stops at the first row whose first column equals the key. If the refill dropped that row, no row
// is selected and a later cancel asks for a choice.
void CSpotListPage::SelectRowByKey(const std::string& key) {
    for (int r = 0; r < grid.RowCount(); ++r) {
        if (grid.Text(r, 0) != key) continue;
        list.SetItemState(r, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        return;
    }
}

LRESULT CSpotListPage::OnClearLists(WPARAM, LPARAM) {
    ClearRows();
    return 1;
}

void CSpotListPage::OnListRightClick(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    const int popupIndex = MenuPopupFor(reinterpret_cast<NMITEMACTIVATE*>(pNMHDR)->iItem);
    if (popupIndex < 0) return;
    CMenu menu;
    if (!menu.LoadMenu(kMenuId)) return;
    CMenu* popup = menu.GetSubMenu(popupIndex);
    if (!popup) return;
    CPoint pt;
    ::GetCursorPos(&pt);
    // The page is the owner, so the chosen command arrives in its OnCommand with a zero lParam.
    // The call returns once the popup has closed, so the local menu lives long enough.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, this);
}

void CSpotListPage::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    if (!list.GetSafeHwnd()) return;
    list.MoveWindow(0, 0, cx, cy);
    list.Invalidate();
}

// --- orders ---

BEGIN_MESSAGE_MAP(CDlgOrdersList, CSpotListPage)
    ON_NOTIFY(NM_RCLICK, CDlgOrdersList::IDC_LIST, &CDlgOrdersList::OnListRightClick)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CDlgOrdersList::OnInitDialog() {
    CDialog::OnInitDialog();
    InitList(BidOrderColumns(), true);
    return TRUE;
}

void CDlgOrdersList::Refresh() { FillBidOrderRows(*session, grid, SpotTotalStyle(CHostAttributes::Instance())); }

BOOL CDlgOrdersList::OnEraseBkgnd(CDC* pDC) {
    // The list covers the page: only what lies outside it would need painting.
    CRect r;
    list.GetWindowRect(&r);
    ScreenToClient(&r);
    pDC->ExcludeClipRect(&r);
    return TRUE;
}

BOOL CDlgOrdersList::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (lParam == 0 && id == ID_CANCEL_ORDER) {
        CancelSelected();
        return TRUE;
    }
    if (lParam == 0 && id == ID_REFRESH_ALL) {
        RefreshAll(*session);
        return TRUE;
    }
    return CSpotListPage::OnCommand(wParam, lParam);
}

// The link is checked before the selection, so a lost link is reported even with no row chosen.
// Nothing is sent unless both checks pass.
void CDlgOrdersList::CancelSelected() {
    const CTradeTextTable& t = CTradeTextTable::Instance();
    if (!session->IsLinkUsable()) {
        MessageBox(t.GetText(2067).c_str(), t.GetText(2068).c_str(), MB_ICONWARNING);
        return;
    }
    CDelBidOrderReq req;
    req.accountId = session->AccountId();
    req.orderFlag = "4";
    const int row = SelectedRow();
    if (row < 0) {
        AfxMessageBox("请在列表中选择需要撤销的单!", MB_OK);
        return;
    }
    // Columns 0 and 5 are read by position: the first is the order number, the sixth decides the
    // request. A row showing 交收 there goes to SendCancelDeliveryOrder, any other text to
    // SendCancelBidOrder, so a change of column order must be followed here.
    req.orderNo = grid.Text(row, 0);
    if (MbsICompare(grid.Text(row, 5).c_str(), "交收") == 0)
        SendCancelDeliveryOrder(*session, req);
    else
        SendCancelBidOrder(*session, req);
}

// --- deals ---

BEGIN_MESSAGE_MAP(CDlgDealList, CSpotListPage)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CDlgDealList::OnInitDialog() {
    CDialog::OnInitDialog();
    InitList(DealColumns(), true);
    return TRUE;
}

void CDlgDealList::Refresh() { FillDealRows(*session, grid, SpotTotalStyle(CHostAttributes::Instance())); }

BOOL CDlgDealList::OnEraseBkgnd(CDC* pDC) {
    return FillClientBackground(m_hWnd, pDC->GetSafeHdc());
}

// --- positions ---

BEGIN_MESSAGE_MAP(CDlgPositionLst, CSpotListPage)
    ON_NOTIFY(NM_RCLICK, CDlgPositionLst::IDC_LIST, &CDlgPositionLst::OnListRightClick)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CDlgPositionLst::OnInitDialog() {
    CDialog::OnInitDialog();
    InitList(PositionColumns(Mode()), false);
    return TRUE;
}

BOOL CDlgPositionLst::OnEraseBkgnd(CDC* pDC) {
    return FillClientBackground(m_hWnd, pDC->GetSafeHdc());
}

BOOL CDlgPositionLst::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (lParam == 0 && id == ID_DELIVERY_DECLARE) {
        CWnd* parent = GetParent();
        // The 2 tells the panel to look up the selected position itself, so no row data travels
        // with the message.
        if (parent && ::IsWindow(parent->GetSafeHwnd())) parent->PostMessage(WM_DELIVERY_DECLARE_SPOT, 2, 0);
        return TRUE;
    }
    if (lParam == 0 && id >= 32825 && id <= 32829) {
        RunRangeCommand(id);
        return TRUE;
    }
    return CSpotListPage::OnCommand(wParam, lParam);
}

bool CDlgPositionLst::AskPeriod(std::string& periodText, std::string& from, std::string& to) {
    return AskHistoryPeriod(this, 0, periodText, from, to);
}

// PositionRangeRequest turns the command and the current time into a request kind, with start and
// end for a history query. The two request kinds return at once. Of the commands that yield no
// request, only 32829 goes on, to ask the user for a period; cancelling that sends nothing.
void CDlgPositionLst::RunRangeCommand(UINT id) {
    auto today = [this] {
        CBidInfoReq req;
        req.accountId = session->AccountId();
        QueryPositions(*session, req);
    };
    std::string start, end;
    switch (PositionRangeRequest(static_cast<int>(id), std::time(nullptr), start, end)) {
    case RANGE_REQUEST_POSITIONS: today(); return;
    case RANGE_REQUEST_HISTORY: session->QueryPositionHistory(session->Texts().userId, start, end); return;
    case RANGE_REQUEST_NONE: break;
    }
    if (id != 32829) return;
    std::string period, from, to;
    if (!AskPeriod(period, from, to)) return;
    // The period comes back as display text, so it is compared with the same table entry. A match
    // queries current positions through the shared lambda; otherwise the chosen dates go to the
    // history query.
    if (period == CTradeTextTable::Instance().GetText(1156))
        today();
    else
        QueryHistoryByRange(session->Texts().userId, from, to);
}

}  // namespace trade
