/*
 * Sends orders, quotes, menu commands and notices to the panel windows, and answers account and
 * symbol queries from the session. Each route to a panel goes through PanelWindow, which reads the
 * handle afresh from the slot set by SetPanel, and the sends are synchronous, so what a pointer
 * refers to has to live only for the call. The account queries take a snapshot with Texts() and
 * write it through CopyBounded, whose limits leave out the terminator.
 */
#include "tradeexports.h"

#include <cstdlib>
#include <cstring>

#include "loginflow.h"
#include "tradesession.h"

namespace trade {

CQuickOrderData UnpackQuickOrder(int packed, const char* symbol, double price) {
    CQuickOrderData d;
    // Value * 2 + side gives the input back, negatives included: 7 becomes side 1 and value 3, -3
    // becomes side 1 and value -2.
    d.side = packed & 1;
    d.value = packed >> 1;  // arithmetic: -3 gives -2
    d.symbol = symbol ? symbol : "";
    d.price = price;
    return d;
}

// --- panels ---

void CPanelRouter::SetPanel(int index, const yavos::WindowHandle* hwndSlot) {
    // The address of the owner's handle variable is kept, not the handle, so that variable must
    // stay valid while it is registered. Null empties the slot; an index out of range changes
    // nothing.
    if (IsPanelIndex(index)) slots_[index] = hwndSlot;
}

yavos::WindowHandle CPanelRouter::PanelWindow(int index) const {
    if (!HasPanel(index)) return nullptr;
    yavos::WindowHandle w = *slots_[index];
    return w && yavos::IsWindowAlive(w) ? w : nullptr;
}

int CPanelRouter::QuickOrder(const SLinkState& link, int packed, const char* symbol, double price, int index) const {
    if (!IsOnline(link) || !IsPanelIndex(index)) return 0;
    // A panel without a live window still yields 1: the result says the guards passed, not that
    // the order arrived.
    CQuickOrderData* order = new CQuickOrderData(UnpackQuickOrder(packed, symbol, price));
    if (yavos::WindowHandle w = PanelWindow(index))
        yavos::SendWindowMessage(w, WM_QUICK_ORDER, 0, reinterpret_cast<intptr_t>(order));
    delete order;  // the panel copied what it needed during the call
    return 1;
}

void CPanelRouter::UpdateQuote(const void* data, int bytes, int index) const {
    // Zero bytes with a non-null pointer passes and is sent.
    if (!data || bytes < 0 || bytes > kMaxQuoteBlockBytes) return;
    if (yavos::WindowHandle w = PanelWindow(index))
        yavos::SendWindowMessage(w, WM_TRADE_QUOTE_BLOCK, static_cast<uintptr_t>(static_cast<intptr_t>(bytes)),
                                 reinterpret_cast<intptr_t>(data));
}

int CPanelRouter::MenuCmd(int command, int index, const MenuHandler& handler) const {
    if (!IsPanelIndex(index)) return 0;
    yavos::WindowHandle w = PanelWindow(index);
    if (!w) return 1;
    // The handler is asked only when the panel has a live window, and true from it ends the
    // command here. An empty handler counts as having declined.
    if (handler && handler(index, command)) return 1;
    yavos::SendWindowMessage(w, WM_TRADE_MENU_COMMAND, static_cast<uintptr_t>(static_cast<intptr_t>(command)), 0);
    return 1;
}

int CPanelRouter::NotifyTrade(const SLinkState& link, unsigned msg, int index, intptr_t lParam) const {
    if (!IsOnline(link) || !IsPanelIndex(index)) return 0;
    if (yavos::WindowHandle w = PanelWindow(index))
        yavos::SendWindowMessage(w, msg, static_cast<uintptr_t>(index), lParam);
    return 1;
}

// --- texts into caller buffers ---

size_t GbkPrefixLength(const std::string& text, size_t maxBytes) {
    size_t n = 0;
    while (n < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[n]);
        // A lead byte takes the byte after it; a lone lead byte at the end counts as one.
        size_t len = (c >= 0x81 && c <= 0xFE && n + 1 < text.size()) ? 2 : 1;
        // A two-byte character that would cross the limit is dropped whole: for bytes 41 B0 A1 and
        // a limit of 2, n stops at 1.
        if (n + len > maxBytes) break;
        n += len;
    }
    return n;
}

