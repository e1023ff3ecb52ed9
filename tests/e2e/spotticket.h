// The spot trade panel of YAVClient.exe as a trader works it: its order ticket (a symbol picked
// from the list, a price and a quantity typed, the order button pressed) and its order list.
#pragma once
#include <windows.h>

#include <string>

namespace e2e {

// The spot tab's ticket once its symbol list has filled, or null after ms: the tab is shown
// unless the spot panel already is, and its buy button brings the ticket forward.
HWND SpotTicket(HWND frame, DWORD ms);
// Picks the symbol whose entry begins with the code and a blank; false when there is none.
bool ChooseSpotSymbol(HWND ticket, const std::string& code);
// Types the price and quantity and presses the order button.
void PlaceSpotOrder(HWND ticket, const std::string& price, const std::string& quantity);
// Shows the panel's order list, asks for it afresh as its menu's refresh does, and waits until
// it shows `orders` orders (its total row apart); the count shown last, or -1 without a list.
int SpotOrdersShown(HWND frame, int orders, DWORD ms);
// How many spot orders rest at the venue, or -1.
int VenueSpotOrders();

}  // namespace e2e
