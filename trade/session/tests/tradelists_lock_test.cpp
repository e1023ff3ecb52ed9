// The trade thread refills the market-maker, spot and warehouse lists while the UI thread
// copies and looks them up: every read is a copy taken under the list's lock, and the two
// market-maker locks are taken in one order only, so this neither races nor deadlocks.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "mmorders.h"
#include "spotlists.h"
#include "trade_fixtures.h"
#include "tradesession.h"
#include "warehousereplies.h"

using namespace trade;
using namespace tradefix;

TEST(TradeListsLocks, ParsersAgainstUiCopies) {
    CTradeSession s;
    const FixReply symbols = Parse(ListReply(2016, {MmSymbolRow("X", "X", "0.01"), MmSymbolRow("Y", "Y", "0.1")}));
    const FixReply orders = Parse(ListReply(2006, {MmOrderRow("O1", "X", "B", "2", "1", "1", "1"),
                                                   MmOrderRow("O2", "Y", "S", "0", "0", "1", "")}));
    const FixReply fill = Parse(ListReply(1012, {MmOrderRow("O2", "Y", "S", "2", "1", "1", "1"),
                                                 MmOrderRow("O1", "X", "B", "2", "2", "1", "1")}));
    const FixReply bids = Parse(ListReply(2503, {BidOrderRow("B1", "AG", "b", "1", "1", "1")}));
    const FixReply bins = Parse(DocumentReply(2611, {EntryBinRow("E1", "AG", "1", 2)}));
    const FixReply warehouses = Parse(ListReply(2601, {WarehouseRow("W1", "N")}));
    std::atomic<bool> stop{false};
    std::thread trade([&] {
        for (int i = 0; i < 300; ++i) {
            ParseMmSymbols(s, symbols);
            ParseMmOrders(s, orders);
            ParseMmOrderReply(s, fill);
            ParseBidOrders(s, bids);
            ReplaceEntryBins(s, bins);
            ParseWarehouses(s, warehouses);
        }
        stop = true;
    });
    long seen = 0;
    while (!stop) {
        std::vector<CFindOrderRes> mm;
        for (int k = 0; k < 4; ++k) s.CopyMmOrders(k, mm);
        CSymbolParam p;
        seen += s.CopyMmSymbol("X", p);
        seen += !s.GetSymbolName("y").empty();
        std::vector<COrderLst> spot;
        s.CopyBidOrders(spot);
        std::vector<CResEntranceBinInfo> eb;
        s.warehouse.CopyEntryBins(eb);
        seen += s.warehouse.GetWarehouseName("w1") == "N";
    }
    trade.join();
    CSymbolParam x;
    ASSERT_TRUE(s.CopyMmSymbol("X", x));
    EXPECT_DOUBLE_EQ(x.buyLots, 0);  // the fill reply closed O1 after the list had opened it
    EXPECT_GE(seen, 0);
}
