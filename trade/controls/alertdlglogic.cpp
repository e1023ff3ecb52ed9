/*
 * Holds the alert dialog's decisions apart from its window: the list items, the symbol codes, the
 * match of a stored text to an item, and the check of the input before saving. The functions keep
 * no state; only AlertSymbolCodes touches the session, and it returns copies so that the caller
 * needs no lock.
 */
#include "alertdlglogic.h"

#include <cstdio>

#include "tradesession.h"

namespace trade {

namespace {

// These values begin a two-byte character, as in GBK.
bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Folds only ASCII letters and ignores the locale.
unsigned char Fold(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c; }

// text is a prefix of item, ASCII letters folded, a double-byte character only matching whole.
bool BeginsWith(const std::string& item, const std::string& text) {
    if (text.size() > item.size()) return false;
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Both bytes are compared unfolded, because a second byte can have the value of an ASCII
        // letter: 0x41 and 0x61 there belong to different characters.
        if (IsLeadByte(c) && i + 1 < text.size()) {
            if (item[i] != text[i] || item[i + 1] != text[i + 1]) return false;
            i += 2;
            continue;
        }
        if (Fold(c) != Fold(static_cast<unsigned char>(item[i]))) return false;
        ++i;
    }
    return true;
}

}  // namespace

std::vector<std::string> AlertConditionItems(const ITradeTexts& t) {
    return {t.GetText(1034) + ">", t.GetText(1034) + "<", t.GetText(1033) + ">", t.GetText(1033) + "<",
            t.GetText(1001) + "="};
}

std::vector<std::string> AlertHoldTimeItems(const ITradeTexts& t) {
    const std::string sec = t.GetText(1090), min = t.GetText(1091), hour = t.GetText(1092);
    return {"10" + sec, "30" + sec, "60" + sec, "3" + min, "5" + min, "15" + min, "30" + min, "1" + hour};
}

std::vector<std::string> AlertRepeatItems() { return {"1", "3", "5", "10", "50", "1000"}; }

std::vector<std::string> AlertSymbolCodes(CTradeSession& s, int fileNumber) {
    std::vector<std::string> codes;
    if (fileNumber == 0) {
        CSessionGuard g(s.mmSymbolsLock);
        s.mmSymbols.ForEach([&](const std::string& code, CSymbolParam&) { codes.push_back(code); });
    } else if (fileNumber == 1) {
        CSessionGuard g(s.spotSymbolsLock);
        // The spot codes come from each record's code column, while the market-maker codes above
        // are the map's keys.
        s.spotSymbols.ForEach([&](const std::string&, CBidSymbolInfoRes& r) {
            codes.push_back(r.col[CBidSymbolInfoRes::COL_CODE]);
        });
    }
    return codes;
}

int FindItemByPrefix(const std::vector<std::string>& items, const std::string& text) {
    // Without this an empty text would match the first item, being a prefix of anything.
    if (text.empty()) return -1;
    // An item shorter than the text can't match: among the repeat items "10" passes over "1" and
    // finds index 3.
    for (size_t i = 0; i < items.size(); ++i)
        if (BeginsWith(items[i], text)) return static_cast<int>(i);
    return -1;
}

ALERT_INPUT_RESULT BuildAlertRecord(int enabled, const std::string& alertType, const std::string& symbol, double price,
                                    const std::string& exec, const std::string& holdTime,
                                    const std::string& condition, const std::string& repeat, CAlertSetup& out) {
    // The first failed check decides the result, so a missing symbol is reported before a bad
    // price. The record is built in a local and copied at the end, which leaves out unchanged on
    // refusal.
    if (symbol.empty()) return ALERT_INPUT_NO_SYMBOL;
    CAlertSetup a;
    if (!FormatAlertPrice(price, a.price)) return ALERT_INPUT_BAD_PRICE;
    if (repeat.size() > kAlertValueMax) return ALERT_INPUT_BAD_REPEAT;
    char used[16];
    std::snprintf(used, sizeof used, "%d", enabled);
    a.used = used;
    a.alertType = alertType;
    a.symbol = symbol;
    a.exec = exec;
    a.holdTime = holdTime;
    a.condition = condition;
    a.repeatTimes = repeat;
    out = a;
    return ALERT_INPUT_OK;
}

}  // namespace trade
