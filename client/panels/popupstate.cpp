/*
 * A pure rule table from command id and program state to a flag; fixed ids go through the switch,
 * skin ids through a range.
 */
#include "popupstate.h"

#include <cstring>

#include "pagelayouts.h"

namespace {
// strchr also finds the terminator, so without the zero test an empty bank code would match.
bool OneOf(char c, const char* set) { return c != 0 && std::strchr(set, c) != nullptr; }
}  // namespace

int PopupItemState(int id, const SPopupState& s) {
    switch (id) {
    case 24579: return s.quoteOnline;
    case 30856: return !s.quoteOnline;
    case 24581: case 24585: return s.currentTab == 0;
    case 25091: case 25095: return s.currentTab == 0 || s.currentTab == 1;
    case 30996: return s.currentTab != 0;
    case 25089: case 25090: return s.tradeLoggedIn && BankAllowsFunds(s.bankFirst);
    case 25097: return s.tradeLoggedIn && OneOf(s.bankFirst, "789BF") && s.signStatus == 0;
    case 25104: return s.tradeLoggedIn && OneOf(s.bankFirst, "789ABF") && s.signStatus == 1;
    default: break;
    }
    // The current skin is disabled: skinType 1 disables 32865.
    if (id >= 32864 && id <= 32890) return id != 32864 + s.skinType;
    return -1;
}
