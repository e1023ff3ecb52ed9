/*
 * Builds the bank's page addresses. The deposit and withdrawal functions choose the page and
 * parameters, and BankPageUrl joins them, refusing a bad base with an empty string. Only parameter
 * values are encoded; base, page and names go in as given.
 */
#include "bankurl.h"

#include <cctype>
#include <cstring>

namespace trade {

namespace {

// Only s is lowered, so the prefix must be given in lower case.
bool HasPrefixNoCase(const std::string& s, const char* prefix) {
    const size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool IsWebAddress(const std::string& address) {
    size_t host = 0;
    if (HasPrefixNoCase(address, "http://")) host = 7;
    else if (HasPrefixNoCase(address, "https://")) host = 8;
    else return false;
    if (address.size() <= host || address[host] == '/' || address[host] == '?' || address[host] == '#') return false;
    // Spaces, control bytes and bytes from 0x7F up are refused, so GBK text must be encoded first.
    for (unsigned char c : address)
        if (c <= 0x20 || c >= 0x7F || std::strchr("\"<>\\^`{|}", c)) return false;
    return true;
}

std::string PercentEncode(const std::string& value) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : value) {
        // The 0x80 test matters because isalnum may accept higher bytes in some locales.
        if (std::isalnum(c) && c < 0x80) {
            out += static_cast<char>(c);
        } else if (c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Works byte by byte: a space becomes %20, and a two-byte character gives an escape
            // for each byte that is not kept above.
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string BankPageUrl(const std::string& base, const std::string& page, const SUrlParams& params) {
    if (!IsWebAddress(base)) return std::string();
    // No separator is added, so the base must already end where the page or first parameter can
    // follow.
    std::string url = base + page;
    for (size_t i = 0; i < params.size(); ++i) {
        if (i) url += '&';
        url += params[i].first;
        url += '=';
        url += PercentEncode(params[i].second);
    }
    return url;
}

std::string BankDepositUrl(const std::string& base, const SBankCustomer& c) {
    return BankPageUrl(base, "", {{"accountalias", c.userId}, {"accounttype", c.accountType}, {"paytype", "1"},
                                  {"paybank", c.payingBank}});
}

std::string BankDepositOrderUrl(const std::string& base, const SBankCustomer& c, const std::string& amount) {
    return BankPageUrl(base, "OrderApplyReq.aspx?",
                       {{"OrderType", "A"}, {"PayAmount", amount}, {"CustName", c.customerName},
                        {"Customer", c.customerCode}, {"Accountalias", c.userId}, {"AccountType", c.accountType}});
}

// Sends the application's id where the deposit order sends an amount.
std::string BankWithdrawalOrderUrl(const std::string& base, const SBankCustomer& c, const std::string& applicationId) {
    return BankPageUrl(base, "OrderApplyReq.aspx?",
                       {{"OrderType", "B"}, {"CustName", c.customerName}, {"Customer", c.customerCode},
                        {"Accountalias", c.userId}, {"ExchserialNumber", applicationId},
                        {"AccountType", c.accountType}});
}

}  // namespace trade
