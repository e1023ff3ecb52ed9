/*
 * Shows order history or the fund log in one list, with mode choosing the columns, the requests
 * and the sorting. A menu choice reaches OnCommand and then RunCommand, which sends queries
 * through the session but puts no rows in the list itself. Rows come later, when a change message
 * makes the page clear the list, copy the records out of the session, build the rows and show
 * them. Mode has to stay fixed once the columns exist, because the later steps read it again.
 */
#include "historydatadlg.h"

#include <ctime>

#include "fundmessages.h"
#include "historyconditiondlg.h"
#include "historyperiod.h"
#include "hostattributes.h"
#include "lentskin.h"
#include "mmorders.h"
#include "tradedraw.h"
#include "tradesession.h"
#include "paneltexts.h"
#include "tradetexttable.h"

namespace trade {

namespace {

// A nonzero textId takes the column title from the text table; with 0 the literal title is used.
struct SColumn {
    int textId;         // 0: the fixed title
    const char* title;
    int width;
    bool right;
};

// The position in this table is the cell index in BuildOrderHistoryRows: entry 3 heads cells[3],
// the order quantity. A column added or moved here needs the same change there, and the count 22
// is repeated in OnInitDialog and in the row builder.
const SColumn kOrderColumns[22] = {
    {1000, "", 100, false},  {0, "订单时间", 200, false}, {1003, "", 60, false},
    {0, "订单数量", 80, true}, {1005, "", 100, false},  {0, "商品名称", 120, false},
    {0, "开仓时间", 200, false}, {0, "开仓数量", 80, true}, {1114, "", 80, true},
    {1006, "", 80, true},    {0, "平仓时间", 200, false}, {0, "平仓数量", 80, true},
    {1117, "", 80, true},    {1007, "", 80, true},      {1008, "", 80, true},
    {1012, "", 80, true},    {1010, "", 80, true},      {1011, "", 80, true},
    {1014, "", 120, false},  {1015, "", 200, false},    {1119, "", 160, true},
    {1120, "", 160, true},
};

// These entries match the five cells BuildFundLogRows fills: time, amount, balance, type and
// remark.
const SColumn kFundColumns[5] = {
    {1121, "", 200, false}, {1122, "", 140, true}, {1123, "", 140, true},
    {1124, "", 140, false}, {1125, "", 160, false},
};

// The total row's sums are drawn in the list's last colour.
const int kTotalColour = 23;

}  // namespace

BEGIN_MESSAGE_MAP(CHistoryDataDlg, CDialogEx)
    ON_MESSAGE(WM_ORDER_HISTORY_CHANGED, &CHistoryDataDlg::OnOrderHistoryChanged)
    ON_MESSAGE(WM_FUND_LOG_CHANGED, &CHistoryDataDlg::OnFundLogChanged)
    ON_MESSAGE(WM_CLEAR_LISTS, &CHistoryDataDlg::OnClearLists)
    ON_NOTIFY(NM_RCLICK, CHistoryDataDlg::IDC_LIST, &CHistoryDataDlg::OnListRightClick)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CHistoryDataDlg::CHistoryDataDlg(CWnd* parent)
    : CDialogEx(IDD, parent), session(CTradeSession::Instance()) {}

void CHistoryDataDlg::DoDataExchange(CDataExchange* pDX) {
    CDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST, list);
}

BOOL CHistoryDataDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    const CTradeTextTable& t = CTradeTextTable::Instance();
    ApplyTradeDialogTexts(*this, IDD);
    const SColumn* cols = mode == 0 ? kOrderColumns : kFundColumns;
    const int n = mode == 0 ? 22 : 5;
    for (int c = 0; c < n; ++c) {
        const std::string title = cols[c].textId ? t.GetText(cols[c].textId) : cols[c].title;
        list.InsertColumn(c, title.c_str(), cols[c].right ? LVCFMT_RIGHT : LVCFMT_LEFT, cols[c].width);
    }
    list.SetExtendedStyle(0x40020);
    return TRUE;
}

// Both change handlers call this before they refill, so rows from an earlier answer do not remain
// beside the new ones.
void CHistoryDataDlg::ClearList() {
    list.ClearCellColours();
    list.FreeRowData();
    list.DeleteAllItems();
}

// Rows need at least one cell, since cells[0] creates the list row and the rest are set on it. For
// order history the sort runs when the total row is reached: with two orders, rows 0 and 1 are
// sorted first and the total then goes in at index 2. Fund log rows keep the order in which they
// were built.
void CHistoryDataDlg::ShowRows(const std::vector<SHistoryRow>& rows) {
    const uint32_t totalColour = ListColourFrom1(CHostAttributes::Instance(), kTotalColour);
    int r = 0;
    for (const SHistoryRow& row : rows) {
        if (row.total && mode == 0) list.SortByColumn(1, false);  // the total row stays last
        list.InsertRow(r, row.cells[0].c_str(), 0);
        for (size_t c = 1; c < row.cells.size(); ++c) {
            // Only filled cells after the first get the total colour, so the total's label and its
            // empty cells do not.
            const bool sum = row.total && !row.cells[c].empty();
            list.SetCellText(r, static_cast<int>(c), row.cells[c].c_str(), sum ? totalColour : 0);
        }
        ++r;
    }
}

