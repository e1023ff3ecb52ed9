// Reading a venue answer's fields in tests: the nth value of a tag, and how often a tag stands.
#pragma once

#include <string>

#include "venuespot.h"

namespace venue_test {

inline std::string Of(const venue::TradeFields& f, int tag, int nth = 0) {
    for (const auto& p : f)
        if (p.first == tag && nth-- == 0) return p.second;
    return "<none>";
}

inline int Count(const venue::TradeFields& f, int tag) {
    int n = 0;
    for (const auto& p : f) n += p.first == tag;
    return n;
}

}  // namespace venue_test
