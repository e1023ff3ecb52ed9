// The trade server's market maker: its requests go to the book (venuemm.h); the positions
// join today's order history in the answer to 2005.
#include "trade_server.h"

#include <cstdlib>
#include <ctime>
#include <map>
#include <set>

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
TradeFields CVenueTradeServer::MmFunds() {
    std::lock_guard<std::mutex> g(mu_);
    return mm_.FundsFields();
}

namespace {

// Cuts rows out of a run of fields: a row ends where a tag it already has comes again.
std::vector<TradeFields> SplitRows(const TradeFields& fields) {
    std::vector<TradeFields> rows;
    std::set<int> seen;
    for (const auto& f : fields) {
        if (rows.empty() || seen.count(f.first)) {
            rows.emplace_back();
            seen.clear();
        }
        seen.insert(f.first);
        rows.back().push_back(f);
    }
    return rows;
}

// Every row with every tag any row has, in the order the tags first come, empty where a row
// has none: the client takes a tag's i-th value for row i, whatever the kind of the row.
TradeFields UniformRows(const std::vector<TradeFields>& rows) {
    std::vector<int> tags;
    std::set<int> known;
    for (const TradeFields& r : rows)
        for (const auto& f : r)
            if (known.insert(f.first).second) tags.push_back(f.first);
    TradeFields out;
    for (const TradeFields& r : rows) {
        std::map<int, std::string> values(r.begin(), r.end());
        for (int t : tags) out.push_back({t, values.count(t) ? values[t] : std::string()});
    }
    return out;
}

}  // namespace

bool CVenueTradeServer::ReplyMm(const STradeRequest& r) {
    if (r.type == "2005") {
        SVenueHistory h;
        TradeFields rows;
        int n = 0;
        {
            std::lock_guard<std::mutex> g(mu_);
            h = history_;
            // Today's closes of the books come first, newest first.
            h.orders.insert(h.orders.begin(), mm_.Closes().begin(), mm_.Closes().end());
            rows = mm_.OrderRows(n);
        }
        const TradeFields history = HistoryFields(h, r.type, "", "", LocalDate(std::time(nullptr)));
        // Delivery orders, positions and pending orders, today's history: rows of different
        // kinds with different tags, each given every tag.
        int nd = 0;
        const TradeFields deliveries = MmDeliveryRows(nd);
        std::vector<TradeFields> all;
        for (const TradeFields* part : std::vector<const TradeFields*>{&deliveries, &rows}) {
            const std::vector<TradeFields> cut = SplitRows(*part);
            all.insert(all.end(), cut.begin(), cut.end());
        }
        const std::vector<TradeFields> past = SplitRows(TradeFields(history.begin() + 2, history.end()));
        all.insert(all.end(), past.begin(), past.end());
        TradeFields f = {{9001, "0"}, {9003, std::to_string(all.size())}};
        const TradeFields uniform = UniformRows(all);
        f.insert(f.end(), uniform.begin(), uniform.end());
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
