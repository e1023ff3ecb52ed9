#include "formulatext.h"

#include <cstdint>

namespace formula {

int FormulaGroupHash(const char* text) {
  uint32_t h = 0;  // unsigned so the doubling wraps without overflow
  if (text != nullptr)
    for (const char* p = text; *p != '\0'; ++p)
      h = (h << 1) ^ static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p)));
  const int32_t r = static_cast<int32_t>(h) % 211;  // the remainder takes h's sign
  return r < 0 ? -r : r;
}

void FormulaLowerInPlace(char* text) {
  if (text == nullptr) return;
  for (char* p = text; *p != '\0'; ++p)
    if (*p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p - 'A' + 'a');
}

}  // namespace formula
