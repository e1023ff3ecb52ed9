/*
 * Shows the session's bulletin titles and lets a double click ask for one bulletin's text again.
 * Initialisation and each change message go through Refill, which empties the list, copies the
 * titles from the session and has BuildBulletinRows turn them into cells and send the queries for
 * unread ones. A double click changes only its own row, by way of OpenBulletin, without a refill.
 */
#include "bulletinlistdlg.h"

#include <string>
#include <vector>

#include "bulletinrows.h"
#include "dialogtexts.h"
#include "fundmessages.h"
#include "tradenotify.h"
#include "tradesession.h"
#include "tradetexttable.h"

namespace trade {

namespace {

struct SColumn {
    int textId;
    const char* title;
    int width;
};
// The last column has width 0, so the raw read flag is kept in the row but not seen.
const SColumn kColumns[BULLETIN_COLUMNS] = {
    {0, "ID", 100}, {1001, "", 200}, {1183, "", 500}, {1184, "", 100}, {1185, "", 150}, {0, "Extend", 0},
};

}  // namespace

IMPLEMENT_DYNAMIC(CBulletinListDlg, CDialogEx)

BEGIN_MESSAGE_MAP(CBulletinListDlg, CDialogEx)
    ON_MESSAGE(WM_BULLETINS_CHANGED, &CBulletinListDlg::OnBulletinsChanged)
    ON_MESSAGE(WM_CLEAR_LISTS, &CBulletinListDlg::OnClearLists)
    ON_NOTIFY(NM_DBLCLK, CBulletinListDlg::IDC_LIST, &CBulletinListDlg::OnListDoubleClick)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CBulletinListDlg::CBulletinListDlg(CWnd* parent) : CDialogEx(IDD, parent), session(CTradeSession::Instance()) {}

void CBulletinListDlg::DoDataExchange(CDataExchange* pDX) {
    CDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST, list);
}

BOOL CBulletinListDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    ApplyTradeDialogTexts(*this, IDD);
    const CTradeTextTable& t = CTradeTextTable::Instance();
    for (int c = 0; c < BULLETIN_COLUMNS; ++c) {
        const std::string title = kColumns[c].textId ? t.GetText(kColumns[c].textId) : kColumns[c].title;
        list.InsertColumn(c, title.c_str(), LVCFMT_LEFT, kColumns[c].width);
    }
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_SINGLEROW);
    Refill();
    return TRUE;
}

void CBulletinListDlg::ClearRows() { list.RemoveAllRows(); }

void CBulletinListDlg::Refill() {
    ClearRows();
    std::vector<CDeclareTitle> titles;
    // Rows are built from this copy, so the session's own list is not being walked while the
    // queries go out.
    session->CopyBulletinsMarkRead(titles);
    CTradeSession* s = session;
    const std::vector<SBulletinRow> rows = BuildBulletinRows(
        titles, CTradeTextTable::Instance(), [s](const std::string& id) { QueryBulletinContent(*s, id); });
    int r = 0;
    for (const SBulletinRow& row : rows) {
        list.InsertRow(r, row.cells[0].c_str());
        // Column 0, the id, was already set by InsertRow.
        for (int c = 1; c < BULLETIN_COLUMNS; ++c) list.SetCellText(r, c, row.cells[c].c_str());
        ++r;
    }
}

LRESULT CBulletinListDlg::OnBulletinsChanged(WPARAM, LPARAM) {
    Refill();
    return 0;
}

LRESULT CBulletinListDlg::OnClearLists(WPARAM, LPARAM) {
    ClearRows();
    return 0;
}

void CBulletinListDlg::OnListDoubleClick(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    const int item = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR)->iItem;
    // A double click off the rows reports item -1.
    if (item < 0 || item >= list.GetItemCount()) return;
    bool marked = false;
    // The id is read from the row itself, so the match holds in any row order. A title that is not
    // found, or was already read, leaves the row as it is.
    if (!OpenBulletin(*session, std::string(list.GetItemText(item, 0)), marked) || !marked) return;
    // The read text and the hidden flag change together, so the row looks as a refill would show
    // it.
    list.SetCellText(item, 3, GetFlagText("1", CTradeTextTable::Instance()).c_str());
    list.SetCellText(item, 5, "1");
    list.RedrawItems(item, item);
}

void CBulletinListDlg::OnSize(UINT nType, int cx, int cy) {
    CDialogEx::OnSize(nType, cx, cy);
    list.FillPage(cx, cy);
}

}  // namespace trade
