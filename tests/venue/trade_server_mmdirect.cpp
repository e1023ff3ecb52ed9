// The trade server's answers to the market-maker lists' direct requests: closing every
// position of a symbol or of the account (order flag 9), booked as the ticket's closes are,
// and the delivery of a position (order flag 1 with order type 3); both answers carry the funds.
#include "trade_server.h"

namespace venue {

void CVenueTradeServer::RefuseNextMmDirect(const std::string& code, const std::string& text) {
    std::lock_guard<std::mutex> g(mu_);
    mmRefuseCode_ = code;
    mmRefuseText_ = text;
}

bool CVenueTradeServer::ReplyMmDirect(const STradeRequest& r) {
    if (r.type != "1011") return false;
    auto get = [&](int tag) { return r.fields.count(tag) ? r.fields.at(tag) : std::string(); };
    const bool close = get(5) == "9" && get(77) == "2";
    const bool delivery = get(5) == "1" && get(77) == "3";
    if (!close && !delivery) return false;
    std::string code, text;
    {
        std::lock_guard<std::mutex> g(mu_);
        code.swap(mmRefuseCode_);
        text.swap(mmRefuseText_);
    }
    if (!code.empty()) {
        Reply(r.linkId, "1012", {{9001, code}, {9002, text}});
        return true;
    }
    TradeFields f;
    {
        std::lock_guard<std::mutex> g(mu_);
        if (close) {
            f = mm_.CloseEvery(get(55));
        } else {
            // The client takes an answer's funds as the whole of them: an answer without
            // them would read as an empty account.
            f = {{9001, "0"}, {37, get(37)}, {9003, "0"}};
            const TradeFields funds = mm_.FundsFields();
            f.insert(f.end(), funds.begin() + 3, funds.end());
        }
    }
    Reply(r.linkId, "1012", f);
    return true;
}

}  // namespace venue
