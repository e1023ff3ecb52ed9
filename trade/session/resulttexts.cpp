/*
 * Turns the type and result code of a trade or warehouse reply into updated session data and a
 * notice for a panel. The type is looked up in the trade table first and then in the warehouse
 * table, with separate tables for success and failure. A success row runs its handler on the reply
 * before its notice is posted; a failure row only yields a text, completed by the session's last
 * error where the row asks for it. A type in neither table returns 0, and nothing is posted.
 */
#include "resulttexts.h"

#include "sessionhelpers.h"
#include "spotlists.h"
#include "tradesession.h"
#include "warehousereplies.h"
#include "warehouserequests.h"

namespace trade {

namespace {

// One failure type with its notice. To report a new type, add a row; the lookup takes the first
// match, so a second row of the same type would have no effect.
struct SFailureRow {
    int type;
    const char* text;
    bool withError;  // the last error text follows
    int panel;       // -1: nothing is posted
    unsigned code;
};

// Texts that end in a comma are completed by the last error, the others stand alone. Type 1506 has
// a row without a panel: the failure counts as handled, but no notice goes out.
const SFailureRow kTradeFailures[] = {
    {1502, "下单失败,", true, PANEL_SPOT, WM_PAGE_FAILURE},
    {1505, "成交返回失败!", false, PANEL_SPOT, WM_PAGE_FAILURE},
    {1507, "委托单撤单失败!", false, PANEL_SPOT, WM_QUERY_FAILED},
    {2501, "查询连续现货商品信息失败,", true, PANEL_SPOT, WM_QUERY_FAILED},
    {2503, "查询委托单失败,", true, PANEL_SPOT, WM_QUERY_FAILED},
    {2505, "查询成交单失败,", true, PANEL_SPOT, WM_QUERY_FAILED},
    {2507, "查询持仓单失败,", true, PANEL_SPOT, WM_QUERY_FAILED},
    {1504, "下交割单失败,", true, PANEL_SPOT, WM_DELIVERY_ORDER_FAILED},
    {1506, "", false, -1, 0},
    {1508, "交收撤单失败.", false, PANEL_SPOT, WM_QUERY_FAILED},
};

// The panel of a failure need not be that of the success: a failed 2633 goes to the spot panel, an
// accepted one to the warehouse panel. Type 2661 has no row here, so its failure is reported to
// the caller as not handled.
const SFailureRow kWarehouseFailures[] = {
    {2601, "查询交收仓库信息失败,", true, PANEL_WAREHOUSE, WM_QUERY_FAILED},
    {2611, "查询入库单失败,", true, PANEL_WAREHOUSE, WM_QUERY_FAILED},
    {2603, "查询商品组属性失败,", true, PANEL_WAREHOUSE, WM_QUERY_FAILED},
    {2605, "提交入库申请失败,", true, PANEL_WAREHOUSE, WM_ENTRY_APPLY_FAILED},
    {2663, "修改入库申请失败,", true, PANEL_WAREHOUSE, WM_ENTRY_APPLY_FAILED},
    {2665, "查询入库申请失败,", true, PANEL_WAREHOUSE, WM_ENTRY_APPLY_HISTORY},
    {2609, "查询入库请求失败,", true, PANEL_WAREHOUSE, WM_QUERY_FAILED},
    {2607, "撤销入库申请失败,", true, PANEL_WAREHOUSE, WM_ENTRY_APPLY_FAILED},
    {2615, "提交入库单转出库单失败,", true, PANEL_WAREHOUSE, WM_ENTRY_TO_OUT_FAILED},
    {2619, "查询出库单失败,", true, PANEL_WAREHOUSE, WM_QUERY_FAILED},
    {2621, "提交入库单转仓单失败,", true, PANEL_WAREHOUSE, WM_ENTRY_TO_RECEIPT_FAILED},
    {2625, "操作仓单失败,", true, PANEL_WAREHOUSE, WM_RECEIPT_OPER_FAILED},
    {2627, "查询仓单失败,", true, PANEL_WAREHOUSE, WM_QUERY_FAILED},
    {2629, "提交仓单转入库单失败,", true, PANEL_WAREHOUSE, WM_RECEIPT_TO_ENTRY_FAILED},
    {2633, "提交提货意向失败,", true, PANEL_SPOT, WM_PICKUP_FAILED},
    {2635, "查询提货意向失败,", true, PANEL_WAREHOUSE, WM_QUERY_FAILED},
    {2637, "操作提货意向失败,", true, PANEL_WAREHOUSE, WM_PICKUP_FAILED},
    {2639, "修改提货意向失败,", true, PANEL_WAREHOUSE, WM_PICKUP_FAILED},
    {2641, "查询交收失败,", true, PANEL_SPOT, WM_QUERY_FAILED},
    {2643, "操作交收失败,", true, PANEL_SPOT, WM_DELIVERY_OPER_FAILED},
    {2701, "推送交收失败,", true, PANEL_SPOT, WM_QUERY_FAILED},
    {2702, "推送出库单失败,", true, PANEL_WAREHOUSE, WM_QUERY_FAILED},
    {2703, "推送入库申请失败,", true, PANEL_WAREHOUSE, WM_QUERY_FAILED},
    {2704, "推送仓单失败,", true, PANEL_WAREHOUSE, WM_QUERY_FAILED},
    {2705, "推送提货意向失败,", true, PANEL_WAREHOUSE, WM_QUERY_FAILED},
    {2707, "推送入库单失败,", true, PANEL_WAREHOUSE, WM_QUERY_FAILED},
    {2655, "操作仓单转入库单失败,", true, PANEL_WAREHOUSE, WM_RECEIPT_TO_ENTRY_FAILED},
    {2657, "查询仓单转入库单失败,", true, PANEL_WAREHOUSE, WM_QUERY_FAILED},
    {2708, "推送仓单转入库单失败,", true, PANEL_WAREHOUSE, WM_QUERY_FAILED},
};

using Handler = void (*)(CTradeSession&, const FixReply&);

// One success type: the handler that stores the reply's data, then the notice that tells a panel
// about it.
struct SSuccessRow {
    int type;
    Handler handler;
    int panel;  // -1: nothing is posted
    unsigned code;
    const char* text;  // null: lParam 0
};

// Types 1505 and 1507 share a handler, as do 1506 and 1508; only the text of the notice differs.
const SSuccessRow kTradeSuccesses[] = {
    {2509, ParsePositionHistory, PANEL_SPOT, WM_ORDER_HISTORY_CHANGED, nullptr},
    {1509, ReplaceSpotLists, PANEL_SPOT, WM_PAGE_SUCCESS, nullptr},
    {1502, ParseBidOrderReply, PANEL_SPOT, WM_PAGE_SUCCESS, "下单成功"},
    {1505, OnBidCancelReply, PANEL_SPOT, WM_PAGE_SUCCESS, nullptr},
    {1507, OnBidCancelReply, PANEL_SPOT, WM_PAGE_SUCCESS, "委托单撤单成功!"},
    {2501, ParseSpotSymbols, PANEL_SPOT, WM_SYMBOLS_CHANGED, nullptr},
    {2503, ParseBidOrders, PANEL_SPOT, WM_PAGE_SUCCESS, nullptr},
    {2507, ParseSpotPositions, PANEL_SPOT, WM_PAGE_SUCCESS, nullptr},
    {2505, ParseSpotDeals, PANEL_SPOT, WM_PAGE_SUCCESS, nullptr},
    {1504, ParseDeliveryOrderReply, PANEL_SPOT, WM_PAGE_SUCCESS, "交割成功."},
    {1506, OnDeliveryUpdateReply, PANEL_SPOT, WM_PAGE_SUCCESS, nullptr},
    {1508, OnDeliveryUpdateReply, PANEL_SPOT, WM_PAGE_SUCCESS, "交收撤单成功."},
};

// Shared by the 2605 row and the 2607 case in OnWarehouseSuccess, so both show the same words.
const char kEntryApplySubmitted[] = "提交入库申请成功.";

// Types 2603 and 2661 only store their data and post nothing. The 27xx pushes use merging
// handlers, while the list queries, such as 2609 and 2627, use replacing ones; swapping the two
// would make a push drop the rows it does not carry.
const SSuccessRow kWarehouseSuccesses[] = {
    {2601, ParseWarehouses, PANEL_WAREHOUSE, WM_WAREHOUSES_CHANGED, nullptr},
    {2603, ParseSymbolGroupAttributes, -1, 0, nullptr},
    {2605, MergeEntryApplies, PANEL_WAREHOUSE, WM_ENTRY_APPLY_SUBMITTED, kEntryApplySubmitted},
    {2607, MergeEntryApplies, PANEL_WAREHOUSE, WM_ENTRY_APPLIES_CHANGED, "撤销入库申请成功."},
    {2609, ReplaceEntryApplies, PANEL_WAREHOUSE, WM_ENTRY_APPLIES_CHANGED, nullptr},
    {2611, ReplaceEntryBins, PANEL_WAREHOUSE, WM_ENTRY_BINS_CHANGED, nullptr},
    {2615, MergeEntryBins, PANEL_WAREHOUSE, WM_ENTRY_BINS_CHANGED, "提交入库单转出库单成功."},
    {2619, ReplaceOutBins, PANEL_WAREHOUSE, WM_OUT_BINS_CHANGED, nullptr},
    {2621, MergeEntryBins, PANEL_WAREHOUSE, WM_ENTRY_BINS_CHANGED, "提交入库单转仓单成功."},
    {2625, MergeReceipts, PANEL_WAREHOUSE, WM_RECEIPTS_CHANGED, "操作仓单成功."},
    {2627, ReplaceReceipts, PANEL_WAREHOUSE, WM_RECEIPTS_CHANGED, nullptr},
    {2629, MergeReceipts, PANEL_WAREHOUSE, WM_RECEIPTS_CHANGED, "提交仓单转入库单成功."},
    {2633, MergePickOrders, PANEL_WAREHOUSE, WM_PICKUPS_CHANGED, "提交提货意向成功."},
    {2635, ReplacePickOrders, PANEL_WAREHOUSE, WM_PICKUPS_CHANGED, nullptr},
    {2637, MergePickOrders, PANEL_WAREHOUSE, WM_PICKUPS_CHANGED, "操作提货意向成功."},
    {2639, MergePickOrders, PANEL_WAREHOUSE, WM_PICKUPS_CHANGED, "修改提货意向成功."},
    {2641, ReplaceDeliveries, PANEL_SPOT, WM_DELIVERIES_CHANGED, nullptr},
    {2643, MergeDeliveries, PANEL_SPOT, WM_DELIVERIES_CHANGED, "操作交收成功."},
    {2655, MergeReceiptToEntryOrders, PANEL_WAREHOUSE, WM_RECEIPT_TO_ENTRY_CHANGED, "操作仓单转入库单成功."},
    {2657, ReplaceReceiptToEntryOrders, PANEL_WAREHOUSE, WM_RECEIPT_TO_ENTRY_CHANGED, nullptr},
    {2661, ParseSymbolGroups, -1, 0, nullptr},
    {2663, MergeEntryApplies, PANEL_WAREHOUSE, WM_ENTRY_APPLY_SUBMITTED, "修改入库申请成功."},
    {2665, AppendEntryApplyHistory, PANEL_WAREHOUSE, WM_ENTRY_APPLY_HISTORY, nullptr},
    {2701, MergeDeliveries, PANEL_SPOT, WM_DELIVERIES_CHANGED, nullptr},
    {2702, MergeOutBins, PANEL_WAREHOUSE, WM_OUT_BINS_CHANGED, nullptr},
    {2703, MergeEntryApplies, PANEL_WAREHOUSE, WM_ENTRY_APPLIES_CHANGED, nullptr},
    {2704, MergeReceipts, PANEL_WAREHOUSE, WM_RECEIPTS_CHANGED, nullptr},
    {2705, MergePickOrders, PANEL_WAREHOUSE, WM_PICKUPS_CHANGED, nullptr},
    {2707, MergeEntryBins, PANEL_WAREHOUSE, WM_ENTRY_BINS_CHANGED, nullptr},
    {2708, MergeReceiptToEntryOrders, PANEL_WAREHOUSE, WM_RECEIPT_TO_ENTRY_CHANGED, nullptr},
};

// The array size is deduced, so a table can grow without a count to maintain. Null means the type
// is not in this table.
template <class Row, size_t N>
const Row* FindRow(const Row (&rows)[N], int type) {
    for (const Row& r : rows)
        if (r.type == type) return &r;
    return nullptr;
}

// Fills the notice from the row. Without a row it returns false and leaves out untouched, which
// lets the callers pass the result of FindRow straight in.
bool Describe(const SFailureRow* row, const std::string& lastError, SResultNotice& out) {
    if (!row) return false;
    out.panel = row->panel;
    out.code = row->code;
    out.text = row->text;
    if (row->withError) out.text += lastError;
    return true;
}

// A negative panel ends here, after the handler has already done its work. An empty text is posted
// as a null pointer; any other text is posted as a heap copy, because the notice is a local of the
// caller and ends with it.
void Post(CTradeSession& s, const SResultNotice& n) {
    if (n.panel < 0) return;
    s.PostTradeNotify(n.panel, n.code, n.text.empty() ? nullptr : CopyHeapText(n.text));
}

// Chooses between the two texts a 2607 reply can have.
bool IsSubmit(const std::string& operation) { return EqualsNoCaseMb(operation, "2"); }

}  // namespace

// Accepts exactly four decimal digits: 2501 grows through 2, 25 and 250 to 2501, while 250, +250
// or an empty text gives 0. Zero therefore stands for no type, and HandleTradeResult stops on it.
int ParseMsgType(const std::string& text) {
    if (text.size() != 4) return 0;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        v = v * 10 + (c - '0');
    }
    return v;
}

