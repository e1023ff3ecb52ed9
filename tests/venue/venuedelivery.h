// The venue's deliveries: the account's delivery matches (answer 2641 to 2640) in every state
// on both sides, the market maker's delivery orders (kind 3 rows of 2006, with or without the
// delivery tags 8141 to 8145), and the answer 1504 to a delivery declaration (1503), accepted
// or refused once with a code and text. The trade server holds its lock around every call.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "venuespot.h"

namespace venue {

class CVenueDeliveries {
public:
    // Seeded on the first two codes, which both markets list; a match and an order on codes
    // neither lists ride along.
    explicit CVenueDeliveries(std::vector<std::string> codes = {"AG", "AU"});

    // One row per match: states "1" to "7" bought, then the same sold, then one on "NOSPOT".
    std::vector<TradeFields> matches;
    // Kind 3 rows: two on the first code, one on the second, one on "NOMM".
    std::vector<TradeFields> mmOrders;
    bool withDeliveryTags = true;  // the market maker's rows carry 8141 to 8145
    bool refuseNext = false;       // the next declaration is refused with refuseCode and refuseText
    std::string refuseCode = "9", refuseText = "持仓不足,不能申报交收";
    std::vector<std::map<int, std::string>> declarations;  // every 1503 received, in order

    // Prices the matches of each code given (code, price text): a code left out keeps the
    // price it has. The buyer's payment follows: price x lots x the spot contract size.
    void SetPrices(const std::map<std::string, std::string>& prices);

    // The answer to 2640 (a list query of the account).
    TradeFields MatchAnswer() const;
    // The market maker's delivery rows, tag for tag as the book's rows go (they precede them
    // in a 2006, so that every tag's i-th value still belongs to row i).
    TradeFields MmOrderRows(int& count) const;
    // 1504 for a 1503.
    TradeFields Declare(const std::map<int, std::string>& in);
};

}  // namespace venue
