/*
 * Turns lists of tag and value pairs into complete messages through the codec's own builder, and
 * parses them back for tests. The row functions only return fields; the list, combined and
 * document builders add counts, line up the rows and hand everything to Reply, which produces the
 * text. Field order carries meaning throughout: the i-th value of a tag belongs to row i, and
 * groups or attributes are told apart only by counts sent with them. Apart from one constant
 * nothing is kept between calls.
 */
#include "trade_fixtures.h"

#include <algorithm>

namespace tradefix {

namespace {

void Add(std::vector<STagField>& out, int tag, const std::string& value) { trade::AddFixField("", out, tag, value); }

}  // namespace

// The result code and text go in ahead of the caller's fields. Those are passed on in the given
// order and unchecked, which lets a test send a count that contradicts its rows.
std::string Reply(int type, const Fields& fields, const std::string& result, const std::string& text) {
    std::vector<STagField> f;
    Add(f, trade::FIX_TAG_RESULT, result);
    Add(f, trade::FIX_TAG_RESULT_TEXT, text);
    for (const auto& kv : fields) Add(f, kv.first, kv.second);
    std::string out;
    // Only the address is handed over. Being static, it stays valid and the same for each call.
    static const int context = 0;
    trade::BuildFixMessage(std::to_string(type).c_str(), &f, &context, "S20261217", out);
    return out;
}

namespace {
// A list carries every column tag in every row, so that row i is the i-th value of each tag:
// rows that lack a column get it empty.
void AppendRows(const Rows& rows, Fields& all) {
    // Collects each tag once, in the order of first appearance over all rows. Rows with tags 1,
    // 8098 and 8098, 1114 give the columns 1, 8098, 1114.
    std::vector<int> tags;
    for (const Fields& r : rows)
        for (const auto& kv : r)
            if (std::find(tags.begin(), tags.end(), kv.first) == tags.end()) tags.push_back(kv.first);
    // Each row then writes all the columns. In the example above the first row gets an empty 1114
    // and the second an empty 1; without them the second row's 1114 would be read as the first
    // row's.
    for (const Fields& r : rows)
        for (int tag : tags) {
            // The search stops at the first match, so a row that repeats a tag contributes only
            // its first value.
            auto it = std::find_if(r.begin(), r.end(), [&](const std::pair<int, std::string>& kv) { return kv.first == tag; });
            all.emplace_back(tag, it == r.end() ? std::string() : it->second);
        }
}
}  // namespace

// The head goes before the rows, so it must not use a tag that is also a column: its value would
// count as that of the first row and shift the rest down by one. An empty list sends the count 0
// and no columns.
std::string ListReply(int type, const Rows& rows, const Fields& head, const std::string& result) {
    Fields all = head;
    all.emplace_back(trade::FIX_TAG_ROW_COUNT, std::to_string(rows.size()));
    AppendRows(rows, all);
    return Reply(type, all, result);
}

// A failure carries nothing but its code and text, not even a row count.
std::string Failure(int type, const std::string& code, const std::string& text) { return Reply(type, {}, code, text); }

// Returns the reply whatever the parser reported, so a test learns of a message that did not parse
// from the fields it then misses.
trade::FixReply Parse(const std::string& message) {
    trade::FixReply reply;
    std::string err;
    trade::ParseFixMessage(message.data(), message.size(), reply, err);
    return reply;
}

Fields SpotSymbolRow(const std::string& code, const std::string& name, const std::string& decimals) {
    return {{55, code}, {8064, name}, {8067, "1000"}, {8051, decimals}, {8068, "0.01"}, {8069, "1"}, {8070, "500"},
            {8072, "1"}};
}

// The order number in 8098 is the key the order list merges on, and the status in 39 decides
// between replacing and removing.
Fields BidOrderRow(const std::string& orderNo, const std::string& symbol, const std::string& side,
                   const std::string& qty, const std::string& price, const std::string& status) {
    return {{1, "880012345"}, {8098, orderNo}, {55, symbol}, {40, "2"},    {77, "1"},  {8102, price},
            {54, side},       {38, qty},       {60, "20261217-09:30:01"},  {39, status}, {8031, "1"}};
}

// The quantity is written to both 38 and 14. The row names its order in 8098 besides its own deal
// number in 8148, which is what links a deal to an order reply that arrives later.
Fields SpotDealRow(const std::string& dealNo, const std::string& orderNo, const std::string& symbol,
                   const std::string& qty, const std::string& price) {
    return {{1, "880012345"}, {8098, orderNo}, {55, symbol}, {8102, price}, {54, "b"},
            {38, qty},        {14, qty},       {8148, dealNo}, {8147, "1.50"}};
}

// The three keys are 8098, 8148 and 8080. The status travels in 8149, not in 39 as for orders, so
// in a combined update the two fill separate columns.
Fields SpotPositionRow(const std::string& orderNo, const std::string& dealNo, const std::string& key3,
                       const std::string& symbol, const std::string& status) {
    return {{1, "880012345"}, {8098, orderNo}, {55, symbol}, {54, "b"},   {14, "3"},
            {8148, dealNo},   {8080, key3},    {8082, "5210.00"}, {8149, status}};
}

Fields DeliveryMatchRow(const std::string& dealNo, const std::string& counterDeal, const std::string& symbol) {
    return {{1, "880012345"}, {55, symbol}, {8148, dealNo}, {1111, counterDeal}, {1194, "15.000"}};
}

// For 1 order, 4 positions and 1 deal the head says 9004=1, 9005=4 and 9006=1, and ListReply adds
// 9003=6.
std::string CombinedUpdate(int type, const Rows& orders, const Rows& positions, const Rows& deals, const Rows& matches,
                           bool withMatches, const Fields& funds) {
    Fields head = funds;
    head.emplace_back(9004, std::to_string(orders.size()));
    head.emplace_back(9005, std::to_string(positions.size()));
    head.emplace_back(9006, std::to_string(deals.size()));
    // Without matches the size is left out altogether, not sent as 0. Matches passed while the
    // flag is false are dropped here and below, so the sizes still add up to the row count.
    if (withMatches) head.emplace_back(9007, std::to_string(matches.size()));
    // The groups must follow in the order of 9004 to 9007, since a row's position is all that
    // tells which group it belongs to.
    Rows all = orders;
    all.insert(all.end(), positions.begin(), positions.end());
    all.insert(all.end(), deals.begin(), deals.end());
    if (withMatches) all.insert(all.end(), matches.begin(), matches.end());
    return ListReply(type, all, head);
}

// Tag 8138 is absent by default. A test that needs it adds it, and can replace the values of 8077
// and 8078 in the same way.
Fields MmSymbolRow(const std::string& code, const std::string& name, const std::string& tick) {
    return {{55, code},  {8064, name}, {8067, "1000"}, {8068, tick},  {8069, "1"},   {8070, "50"}, {8071, "1"},
            {8072, "1"}, {8075, "30"}, {8076, "5"},    {8077, "3"},   {8078, "6"},   {8103, "1"},  {8104, "0.1"},
            {8091, "A"}};
}

// Here 38 and 14 take separate quantities, unlike in a deal row, so a partly open order can be
// described.
Fields MmOrderRow(const std::string& orderNo, const std::string& symbol, const std::string& side,
                  const std::string& status, const std::string& kind, const std::string& orderQty,
                  const std::string& openQty) {
    return {{1, "880012345"}, {8098, orderNo}, {55, symbol},    {54, side},    {38, orderQty}, {14, openQty},
            {8052, "5200.5"}, {39, status},    {8089, "10"},    {8090, kind},  {9097, "2.5"},  {60, "20261217-10:00:00"}};
}

// The price fills both 44 and 132. The symbol is in 48, not in 55 as in the list rows.
Fields OrderPushRow(const std::string& orderNo, const std::string& symbol, const std::string& price) {
    return {{48, symbol}, {40, "2"}, {44, price}, {132, price}, {9402, "AG-T+D"}, {150, "2"}, {32, "1"}, {37, orderNo}};
}

Fields QuotePushRow(const std::string& symbol, const std::string& bid, const std::string& ask) {
    return {{48, symbol}, {9402, "1"}, {9403, bid}, {9405, ask}, {9407, "0"}, {9404, "1000"}, {9406, "900"}};
}

// An empty account name leaves out tag 1280 completely, so a test can tell a reply without the
// name from one that sends it empty.
Fields FundsFields(const std::string& available, const std::string& accountName) {
    Fields f = {{8032, "880012345"}, {8035, available}, {8036, "100000.00"}, {8037, "5000.00"}, {8061, "0"}};
    if (!accountName.empty()) f.emplace_back(1280, accountName);
    return f;
}

Fields FundLogRow(const std::string& account, const std::string& amount, const std::string& kind) {
    return {{1, account}, {8047, "20261217"}, {8057, amount}, {8058, "100.00"}, {8059, "0"}, {8031, kind}, {8115, "ok"}};
}

Fields MoneyListRow(const std::string& id, const std::string& operation, const std::string& amount,
                    const std::string& status) {
    return {{8116, id}, {8031, operation}, {9311, amount}, {8106, "20261217"}, {8117, "bank"}, {150, status},
            {58, "remark"}};
}

Fields BulletinRow(const std::string& id, const std::string& title, long seconds, const std::string& read) {
    return {{8110, id}, {8111, title}, {8113, std::to_string(seconds)}, {8112, "venue"}, {8109, read}};
}

Fields MoneyApplyResultFields(const std::string& operation, const std::string& amount, const std::string& status) {
    return {{8105, "A1"}, {8106, "20261217"}, {8031, operation}, {9311, amount}, {150, status}, {8139, "C1"}};
}

Fields FundSignPushFields(const std::string& status, const std::string& code, const std::string& bank) {
    return {{8140, status}, {8139, code}, {9305, bank}};
}

Fields WarehouseRow(const std::string& id, const std::string& name) {
    return {{1114, id}, {1132, name}, {1124, "上海市"}, {1125, "200000"}};
}

// The name is in 1273. Its neighbour 1274 holds a fixed x, which shows up at once if the wrong
// column is read.
Fields SymbolGroupRow(const std::string& id, const std::string& name) {
    return {{1115, id}, {1274, "x"}, {1273, name}};
}

// Attributes carry no row number. With counts 2, 0 and 1 the first two pairs belong to the first
// row, none to the second and the last pair to the third.
std::string DocumentReply(int type, const std::vector<SDocRow>& rows) {
    Fields all;
    all.emplace_back(trade::FIX_TAG_ROW_COUNT, std::to_string(rows.size()));
    Rows plain;
    for (const SDocRow& r : rows) {
        plain.push_back(r.fields);
        // The count is added to the copy, so the caller's row stays unchanged. A declared count
        // replaces the true one and lets a test announce more or fewer attributes than it sends.
        plain.back().emplace_back(1260, r.declaredCount.empty() ? std::to_string(r.attrs.size()) : r.declaredCount);
    }
    AppendRows(plain, all);
    // This has to walk the rows in the same order as above, or the counts would assign the pairs
    // to the wrong documents.
    for (const SDocRow& r : rows)
        for (const auto& a : r.attrs) {
            all.emplace_back(1137, a.first);
            all.emplace_back(1261, a.second);
        }
    return Reply(type, all);
}

namespace {
// The prefix makes each pair recognisable: E1 with 2 gives E1k0=E1v0 and E1k1=E1v1, so an
// attribute that lands on another document is noticed. A count of 0 gives none.
std::vector<std::pair<std::string, std::string>> Attributes(const std::string& prefix, int n) {
    std::vector<std::pair<std::string, std::string>> a;
    for (int i = 0; i < n; ++i) a.emplace_back(prefix + "k" + std::to_string(i), prefix + "v" + std::to_string(i));
    return a;
}
}  // namespace

SDocRow EntryBinRow(const std::string& id, const std::string& symbol, const std::string& weight, int attributes) {
    return SDocRow{{{1148, id}, {1114, "W01"}, {1115, "G1"}, {55, symbol}, {1141, weight}, {1149, "1"}},
                   Attributes(id, attributes), ""};
}

// With no attributes and no declared count, DocumentReply sends 0 in tag 1260 for this row. The
// same holds for the receipt and bin rows below.
SDocRow EntryApplyRow(const std::string& id, const std::string& status) {
    return SDocRow{{{1142, id}, {1114, "W01"}, {1115, "G1"}, {55, "AG"}, {1144, status}, {1141, "30.000"}}, {}, ""};
}

// The entry in 1148 is always E1, so a test that joins receipts to entries needs an entry row with
// that id.
SDocRow ReceiptRow(const std::string& id, const std::string& weight) {
    return SDocRow{{{1160, id}, {1161, "1"}, {1148, "E1"}, {1258, "AG"}, {1153, weight}, {1163, "1"}}, {}, ""};
}

SDocRow OutBinRow(const std::string& id, const std::string& entryBin) {
    return SDocRow{{{1156, id}, {1148, entryBin}, {1258, "AG"}, {1108, "1"}, {1152, "5.000"}}, {}, ""};
}

SDocRow ReceiptToEntryRow(const std::string& id, const std::string& receipt) {
    return SDocRow{{{1200, id}, {1160, receipt}, {1258, "AG"}, {1144, "1"}}, {}, ""};
}

Fields PickOrderRow(const std::string& id, const std::string& weight, const std::string& status) {
    return {{1266, id}, {1258, "AG"}, {1114, "W01"}, {1168, weight}, {1171, status}, {1123, "张三"}};
}

// The order number is derived from the deal number, so D1 belongs to order OD1 and distinct deals
// get distinct orders.
Fields DeliveryRow(const std::string& dealNo, const std::string& counterDeal, const std::string& status) {
    return {{1, "880012345"}, {8098, "O" + dealNo}, {55, "AG"}, {54, "b"}, {14, "2"}, {39, status},
            {8148, dealNo},   {1111, counterDeal},  {1167, "P1"}, {1194, "2.000"}};
}

}  // namespace tradefix