bool DescribeTradeFailure(int msgType, const std::string& lastError, SResultNotice& out) {
    return Describe(FindRow(kTradeFailures, msgType), lastError, out);
}

bool DescribeWarehouseFailure(int msgType, const std::string& lastError, const std::string& entryApplyOperation,
                              SResultNotice& out) {
    if (!Describe(FindRow(kWarehouseFailures, msgType), lastError, out)) return false;
    // Only the text changes; panel and code stay those of the 2607 row. The last error is added
    // again because the assignment drops the text Describe built.
    if (msgType == 2607 && IsSubmit(entryApplyOperation)) out.text = "提交入库申请失败," + lastError;
    return true;
}

int OnTradeFailure(int msgType, CTradeSession& s) {
    SResultNotice n;
    // Returning 0 without posting lets HandleTradeResult go on to the warehouse table.
    if (!DescribeTradeFailure(msgType, s.LastError(), n)) return 0;
    Post(s, n);
    return 1;
}

int OnWarehouseFailure(int msgType, CTradeSession& s) {
    SResultNotice n;
    if (!DescribeWarehouseFailure(msgType, s.LastError(), EntryApplyOperation(s), n)) return 0;
    Post(s, n);
    return 1;
}

int OnTradeSuccess(CTradeSession& s, const FixReply& reply, int msgType) {
    const SSuccessRow* row = FindRow(kTradeSuccesses, msgType);
    if (!row) return 0;
    // The handler comes before the notice, so that a panel reacting to the notice finds the new
    // data in the session.
    row->handler(s, reply);
    Post(s, SResultNotice{row->panel, row->code, row->text ? row->text : ""});
    // The symbol table is what the host waits for before it treats the login as complete.
    if (msgType == 2501) s.PostTradeEvent(TE_LOGIN, 0);
    return 1;
}

