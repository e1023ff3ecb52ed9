// The addresses of the bank's web application that the fund dialogs open. The base address
// comes from the trade server; only an absolute http:// or https:// address is ever opened,
// and every value is percent-encoded byte by byte (GBK as it is), so a customer name holding
// "&", "=" or "#" cannot add or change a parameter.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace trade {

// An absolute http:// or https:// address with a host and no blank, control or quoting byte.
bool IsWebAddress(const std::string& address);
// Each byte outside A-Z a-z 0-9 "-._~" as %XX.
std::string PercentEncode(const std::string& value);

using SUrlParams = std::vector<std::pair<std::string, std::string>>;
// base + page + "name=value&name=value..." with encoded values; empty when base is refused.
std::string BankPageUrl(const std::string& base, const std::string& page, const SUrlParams& params);

// What a bank page needs of the account.
struct SBankCustomer {
    std::string customerName;  // 9103
    std::string customerCode;  // 8139
    std::string userId;        // the login name, the account alias
    std::string accountType;   // 9096
    std::string payingBank;    // 9305
};

// The bank's own deposit page (banks whose deposits the bank takes over at once).
std::string BankDepositUrl(const std::string& base, const SBankCustomer& c);
// The bank's order page: a deposit of that amount (OrderType A).
std::string BankDepositOrderUrl(const std::string& base, const SBankCustomer& c, const std::string& amount);
// The bank's order page: a pending withdrawal of that application (OrderType B).
std::string BankWithdrawalOrderUrl(const std::string& base, const SBankCustomer& c, const std::string& applicationId);

}  // namespace trade
