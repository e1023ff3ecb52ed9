// The skin colours the warehouse windows paint with. The skin counts an attribute's colours
// from 1, the pages name them from 0: list colour 10 is the registry's 11th.
#pragma once
#include <cstdint>

namespace trade {

constexpr uint32_t kDetailLinkColour = 0xFF0000FF;

// Colour 10 of the list attribute (1); 0 (the list's default) without a skin.
uint32_t WarehouseListAccent();
// Frame-line attribute (3) colours 1 (outer) and 2 (inner); the background without a skin.
void WarehouseFrameColours(uint32_t& outer, uint32_t& inner);
// Colour 7 of the information-box attribute (7) for the labels; black without a skin.
uint32_t WarehouseStaticText();

}  // namespace trade
