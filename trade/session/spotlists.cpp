/*
 * Decodes spot replies into rows and folds them into the session's shared lists, matching orders
 * by order number, deals and delivery matches by deal number, and positions by position key. Query
 * replies feed one kind of list, while combined updates carry several kinds in one row sequence
 * that ApplyCombined splits by the group sizes. Lists are locked one at a time, so a reader may
 * see one list updated before the next. Most list replies merge, so whoever wants a fresh list
 * must empty it before asking.
 */
#include "spotlists.h"

#include "fundmessages.h"
#include "replyrows.h"
#include "tradesession.h"

namespace trade {

namespace {

using Row = COrderLst;
const size_t kOrderNo = Row::COL_ORDER_NO, kDealNo = Row::COL_DEAL_NO, kStatus = Row::COL_STATUS,
             kPosStatus = Row::COL_POSITION_STATUS;

struct SamePosition {
    bool operator()(const Row& a, const Row& b) const { return SPositionKey::Of(a) == SPositionKey::Of(b); }
};

// Shared by the position and history replies, so both read the same columns and their rows can
// stand in the same history list.
const SColumnSubset<51>& PositionColumns() {
    static const SColumnSubset<51> c(Row::kTags, {1, 3, 4, 13, 16, 19, 20, 22, 27, 28, 31, 32, 33, 34, 35, 36, 37,
                                                  38, 39});
    return c;
}

enum EUpdateResult { UPDATE_IGNORED, UPDATE_APPLIED, UPDATE_DUPLICATE_ORDER };

// Whether a deal already carries this order number: the order it completes is no longer open.
bool DealHasOrder(const CTradeSession& s, const std::string& orderNo) {
    // Searches a copy, so the deals lock is not held when the caller goes on to lock the orders.
    std::vector<Row> deals;
    s.CopyDeals(deals);
    for (const Row& d : deals)
        if (d.col[kOrderNo] == orderNo) return true;
    return false;
}

// Status "2" takes the order off the open list; any other status adds it or merges it into the row
// with the same order number.
void ApplyOrderRow(CTradeSession& s, const Row& row) {
    s.bidOrders.Update([&](std::vector<Row>& list) {
        if (row.col[kStatus] == "2") RemoveFirstOnKey(list, row, SameColumn<kOrderNo>());
        else MergeOnKey(list, row, SameColumn<kOrderNo>());
        return 0;
    });
}

void ApplyPositionRow(CTradeSession& s, const Row& row) {
    const std::string& st = row.col[kPosStatus];
    // Only "C" (remove) and "1" (add or merge) touch the list; a row in any other state is
    // dropped.
    if (st != "C" && st != "1") return;
    s.spotPositions.Update([&](std::vector<Row>& list) {
        if (st == "C") RemoveFirstOnKey(list, row, SamePosition());
        else MergeOnKey(list, row, SamePosition());
        return 0;
    });
}

// Deals are never removed here; a repeated deal number merges into its row, so receiving the same
// deal twice does not list it twice.
void ApplyDealRow(CTradeSession& s, const Row& row) {
    s.spotDeals.Update([&](std::vector<Row>& list) {
        MergeOnKey(list, row, SameColumn<kDealNo>());
        return 0;
    });
}

void ApplyMatchRow(CTradeSession& s, const Row& row) {
    s.deliveryMatches.Update([&](std::vector<Row>& list) {
        MergeOnKey(list, row, SameColumn<kDealNo>());
        return 0;
    });
}

// The combined update: groups orders, positions, deals and (withMatches) delivery matches.
// duplicateRule: an order row of status "1" whose order is already on a deal is skipped and
// reported, so that the caller leaves the funds alone.
EUpdateResult ApplyCombined(CTradeSession& s, const FixReply& reply, bool withMatches, bool duplicateRule) {
    static const int kGroups[] = {9004, 9005, 9006, 9007};
    long sizes[4] = {0, 0, 0, 0};
    // Rows are told apart only by their place in the sequence, so sizes that do not fit the reply
    // must stop the update before any list is touched.
    if (!ReadGroupSizes(reply, kGroups, withMatches ? 4 : 3, sizes)) return UPDATE_IGNORED;
    static const SColumnSubset<51> spotCols(Row::kTags, 1, 40), deliveryCols(Row::kTags, 1, 50);
    std::vector<Row> rows = ReadRecords<Row>(reply, withMatches ? deliveryCols.tags : spotCols.tags);
    const size_t orders = static_cast<size_t>(sizes[0]), positions = static_cast<size_t>(sizes[1]),
                 deals = static_cast<size_t>(sizes[2]);
    EUpdateResult result = UPDATE_APPLIED;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        // With sizes 2, 1 and 3, rows 0 and 1 are orders, row 2 is a position, rows 3 to 5 are
        // deals, and anything after that is a delivery match.
        if (i < orders) {
            // Order rows come before the deal rows, so this check sees deals from earlier replies,
            // not those carried by this one.
            if (duplicateRule && row.col[kStatus] == "1" && DealHasOrder(s, row.col[kOrderNo])) {
                // One duplicate marks the whole reply, yet its remaining rows are still applied;
                // only the funds step of the caller is skipped.
                result = UPDATE_DUPLICATE_ORDER;
                continue;
            }
            ApplyOrderRow(s, row);
        } else if (i < orders + positions) {
            ApplyPositionRow(s, row);
        } else if (i < orders + positions + deals) {
            ApplyDealRow(s, row);
        } else {
            ApplyMatchRow(s, row);
        }
    }
    return result;
}

void FundsChanged(CTradeSession& s, const FixReply& reply) {
    // The funds are stored before the notice is posted, so the panel finds the new values when it
    // reacts.
    ParseFunds(s, reply);
    s.PostTradeNotify(PANEL_MM, WM_FUNDS_CHANGED);
}

}  // namespace

