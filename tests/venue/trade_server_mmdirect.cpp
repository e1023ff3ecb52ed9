// The trade server's answers to the market-maker lists' direct requests: closing every
// position of a symbol or of the account (order flag 9) and the delivery of a position (order
// flag 1 with order type 3).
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
    Reply(r.linkId, "1012", {{9001, "0"}, {37, delivery ? get(37) : "0"}, {9003, "0"}});
    return true;
}

}  // namespace venue
