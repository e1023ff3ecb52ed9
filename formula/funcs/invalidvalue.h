// The "no value" marker of every series the formula engine computes: a float slot holding
// the bit pattern 0xFFFFFF7F (the integer -129). As a float it is a quiet NaN, so it must
// only ever be tested by its bits; a float comparison would treat every NaN alike.
#pragma once

#include <cstdint>
#include <cstring>

namespace formula {

constexpr uint32_t kInvalidBits = 0xFFFFFF7Fu;

inline uint32_t FloatBits(float v) {
  uint32_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

inline float FloatFromBits(uint32_t b) {
  float v;
  std::memcpy(&v, &b, sizeof v);
  return v;
}

inline float InvalidValue() { return FloatFromBits(kInvalidBits); }

inline bool IsInvalid(float v) { return FloatBits(v) == kInvalidBits; }

// Writes the marker by its bits, never through float arithmetic.
inline void SetInvalid(float* slot) { std::memcpy(slot, &kInvalidBits, sizeof kInvalidBits); }

// Doubling block copies: as fast as memset, and still never a float store.
inline void FillInvalid(float* series, int count) {
  if (count <= 0) return;
  SetInvalid(series);
  for (int done = 1; done < count;) {
    const int n = done < count - done ? done : count - done;
    std::memcpy(series + done, series, static_cast<size_t>(n) * sizeof(float));
    done += n;
  }
}

// The first bar at or after `from` whose value is not the marker; `count` when none.
inline int FirstValid(const float* series, int count, int from = 0) {
  int i = from < 0 ? 0 : from;
  while (i < count && IsInvalid(series[i])) ++i;
  return i;
}

}  // namespace formula
