/*
 * Shows the account's market-maker delivery orders as a sorted list with a total row beneath. The
 * columns are set up once at creation; after that each success or orders-changed message rebuilds
 * the whole list from a fresh copy of the session's orders, and the clear message empties it.
 * Headings and cells share one column order, so the column table and the row builder must change
 * together.
 */
#include "deliverylistdlg.h"

#include <string>
#include <vector>

#include "dialogtexts.h"
#include "hostattributes.h"
#include "lentskin.h"
#include "mmdeliveryrows.h"
#include "tradedraw.h"
#include "tradenotify.h"
#include "tradesession.h"
#include "tradetexttable.h"

namespace trade {

BEGIN_MESSAGE_MAP(CDeliveryListDlg, CDialogEx)
    ON_MESSAGE(WM_PAGE_SUCCESS, &CDeliveryListDlg::OnRefill)
    ON_MESSAGE(WM_MM_ORDERS_CHANGED, &CDeliveryListDlg::OnRefill)
    ON_MESSAGE(WM_CLEAR_LISTS, &CDeliveryListDlg::OnClearLists)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CDeliveryListDlg::CDeliveryListDlg(CWnd* parent) : CDialogEx(IDD, parent), session(CTradeSession::Instance()) {}

BOOL CDeliveryListDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    ApplyTradeDialogTexts(*this, IDD);
    list.SubclassDlgItem(IDC_LIST, this);
    const CTradeTextTable& t = CTradeTextTable::Instance();
    const SMmDeliveryColumn* columns = MmDeliveryColumns();
    for (int c = 0; c < MM_DELIVERY_COLUMNS; ++c) {
        // A column with a text id takes its heading from the text table; one without uses its
        // fixed title.
        const std::string title = columns[c].textId ? t.GetText(columns[c].textId) : columns[c].title;
        list.InsertColumn(c, title.c_str(), columns[c].right ? LVCFMT_RIGHT : LVCFMT_LEFT, columns[c].width);
    }
    list.SetExtendedStyle(0x40020);
    // The first fill comes with the panel's first notification.
    return TRUE;
}

void CDeliveryListDlg::Refill() {
    list.RemoveAllRows();
    std::vector<CFindOrderRes> orders;
    session->CopyMmOrders(3, orders);
    const SMmDeliveryRows built = BuildMmDeliveryRows(orders, *session, CTradeTextTable::Instance());
    int r = 0;
    for (const std::vector<std::string>& row : built.rows) {
        // Cell 0 goes in with the row itself, the others follow, so each built row must hold at
        // least MM_DELIVERY_COLUMNS cells.
        list.InsertRow(r, row[0].c_str());
        for (int c = 1; c < MM_DELIVERY_COLUMNS; ++c) list.SetCellText(r, c, row[c].c_str());
        ++r;
    }
    // Sorting has to come before the total row is inserted; otherwise the total would be sorted in
    // among the orders. At this point r equals the number of orders, so the total lands at the
    // very end.
    list.SortByColumn(0, false);
    const uint32_t colour = ListColourFrom0(CHostAttributes::Instance(), 22);
    list.InsertRow(r, CTradeTextTable::Instance().GetText(1139).c_str(), colour);
    for (int c = 1; c < MM_DELIVERY_COLUMNS; ++c)
        list.SetCellText(r, c, c == 6 ? built.total6.c_str() : c == 7 ? built.total7.c_str() : "", colour);
}

LRESULT CDeliveryListDlg::OnRefill(WPARAM, LPARAM) {
    Refill();
    return 0;
}

LRESULT CDeliveryListDlg::OnClearLists(WPARAM, LPARAM) {
    list.RemoveAllRows();
    return 1;
}

void CDeliveryListDlg::OnSize(UINT nType, int cx, int cy) {
    CDialogEx::OnSize(nType, cx, cy);
    list.FillPage(cx, cy);
}

BOOL CDeliveryListDlg::OnEraseBkgnd(CDC* pDC) { return EraseWithHostBackground(m_hWnd, pDC->GetSafeHdc()); }

}  // namespace trade
