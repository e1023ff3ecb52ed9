// The connection thread replaces the session's lists while the UI thread copies them and logs
// out; ThreadSanitizer reports any unguarded access and any lock-order inversion.
#include "tradesession.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "yav_msg_sink.h"

using namespace trade;

namespace {

std::vector<COrderLst> Rows(int n, int tag) {
    std::vector<COrderLst> rows(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) rows[static_cast<size_t>(i)].col[3] = std::to_string(tag * 100 + i);
    return rows;
}

// What a market-maker order reply does on the connection thread: refill the lists and add each
// row's lots to its symbol, the symbol lock first, as the session's lock order says.
void ParseMmOrders(CTradeSession& s, int round) {
    CSessionGuard symbols(s.mmSymbolsLock);
    CSessionGuard orders(s.mmOrdersLock);
    s.mmOrders[0].assign(static_cast<size_t>(1 + round % 5), CFindOrderRes());
    if (CSymbolParam* p = s.mmSymbols.Lookup("AG")) p->buyLots += 1;
}

}  // namespace

TEST(TradeSessionLocking, WriterReplacesListsWhileReadersCopyAndLogOut) {
    CTradeSession s;
    yavos::RecordingWindow panel;
    yavos::WindowHandle slot = panel.Handle();
    s.RegisterWindow(&slot);
    std::atomic<bool> stop{false};
    const int kRounds = 2000;

    std::thread writer([&] {
        for (int r = 0; r < kRounds; ++r) {
            s.bidOrders.Replace(Rows(1 + r % 7, r));
            s.fundLog.Replace(std::vector<CFundsLogRes>(static_cast<size_t>(r % 4)));
            s.funds.Update([&](CFundsRes& f) { f.col[1] = std::to_string(r); return 0; });
            s.pushedOrders.Update([&](std::vector<COrder>& v) { v.emplace_back(); return 0; });
            CSymbolParam ag;
            ag.col[CSymbolParam::COL_CODE] = "AG";
            ag.col[CSymbolParam::COL_NAME] = "白银";
            s.ReplaceMmSymbols({ag});
            ParseMmOrders(s, r);
            s.UpdateTexts([&](SSessionTexts& t) { t.lastError = "error " + std::to_string(r); });
            s.SetAccessMask(r % 2 ? "12" : "1");
        }
        stop = true;
    });
    auto reader = [&] {
        std::vector<COrderLst> rows;
        std::vector<CFindOrderRes> mm;
        std::vector<CFundsLogRes> log;
        while (!stop) {
            s.CopyBidOrders(rows);
            for (const COrderLst& row : rows) ASSERT_FALSE(row.col[3].empty());
            s.CopyMmOrders(0, mm);
            s.CopyFundLog(log);
            (void)s.CopyFunds();
            (void)s.GetSymbolName("ag");
            (void)s.LastError();
            (void)s.GetAccessMask();
        }
    };
    std::thread r1(reader), r2(reader);
    std::thread ui([&] {
        while (!stop) {
            s.LogoutCleanup();
            std::this_thread::yield();
        }
    });
    writer.join();
    r1.join();
    r2.join();
    ui.join();

    // What the panel was posted is all ours to check; nothing carried text.
    for (const auto& m : panel.Messages()) EXPECT_EQ(m.lParam, 0);
}