int OnWarehouseSuccess(CTradeSession& s, const FixReply& reply, int msgType) {
    const SSuccessRow* row = FindRow(kWarehouseSuccesses, msgType);
    if (!row) return 0;
    row->handler(s, reply);
    std::string text = row->text ? row->text : "";
    // The code stays WM_ENTRY_APPLIES_CHANGED, whereas a 2605 reply posts the same text with
    // WM_ENTRY_APPLY_SUBMITTED.
    if (msgType == 2607 && IsSubmit(EntryApplyOperation(s))) text = kEntryApplySubmitted;
    Post(s, SResultNotice{row->panel, row->code, text});
    return 1;
}

// Returns 1 when a table knew the type and 0 otherwise, whether the request itself succeeded or
// failed.
int HandleTradeResult(CTradeSession& s, const std::string& msgType, const FixReply& reply,
                      const std::string& resultCode) {
    const int type = ParseMsgType(msgType);
    if (type == 0) return 0;
    // Only the exact text 0 is a success; an empty code or 00 takes the failure path. The || stops
    // at the first table that knows the type, so a reply is handled once.
    if (resultCode == "0") return OnTradeSuccess(s, reply, type) || OnWarehouseSuccess(s, reply, type) ? 1 : 0;
    return OnTradeFailure(type, s) || OnWarehouseFailure(type, s) ? 1 : 0;
}

}  // namespace trade
