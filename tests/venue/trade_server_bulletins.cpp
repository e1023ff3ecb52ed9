// The trade server's bulletins: 2051 is answered with the title list (2052), 2053 with the
// text of the bulletin it names (2054); a new bulletin is pushed as one title (3028).
#include "trade_server.h"

#include <algorithm>

namespace venue {

void CVenueTradeServer::SetBulletins(const std::vector<SVenueBulletin>& bulletins) {
    std::lock_guard<std::mutex> g(mu_);
    bulletins_ = bulletins;
}

void CVenueTradeServer::PushBulletin(const SVenueBulletin& bulletin) {
    {
        std::lock_guard<std::mutex> g(mu_);
        bulletins_.insert(bulletins_.begin(), bulletin);
    }
    TradeFields f = BulletinTitleFields({bulletin});
    f.erase(std::remove_if(f.begin(), f.end(), [](const TradeFields::value_type& v) { return v.first == 9003; }),
            f.end());
    Push("3028", f);
}

TradeFields CVenueTradeServer::BulletinTitleFields(const std::vector<SVenueBulletin>& bulletins) {
    TradeFields f = {{9001, "0"}, {9003, std::to_string(bulletins.size())}};
    for (const SVenueBulletin& b : bulletins) {
        TradeFields row = {{8110, b.id}, {8111, b.title}, {8113, std::to_string(b.seconds)}, {8112, b.source},
                           {8109, b.read}};
        f.insert(f.end(), row.begin(), row.end());
    }
    return f;
}

bool CVenueTradeServer::HasBulletins() {
    std::lock_guard<std::mutex> g(mu_);
    return !bulletins_.empty();
}

void CVenueTradeServer::ReplyBulletins(const STradeRequest& r) {
    std::vector<SVenueBulletin> bulletins;
    {
        std::lock_guard<std::mutex> g(mu_);
        bulletins = bulletins_;
    }
    if (r.type == "2051") {
        Reply(r.linkId, "2052", BulletinTitleFields(bulletins));
        return;
    }
    const auto id = r.fields.find(8110);
    for (const SVenueBulletin& b : bulletins)
        if (id != r.fields.end() && b.id == id->second) {
            Reply(r.linkId, "2054", {{9001, "0"}, {8110, b.id}, {8114, b.text}});
            return;
        }
    // Code 1 would tell the client to log in again: a missing bulletin is a plain refusal.
    Reply(r.linkId, "2054", {{9001, "45"}, {9002, "公告不存在"}});
}

}  // namespace venue
