/*
 * Holds made-up delivery data as lists of tag and value, and builds the venue's answers from it.
 * The constructor seeds the matches and the market maker's orders, SetPrices rewrites prices and
 * payments in the matches, and the two row methods string the rows together into one flat field
 * list. Declare records what comes in and answers it without touching either list.
 */
#include "venuedelivery.h"

#include <cstdio>
#include <cstdlib>

namespace venue {

namespace {

// Pads the number to three digits: "WT" and 4 give "WT004".
std::string Numbered(const char* prefix, int n) {
    char b[32];
    snprintf(b, sizeof b, "%s%03d", prefix, n);
    return b;
}

// Most varying values follow from n, so neighbouring rows differ: an odd n gets 12.5, W02 and
// 321.456, an even n gets 7.25, W01 and 5321.5.
TradeFields Match(int n, const std::string& code, const std::string& side, int state) {
    // Stays within 1 to 9, so that the single digit behind "2026-12-0" makes a valid date; n = 14
    // gives day 6.
    const std::string day = std::to_string(1 + n % 9);
    return {{55, code},
            {54, side},
            {1167, Numbered("PM", n)},
            {8098, Numbered("WT", n)},
            {8055, "0"},
            {8147, n % 2 ? "12.5" : "7.25"},
            {8148, Numbered("CJ", n)},
            {1111, Numbered("DS", n)},
            {1269, "1.5"},
            {1270, n % 2 ? "W02" : "W01"},
            {1271, "10642.00"},
            {8102, n % 2 ? "321.456" : "5321.5"},
            {1194, "1.125"},
            {14, "2"},
            {39, std::to_string(state)},
            {1272, "2026-12-0" + day},
            {1177, std::to_string(1 + n % 3)}};
}

}  // namespace

CVenueDeliveries::CVenueDeliveries(std::vector<std::string> codes) {
    int n = 0;
    // n runs on across both sides, 0 to 6 bought and 7 to 13 sold, so the ids stay unique. As
    // seven is odd, a state falls on one code when bought and on the other when sold. At least two
    // codes are needed.
    for (const char* side : {"b", "s"})
        for (int state = 1; state <= 7; ++state, ++n) matches.push_back(Match(n, codes[n % 2], side, state));
    TradeFields stray = Match(n, "NOSPOT", "b", 2);
    for (auto& f : stray)
        if (f.first == 8147) f.second = "1000";
    matches.push_back(stray);

    struct SOrderSeed {
        std::string code, lots, price, margin, fee, delivery, kind;
    };
    const SOrderSeed seeds[] = {{codes[0], "2", "5321", "1064.2", "30.25", "1", "1"},
                                {codes[0], "1.5", "5330", "798.5", "20.5", "0", "1"},
                                {codes[1], "3", "321.45", "96.44", "4.8", "1", "0"},
                                {"NOMM", "9", "1", "9999", "9999", "1", "1"}};
    int k = 0;
    for (const SOrderSeed& s : seeds) {
        ++k;
        mmOrders.push_back({{1, "A10001"}, {8098, Numbered("JG", k)}, {55, s.code}, {40, "1"}, {8028, "0"},
                            {8025, ""}, {99, ""}, {8027, s.price}, {8030, "2"}, {54, k % 2 ? "B" : "S"},
                            {38, s.lots}, {14, s.lots}, {60, "10:15:00"}, {8052, s.price}, {39, "2"},
                            {8090, "3"}, {432, ""}, {8053, ""}, {8081, ""}, {8082, ""},
                            {8086, "2026-12-01 10:15:00"}, {8099, ""}, {8089, ""}, {8080, Numbered("JD", k)},
                            {58, "交割申报"}, {8141, s.delivery}, {8142, s.kind}, {8143, s.margin}, {8144, s.fee},
                            {8145, "2026-12-03 15:00:00"}});
    }
}

void CVenueDeliveries::SetPrices(const std::map<std::string, std::string>& prices) {
    for (TradeFields& m : matches) {
        std::string code, lots;
        // Code and lots are gathered before anything is written: in a row from Match, tag 14
        // stands behind 8102 and 1271, so a single pass would reach the payment too early.
        for (const auto& f : m) {
            if (f.first == 55) code = f.second;
            if (f.first == 14) lots = f.second;
        }
        auto it = prices.find(code);
        if (it == prices.end()) continue;
        char payment[64];
        snprintf(payment, sizeof payment, "%.2f",
                 std::atof(it->second.c_str()) * std::atof(lots.c_str()) * CVenueSpotBook::kContract);
        for (auto& f : m) {
            if (f.first == 8102) f.second = it->second;
            if (f.first == 1271) f.second = payment;
        }
    }
}

TradeFields CVenueDeliveries::MatchAnswer() const {
    TradeFields f = {{9001, "0"}, {9003, std::to_string(matches.size())}};
    // Rows follow each other without a separator; a row's values are found by counting how often a
    // tag has come.
    for (const TradeFields& m : matches) f.insert(f.end(), m.begin(), m.end());
    return f;
}

TradeFields CVenueDeliveries::MmOrderRows(int& count) const {
    TradeFields f;
    count = 0;
    for (const TradeFields& o : mmOrders) {
        // The delivery tags are left out of every row or of none, so the i-th value of a tag still
        // belongs to row i.
        for (const auto& field : o)
            if (withDeliveryTags || field.first < 8141 || field.first > 8145) f.push_back(field);
        ++count;
    }
    return f;
}

TradeFields CVenueDeliveries::Declare(const std::map<int, std::string>& in) {
    // Recorded before the refusal check, so refused declarations are in the list too.
    declarations.push_back(in);
    if (refuseNext) {
        refuseNext = false;
        return {{9001, refuseCode}, {9002, refuseText}};
    }
    // Nothing changes in the lists until the central matching.
    return {{9001, "0"}, {9003, "0"}, {9004, "0"}, {9005, "0"}, {9006, "0"}, {9007, "0"}};
}

}  // namespace venue