void ParseSpotSymbols(CTradeSession& s, const FixReply& reply) {
    long rows = GetRowCount(reply);
    // A count of zero or less gives an empty vector, and the symbol list is then replaced by
    // nothing.
    std::vector<CBidSymbolInfoRes> fresh(rows > 0 ? static_cast<size_t>(rows) : 0);
    if (!fresh.empty()) {
        FixColumns cols(reply, CBidSymbolInfoRes::kTags, CBidSymbolInfoRes::kColumns);
        for (size_t i = 0; i < fresh.size(); ++i) {
            fresh[i].Reset();
            cols.Fill(i, fresh[i].col);
        }
    }
    s.ReplaceSpotSymbols(std::move(fresh));
}

void ParseBidOrders(CTradeSession& s, const FixReply& reply) {
    static const SColumnSubset<51> cols(Row::kTags, 1, 26);
    std::vector<Row> rows = ReadRecords<Row>(reply, cols.tags);
    // The whole reply is merged under one lock, so readers never see half of it. Orders missing
    // from the reply stay in the list.
    s.bidOrders.Update([&](std::vector<Row>& list) {
        for (const Row& row : rows) {
            if (row.col[kStatus] == "2") RemoveFirstOnKey(list, row, SameColumn<kOrderNo>());
            else MergeOnKey(list, row, SameColumn<kOrderNo>());
        }
        return 0;
    });
}

void ParseSpotDeals(CTradeSession& s, const FixReply& reply) {
    static const SColumnSubset<51> cols(Row::kTags, {1, 3, 4, 7, 8, 13, 15, 16, 19, 20, 27, 28, 29, 30, 40});
    std::vector<Row> rows = ReadRecords<Row>(reply, cols.tags);
    s.spotDeals.Update([&](std::vector<Row>& list) {
        for (const Row& row : rows) MergeOnKey(list, row, SameColumn<kDealNo>());
        return 0;
    });
}

