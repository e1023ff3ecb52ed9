/*
 * Finds the spot panel's controls by id, enters an order through them, and reads the order count
 * from the panel's list or from the venue. SpotTicket comes first: it returns the symbol list's
 * parent, in which ChooseSpotSymbol and PlaceSpotOrder look up their controls. No state is kept
 * between calls.
 */
#include "spotticket.h"

#include <commctrl.h>

#include <cstdlib>

#include "e2edriver.h"
#include "programdriver.h"
#include "venueport.h"
#include "yav_gui_test.h"

namespace e2e {

namespace {

// The ticket's controls, and the panel's order list page.
const int kSymbol = 7245, kPrice = 7240, kQuantity = 7183, kOrderButton = 7243;
const int kOrdersButton = 7330, kOrdersList = 7247, kRefreshAll = 32835, kBuyButton = 7008;

}  // namespace

HWND SpotTicket(HWND frame, DWORD ms) {
    HWND buy = FindChild(frame, kBuyButton, "Button");
    if (!buy && ShowTab(frame, TAB_SPOT)) buy = WaitChild(frame, kBuyButton, ms, "Button");
    if (!buy) return nullptr;
    yavdriver::Press(::GetParent(buy), kBuyButton);
    HWND symbols = nullptr;
    yavgui::PumpUntil(
        [&] {
            symbols = FindChild(frame, kSymbol, "ComboBox");
            return symbols && ::SendMessageA(symbols, CB_GETCOUNT, 0, 0) > 0;
        },
        ms);
    // The wait's own result is dropped, so the count is read again: a list still empty at the
    // timeout gives null.
    return symbols && ::SendMessageA(symbols, CB_GETCOUNT, 0, 0) > 0 ? ::GetParent(symbols) : nullptr;
}

bool ChooseSpotSymbol(HWND ticket, const std::string& code) {
    HWND symbols = ::GetDlgItem(ticket, kSymbol);
    // The blank keeps a code from matching a longer one: "AG " passes over an entry starting "AGX
    // ".
    const std::string prefix = code + " ";
    const LRESULT at = ::SendMessageA(symbols, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(prefix.c_str()));
    // CB_SETCURSEL raises no CBN_SELCHANGE, so the ticket is sent one by hand once the entry is
    // selected.
    if (at == CB_ERR) return false;
    ::SendMessageA(symbols, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
    ::SendMessageA(ticket, WM_COMMAND, MAKEWPARAM(kSymbol, CBN_SELCHANGE), reinterpret_cast<LPARAM>(symbols));
    return true;
}

void PlaceSpotOrder(HWND ticket, const std::string& price, const std::string& quantity) {
    TypeInto(::GetDlgItem(ticket, kPrice), price);
    TypeInto(::GetDlgItem(ticket, kQuantity), quantity);
    yavdriver::Press(ticket, kOrderButton);
}

int SpotOrdersShown(HWND frame, int orders, DWORD ms) {
    HWND button = FindChild(frame, kOrdersButton, "Button");
    if (!button) return -1;
    yavdriver::Press(::GetParent(button), kOrdersButton);
    HWND list = WaitChild(frame, kOrdersList, ms);
    if (!list) return -1;
    int shown = -1;
    // 0 means not asked yet, so the first pass asks at once; later the unsigned difference
    // survives a wrap of the tick count.
    DWORD asked = 0;
    yavgui::PumpUntil(
        [&] {
            // Asked again now and then: a link that is still logging in drops the question.
            if (asked == 0 || ::GetTickCount() - asked > 5000) {
                ::PostMessageA(::GetParent(list), WM_COMMAND, kRefreshAll, 0);
                asked = ::GetTickCount();
            }
            // Three rows are 2 orders and the total row. A list with no rows gives -1, so 0 orders
            // needs the total row present.
            shown = static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)) - 1;
            return shown == orders;
        },
        ms);
    return shown;
}

int VenueSpotOrders() {
    bool ok = false;
    const std::vector<std::string> lines = VenueRun("spot-orders", &ok);
    const std::string head = "spot-orders ";
    if (!ok || lines.size() != 1 || lines[0].rfind(head, 0) != 0) return -1;
    return std::atoi(lines[0].c_str() + head.size());
}

}  // namespace e2e
