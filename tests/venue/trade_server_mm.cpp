// The trade server's market maker: its requests go to the book (venuemm.h); the positions
// join today's order history in the answer to 2005.
#include "trade_server.h"

#include <cstdlib>
#include <ctime>

namespace venue {

void CVenueTradeServer::RefuseNextMmOrder(const std::string& code, const std::string& text) {
    std::lock_guard<std::mutex> g(mu_);
    mm_.refuseNext = true;
    mm_.refuseCode = code;
    mm_.refuseText = text;
}

void CVenueTradeServer::StallNextMmOrder() {
    std::lock_guard<std::mutex> g(mu_);
    mm_.stallNext = true;
}

void CVenueTradeServer::AnswerNextMmOrderWithZero() {
    std::lock_guard<std::mutex> g(mu_);
    mm_.zeroNext = true;
}

void CVenueTradeServer::FollowLivePrices(std::function<int(const std::string& code)> priceUnits) {
    std::lock_guard<std::mutex> g(mu_);
    mm_.livePriceUnits = std::move(priceUnits);
}

void CVenueTradeServer::StepMmPrices() {
    TradeFields orders, funds;
    {
        std::lock_guard<std::mutex> g(mu_);
        if (!mm_.Step()) return;
        int n = 0;
        const TradeFields rows = mm_.OrderRows(n);
        orders = {{9001, "0"}, {9003, std::to_string(n)}};
        orders.insert(orders.end(), rows.begin(), rows.end());
        funds = mm_.FundsFields();
    }
    Push("2006", orders);
    Push("2004", funds);
}

std::string CVenueTradeServer::MmQuoteBlock() {
    std::lock_guard<std::mutex> g(mu_);
    return mm_.QuoteBlock();
}
int CVenueTradeServer::MmPriceUnits(const std::string& code) {
    std::lock_guard<std::mutex> g(mu_);
    return mm_.PriceUnits(code);
}
double CVenueTradeServer::MmPriceA(const std::string& code) {
    std::lock_guard<std::mutex> g(mu_);
    return mm_.PriceA(code);
}
double CVenueTradeServer::MmPriceB(const std::string& code) {
    std::lock_guard<std::mutex> g(mu_);
    return mm_.PriceB(code);
}
size_t CVenueTradeServer::MmPositions() {
    std::lock_guard<std::mutex> g(mu_);
    return mm_.Positions();
}
size_t CVenueTradeServer::MmPending() {
    std::lock_guard<std::mutex> g(mu_);
    return mm_.Pending();
}

bool CVenueTradeServer::ReplyMm(const STradeRequest& r) {
    if (r.type == "2005") {
        SVenueHistory h;
        TradeFields rows;
        int n = 0;
        {
            std::lock_guard<std::mutex> g(mu_);
            h = history_;
            rows = mm_.OrderRows(n);
        }
        const TradeFields history = HistoryFields(h, r.type, "", "", LocalDate(std::time(nullptr)));
        // The positions and pending orders first: their rows carry the history's tags too
        // (empty), so every tag's i-th value still belongs to row i.
        // The delivery orders lead: only their rows carry the delivery tags.
        int nd = 0;
        const TradeFields deliveries = MmDeliveryRows(nd);
        TradeFields f = {{9001, "0"}, {9003, std::to_string(std::atoi(history[1].second.c_str()) + n + nd)}};
        f.insert(f.end(), deliveries.begin(), deliveries.end());
        f.insert(f.end(), rows.begin(), rows.end());
        f.insert(f.end(), history.begin() + 2, history.end());
        Reply(r.linkId, "2006", f);
        return true;
    }
    std::string type;
    TradeFields fields;
    bool answered;
    {
        std::lock_guard<std::mutex> g(mu_);
        answered = mm_.Answer(r.type, r.fields, type, fields);
    }
    if (answered) Reply(r.linkId, type, fields);
    return answered || r.type == "1011";  // a stalled order gets nothing at all
}

}  // namespace venue
