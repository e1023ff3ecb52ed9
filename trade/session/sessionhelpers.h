// Small helpers shared by the session and the trading panels: price texts, the heap texts that
// travel with notifications, order state texts and the identity card number check.
#pragma once
#include <string>

namespace trade {

// The value with 0 to 6 decimals ("%.f" for any other count).
void FormatPriceText(std::string& out, double value, int decimals);
std::string FormatPriceText(double value, int decimals);

// A new zero-terminated copy of the text for the lParam of a notification, or null for an empty
// text. Whoever ends up holding it releases it with FreeHeapText.
char* CopyHeapText(const std::string& text);
char* CopyHeapText(const char* text);
void FreeHeapText(char* text);

// "" for 0 and for unknown codes.
std::string GetOrderStatusText(int code);
std::string GetOrderStatusTextFromCode(const std::string& code);

// Resident identity card number: 17 digits and a check character (a digit, or X for 10),
// checked with ISO 7064 MOD 11-2. 1 valid, 0 not.
int IsValidIdCardNumber(const std::string& number);

// Case-insensitive compare of code texts in the double-byte code page: ASCII letters fold,
// the two bytes of a double-byte character compare exactly.
bool EqualsNoCaseMb(const std::string& a, const std::string& b);

}  // namespace trade
