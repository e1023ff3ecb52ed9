// The trade server's funds: 2057 is answered with the account information (2058, the
// withdrawable amount in 8133), 2017 with the application's result (2018) and 2019 with the
// applications kept so far (2020). An accepted sign-up or sign-off changes the account's
// signing flag, as the client's own copy changes on 2018.
#include "trade_server.h"

namespace venue {

void CVenueTradeServer::SetMoneyApplies(const std::vector<SVenueMoneyApply>& rows) {
    std::lock_guard<std::mutex> g(mu_);
    moneyApplies_ = rows;
}

std::vector<SVenueMoneyApply> CVenueTradeServer::MoneyApplies() {
    std::lock_guard<std::mutex> g(mu_);
    return moneyApplies_;
}

bool CVenueTradeServer::ReplyFunds(const STradeRequest& r) {
    auto get = [&](int tag) { return r.fields.count(tag) ? r.fields.at(tag) : std::string(); };
    if (r.type == "2057") {
        Reply(r.linkId, "2058", {{9001, "0"}, {8133, Account().withdrawable}});
    } else if (r.type == "2017") {
        const std::string op = get(9310);
        if (int code = refuseMoneyApply.load()) {
            Reply(r.linkId, "2018", {{9001, std::to_string(code)}, {9002, "申请被拒绝"}});
            return true;
        }
        std::string id;
        {
            std::lock_guard<std::mutex> g(mu_);
            id = std::to_string(9001 + moneyApplies_.size());
            moneyApplies_.push_back({id, op, get(9311).empty() ? "0" : get(9311), "2026-12-17 10:00:00", "", "1",
                                     get(58)});
            if (op == "5") account_.fundSignStatus = "1";
            if (op == "6") account_.fundSignStatus = "0";
        }
        Reply(r.linkId, "2018", {{9001, "0"}, {8105, id}, {8106, "2026-12-17 10:00:00"}, {8031, op},
                                 {9311, get(9311)}, {150, "1"}, {8139, Account().fundSignCode}});
    } else if (r.type == "2019") {
        const std::vector<SVenueMoneyApply> rows = MoneyApplies();
        TradeFields f = {{9001, "0"}, {9003, std::to_string(rows.size())}};
        for (const SVenueMoneyApply& a : rows) {
            TradeFields row = {{8116, a.id},     {8031, a.operation}, {9311, a.amount}, {8106, a.time},
                               {8117, a.bankTime}, {150, a.state},    {58, a.note}};
            f.insert(f.end(), row.begin(), row.end());
        }
        Reply(r.linkId, "2020", f);
    } else {
        return false;
    }
    return true;
}

}  // namespace venue
