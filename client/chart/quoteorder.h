// The order of the quote board's rows and the quote cards: tradable symbols at the positions
// Trade's market-maker settings give them, the others at the lowest free positions in arrival
// order.
#pragma once
#include <vector>

#include "chart_types.h"

// Reads the full quote reply 0x0200 and keeps the items of known symbols, in arrival order.
// False when the packet is shorter than its item count.
bool ReadKnownQuotes(const void* packet, int length, std::vector<SFullQuoteItem>& known);
// Item index for each position. Trade's position p places a tradable symbol at p - 1; position 0
// marks it not tradable in the symbol table. A position out of range or already taken, like a
// symbol that is not tradable, gets the lowest free position in arrival order.
std::vector<int> PlaceQuotes(const std::vector<SFullQuoteItem>& known);
