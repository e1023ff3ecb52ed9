/*
 * Shows the session's fund applications in a list control and starts the bank step for one of
 * them. A change notice leads to Refill, which copies the records, turns their codes into texts
 * and sorts the rows; a clear notice only empties the list. A double click reaches
 * OpenBankWithdrawal, which judges the row by its displayed texts. The column positions therefore
 * tie the title table, Refill and the bank step together.
 */
#include "moneyinoutlistdlg.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bankbrowser.h"
#include "bankurl.h"
#include "dialogtexts.h"
#include "fundrequests.h"
#include "tradedraw.h"
#include "tradenotify.h"
#include "tradesession.h"
#include "tradetexttable.h"

namespace trade {

namespace {

struct SColumn {
    int textId;  // 0: the title below
    const char* title;
    int format;
    int width;
};
// The order is the cell order used by Refill. OpenBankWithdrawal also reads columns 0, 1 and 5 by
// number, so moving a column means changing all three places.
const SColumn kColumns[CMoneyInOutListDlg::COLUMNS] = {
    {0, "ID", LVCFMT_LEFT, 120},     {1124, "", LVCFMT_LEFT, 120},  {1126, "", LVCFMT_RIGHT, 150},
    {1127, "", LVCFMT_RIGHT, 200},   {1128, "", LVCFMT_RIGHT, 200}, {1129, "", LVCFMT_RIGHT, 120},
    {1013, "", LVCFMT_RIGHT, 300},
};

// Id 0 stands for no text and gives an empty cell.
std::string TextOrEmpty(int id) { return id ? CTradeTextTable::Instance().GetText(id) : std::string(); }

}  // namespace

IMPLEMENT_DYNAMIC(CMoneyInOutListDlg, CDialogEx)

BEGIN_MESSAGE_MAP(CMoneyInOutListDlg, CDialogEx)
    ON_MESSAGE(WM_MONEY_LIST_CHANGED, &CMoneyInOutListDlg::OnListChanged)
    ON_MESSAGE(WM_CLEAR_LISTS, &CMoneyInOutListDlg::OnClearLists)
    ON_NOTIFY(NM_DBLCLK, CMoneyInOutListDlg::IDC_LIST, &CMoneyInOutListDlg::OnListDoubleClick)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CMoneyInOutListDlg::CMoneyInOutListDlg(CWnd* parent) : CDialogEx(IDD, parent), session(CTradeSession::Instance()) {}

void CMoneyInOutListDlg::DoDataExchange(CDataExchange* pDX) {
    CDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST, list);
}

BOOL CMoneyInOutListDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    ApplyTradeDialogTexts(*this, IDD);
    // The columns must exist before Refill sets cells in them. A title comes from the text table
    // unless its id is 0, as for "ID".
    for (int c = 0; c < COLUMNS; ++c) {
        const std::string title = kColumns[c].textId ? TextOrEmpty(kColumns[c].textId) : kColumns[c].title;
        list.InsertColumn(c, title.c_str(), kColumns[c].format, kColumns[c].width);
    }
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_SINGLEROW);
    return TRUE;
}

void CMoneyInOutListDlg::Refill() {
    list.RemoveAllRows();
    std::vector<CMoneyInOutList> rows;
    // Works on a local copy, so the session's own list is not walked while the control is being
    // filled.
    session->CopyMoneyInOutList(rows);
    // Columns of the record: id, operation, amount, 8106, 8117, state, note.
    int r = 0;
    for (const CMoneyInOutList& row : rows) {
        const std::string& op = row.col[1];
        char amount[64];
        // Brings the amount to two decimals: "1500" shows as "1500.00", and text that is no number
        // as "0.00".
        std::snprintf(amount, sizeof amount, "%.02f", std::atof(row.col[2].c_str()));
        list.InsertRow(r, row.col[0].c_str());
        list.SetCellText(r, 1, TextOrEmpty(MoneyListOperationTextId(op)).c_str());
        list.SetCellText(r, 2, amount);
        list.SetCellText(r, 3, row.col[3].c_str());
        list.SetCellText(r, 4, row.col[4].c_str());
        // The state text depends on the operation as well as on the state code, so both are
        // passed.
        list.SetCellText(r, 5, TextOrEmpty(MoneyListStateTextId(op, row.col[5])).c_str());
        list.SetCellText(r, 6, row.col[6].c_str());
        ++r;
    }
    // After sorting, a row number no longer matches the record's position in the session's list.
    // Later steps must read what they need from the row's cells.
    list.SortByColumn(3, false);
}

LRESULT CMoneyInOutListDlg::OnListChanged(WPARAM, LPARAM) {
    // The notice's parameters are not used; the list is rebuilt from the session each time.
    Refill();
    return 0;
}

LRESULT CMoneyInOutListDlg::OnClearLists(WPARAM, LPARAM) {
    list.RemoveAllRows();
    return 0;
}

void CMoneyInOutListDlg::OpenBankWithdrawal(int row) {
    // A double click on empty space gives row -1, which ends here.
    if (row < 0 || row >= list.GetItemCount()) return;
    const CTradeTextTable& t = CTradeTextTable::Instance();
    const SSessionTexts s = session->Texts();
    // Three conditions must hold: the state cell shows text 1234, the sign status is "6" and the
    // operation cell shows text 1055. The cells were filled from the same text table, so comparing
    // texts works in place of the codes, which the list does not keep.
    if (std::string(list.GetItemText(row, 5)) != t.GetText(1234) || s.signStatus != "6" ||
        std::string(list.GetItemText(row, 1)) != t.GetText(1055))
        return;
    if (MessageBox(t.GetText(1233).c_str(), t.GetText(2038).c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    const SBankCustomer c{s.customerName, s.fundSignCode, s.userId, s.accountType, s.fundSignBank};
    // Column 0 holds the application's id, which tells the bank page which withdrawal is meant.
    // The session texts are read at the click, not when the list was filled.
    OpenBankPage(GetSafeHwnd(), BankWithdrawalOrderUrl(s.signBankText, c, std::string(list.GetItemText(row, 0))));
}

void CMoneyInOutListDlg::OnListDoubleClick(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    OpenBankWithdrawal(reinterpret_cast<NMITEMACTIVATE*>(pNMHDR)->iItem);
}

void CMoneyInOutListDlg::OnSize(UINT nType, int cx, int cy) {
    CDialogEx::OnSize(nType, cx, cy);
    // Passes the new client size on, so the list follows the page.
    list.FillPage(cx, cy);
}

// The background is drawn by the helper, and its result tells Windows whether erasing is done.
BOOL CMoneyInOutListDlg::OnEraseBkgnd(CDC* pDC) { return EraseWithHostBackground(m_hWnd, pDC->GetSafeHdc()); }

}  // namespace trade
