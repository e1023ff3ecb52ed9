/*
 * Lists the session's delivery matches above a total row and routes notifications about them. A
 * success notification rebuilds the list from a fresh session copy; then its text goes to the open
 * declaration form or into a message box. The page frees that heap text unless the post to the
 * form succeeded. A right click on a buyer's row leads through the menu and OnCommand to the
 * pick-up form.
 */
#include "dlgdeliveryorder.h"

#include <commctrl.h>

#include <vector>

#include "deliveryrows.h"
#include "dlgdeliveryapply.h"
#include "dlgpickoper.h"
#include "documentrows.h"
#include "hostattributes.h"
#include "lentskin.h"
#include "sessionhelpers.h"
#include "tradedraw.h"
#include "tradenotify.h"
#include "tradesession.h"
#include "tradetexttable.h"

namespace trade {

BEGIN_MESSAGE_MAP(CDlgDeliveryOrder, CDialog)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_NOTIFY(NM_RCLICK, CDlgDeliveryOrder::IDC_LIST, &CDlgDeliveryOrder::OnListRightClick)
    ON_MESSAGE(WM_PAGE_SUCCESS, &CDlgDeliveryOrder::OnPageSuccess)
    ON_MESSAGE(WM_PAGE_FAILURE, &CDlgDeliveryOrder::OnPageFailure)
    ON_MESSAGE(WM_CLEAR_LISTS, &CDlgDeliveryOrder::OnClearLists)
END_MESSAGE_MAP()

BOOL CDlgDeliveryOrder::OnInitDialog() {
    CDialog::OnInitDialog();
    list.SubclassDlgItem(IDC_LIST, this);
    const SDeliveryColumn* columns = DeliveryMatchColumns();
    for (int c = 0; c < DELIVERY_MATCH_COLUMNS; ++c)
        list.InsertColumn(c, columns[c].title, columns[c].right ? LVCFMT_RIGHT : LVCFMT_LEFT, columns[c].width);
    list.SetExtendedStyle(0x40020);
    list.SortByColumn(0, false);
    Refill();
    return TRUE;
}

void CDlgDeliveryOrder::Refill() {
    list.RemoveAllRows();
    std::vector<COrderLst> matches;
    CTradeSession::Instance()->CopyDeliveryMatches(matches);
    const SDeliveryMatchRows built = BuildDeliveryMatchRows(matches, *CTradeSession::Instance());
    int r = 0;
    for (const std::vector<std::string>& row : built.rows) {
        list.InsertRow(r, row[0].c_str());
        for (int c = 1; c < DELIVERY_MATCH_COLUMNS; ++c) list.SetCellText(r, c, row[c].c_str());
        ++r;
    }
    // The sort must come before the total row is inserted, or the total would be sorted in among
    // the matches. After the loop r is the number of matches: with three the total goes to index
    // 3, with none it stands alone at index 0.
    list.SortByColumn(0, false);
    const uint32_t colour = ListColourFrom0(CHostAttributes::Instance(), 22);
    list.InsertRow(r, CTradeTextTable::Instance().GetText(1139).c_str(), colour);
    for (int c = 1; c < DELIVERY_MATCH_COLUMNS; ++c) {
        const char* text = c == 5 ? built.fee.c_str() : c == 8 ? built.deferralFee.c_str()
                         : c == 12 ? built.weight.c_str() : c == 13 ? built.lots.c_str() : "";
        list.SetCellText(r, c, text, colour);
    }
}

// The total row has an empty column 1 and a click beside the rows gives index -1, so neither
// passes.
bool CDlgDeliveryOrder::MenuForRow(int row) const {
    return row >= 0 && row < list.GetItemCount() && std::string(list.GetItemText(row, 1).GetString()) == "买";
}

void CDlgDeliveryOrder::OnListRightClick(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    if (!MenuForRow(reinterpret_cast<NMITEMACTIVATE*>(pNMHDR)->iItem)) return;
    CMenu menu;
    if (!menu.LoadMenu(IDM_MENU)) return;
    CMenu* popup = menu.GetSubMenu(1);
    if (!popup) return;
    CPoint pt;
    ::GetCursorPos(&pt);
    // Without TPM_RETURNCMD the choice arrives as WM_COMMAND with lParam 0, which OnCommand
    // catches.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, this);
}

BOOL CDlgDeliveryOrder::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == ID_PICK_UP && lParam == 0) {
        OpenPickUp();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// Finds the match by the texts in columns 6 and 7, not by row index, because sorting separates the
// list's order from the session's. No match ends it without a message.
void CDlgDeliveryOrder::OpenPickUp() {
    const int row = list.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        AfxMessageBox("请选择交收单.", MB_OK);
        return;
    }
    const std::string deal = list.GetItemText(row, 6).GetString(), counter = list.GetItemText(row, 7).GetString();
    std::vector<COrderLst> matches;
    CTradeSession::Instance()->CopyDeliveryMatches(matches);
    const COrderLst* match = PickUpMatch(matches, deal, counter);
    if (!match) return;
    CDlgPickOper form(this);
    form.LoadMatch(FieldByTag(*match, 1167), FieldByTag(*match, 1194));
    form.DoModal();
}

void CDlgDeliveryOrder::OpenDeliveryApply(const std::string& symbol, const std::string& quantity, int buy) {
    CDlgDeliveryApply form(this);
    form.symbol = symbol;
    form.quantity = quantity;
    form.buy = buy;
    // The form is a local object and DoModal keeps dispatching messages, so notifications reach
    // this page meanwhile. The pointer must be cleared afterwards, or HandToForm would use a dead
    // object.
    applyForm = &form;
    form.DoModal();
    applyForm = nullptr;
}

// On true the posted message carries the text and the caller must not touch it; on false the
// caller still has to free it. Failures also travel as WM_PAGE_SUCCESS, so only the code tells
// them apart.
bool CDlgDeliveryOrder::HandToForm(WPARAM code, char* text) {
    if (!text || !applyForm || !::IsWindow(applyForm->GetSafeHwnd())) return false;
    return applyForm->PostMessage(WM_PAGE_SUCCESS, code, reinterpret_cast<LPARAM>(text)) != FALSE;
}

void CDlgDeliveryOrder::TextBox(char* text) {
    // Copied and freed first, so the buffer is not held while the box is open.
    const std::string copy = text ? text : "";
    FreeHeapText(text);
    if (!copy.empty()) MessageBox(copy.c_str(), CTradeTextTable::Instance().GetText(2038).c_str(), MB_ICONINFORMATION);
}

LRESULT CDlgDeliveryOrder::OnPageSuccess(WPARAM wParam, LPARAM lParam) {
    char* text = reinterpret_cast<char*>(lParam);
    Refill();
    if (!(wParam == 1166 && HandToForm(wParam, text))) TextBox(text);
    return 0;
}

LRESULT CDlgDeliveryOrder::OnPageFailure(WPARAM wParam, LPARAM lParam) {
    char* text = reinterpret_cast<char*>(lParam);
    if (!(wParam == WM_DELIVERY_ORDER_FAILED && HandToForm(wParam, text))) TextBox(text);
    return 1;
}

LRESULT CDlgDeliveryOrder::OnClearLists(WPARAM, LPARAM) {
    list.RemoveAllRows();
    return 1;
}

void CDlgDeliveryOrder::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    list.FillPage(cx, cy);
}

BOOL CDlgDeliveryOrder::OnEraseBkgnd(CDC* pDC) { return EraseWithHostBackground(m_hWnd, pDC->GetSafeHdc()); }

}  // namespace trade
