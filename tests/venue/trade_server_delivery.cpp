// The trade server's deliveries (venuedelivery.h): the match list, the declarations, and the
// market maker's delivery orders that lead its answer to 2005.
#include "trade_server.h"

namespace venue {

void CVenueTradeServer::RefuseNextDeclaration(const std::string& code, const std::string& text) {
    std::lock_guard<std::mutex> g(mu_);
    deliveries_.refuseNext = true;
    deliveries_.refuseCode = code;
    deliveries_.refuseText = text;
}

void CVenueTradeServer::SetMmDeliveryTags(bool on) {
    std::lock_guard<std::mutex> g(mu_);
    deliveries_.withDeliveryTags = on;
}

std::vector<std::map<int, std::string>> CVenueTradeServer::Declarations() {
    std::lock_guard<std::mutex> g(mu_);
    return deliveries_.declarations;
}

TradeFields CVenueTradeServer::MmDeliveryRows(int& count) {
    std::lock_guard<std::mutex> g(mu_);
    TradeFields rows = deliveries_.MmOrderRows(count);
    // Delivered at the market maker's price of the symbol, as its quotes show it.
    std::string code;
    for (auto& f : rows) {
        if (f.first == 55) code = f.second;
        if (f.first == 8027 || f.first == 8052) {
            const std::string price = mm_.PriceText(code);
            if (!price.empty()) f.second = price;
        }
    }
    return rows;
}

bool CVenueTradeServer::ReplyDelivery(const STradeRequest& r) {
    TradeFields f;
    std::string type;
    {
        std::lock_guard<std::mutex> g(mu_);
        if (r.type == "2640") {
            type = "2641";
            f = deliveries_.MatchAnswer();
        } else if (r.type == "1503" && r.fields.count(8031) && r.fields.at(8031) == "1") {
            type = "1504";
            f = deliveries_.Declare(r.fields);
            // The client takes an accepted answer's funds as the whole of them.
            if (!f.empty() && f.front().second == "0") {
                const TradeFields funds = mm_.FundsFields();
                f.insert(f.end(), funds.begin() + 3, funds.end());
            }
        } else if (r.type == "1503" && r.fields.count(5) && r.fields.at(5) == "4") {
            // The venue keeps no delivery orders to cancel; left unanswered, the request
            // would end the client's link.
            type = "1504";
            f = {{9001, "43"}, {9002, "委托单不存在"}};
        } else {
            return false;
        }
    }
    Reply(r.linkId, type, f);
    return true;
}

}  // namespace venue
