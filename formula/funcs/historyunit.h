// One price bar as the chart hands it to the formula engine. The layout is shared with
// YAVClient across the Formula.dll boundary, so it is packed and its size pinned.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
struct SHistoryUnit {
  uint32_t time;    // bar time key; carried along, the formula engine never reads it
  float open;
  float high;
  float low;
  float close;
  uint32_t volume;
  uint32_t amount;  // in hundredths; AMOUNT divides it by 100
};
#pragma pack(pop)

static_assert(sizeof(SHistoryUnit) == 28, "SHistoryUnit is a 28-byte record");
