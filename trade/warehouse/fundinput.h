// What the fund application dialog does to its typed texts: the amount filter, the note's
// length limit and the amount in Chinese capital money figures.
#pragma once
#include <cstddef>
#include <string>

namespace trade {

// One pass of the amount edit's filter, run after every change: 12 or more characters keep
// the first 11; else more than two decimals are cut (never rounded); else everything but
// digits and the first point goes. True when the text changed and must be written back (the
// edit then runs the filter again).
bool FilterAmountText(std::string& text);
// The filter run until the text stands, as the edit's write-back loop does.
std::string SettleAmountText(std::string text);
// The value of an amount text; 0 for an empty or malformed one.
double AmountValue(const std::string& text);

// Cuts the text to at most maxBytes without splitting a double-byte GBK character; true when
// anything was cut.
bool CutGbkText(std::string& text, size_t maxBytes);

// The amount in capital money figures ("壹佰元整"); empty from 999999995904 up, for 0 and for
// negative or non-finite values.
std::string FormatAmountInCapitals(double amount);

}  // namespace trade

namespace trade {
// The withdrawable amount of the account information text as the withdrawal dialog shows it:
// "%.02f", values below 1e-9 (and texts that are no number) as 0.00.
std::string WithdrawableText(const std::string& accountInfo);
}  // namespace trade
