/*
 * Picks rise, fall and flat colours from the host's fund colours and posts menu commands to the
 * host's window. A number is coloured by its sign, a pair of texts by MbsICompare, which walks
 * both strings one GBK character at a time. Nothing is cached, so each call sees the current skin.
 */
#include "tradehelpers.h"

#include "lentskin.h"
#include "tradesession.h"

namespace trade {

uint32_t RiseColour(const CHostAttributes& host) { return HostColourFrom1(host, SKIN_ATTR_FUND, 3); }
uint32_t FallColour(const CHostAttributes& host) { return HostColourFrom1(host, SKIN_ATTR_FUND, 4); }
uint32_t FlatColour(const CHostAttributes& host) { return HostColourFrom1(host, SKIN_ATTR_FUND, 5); }

void GetSignColor(double value, const CHostAttributes& host, uint32_t& out) {
    if (value < -1e-11)
        out = FallColour(host);
    else if (value > 1e-11)
        out = RiseColour(host);
    else
        out = FlatColour(host);
}

void GetCompareColor(const CHostAttributes& host, uint32_t& out, const char* a, const char* b) {
    if (!a || !b || !*a || !*b) {
        out = FlatColour(host);
        return;
    }
    int c = MbsICompare(a, b);
    out = c > 0 ? RiseColour(host) : c < 0 ? FallColour(host) : FlatColour(host);
}

namespace {

bool IsLead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// The next character of a GBK text as a comparable unit; moves the cursor past it. A lead
// byte without a trail byte ends the text.
unsigned NextUnit(const unsigned char*& p) {
    // At the terminator the cursor stays put, so the text is never read past its end.
    unsigned c = *p;
    if (!c) return 0;
    if (IsLead(static_cast<unsigned char>(c))) {
        if (!p[1]) {
            ++p;
            return 0;
        }
        // A trail byte may fall in the range of ASCII letters. Joined to its lead byte, as 0xB0
        // 0x41 to 0xB041, it escapes the case folding below.
        unsigned u = (c << 8) | p[1];
        p += 2;
        return u;
    }
    ++p;
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

}  // namespace

// Null counts as empty. The shorter text yields 0 first and therefore sorts below a longer one
// with the same beginning.
int MbsICompare(const char* a, const char* b) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(a ? a : "");
    const unsigned char* q = reinterpret_cast<const unsigned char*>(b ? b : "");
    for (;;) {
        unsigned x = NextUnit(p), y = NextUnit(q);
        if (x != y) return x < y ? -1 : 1;
        if (!x) return 0;
    }
}

bool PostHostCommand(int commandId) {
    yavos::WindowHandle wnd = CTradeSession::Instance()->RecvWnd();
    // The session may still hold the handle of a window that is already destroyed.
    if (!wnd || !yavos::IsWindowAlive(wnd)) return false;
    return yavos::PostWindowMessage(wnd, WM_HOST_COMMAND, 1, commandId);
}

}  // namespace trade