LRESULT CHistoryDataDlg::OnOrderHistoryChanged(WPARAM, LPARAM) {
    ClearList();
    std::vector<CFindOrderRes> orders;
    session->CopyMmOrders(MM_CLOSED, orders);
    CTradeSession* s = session;
    const auto lookup = [s](const std::string& code, SHistorySymbol& out) {
        CSymbolParam p;
        // Returning false makes BuildOrderHistoryRows leave the order out of both the rows and the
        // sums.
        if (!s->CopyMmSymbol(code, p)) return false;
        out.decimals = p.decimals;
        out.name = s->GetSymbolName(code);
        return true;
    };
    ShowRows(BuildOrderHistoryRows(orders, lookup, CTradeTextTable::Instance()));
    return 0;
}

LRESULT CHistoryDataDlg::OnFundLogChanged(WPARAM, LPARAM) {
    ClearList();
    // The connection thread replaces the log while the page reads: only the locked copy.
    std::vector<CFundsLogRes> log;
    session->CopyFundLog(log);
    ShowRows(BuildFundLogRows(log, CTradeTextTable::Instance()));
    return 0;
}

LRESULT CHistoryDataDlg::OnClearLists(WPARAM, LPARAM) {
    ClearList();
    return 0;
}

void CHistoryDataDlg::OnListRightClick(NMHDR*, LRESULT* pResult) {
    *pResult = 0;
    CMenu menu;
    if (!menu.LoadMenu(IDR_MENU)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    // The same id is passed as the new id, so a relabelled item still sends the command it sent
    // before.
    ApplyMenuTexts(1, CTradeTextTable::Instance(), [popup](int id, const std::string& text) {
        return popup->ModifyMenu(id, MF_BYCOMMAND | MF_STRING, id, text.c_str()) != FALSE;
    });
    CPoint pt;
    ::GetCursorPos(&pt);
    // The call returns only after the popup has closed, so the local menu lives long enough. The
    // position must be in screen coordinates, which GetCursorPos delivers.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, this);
}

BOOL CHistoryDataDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // A zero lParam marks a menu command, while a control notification carries its window handle
    // there. The range test relies on the five command ids being consecutive.
    if (lParam == 0 && id >= ID_TODAY && id <= ID_CUSTOM) {
        RunCommand(id);
        return TRUE;
    }
    return CDialogEx::OnCommand(wParam, lParam);
}

void CHistoryDataDlg::SendToday() {
    const std::string account = session->Texts().accountId;
    if (mode == 0) {
        ClearOrderHistory(*session);
        QueryMmOrders(*session, account);
    } else {
        QueryFundLog(*session, account);
    }
}

void CHistoryDataDlg::SendRange(const std::string& from, const std::string& to) {
    const std::string user = session->Texts().userId;
    if (mode == 0)
        QueryOrderHistoryByPeriod(*session, user, from, to);
    else
        QueryFundLogByPeriod(*session, user, from, to);
}

bool CHistoryDataDlg::AskPeriod(std::string& periodText, std::string& from, std::string& to) {
    return AskHistoryPeriod(this, PERIOD_CUSTOM, periodText, from, to);
}

// Both ends of a range come from one reading of the clock. On 15 May 2024 this month starts at
// 2024-05-01, three months at 2024-03-01 and all at 2000-01-01, each ending 2024-05-15.
void CHistoryDataDlg::RunCommand(UINT id) {
    const std::time_t now = std::time(nullptr);
    const std::string today = FormatQueryDate(LocalDateOf(now));
    switch (id) {
    case ID_TODAY: SendToday(); break;
    case ID_ALL: SendRange(FormatQueryDate(RangeStartDate(RANGE_ALL, now)), today); break;
    case ID_THIS_MONTH: SendRange(FormatQueryDate(RangeStartDate(RANGE_THIS_MONTH, now)), today); break;
    case ID_THREE_MONTHS:
        SendRange(FormatQueryDate(RangeStartDate(RANGE_THREE_MONTHS, now)), today);
        break;
    case ID_CUSTOM: {
        std::string period, from, to;
        // The question comes before any clearing or query, so a cancelled dialog changes nothing.
        if (!AskPeriod(period, from, to)) break;
        const bool todayOnly = period == CTradeTextTable::Instance().GetText(1156);
        if (mode == 0) {
            ClearOrderHistory(*session);
            if (todayOnly)
                QueryMmOrders(*session, session->Texts().accountId);
            else
                SendRange(from, to);
        } else {
            QueryFundLog(*session, session->Texts().accountId);
            if (!todayOnly) SendRange(from, to);
        }
        break;
    }
    default: break;
    }
}

void CHistoryDataDlg::OnSize(UINT nType, int cx, int cy) {
    CDialogEx::OnSize(nType, cx, cy);
    // WM_SIZE can arrive while the dialog is still being created, before DoDataExchange has
    // attached the list.
    if (list.GetSafeHwnd()) {
        list.MoveWindow(0, 0, cx, cy);
        list.Invalidate();
    }
}

BOOL CHistoryDataDlg::OnEraseBkgnd(CDC* pDC) {
    CRect r;
    GetClientRect(&r);
    FillBackgroundBuffered(pDC->GetSafeHdc(), CHostAttributes::Instance().Background(), r.left, r.top,
                           r.right, r.bottom);
    return TRUE;
}

}  // namespace trade
