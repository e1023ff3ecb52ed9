/*
 * Turns spot orders, cancels and queries into request messages and passes them to the session's
 * link. The Build functions only produce the message, while the Send and Query functions also send
 * it and return the link's result. Replies arrive separately and are merged into the session's
 * lists, which is why RefreshAll empties lists before it asks for them again.
 */
#include "spotrequests.h"

#include "fundmessages.h"
#include "trademsgtype.h"
#include "traderequest.h"
#include "tradesession.h"
#include "warehouserequests.h"

namespace trade {

namespace {

// Serves both bid and delivery cancels. A cancel travels under the same message type as the order
// it withdraws, with just these three fields, so the message type given by the caller decides
// which kind is meant.
std::vector<STagField> CancelFields(const CDelBidOrderReq& req) {
    std::vector<STagField> f;
    AddFixField("账户ID", f, 1, req.accountId);
    AddFixField("下单标志", f, 5, req.orderFlag);
    AddFixField("订单号", f, 37, req.orderNo);
    return f;
}

int Query(CTradeSession& s, int type, const std::string& account) {
    return SendFields(s, type, AccountFields(account));
}

}  // namespace

std::string BuildBidOrder(const CTradeSession& s, const CBidOrderReq& r) {
    using R = CBidOrderReq;
    std::vector<STagField> f;
    AddFixField("账户ID", f, 1, r.col[R::F_ACCOUNT]);
    AddFixField("下单标志", f, 5, r.col[R::F_FLAG]);
    AddFixField("下单类型", f, 77, r.col[R::F_KIND]);
    // The first argument is only a local label; tag 55 is what identifies the symbol to the
    // server.
    AddFixField("1005", f, 55, r.col[R::F_SYMBOL]);
    AddFixField("手数", f, 38, r.col[R::F_QUANTITY]);
    AddFixField("单据类型", f, 40, r.col[R::F_DOC_TYPE]);
    AddFixField("委托价格", f, 44, r.col[R::F_PRICE]);
    AddFixField("操作类型", f, 8031, r.col[R::F_OPERATION]);
    AddFixField("买卖方向", f, 54, r.col[R::F_SIDE]);
    AddFixField("效力类型", f, 8030, r.col[R::F_VALIDITY]);
    // The account is sent a second time as the operator, so the two tags carry the same value.
    AddFixField("操作员ID", f, 1109, r.col[R::F_ACCOUNT]);
    return BuildRequest(s, TMT_BID_ORDER, f);
}

std::string BuildCancelBidOrder(const CTradeSession& s, const CDelBidOrderReq& req) {
    return BuildRequest(s, TMT_BID_ORDER, CancelFields(req));
}

std::string BuildDeliveryOrder(const CTradeSession& s, const CBidDeliveryOrderReq& r) {
    using R = CBidDeliveryOrderReq;
    std::vector<STagField> f;
    AddFixField("账户ID", f, 1, r.col[R::F_ACCOUNT]);
    AddFixField("商品代码", f, 55, r.col[R::F_SYMBOL]);
    AddFixField("数量", f, 38, r.col[R::F_QUANTITY]);
    AddFixField("买卖方向", f, 54, r.col[R::F_SIDE]);
    AddFixField("订单类型", f, 1240, r.col[R::F_ORDER_TYPE]);
    AddFixField("下单标志", f, 5, r.col[R::F_FLAG]);
    AddFixField("操作类型", f, 8031, r.col[R::F_OPERATION]);
    AddFixField("下单类型", f, 77, r.col[R::F_KIND]);
    AddFixField("交割类型", f, 8141, r.col[R::F_DELIVERY_KIND]);
    AddFixField("仓单ID", f, 1160, r.col[R::F_RECEIPT]);
    return BuildRequest(s, TMT_DELIVERY_ORDER, f);
}

std::string BuildCancelDeliveryOrder(const CTradeSession& s, const CDelBidOrderReq& req) {
    return BuildRequest(s, TMT_DELIVERY_ORDER, CancelFields(req));
}

std::string BuildPositionHistoryQuery(const CTradeSession& s, const std::string& account, const std::string& start,
                                      const std::string& end) {
    std::vector<STagField> f;
    AddFixField("账户ID", f, 1, account);
    // Both times go out as the caller wrote them; nothing here checks their format or order.
    AddFixField("开始时间", f, 8033, start);
    AddFixField("结束时间", f, 8034, end);
    return BuildRequest(s, TMT_POSITION_HISTORY, f);
}

int SendBidOrder(CTradeSession& s, const CBidOrderReq& req) { return s.SendRequest(BuildBidOrder(s, req)); }
int SendCancelBidOrder(CTradeSession& s, const CDelBidOrderReq& req) {
    return s.SendRequest(BuildCancelBidOrder(s, req));
}
int SendDeliveryOrder(CTradeSession& s, const CBidDeliveryOrderReq& req) {
    return s.SendRequest(BuildDeliveryOrder(s, req));
}
int SendCancelDeliveryOrder(CTradeSession& s, const CDelBidOrderReq& req) {
    return s.SendRequest(BuildCancelDeliveryOrder(s, req));
}
int QuerySpotSymbols(CTradeSession& s, const CBidInfoReq& req) { return Query(s, TMT_SPOT_SYMBOLS, req.accountId); }
int QueryBidOrders(CTradeSession& s, const CBidInfoReq& req) { return Query(s, TMT_BID_ORDERS, req.accountId); }
int QueryDeals(CTradeSession& s, const CBidInfoReq& req) { return Query(s, TMT_SPOT_DEALS, req.accountId); }
int QueryPositions(CTradeSession& s, const CBidInfoReq& req) { return Query(s, TMT_SPOT_POSITIONS, req.accountId); }
int QueryPositionHistory(CTradeSession& s, const std::string& account, const std::string& start,
                         const std::string& end) {
    return s.SendRequest(BuildPositionHistoryQuery(s, account, start, end));
}

void RefreshAll(CTradeSession& s) {
    // Read once, so every branch below judges the same access bits: 0x110 requests spot lists,
    // funds and warehouse data, while 0x1100 requests the spot lists without funds.
    const int mask = s.GetAccessMask();
    CBidInfoReq q;
    q.accountId = s.AccountId();
    if (mask & 0x100) {
        QuerySpotSymbols(s, q);
        // The reply handlers for orders, positions and deals merge, so rows the server no longer
        // reports would survive without this. Clearing must come before the query, or a quick
        // reply on the connection thread could be wiped. Symbols need no clear because their reply
        // replaces the whole list.
        s.bidOrders.Clear();
        QueryBidOrders(s, q);
        s.spotPositions.Clear();
        QueryPositions(s, q);
        s.spotDeals.Clear();
        QueryDeals(s, q);
        if (!(mask & 0x1000)) QueryFunds(s, q.accountId);
    }
    if (mask & 0x10) SendWarehouseRefreshQueries(s, q.accountId);
    // Not tied to an access bit, so an account with neither spot nor warehouse access still gets
    // its bulletins.
    QueryBulletins(s, q.accountId);
}

}  // namespace trade
