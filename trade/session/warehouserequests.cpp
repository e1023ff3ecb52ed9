/*
 * Builds the warehouse and delivery requests and sends them through the session. The Build
 * functions turn a record's columns into tagged fields, mostly by way of small tables, and return
 * the message text without sending it; the Query and Send functions pass that text to SendRequest
 * and return its result. The answers do not come back here but reach the session's lists through
 * the reply handlers. One value is kept on the way: the operation of the last entry application
 * request, under its own lock.
 */
#include "warehouserequests.h"

#include "traderequest.h"
#include "tradesession.h"

namespace trade {

namespace {

struct SFieldDef {
    int tag;
    const char* label;
    size_t field;  // index into the record
};

// Fields are added in table order, whatever the column order of the record. N and M are deduced
// from the arrays, and an index at or beyond N yields an empty value instead of a read past the
// record.
template <size_t N, size_t M>
std::vector<STagField> Fields(const SFieldDef (&defs)[M], const std::string (&values)[N]) {
    std::vector<STagField> f;
    for (const SFieldDef& d : defs) AddFixField(d.label, f, d.tag, d.field < N ? values[d.field] : std::string());
    return f;
}

// The ten fields an entry application shares with its modification.
const SFieldDef kEntryApplyBody[] = {
    {1114, "仓库ID", 2}, {55, "商品代码", 3}, {1141, "申请重量", 4}, {1116, "单位重量", 5},
    {1117, "个数", 6},   {1119, "批号", 7},   {1120, "生产日期", 8}, {1121, "打包方式", 9},
    {1122, "生产厂商", 10}, {1140, "拟入库时间", 11},
};

// Serves both a new pick-up order (2632) and its modification (2638), so a change here alters both
// messages. Columns 0 to 17 are used in order, the account included.
const SFieldDef kPickOrder[] = {
    {1, "账户ID", 0},       {1259, "配对ID", 1},    {1168, "提货重量", 2},  {1172, "提货日期D5", 3},
    {1173, "提货日期D6", 4}, {1123, "提货人", 5},    {8108, "身份证", 6},    {8107, "联系电话", 7},
    {1124, "联系地址", 8},   {1125, "邮政编码", 9},  {1126, "是否需要发票", 10}, {1127, "发票抬头", 11},
    {1128, "公司名称", 12},  {1129, "公司地址", 13}, {1130, "公司电话", 14}, {9309, "银行账号", 15},
    {9305, "开户行", 16},    {1131, "税务登记号", 17},
};

}  // namespace

// Only column 0, the account, is sent; other columns of the query record have no effect.
std::string BuildWarehouseQuery(const CTradeSession& s, int msgType, const CReqAccountQuery& req) {
    return BuildRequest(s, msgType, AccountFields(req.col[0]));
}

// Takes no record: the account is the session's own.
std::string BuildEntryBinsQuery(const CTradeSession& s) { return BuildRequest(s, 2610, AccountFields(s.AccountId())); }

// Column 1 is not sent: the shared body starts at column 2, and only a modification carries the
// application id.
std::string BuildEntryApply(const CTradeSession& s, const CReqEntranceBinReq& r) {
    std::vector<STagField> f = AccountFields(r.col[0]);
    for (const STagField& x : Fields(kEntryApplyBody, r.col)) f.push_back(x);
    return BuildRequest(s, 2604, f);
}

// Same account and body as a new application, with the id from column 1 placed between them as tag
// 1142.
std::string BuildModifyEntryApply(const CTradeSession& s, const CReqEntranceBinReq& r) {
    std::vector<STagField> f = AccountFields(r.col[0]);
    AddFixField("入库申请单ID", f, 1142, r.col[1]);
    for (const STagField& x : Fields(kEntryApplyBody, r.col)) f.push_back(x);
    return BuildRequest(s, 2662, f);
}

// The caller's message type decides which document the operation id refers to: 2606 entry
// application, 2636 pick-up order, 2654 receipt-to-entry order.
std::string BuildOperation(const CTradeSession& s, int msgType, const CReqOperation& r) {
    static const SFieldDef kDefs[] = {{1, "账户ID", 0}, {1262, "操作ID", 1}, {1263, "操作类型", 2}};
    return BuildRequest(s, msgType, Fields(kDefs, r.col));
}

// Columns 2 and 3 are crossed on purpose of the table: the type 1263 comes from column 3 and the
// weight 1264 from column 2. A record with "5" in column 2 and "1" in column 3 sends 1264 as 5 and
// 1263 as 1.
std::string BuildEntryBinToOutBin(const CTradeSession& s, const CReqEntranceBinToOutReq& r) {
    static const SFieldDef kDefs[] = {
        {1, "账户ID", 0},          {1262, "操作ID", 1},           {1263, "操作类型", 3},
        {1264, "操作重量", 2},     {1123, "提货人名字", 4},       {8108, "提货人身份证号码", 5},
        {8107, "提货人电话号码", 6},
    };
    return BuildRequest(s, 2614, Fields(kDefs, r.col));
}

std::string BuildWeightOperation(const CTradeSession& s, int msgType, const CReqWeightOperation& r) {
    static const SFieldDef kDefs[] = {{1, "账户ID", 0}, {1262, "操作ID", 1}, {1264, "操作重量", 2}};
    return BuildRequest(s, msgType, Fields(kDefs, r.col));
}

std::string BuildPickOrder(const CTradeSession& s, int msgType, const CReqPickOrderReq& r) {
    return BuildRequest(s, msgType, Fields(kPickOrder, r.col));
}

// The account comes from the session, so column 0 of the record is ignored and only the
// application id in column 1 is used.
std::string BuildEntryApplyHistoryQuery(const CTradeSession& s, const CReqQueryEntranceBinReqHis& r) {
    std::vector<STagField> f = AccountFields(s.AccountId());
    AddFixField("入库申请单ID", f, 1142, r.col[1]);
    return BuildRequest(s, 2664, f);
}

// A reply's type is the request's plus one: 2600 is answered by 2601, which ParseWarehouses
// stores. The other requests here follow the same pairing.
int QueryWarehouses(CTradeSession& s, const CReqBinInfo& r) { return s.SendRequest(BuildWarehouseQuery(s, 2600, r)); }
int QueryEntryApplies(CTradeSession& s, const CReqQueryEntranceBinReq& r) {
    return s.SendRequest(BuildWarehouseQuery(s, 2608, r));
}
int QueryEntryBins(CTradeSession& s) { return s.SendRequest(BuildEntryBinsQuery(s)); }
int QueryOutBins(CTradeSession& s, const CReqQueryOutBin& r) { return s.SendRequest(BuildWarehouseQuery(s, 2618, r)); }
int QueryReceipts(CTradeSession& s, const CReqQueryCangOrder& r) {
    return s.SendRequest(BuildWarehouseQuery(s, 2626, r));
}
int QueryPickOrders(CTradeSession& s, const CReqQueryPickOrder& r) {
    return s.SendRequest(BuildWarehouseQuery(s, 2634, r));
}
int QueryDeliveries(CTradeSession& s, const CReqDeliveryOrderReq& r) {
    return s.SendRequest(BuildWarehouseQuery(s, 2640, r));
}
int QueryReceiptToEntryOrders(CTradeSession& s, const CReqQueryCangOrderToEntranceOrder& r) {
    return s.SendRequest(BuildWarehouseQuery(s, 2656, r));
}
int QuerySymbolGroups(CTradeSession& s, const CReqSymbolGroup& r) {
    return s.SendRequest(BuildWarehouseQuery(s, 2660, r));
}
int SendEntryApply(CTradeSession& s, const CReqEntranceBinReq& r) { return s.SendRequest(BuildEntryApply(s, r)); }
int SendModifyEntryApply(CTradeSession& s, const CReqEntranceBinReq& r) {
    return s.SendRequest(BuildModifyEntryApply(s, r));
}
int SendOperEntryApply(CTradeSession& s, const CReqOperEntranceBinReq& r) {
    {
        // Stored before sending, so a reply handled on another thread already finds it. The block
        // ends the lock before SendRequest, which keeps sending out of it. Each call overwrites
        // the value, and a failed send does not restore the old one.
        CSessionGuard g(s.entryApplyLock);
        s.entryApplyOperation = r.col[2];
    }
    return s.SendRequest(BuildOperation(s, 2606, r));
}
int SendEntryBinToOutBin(CTradeSession& s, const CReqEntranceBinToOutReq& r) {
    return s.SendRequest(BuildEntryBinToOutBin(s, r));
}
// Its reply 2621 updates the entry bins, not the receipts.
int SendEntryBinToReceipt(CTradeSession& s, const CReqEntrancBinToCangOd& r) {
    return s.SendRequest(BuildWeightOperation(s, 2620, r));
}
int SendReceiptToEntryBin(CTradeSession& s, const CReqCangOrderToEntranceBinReq& r) {
    return s.SendRequest(BuildWeightOperation(s, 2628, r));
}
int SendPickOrder(CTradeSession& s, const CReqPickOrderReq& r) { return s.SendRequest(BuildPickOrder(s, 2632, r)); }
int SendModifyPickOrder(CTradeSession& s, const CReqPickOrderReq& r) {
    return s.SendRequest(BuildPickOrder(s, 2638, r));
}
int SendOperPickOrder(CTradeSession& s, const CReqOperPickOrder& r) { return s.SendRequest(BuildOperation(s, 2636, r)); }
int SendOperReceiptToEntryOrder(CTradeSession& s, const CReqOperCangOrderToEntranceOrder& r) {
    return s.SendRequest(BuildOperation(s, 2654, r));
}
// The rows of the reply join those not yet collected, so collect the history between two queries
// to keep their results apart.
int QueryEntryApplyHistory(CTradeSession& s, const CReqQueryEntranceBinReqHis& r) {
    return s.SendRequest(BuildEntryApplyHistoryQuery(s, r));
}

// Sends nine queries and ignores their results, so one failure does not hold back the rest. The
// entry bin query uses the session's account, not the parameter, so both must be the same for the
// lists to belong together. Commodity group attributes and the application history are not
// requested.
void SendWarehouseRefreshQueries(CTradeSession& s, const std::string& account) {
    CReqAccountQuery q;
    q.col[0] = account;
    for (int type : {2600, 2640, 2660, 2626, 2634}) s.SendRequest(BuildWarehouseQuery(s, type, q));
    QueryEntryBins(s);
    for (int type : {2608, 2618, 2656}) s.SendRequest(BuildWarehouseQuery(s, type, q));
}

// Returns a copy made while the lock is held; a reference would let the caller read the string
// while SendOperEntryApply changes it.
std::string EntryApplyOperation(const CTradeSession& s) {
    CSessionGuard g(s.entryApplyLock);
    return s.entryApplyOperation;
}

}  // namespace trade
