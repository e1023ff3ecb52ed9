// Letter case and cutting of GBK text. A double-byte character's second byte may look like an
// ASCII letter (說 is D5 66): case conversion and cutting step over both bytes together.
#pragma once

#include <cstddef>
#include <string>

namespace formula {

// True when byte c starts a double-byte character.
inline bool GbkLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

void GbkToUpper(std::string& text);
void GbkToLower(std::string& text);
void GbkToUpper(char* text);

// The longest prefix of text[0, length) of at most max bytes that does not end inside a
// double-byte character.
size_t GbkCutLength(const char* text, size_t length, size_t max);

}  // namespace formula
