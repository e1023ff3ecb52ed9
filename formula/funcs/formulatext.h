// Text helpers shared across the formula engine.
#pragma once

namespace formula {

// The hash a formula keeps of its group's name: h = (h * 2) XOR c over the bytes taken as
// signed chars, in wrapping 32-bit arithmetic; the result is |h mod 211|, 0 to 210.
int FormulaGroupHash(const char* text);

// Lower-cases a text in place, byte by byte, 'A'..'Z' only (second bytes of double-byte
// characters included, exactly as the formula compiler reads its text).
void FormulaLowerInPlace(char* text);

}  // namespace formula
