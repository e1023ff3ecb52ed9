// The trade server's warehouse documents: the store answers, then its pushes follow.
#include "trade_server.h"

namespace venue {

bool CVenueTradeServer::ReplyWarehouse(const STradeRequest& r) {
    std::vector<SVenueMessage> out;
    if (!warehouse_.Answer(Account().accountId, r.type, r.fields, out)) return false;
    for (const SVenueMessage& m : out) Reply(r.linkId, m.type, m.fields);
    return true;
}

}  // namespace venue
