// The trade server's funds: 2057 is answered with the account information (2058, the
// withdrawable amount in 8133: what the market maker's books have free), 2017 with the
// application's result (2018) and 2019 with the applications kept so far (2020). An accepted
// sign-up or sign-off changes the account's signing flag, as the client's own copy changes on
// 2018; an accepted deposit or withdrawal moves the balance at once, and the funds (2004)
// follow the answer.
#include "trade_server.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "venuehistory.h"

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
        std::string free;
        {
            std::lock_guard<std::mutex> g(mu_);
            char text[32];
            std::snprintf(text, sizeof text, "%.2f", mm_.Available());
            free = text;
        }
        Reply(r.linkId, "2058", {{9001, "0"}, {8133, free}});
    } else if (r.type == "2017") {
        const std::string op = get(9310);
        if (int code = refuseMoneyApply.load()) {
            Reply(r.linkId, "2018", {{9001, std::to_string(code)}, {9002, "申请被拒绝"}});
            return true;
        }
        const double amount = std::atof(get(9311).c_str());
        std::string id;
        const std::string now = LocalDateTime(std::time(nullptr));
        bool moved = false;
        {
            std::lock_guard<std::mutex> g(mu_);
            if (op == "2" && !mm_.Withdraw(amount, "出金")) {
                id.clear();
            } else {
                if (op == "1") mm_.Deposit(amount, "入金");
                moved = op == "1" || op == "2";
                id = std::to_string(9001 + moneyApplies_.size());
                moneyApplies_.push_back({id, op, get(9311).empty() ? "0" : get(9311), now, "", "1", get(58)});
                if (op == "5") account_.fundSignStatus = "1";
                if (op == "6") account_.fundSignStatus = "0";
            }
        }
        if (id.empty()) {
            Reply(r.linkId, "2018", {{9001, "9"}, {9002, "可出金额不足"}});
            return true;
        }
        Reply(r.linkId, "2018", {{9001, "0"}, {8105, id}, {8106, now}, {8031, op},
                                 {9311, get(9311)}, {150, "1"}, {8139, Account().fundSignCode}});
        if (moved) Push("2004", MmFunds());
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
