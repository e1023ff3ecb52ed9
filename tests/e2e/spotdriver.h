// What a trader does on the spot tab beyond the general driver: pick an entry of a drop-down
// list with its keys, read and click the rows of a list, choose an item of a context menu
// with its keys, and answer the program's message boxes.
#pragma once
#include <windows.h>

#include <string>

namespace e2e {

// Picks the entry of a drop-down list whose text starts with prefix, moving through the
// list with the arrow keys as a trader does; false when no entry starts with it.
bool PickComboEntry(HWND combo, const std::string& prefix);

// A report list of the program: its row count, a cell's text and a row's place.
int ListRows(HWND list);
std::string ListCell(HWND list, int row, int column);
bool ListRowSelected(HWND list, int row);
// The first row whose cell in column holds this text, or -1.
int FindListRow(HWND list, int column, const std::string& text);
// A click on the middle of the row's first cell (the row scrolled into view first).
bool ClickListRow(HWND list, int row);
// A right click on the row, then its context menu's item number pick (1 = the first) chosen
// with the arrow keys and Enter; false when no menu opened or it did not close.
bool ChooseRowMenuItem(HWND list, int row, int pick, DWORD ms);

// The program's message box showing a text (any box for an empty text) within ms, or null;
// with text it shows.
HWND WaitForBox(DWORD pid, DWORD ms, std::string* text = nullptr);
// Answers a box with its button (IDOK) and waits until it is gone.
bool AnswerBox(HWND box, int button = IDOK);

}  // namespace e2e

namespace e2e {

// The spot panel's controls: its top buttons, the order ticket's fields and the list pages.
enum {
    SPOT_BUY_BUTTON = 7008, SPOT_ORDERS_BUTTON = 7330, SPOT_DEALS_BUTTON = 7331, SPOT_POSITIONS_BUTTON = 7332,
    TICKET_SYMBOL = 7245, TICKET_PRICE = 7240, TICKET_QUANTITY = 7183, TICKET_ORDER = 7243,
    SPOT_ORDERS_LIST = 7247, SPOT_DEALS_LIST = 7249, SPOT_POSITIONS_LIST = 1083,
};

// Clicks a top button of the spot panel and waits for the control it brings up; that control,
// or null.
HWND ShowSpotPage(HWND frame, int button, int control, const char* cls = nullptr);

// The spot ticket ready for an order, as a trader readies it: the spot tab shown (unless the
// panel already is), the buy page opened, its symbol list waited for until it has filled and
// the symbol picked. The ticket, or null.
HWND ReadySpotTicket(HWND frame, const std::string& code);
// Types price and quantity into a ready ticket, waits until both show, photographs it (when
// shot is given) and clicks the order button; false when the typing did not take.
bool PlaceSpotOrder(HWND ticket, const std::string& price, const std::string& quantity,
                    const std::string& shot = std::string());

// A limit order typed into the spot ticket: ReadySpotTicket, then PlaceSpotOrder. Returns the
// program's answer box (its text in *answer), or null.
HWND OrderFromSpotTicket(HWND frame, DWORD pid, const std::string& code, const std::string& price,
                         const std::string& quantity, const std::string& shot, std::string* answer);

// Shows the panel's order list, asks for it afresh as its menu's refresh does, and waits until
// it shows `orders` orders (its total row apart); the count shown last, or -1 without a list.
int SpotOrdersShown(HWND frame, int orders, DWORD ms);
// How many spot orders rest at the venue, or -1.
int VenueRestingSpotOrders();

}  // namespace e2e
