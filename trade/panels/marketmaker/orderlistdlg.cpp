/*
 * Shows one order list, positions or pending by its kind, and turns clicks on its rows into order
 * requests or ticket windows. Session messages refill rows_ or apply quotes to it; menu choices
 * and double clicks meet in RunCommand, whose handlers read the selected row back from the list
 * control's cells. The column numbers used there must therefore match the layout MmListColumns
 * gives for the kind. The trade mode is read from the session's local setup at each action, and it
 * decides whether a ticket opens, a question is asked or nothing happens. SetKind, settingsPath
 * and the show-cost switch have to be in place before the window is created or used.
 */
#include "orderlistdlg.h"

#include <cstdio>
#include <cstdlib>

#include "hostattributes.h"
#include "localsetupdlg.h"
#include "mmorders.h"
#include "mmticketseam.h"
#include "paneltexts.h"
#include "tradenotify.h"
#include "tradesession.h"
#include "tradetexttable.h"

namespace trade {

namespace {

const ITradeTexts& Texts() { return CTradeTextTable::Instance(); }

}  // namespace

BEGIN_MESSAGE_MAP(COrderListDlg, CDialog)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_MM_ORDERS_CHANGED, &COrderListDlg::OnOrdersChanged)
    ON_MESSAGE(WM_PAGE_SUCCESS, &COrderListDlg::OnRefresh)
    ON_MESSAGE(WM_QUOTES_UPDATED, &COrderListDlg::OnQuoteBlock)
    ON_MESSAGE(WM_CLEAR_LISTS, &COrderListDlg::OnClearLists)
    ON_NOTIFY(NM_RCLICK, COrderListDlg::IDC_LIST, &COrderListDlg::OnRowRightClick)
    ON_NOTIFY(NM_DBLCLK, COrderListDlg::IDC_LIST, &COrderListDlg::OnRowDoubleClick)
END_MESSAGE_MAP()

COrderListDlg::COrderListDlg(CWnd* parent)
    : CDialog(IDD, parent), session(CTradeSession::Instance()),
      rows_(MM_LIST_POSITIONS, *session, Texts(), CHostAttributes::Instance(), grid_) {}

COrderListDlg::~COrderListDlg() {
    // The quick order window lives as long as the list that opened it.
    if (Kind() == MM_LIST_POSITIONS)
        if (IMmTicketOpener* o = MmTicketOpener()) o->CloseQuickTicket();
}

// Call before the window is created: OnInitDialog builds the columns from the kind once, and a
// later change would leave the old ones standing.
void COrderListDlg::SetKind(int kind) { rows_.SetKind(kind); }

void COrderListDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST, list);
}

BOOL COrderListDlg::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches the list control; columns can be inserted
    // only after it.
    CDialog::OnInitDialog();
    const CLocalSetup setup = session->localSetup.Get();
    // The order margin and show-cost switches are taken here only, together with the columns that
    // depend on them. Refill renews just the trade mode, so the rows keep fitting the columns.
    rows_.switches = SMmListSwitches{setup.tradeMode, setup.orderMargin, showCost};
    rows_.total = SpotTotalStyle(CHostAttributes::Instance());
    const std::vector<SMmColumn> columns = MmListColumns(Kind(), rows_.switches, Texts());
    for (size_t c = 0; c < columns.size(); ++c)
        list.InsertColumn(static_cast<int>(c), columns[c].title.c_str(), columns[c].right ? LVCFMT_RIGHT : LVCFMT_LEFT,
                          columns[c].width);
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_SINGLEROW);
    ApplyTradeDialogTexts(*this, IDD);
    return TRUE;
}

void COrderListDlg::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive before the control is attached, hence the handle test.
    if (list.GetSafeHwnd()) list.MoveWindow(0, 0, cx, cy);
}

// Reports the background as erased without painting it, which spares the list a flicker on
// resizing. This relies on OnSize stretching the list over the whole client area.
BOOL COrderListDlg::OnEraseBkgnd(CDC* pDC) {
    if (list.GetSafeHwnd()) {
        CRect rc;
        list.GetWindowRect(&rc);
        ScreenToClient(&rc);
        pDC->ExcludeClipRect(&rc);
    }
    return TRUE;
}

// The settings are copied before the rows' lock is taken, so the lock spans only the fill itself.
void COrderListDlg::Refill() {
    const CLocalSetup setup = session->localSetup.Get();
    rows_.switches.tradeMode = setup.tradeMode;
    rows_.total = SpotTotalStyle(CHostAttributes::Instance());
    CSessionGuard g(rows_.Lock());
    rows_.Fill();
}

