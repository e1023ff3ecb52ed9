// The small helpers every Trade window uses: rise/fall/flat colours of a value or of two price
// texts, and asking the main program to run one of its menu commands.
#pragma once
#include <cstdint>

#include "hostattributes.h"
#include "tradenotify.h"

namespace trade {

// Fund colours: 3 rise, 4 fall, 5 flat.
uint32_t RiseColour(const CHostAttributes& host);
uint32_t FallColour(const CHostAttributes& host);
uint32_t FlatColour(const CHostAttributes& host);

// Flat within 1e-11 of zero (bounds included), else rise or fall.
void GetSignColor(double value, const CHostAttributes& host, uint32_t& out);
// Compares the texts, not their values: a price text 10.5 is below 9.8. Flat when either is
// empty.
void GetCompareColor(const CHostAttributes& host, uint32_t& out, const char* a, const char* b);

// Case-insensitive comparison of two GBK texts as the run time's _mbsicmp does it: a lead byte
// and its trail byte are one character compared as a 16-bit unit, single bytes are compared
// after folding ASCII letters to lower case. Negative, 0 or positive.
int MbsICompare(const char* a, const char* b);

// Posts WM_HOST_COMMAND (wParam 1, lParam the command) to the host's receiver window; false
// when there is none or it is gone.
bool PostHostCommand(int commandId);

}  // namespace trade
