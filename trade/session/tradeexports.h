// What Trade's exported functions decide, apart from the windows they create: the connection
// guards, the panel index checks, the quick-order packing, the unit arithmetic and the copies
// of account texts into buffers the caller owns (bounded, never splitting a GBK character).
// The exports in trade/ are thin wrappers over these.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pkgframe.h"
#include "traderecords.h"
#include "yav_msg.h"

namespace trade {

class CTradeSession;

enum { TRADE_PANEL_COUNT = 4 };

// Messages the exports send to the panels (wParam, lParam as noted).
enum TRADE_EXPORT_MSG : unsigned {
    WM_TRADE_QUOTE_BLOCK = 1046,   // byte count, the caller's records (valid during the call)
    WM_QUICK_ORDER = 1246,         // 0, CQuickOrderData* (freed after the call)
    WM_TRADE_MENU_COMMAND = 1247,  // command id, 0
};

// The connection thread as the exports see it.
struct SLinkState {
    bool exists = false;   // a connection thread was created by Link2Server
    bool running = false;  // its running flag, read under its lock
    bool linkUp = false;   // its link is up
};
// The guard of the dialog panel's exports.
inline bool IsLinkUp(const SLinkState& s) { return s.exists && s.linkUp; }
// The guard of the exports that talk to the server.
inline bool IsOnline(const SLinkState& s) { return s.exists && s.running && s.linkUp; }

inline bool IsPanelIndex(int index) { return index >= 0 && index < TRADE_PANEL_COUNT; }

// The record of a quick order, as the host packs it: side in bit 0, value in the other bits.
class CQuickOrderData final : public CBaseInfo {
public:
    int side = 0;
    int value = 0;
    std::string symbol;
    double price = 0;
};
CQuickOrderData UnpackQuickOrder(int packed, const char* symbol, double price);

// The panels' windows by index; a slot is null until its panel exists. Everything runs on the
// UI thread; windows are reached through the messaging seam.
// The largest quote block UpdateQuote hands on: a quote packet's records, which the links never
// deliver in a package as large as this.
const int kMaxQuoteBlockBytes = kMaxPkgLen;

class CPanelRouter {
public:
    using MenuHandler = std::function<bool(int index, int command)>;

    void SetPanel(int index, const yavos::WindowHandle* hwndSlot);
    bool HasPanel(int index) const { return IsPanelIndex(index) && slots_[index] != nullptr; }
    // The panel's window when the panel exists and its window is alive, else null.
    yavos::WindowHandle PanelWindow(int index) const;

    // 0 when not online or index out of range; otherwise 1, the record sent synchronously to
    // the panel when it has a window.
    int QuickOrder(const SLinkState& link, int packed, const char* symbol, double price, int index) const;
    // Counts below 0 or above kMaxQuoteBlockBytes are refused: the panel copies that many bytes.
    void UpdateQuote(const void* data, int bytes, int index) const;
    // 1 for every index 0 to 3; the handler (DoMenuCmd) first, the panel gets what it left.
    int MenuCmd(int command, int index, const MenuHandler& handler) const;
    int NotifyTrade(const SLinkState& link, unsigned msg, int index, intptr_t lParam) const;

private:
    const yavos::WindowHandle* slots_[TRADE_PANEL_COUNT] = {};
};

// Longest prefix of text of at most maxBytes bytes that ends on a character boundary.
size_t GbkPrefixLength(const std::string& text, size_t maxBytes);

// Caller buffer limits of the exports that copy texts.
enum {
    USER_INFO_MAX = 99,      // + terminator: the main frame passes 100 bytes
    UPDATE_LINK_MAX = 1023,  // + terminator
    FUND_SIGN_MAX = 9,       // no terminator: the caller's zeroed 10 bytes keep theirs
    TRADE_PW_MAX = 40,       // no terminator
    QUOTE_SYMBOL_TRIPLES = 500,
};

// GetUserInfo: kind 0 the login's customer text (9103), 1 the funds reply's account name
// (1280); other kinds and a null buffer copy nothing. Always 0.
int CopyUserInfo(const CTradeSession& s, char* out, int kind);
// GetUpdateLink: 1 copied (online, buffer not null), else 0.
int CopyUpdateLink(const CTradeSession& s, bool online, char* out);
// GetFundSignStatus: the sign status code without terminator; 1 when fund signing is "1".
int CopyFundSignStatus(const CTradeSession& s, char* out);
// GetTradePW: the login hash without terminator.
void CopyTradePassword(const CTradeSession& s, char* out);
// IsNeedChangePwd: 1 when online and the login said "1".
int NeedsPasswordChange(const CTradeSession& s, bool online);

// GetCustomUnit: first = 8077 x 8068, second = 8078 x 8068, third = 8138 when present.
// 0 (nothing written) for a symbol the market-maker map does not hold.
int GetCustomUnit(const CTradeSession& s, const char* code, float* first, float* second, int* third);

// GetQuoteSymbolAttrib: (name, code, attribute) per market-maker symbol in map order, at most
// maxTriples of them.
std::vector<std::array<std::string, 3>> QuoteSymbolTriples(const CTradeSession& s,
                                                           size_t maxTriples = QUOTE_SYMBOL_TRIPLES);

// SHA1Encrypt: 40 lower-case hex characters, no terminator; forty '0' when no digest.
bool Sha1Encrypt(const void* data, int length, char* out, int* outLength);

}  // namespace trade