LRESULT COrderListDlg::OnOrdersChanged(WPARAM, LPARAM) {
    Refill();
    // Sent after the refill and not posted, so the parent's alert reload finds the new rows and is
    // done before this handler returns.
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_RELOAD_ALERTS, 0, 0);
    return 0;
}

LRESULT COrderListDlg::OnRefresh(WPARAM, LPARAM) {
    Refill();
    // Only the pending list passes the success on to the order ticket. It is posted, so the ticket
    // acts on it after this handler has ended.
    if (Kind() == MM_LIST_PENDING) {
        const HWND ticket = static_cast<HWND>(session->OrderTicketWnd());
        if (ticket && ::IsWindow(ticket)) ::PostMessage(ticket, WM_PAGE_SUCCESS, 0, 1);
    }
    return 0;
}

LRESULT COrderListDlg::OnQuoteBlock(WPARAM wParam, LPARAM lParam) {
    // Both lists get every block; the ticket gets it once, from the positions list.
    const HWND ticket = Kind() == MM_LIST_POSITIONS ? static_cast<HWND>(session->OrderTicketWnd()) : nullptr;
    // lParam is a pointer to the block and wParam its size. Sending keeps the ticket's use of the
    // block within this call; a posted message could be read after the block is gone.
    if (ticket && ::IsWindow(ticket)) ::SendMessage(ticket, WM_QUOTES_UPDATED, wParam, lParam);
    rows_.ApplyQuoteBlock(reinterpret_cast<const void*>(lParam), static_cast<size_t>(wParam));
    return 0;
}

LRESULT COrderListDlg::OnClearLists(WPARAM, LPARAM) {
    rows_.Clear();
    return 1;
}