void ParseSpotPositions(CTradeSession& s, const FixReply& reply) {
    std::vector<Row> rows = ReadRecords<Row>(reply, PositionColumns().tags);
    std::vector<Row> closed;
    s.spotPositions.Update([&](std::vector<Row>& list) {
        for (Row& row : rows) {
            // Rows with status "1" stay live; all others are collected as closed and become the
            // position history.
            if (row.col[kPosStatus] == "1") MergeOnKey(list, row, SamePosition());
            else closed.push_back(std::move(row));
        }
        return 0;
    });
    // Called after Update has returned, so the positions lock is free before the history lock is
    // taken. The history is replaced even when no row was closed.
    ReplacePositionHistory(s, std::move(closed));
}

void ReplacePositionHistory(CTradeSession& s, std::vector<COrderLst> rows) {
    s.positionHistory.Replace(std::move(rows));
    s.PostTradeNotify(PANEL_SPOT, WM_ORDER_HISTORY_CHANGED);
}

void ParsePositionHistory(CTradeSession& s, const FixReply& reply) {
    std::vector<Row> rows = ReadRecords<Row>(reply, PositionColumns().tags);
    std::vector<Row> merged;
    // Rows with the same position key are merged before the swap, so the history holds one row for
    // each key. Unlike ReplacePositionHistory, this posts no notice itself.
    for (const Row& row : rows) MergeOnKey(merged, row, SamePosition());
    s.positionHistory.Replace(std::move(merged));
}

bool ApplySpotUpdate(CTradeSession& s, const FixReply& reply) {
    return ApplyCombined(s, reply, false, false) != UPDATE_IGNORED;
}

bool ApplyDeliveryUpdate(CTradeSession& s, const FixReply& reply) {
    return ApplyCombined(s, reply, true, false) != UPDATE_IGNORED;
}

void ParseBidOrderReply(CTradeSession& s, const FixReply& reply) {
    // An ignored or duplicate reply leaves the funds as they were and posts no funds notice.
    if (ApplyCombined(s, reply, false, true) == UPDATE_APPLIED) FundsChanged(s, reply);
}

void ParseDeliveryOrderReply(CTradeSession& s, const FixReply& reply) {
    if (ApplyCombined(s, reply, true, true) == UPDATE_APPLIED) FundsChanged(s, reply);
}

void OnBidCancelReply(CTradeSession& s, const FixReply& reply) {
    // Funds are taken first and unconditionally, so they change even if the group sizes make the
    // list update fail.
    FundsChanged(s, reply);
    ApplySpotUpdate(s, reply);
}

void OnDeliveryUpdateReply(CTradeSession& s, const FixReply& reply) {
    FundsChanged(s, reply);
    ApplyDeliveryUpdate(s, reply);
}

void ReplaceSpotLists(CTradeSession& s, const FixReply& reply) {
    FundsChanged(s, reply);
    static const int kGroups[] = {9004, 9005, 9006, 9007};
    long sizes[4] = {0, 0, 0, 0};
    // Accepts only a reply without orders and deals, and returns before the clears, so a refused
    // reply leaves the lists intact though the funds are already updated.
    if (!ReadGroupSizes(reply, kGroups, 4, sizes) || sizes[0] != 0 || sizes[2] != 0) return;
    static const SColumnSubset<51> cols(Row::kTags, 1, 50);
    std::vector<Row> rows = ReadRecords<Row>(reply, cols.tags);
    s.bidOrders.Clear();
    s.spotPositions.Clear();
    s.spotDeals.Clear();
    s.deliveryMatches.Clear();
    const size_t positions = static_cast<size_t>(sizes[1]);
    for (size_t i = 0; i < rows.size(); ++i) {
        // With no orders or deals, sizes 0, 3, 0 and 2 make rows 0 to 2 positions and rows 3 and 4
        // matches.
        if (i < positions) ApplyPositionRow(s, rows[i]);
        else ApplyMatchRow(s, rows[i]);
    }
}

}  // namespace trade
