// What the market-maker panel's host hands Trade from a quote packet: pushes item by item,
// refresh replies as one call of 24-byte records, leaving out Trade's continuous spot symbols
// (attribute "3"), which the spot panel shows.
#pragma once
#include <cstddef>
#include <set>
#include <string>

struct STradeApi;

// The codes Trade marks with attribute exactly "3"; Trade fills at most 500 triples.
std::set<std::string> SpotOnlyCodes(const STradeApi& trade);
// Only the host of index 0 relays; the others ignore quote packets.
void RelayQuotes(const STradeApi& trade, const char* packet, size_t length, int index);