namespace {

// The buffer needs maxBytes, plus one more when terminate is set. Without it, the bytes after the
// copied text keep their old contents.
size_t CopyBounded(char* out, const std::string& text, size_t maxBytes, bool terminate) {
    size_t n = GbkPrefixLength(text, maxBytes);
    memcpy(out, text.data(), n);
    if (terminate) out[n] = '\0';
    return n;
}

}  // namespace

int CopyUserInfo(const CTradeSession& s, char* out, int kind) {
    if (!out || (kind != 0 && kind != 1)) return 0;
    SSessionTexts t = s.Texts();
    CopyBounded(out, kind == 0 ? t.customerName : t.accountName, USER_INFO_MAX, true);
    return 0;
}

int CopyUpdateLink(const CTradeSession& s, bool online, char* out) {
    if (!online || !out) return 0;
    CopyBounded(out, s.Texts().updateLink, UPDATE_LINK_MAX, true);
    return 1;
}

int CopyFundSignStatus(const CTradeSession& s, char* out) {
    SSessionTexts t = s.Texts();
    if (out) CopyBounded(out, t.signStatus, FUND_SIGN_MAX, false);
    // The result comes from a different field than the copied text, and is valid with a null
    // buffer too.
    return t.fundSignStatus == "1" ? 1 : 0;
}

void CopyTradePassword(const CTradeSession& s, char* out) {
    if (out) CopyBounded(out, s.Texts().loginHash, TRADE_PW_MAX, false);
}

int NeedsPasswordChange(const CTradeSession& s, bool online) {
    return online && s.Texts().mustChangePassword == "1" ? 1 : 0;
}

// --- market-maker symbols ---

int GetCustomUnit(const CTradeSession& s, const char* code, float* first, float* second, int* third) {
    CSymbolParam p;
    if (!code || !s.CopyMmSymbol(code, p)) return 0;
    enum { COL_8077 = 27, COL_8078 = 28 };
    // Text that is not a number reads as 0, so an empty unit makes both products 0. With unit
    // 0.01, a column of "5" gives 0.05.
    const double unit = atof(p.col[CSymbolParam::COL_PRICE_UNIT].c_str());
    if (first) *first = static_cast<float>(static_cast<double>(atol(p.col[COL_8077].c_str())) * unit);
    if (second) *second = static_cast<float>(static_cast<double>(atol(p.col[COL_8078].c_str())) * unit);
    if (third && !p.text8138.empty()) *third = atoi(p.text8138.c_str());
    return 1;
}

std::vector<std::array<std::string, 3>> QuoteSymbolTriples(const CTradeSession& s, size_t maxTriples) {
    std::vector<std::array<std::string, 3>> out;
    // Held for the whole walk; the strings are copied, so the result stays usable after release.
    CSessionGuard g(s.mmSymbolsLock);
    s.mmSymbols.ForEach([&](const std::string&, const CSymbolParam& p) {
        if (out.size() < maxTriples) out.push_back({p.col[CSymbolParam::COL_NAME], p.col[CSymbolParam::COL_CODE], p.attribute});
    });
    return out;
}

bool Sha1Encrypt(const void* data, int length, char* out, int* outLength) {
    if (!out) return true;
    // Negative lengths are ruled out before the cast, which would turn -1 into a huge size.
    if ((length > 0 && !data) || length < 0 || !Sha1Hex(data, static_cast<size_t>(length), out, 40, nullptr))
        memset(out, '0', 40);
    if (outLength) *outLength = 40;
    return true;
}

}  // namespace trade