// The search starts before the first row, and -1 comes back when nothing is selected.
int COrderListDlg::SelectedRow() const {
    return static_cast<int>(::SendMessage(list.GetSafeHwnd(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// An index out of range gives "", so callers may pass the -1 of a missing selection or of a click
// beside the rows.
std::string COrderListDlg::Cell(int row, int column) const {
    if (row < 0 || row >= list.GetItemCount()) return "";
    return static_cast<const char*>(list.GetItemText(row, column));
}

// Column 4, the code, tells an order row from one without an order; without it the other values
// stay empty. Price comes from column 7, which fits the positions list. In the pending list that
// column is the stop loss, and OnModifyOrDelete reads the price from column 6 itself.
SMmRowValues COrderListDlg::RowValues(int row) const {
    SMmRowValues v;
    v.hasCode = !Cell(row, 4).empty();
    if (!v.hasCode) return v;
    v.number = Cell(row, 0);
    v.side = Cell(row, 2);
    v.quantity = Cell(row, 3);
    v.code = Cell(row, 4);
    v.price = Cell(row, 7);
    return v;
}

bool COrderListDlg::LoggedIn() const { return session->IsLinkUsable(); }

bool COrderListDlg::Ask(const std::string& text, int captionId) {
    return MessageBox(text.c_str(), Texts().GetText(captionId).c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void COrderListDlg::Box(const std::string& text, int captionId, UINT type) {
    MessageBox(text.c_str(), captionId ? Texts().GetText(captionId).c_str() : "", type);
}

// The way out for requests that need no ticket: delete, close by symbol, close all and delivery,
// each after a Yes to its question.
void COrderListDlg::Send(const COrderMm& order) { CreateOrder(*session, order, nullptr); }

// The menu is loaded afresh for each click, so items deleted or greyed for one row do not carry
// over to the next.
void COrderListDlg::OnRowRightClick(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    const int item = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR)->iItem;
    CMenu menu;
    if (!menu.LoadMenu(IDR_MENU)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    ApplyMenuTexts(0, Texts(), [popup](int id, const std::string& text) {
        return popup->ModifyMenu(id, MF_BYCOMMAND | MF_STRING, id, text.c_str()) != FALSE;
    });
    const CLocalSetup setup = session->localSetup.Get();
    const SMmMenuSwitches sw{setup.tradeMode, setup.delivery, setup.closeSymbol, setup.closeAll};
    // A click beside the rows gives item -1: the menu is then worked out for no row, with an empty
    // column 12.
    const SMmMenu m = MmListMenu(Kind(), item >= 0, Cell(item, 12), sw, Texts());
    // Has to follow ApplyMenuTexts, whose general caption would otherwise overwrite this one.
    if (m.modifyTextId)
        popup->ModifyMenu(ID_MM_MODIFY, MF_BYCOMMAND | MF_STRING, ID_MM_MODIFY, Texts().GetText(m.modifyTextId).c_str());
    for (int c : {ID_MM_NEW_ORDER, ID_MM_CLOSE, ID_MM_MODIFY, ID_MM_SET_DEFAULTS, ID_MM_CLOSE_SYMBOL, ID_MM_CLOSE_ALL,
                  ID_MM_DELIVERY}) {
        const MENU_ITEM_STATE s = m.State(c);
        if (s == ITEM_REMOVED) popup->DeleteMenu(c, MF_BYCOMMAND);
        else popup->EnableMenuItem(c, MF_BYCOMMAND | (s == ITEM_GREYED ? MF_GRAYED : MF_ENABLED));
    }
    // The position is in screen coordinates, as TrackPopupMenu needs. The casts keep the sign on a
    // monitor left of or above the primary one: a low word of 0xFF38 is -200, not 65336.
    const DWORD pos = ::GetMessagePos();
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, static_cast<short>(LOWORD(pos)),
                          static_cast<short>(HIWORD(pos)), this);
}

void COrderListDlg::OnRowDoubleClick(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    const int item = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR)->iItem;
    // A command of 0 means that the double click does nothing for this kind, row and trade mode.
    const int command =
        DoubleClickCommand(Kind(), item >= 0, !Cell(item, 4).empty(), session->localSetup.Get().tradeMode);
    if (command) RunCommand(command);
}

BOOL COrderListDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // lParam is 0 for a menu choice, while a control's notification carries its window handle. The
    // range test lets through the ids from new order to delivery, and RunCommand ignores one it
    // doesn't know.
    if (lParam == 0 && id >= ID_MM_NEW_ORDER && id <= ID_MM_DELIVERY) {
        RunCommand(static_cast<int>(id));
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void COrderListDlg::RunCommand(int command) {
    switch (command) {
    case ID_MM_NEW_ORDER: OnNewOrder(); break;
    case ID_MM_SET_DEFAULTS: OnSetDefaults(); break;
    case ID_MM_CLOSE: OnClosePosition(); break;
    case ID_MM_MODIFY: OnModifyOrDelete(); break;
    case ID_MM_CLOSE_SYMBOL: OnCloseBySymbol(); break;
    case ID_MM_CLOSE_ALL: OnCloseAll(); break;
    case ID_MM_DELIVERY: OnDelivery(); break;
    default: break;
    }
}

void COrderListDlg::OnNewOrder() {
    // Tested before the trade mode, so a user without a usable link gets the warning in every
    // mode; with a link, modes other than 0 end silently.
    if (!LoggedIn()) {
        Box(Texts().GetText(2067), 2068, MB_ICONWARNING);
        return;
    }
    if (session->localSetup.Get().tradeMode != 0) return;
    SMmTicketArgs a;
    a.captionTextId = 1145;
    a.settingsPath = settingsPath;
    a.listKind = Kind();
    if (IMmTicketOpener* o = MmTicketOpener()) o->OpenOrderWindow(this, a);
}

// Trade mode and kind choose the path. Mode 1 deletes a pending order after a question and opens
// the close ticket for a position; mode 0 opens the order window for both kinds; other modes do
// nothing.
void COrderListDlg::OnModifyOrDelete() {
    const int mode = session->localSetup.Get().tradeMode;
    const int orderMargin = session->localSetup.Get().orderMargin;
    int row = SelectedRow();
    // With no selection the first row is taken. In an empty list that row yields no code, which
    // ends the paths that test hasCode.
    if (row < 0) row = 0;
    const SMmRowValues v = RowValues(row);
    IMmTicketOpener* opener = MmTicketOpener();
    if (mode == 1 && Kind() == MM_LIST_PENDING) {
        if (!v.hasCode) return;
        const long number = atol(v.number.c_str());
        if (Ask(DeleteQuestion(number, Texts()), 2038))
            Send(DeleteOrderRequest(session->AccountId(), v.number, v.code, v.quantity));
    } else if (mode == 1) {
        SMmTicketArgs a;
        a.settingsPath = settingsPath;
        a.number = v.number;
        a.side = v.side;
        a.code = v.code;
        // The false marks the title as asked for by this command; OnClosePosition passes true for
        // the same ticket.
        a.title = CloseTicketTitle(v, false);
        a.selling = CloseTicketSelling(v.side);
        a.price = v.price;
        a.quantity = atof(v.quantity.c_str());
        a.quantityText = v.quantity;
        if (opener) opener->OpenCloseTicket(this, a);
    } else if (mode == 0) {
        if (!v.hasCode) return;
        SMmTicketArgs a;
        a.captionTextId = 1146;
        a.settingsPath = settingsPath;
        a.listKind = Kind();
        a.number = v.number;
        a.side = v.side;
        a.code = v.code;
        a.quantityText = v.quantity;
        a.quantity = atof(v.quantity.c_str());
        std::string margin;
        if (Kind() == MM_LIST_PENDING) {
            a.orderType = Cell(row, 12);
            a.price = Cell(row, 6);
            a.stopLoss = Cell(row, 7);
            a.takeProfit = Cell(row, 8);
            margin = Cell(row, 13);
            // An order margin setting of 1 moves the remark one column to the right, from 13 to 14
            // here and from 14 to 15 in the positions list.
            a.remark = Cell(row, orderMargin == 1 ? 14 : 13);
            const std::string expiry = Cell(row, 11);
            // Text 2072 in the expiry column stands for an order without an expiry, just as an
            // empty cell does. Only another text is handed on, and the order window then parses
            // it.
            a.hasExpiry = !expiry.empty() && expiry != Texts().GetText(2072);
            if (a.hasExpiry) a.expiry = expiry;
        } else {
            a.price = Cell(row, 7);
            // One cell fills both members because the order window keeps the position's own stop
            // and the editable one apart; the take profit works the same way.
            a.stopLoss = a.stopLoss2 = Cell(row, 8);
            a.takeProfit = a.takeProfit2 = Cell(row, 9);
            margin = Cell(row, 14);
            a.remark = Cell(row, orderMargin == 1 ? 15 : 14);
        }
        a.marginText = "保证金：" + margin;
        if (opener) opener->OpenOrderWindow(this, a);
    }
}

// Unlike OnModifyOrDelete, this does not fall back to the first row: a close needs a selected one.
// Stop loss and take profit come from columns 8 and 9, the positions layout.
void COrderListDlg::OnClosePosition() {
    const int row = SelectedRow();
    if (row < 0) return;
    const int mode = session->localSetup.Get().tradeMode;
    const SMmRowValues v = RowValues(row);
    SMmTicketArgs a;
    a.settingsPath = settingsPath;
    a.number = v.number;
    a.side = v.side;
    a.code = v.code;
    a.price = v.price;
    a.stopLoss = Cell(row, 8);
    a.takeProfit = Cell(row, 9);
    a.quantity = atof(v.quantity.c_str());
    a.quantityText = v.quantity;
    a.listKind = Kind();
    IMmTicketOpener* opener = MmTicketOpener();
    if (mode == 0) {
        a.captionTextId = 1147;
        if (v.hasCode && opener) opener->OpenOrderWindow(this, a);
    } else if (mode == 1) {
        a.title = CloseTicketTitle(v, true);
        a.selling = CloseTicketSelling(v.side);
        if (opener) opener->OpenCloseTicket(this, a);
    }
}

void COrderListDlg::OnCloseBySymbol() {
    const int row = SelectedRow();
    if (row < 0) return;
    const std::string code = Cell(row, 4);
    // A row without a code names no symbol to close, so message 1148 is shown and nothing is sent.
    if (code.empty()) {
        Box(Texts().GetText(1148), 1176);
        return;
    }
    if (Ask(CloseBySymbolQuestion(code, Texts()), 2038)) Send(CloseBySymbolRequest(session->AccountId(), code));
}

void COrderListDlg::OnCloseAll() {
    // An empty list ends here, before the user is asked about closing nothing.
    if (list.GetItemCount() == 0) return;
    if (Ask(Texts().GetText(1151), 2038)) Send(CloseAllRequest(session->AccountId()));
}

void COrderListDlg::OnDelivery() {
    const int row = SelectedRow();
    if (row < 0) {
        MessageBox("请选择需交割的单据.", "", MB_OK);
        return;
    }
    const SMmRowValues v = RowValues(row);
    int refusal = 0;
    // The call sets refusal to a text id when the row can't be delivered. The question counts only
    // while refusal is 0, so it has to be tested first.
    const std::string question = DeliveryQuestion(v, isSellDelivery, Texts(), refusal);
    if (refusal) {
        Box(Texts().GetText(refusal), 1176);
        return;
    }
    if (Ask(question, 2038)) Send(DeliveryRequest(session->AccountId(), v.number));
}

void COrderListDlg::OnSetDefaults() {
    CLocalSetupDlg dlg(this);
    dlg.settingsPath = settingsPath;
    dlg.caption = Texts().GetText(1108).c_str();
    dlg.DoModal();
}

// Opens only in trade mode 0, like OnNewOrder, but the window is modeless and outlives this call.
// The opener replaces the previous one, and the positions list's destructor closes the last.
void COrderListDlg::OpenQuickTicket(const CQuickOrderData& order) {
    if (session->localSetup.Get().tradeMode != 0) return;
    if (IMmTicketOpener* o = MmTicketOpener()) o->OpenQuickTicket(settingsPath, order);
}

}  // namespace trade
