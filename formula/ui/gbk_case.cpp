/*
 * Walks GBK text one character at a time, taking a lead byte together with the byte after it, so
 * that case conversion changes ASCII letters alone and a cut falls between characters.
 */
#include "gbk_case.h"

#include <cstring>

namespace formula {

namespace {

template <typename Convert>
void ConvertBytes(char* p, size_t n, Convert convert) {
  for (size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(p[i]);
    // A lead byte at the very end has no partner; it goes through convert, which returns it
    // unchanged.
    if (GbkLeadByte(c) && i + 1 < n) {
      ++i;  // the trail byte is part of the character, whatever it looks like
      continue;
    }
    p[i] = static_cast<char>(convert(c));
  }
}

unsigned char Upper(unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; }
unsigned char Lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

}  // namespace

void GbkToUpper(std::string& text) { ConvertBytes(&text[0], text.size(), Upper); }
void GbkToLower(std::string& text) { ConvertBytes(&text[0], text.size(), Lower); }
void GbkToUpper(char* text) {
  if (text) ConvertBytes(text, std::strlen(text), Upper);
}

size_t GbkCutLength(const char* text, size_t length, size_t max) {
  if (length <= max) return length;
  size_t i = 0;
  while (i < max) {
    const size_t step = GbkLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < length ? 2 : 1;
    // With two double-byte characters and max 3, the second would end at 4, so the cut is at 2.
    if (i + step > max) break;
    i += step;
  }
  return i;
}

}  // namespace formula
