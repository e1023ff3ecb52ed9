/*
 * Drives a trade session by itself: recording windows take the place of the panels and the host,
 * and a fake link takes the place of the server connection. The tests fill the session's lists and
 * texts through its public calls, trigger one action such as a logout or a quote block, then read
 * copies back and compare them with what the windows or the link recorded. Panels hear from the
 * session by posted messages whose text they must free, while the host gets sent messages whose
 * data stays with the session. The last test runs two threads to pin down the order in which a
 * logout takes its locks.
 */
#include "tradesession.h"

#include <gtest/gtest.h>

#include <cstring>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "sessionhelpers.h"
#include "yav_msg_sink.h"
#include "session_test_util.h"

using namespace trade;
using yavos::RecordedMessage;
using yavos::RecordingWindow;
using yavos::WindowHandle;

namespace {

// Four panels as the host creates them; each keeps its window handle where the session reads it.
struct Panels {
    RecordingWindow wnd[4];
    // RegisterWindow gets the address of a slot, not the handle in it, so a Panels object has to
    // outlive the session's use of it. The tests declare it before the session, which makes it the
    // later of the two to be destroyed.
    WindowHandle slot[4];
    Panels() {
        for (int i = 0; i < 4; ++i) slot[i] = wnd[i].Handle();
    }
    // Registration order decides the panel number: the first slot answers to PANEL_MM and the
    // second to PANEL_SPOT. With a count of 2 the other panels stay unknown to the session.
    void Register(CTradeSession& s, int count) {
        for (int i = 0; i < count; ++i) s.RegisterWindow(&slot[i]);
    }
    std::vector<unsigned> Codes(int i) const {
        std::vector<unsigned> codes;
        // Reads without freeing or removing anything, so the codes can be compared several times
        // before FreeTexts.
        for (const RecordedMessage& m : wnd[i].Messages())
            if (m.msg == WM_TRADE_RESPONSE) codes.push_back(static_cast<unsigned>(m.wParam));
        return codes;
    }
    // Frees what the panel received, as the panel would.
    void FreeTexts() {
        // The recorded messages stay in the windows after this, so a second call in the same test
        // would free the same texts twice.
        for (auto& w : wnd)
            for (const RecordedMessage& m : w.Messages())
                if (m.msg == WM_TRADE_RESPONSE) FreeHeapText(reinterpret_cast<char*>(m.lParam));
    }
};

using sessiontest::FakeLink;

CSymbolParam MmSymbol(const char* code, const char* name) {
    CSymbolParam s;
    s.col[CSymbolParam::COL_CODE] = code;
    s.col[CSymbolParam::COL_NAME] = name;
    return s;
}

}  // namespace

TEST(TradeSessionAccess, MaskFromTheLoginAccessText) {
    // In the accepted texts each digit sets its own bit: 1 gives 0x1000, 2 gives 0x100, 3 gives
    // 0x10 and 4 gives 0x1, so "24" becomes 0x101, and blanks are skipped. The cases without a 2
    // all end at plain 0x1000 with the notice, even "34", whose own bits would have made 0x11.
    struct Case {
        const char* text;
        int mask;
        bool mmOnlyNotice;
    } cases[] = {
        {"", 0x1000, true},   {"1", 0x1000, true},     {"2", 0x100, false},   {"12", 0x1100, false},
        {"24", 0x101, false}, {"123", 0x1110, false},  {"34", 0x1000, true},  {" 2 3 ", 0x110, false},
        {"1234", 0x1111, false},
    };
    for (const Case& c : cases) {
        Panels p;
        CTradeSession s;
        EXPECT_EQ(s.GetAccessMask(), 0);  // before any login
        p.Register(s, 2);
        s.SetAccessMask(c.text);
        EXPECT_EQ(s.GetAccessMask(), c.mask) << "'" << c.text << "'";
        EXPECT_EQ(s.MmOrFundsPanel(), c.mask == 0x1000 ? PANEL_MM : PANEL_FUNDS);
        // The notice is expected once and at the first panel alone; the second panel is registered
        // too, so a broadcast would show up there.
        std::vector<unsigned> expect;
        if (c.mmOnlyNotice) expect.push_back(NC_MM_ONLY);
        EXPECT_EQ(p.Codes(0), expect) << "'" << c.text << "'";
        EXPECT_TRUE(p.Codes(1).empty());
    }
}

TEST(TradeSessionNotify, PostsOnlyToLiveRegisteredPanelsAndFreesWhatItCannotPost) {
    Panels p;
    CTradeSession s;
    p.Register(s, 2);
    // Every text below is either delivered or freed here; ASan's leak check holds us to it.
    EXPECT_TRUE(s.PostTradeNotify(PANEL_SPOT, WM_PAGE_SUCCESS, CopyHeapText("下单成功")));
    // Just two panels are registered, so this number has no window behind it; the next call tries
    // a number below the range. Both must return false and still free the text, since ownership
    // passed with the call.
    EXPECT_FALSE(s.PostTradeNotify(PANEL_WAREHOUSE, WM_WAREHOUSES_CHANGED, CopyHeapText("x")));
    EXPECT_FALSE(s.PostTradeNotify(-1, WM_PAGE_FAILURE, CopyHeapText("x")));
    p.wnd[0].SetRefusePosts(true);
    EXPECT_FALSE(s.PostTradeNotify(PANEL_MM, WM_PAGE_FAILURE, CopyHeapText("full queue")));
    p.slot[0] = nullptr;  // the panel's window is gone
    EXPECT_FALSE(s.PostTradeNotify(PANEL_MM, WM_PAGE_FAILURE, CopyHeapText("gone")));

    // The text is read before FreeTexts releases it. The sent flag must be false because a posted
    // message is handled after the call has returned, which is why the text has to be a heap copy.
    auto msgs = p.wnd[1].Messages();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].wParam, WM_PAGE_SUCCESS);
    EXPECT_FALSE(msgs[0].sent);
    EXPECT_STREQ(reinterpret_cast<const char*>(msgs[0].lParam), "下单成功");
    p.FreeTexts();
}

TEST(TradeSessionNotify, LogoutPostsClearToTheRegisteredPanelsAndEmptiesTheLists) {
    Panels p;
    CTradeSession s;
    p.Register(s, 2);
    s.UpdateTexts([](SSessionTexts& t) {
        t.sessionId = "S1";
        t.accountId = "10001";
        t.lastError = "e";
    });
    // Each list gets at least one row first, so that an empty result after the logout proves
    // clearing and not a list that was empty all along.
    s.bidOrders.Replace(std::vector<COrderLst>(2));
    s.positionHistory.Replace(std::vector<COrderLst>(3));
    s.ReplaceMmOrders(2, std::vector<CFindOrderRes>(4));
    s.ReplaceMmSymbols({MmSymbol("AG", "白银")});
    s.fundLog.Replace(std::vector<CFundsLogRes>(1));
    s.funds.Update([](CFundsRes& f) { f.col[1] = "100"; return 0; });
    s.LogoutCleanup();

    // Comparing the whole vector also checks that a panel gets the clear message exactly once.
    EXPECT_EQ(p.Codes(0), std::vector<unsigned>{WM_CLEAR_LISTS});
    EXPECT_EQ(p.Codes(1), std::vector<unsigned>{WM_CLEAR_LISTS});
    std::vector<COrderLst> rows;
    s.CopyBidOrders(rows);
    EXPECT_TRUE(rows.empty());
    s.CopyPositionHistory(rows);
    EXPECT_EQ(rows.size(), 3u);  // kept over a logout
    std::vector<CFindOrderRes> mm;
    s.CopyMmOrders(2, mm);
    EXPECT_TRUE(mm.empty());
    EXPECT_EQ(s.GetSymbolName("AG"), "");
    EXPECT_EQ(s.fundLog.Size(), 0u);
    EXPECT_EQ(s.CopyFunds().col[1], "");
    // The session id and last error belong to the ended login and go; the account id stays.
    SSessionTexts t = s.Texts();
    EXPECT_EQ(t.sessionId, "");
    EXPECT_EQ(t.lastError, "");
    EXPECT_EQ(t.accountId, "10001");
}

TEST(TradeSessionLists, CopiesReplaceTheTargetAndUnknownKindsCopyNothing) {
    CTradeSession s;
    std::vector<CFindOrderRes> rows(1);
    rows[0].col[3] = "A";
    s.ReplaceMmOrders(0, rows);
    // Five old rows against one stored row: a copy that appended would give 6, one that merely
    // overwrote would leave 5.
    std::vector<CFindOrderRes> out(5);
    s.CopyMmOrders(0, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].col[3], "A");
    // Both values lie outside the known kinds. The target is given three rows first, so the check
    // shows that it is emptied rather than left as it was.
    for (int kind : {-1, 4}) {
        out.resize(3);
        s.CopyMmOrders(kind, out);
        EXPECT_TRUE(out.empty()) << kind;
    }

    std::vector<CDeclareTitle> titles(2);
    titles[0].col[CDeclareTitle::COL_READ] = "0";
    s.bulletins.Replace(titles);
    std::vector<CDeclareTitle> seen;
    // The copy is taken before the rows are marked, so the caller still sees "0" for what was
    // unread; the mark appears in the next copy.
    s.CopyBulletinsMarkRead(seen);
    EXPECT_EQ(seen[0].col[CDeclareTitle::COL_READ], "0");
    s.CopyBulletinsMarkRead(seen);
    EXPECT_EQ(seen[0].col[CDeclareTitle::COL_READ], "1");
}

TEST(TradeSessionSymbols, NamesByCodeWithoutCaseAndLiveValuesSurviveARefill) {
    CTradeSession s;
    s.ReplaceMmSymbols({MmSymbol("AG", "白银"), MmSymbol("AU", "黄金")});
    EXPECT_EQ(s.GetSymbolName("ag"), "白银");
    EXPECT_EQ(s.GetSymbolName("Au"), "黄金");
    EXPECT_EQ(s.GetSymbolName("CU"), "");
    EXPECT_EQ(s.GetSymbolName(""), "");

    // Live quote block carried over; a symbol no longer listed goes away.
    s.mmSymbols.Lookup("AG")->liveQuote[0] = 5.5;
    s.mmSymbols.Lookup("AG")->buyLots = 2;
    // The new row carries no live values of its own, so the 5.5 and the 2 checked below can come
    // from nothing but the old AG record, while the name must come from the new row.
    s.ReplaceMmSymbols({MmSymbol("AG", "白银2")});
    CSymbolParam ag;
    ASSERT_TRUE(s.CopyMmSymbol("AG", ag));
    EXPECT_EQ(ag.col[CSymbolParam::COL_NAME], "白银2");
    EXPECT_EQ(ag.liveQuote[0], 5.5);
    EXPECT_EQ(ag.buyLots, 2);
    EXPECT_FALSE(s.CopyMmSymbol("AU", ag));
}

TEST(TradeSessionSymbols, MapEnumeratesInTheFrameworkOrderAndOwnsItsRecords) {
    // 17 buckets by h = h * 33 + byte, the newest entry first within its bucket: AU in bucket 3,
    // PT in 4, AG and then XAU in 6.
    CodeMap<int> m;
    // Worked from h = 0: AU is 65 * 33 + 85 = 2230, and 2230 % 17 = 3; AG is 65 * 33 + 71 = 2216,
    // which leaves 6. XAU also leaves 6 and is added after AG, so it is listed ahead of it.
    for (const char* c : {"AG", "PT", "AU", "XAU"}) m.SetAt(c, new int(0));
    m.SetAt("AU", new int(5));  // replaces, and frees, the old record
    std::vector<std::string> got;
    m.ForEach([&](const std::string& k, int&) { got.push_back(k); });
    EXPECT_EQ(got, (std::vector<std::string>{"AU", "PT", "XAU", "AG"}));
    EXPECT_EQ(*m.Lookup("AU"), 5);
    // The map itself tells letter case apart. "au" gives 3318, which falls into bucket 3 as well,
    // so it is the comparison of keys and not the bucket that must reject it.
    EXPECT_EQ(m.Lookup("au"), nullptr);
    EXPECT_EQ(m.GetCount(), 4u);
}

TEST(TradeSessionSymbols, QuoteBlockAppliesWholeRecordsOfKnownSymbols) {
    CTradeSession s;
    std::vector<CBidSymbolInfoRes> syms(2);
    syms[0].col[0] = "AG";
    syms[1].col[0] = "LONGCODE123";
    s.ReplaceSpotSymbols(syms);

    // Two records of 32 bytes take 64 of the 70 bytes; the 6 left over are no whole record and
    // must be ignored.
    unsigned char block[70] = {};
    auto put = [&](int rec, const char* code, size_t codeLen, signed char dec, uint32_t p1, uint32_t p2, uint32_t p3) {
        // Within a record the code takes bytes 0 to 10, byte 11 is the signed count of decimals,
        // and 4-byte prices follow from byte 12. The price at byte 24 is the one read back as
        // livePrice[1].
        unsigned char* r = block + rec * 32;
        memcpy(r, code, codeLen);
        r[11] = static_cast<unsigned char>(dec);
        memcpy(r + 12, &p1, 4);
        memcpy(r + 24, &p2, 4);
        memcpy(r + 28, &p3, 4);
    };
    put(0, "AG", 3, 2, 0xFFFFFFFFu, 150, 7);
    put(1, "LONGCODE123", 11, -1, 5, 0, 0);  // no terminator inside the 11 bytes
    std::vector<std::string> codes{"stale"};
    s.ApplyQuoteBlock(codes, block, sizeof block);
    EXPECT_EQ(codes, (std::vector<std::string>{"AG", "LONGCODE123"}));
    CBidSymbolInfoRes ag, lc;
    ASSERT_TRUE(s.CopySpotSymbol("AG", ag));
    // The raw price is unsigned and divided by 10 to the power of the decimals: 4294967295 / 100 =
    // 42949672.95, where a signed reading would give -0.01. With decimals of -1 the division
    // multiplies, so 5 becomes 50.
    EXPECT_DOUBLE_EQ(ag.livePrice[0], 42949672.95);
    EXPECT_DOUBLE_EQ(ag.livePrice[1], 1.5);
    EXPECT_EQ(ag.liveDecimals, 2);
    ASSERT_TRUE(s.CopySpotSymbol("LONGCODE123", lc));
    EXPECT_DOUBLE_EQ(lc.livePrice[0], 50);
    EXPECT_EQ(lc.liveDecimals, -1);

    // A refill keeps the live values; a block under one record applies nothing.
    syms[0].col[1] = "白银";
    s.ReplaceSpotSymbols(syms);
    ASSERT_TRUE(s.CopySpotSymbol("AG", ag));
    EXPECT_DOUBLE_EQ(ag.livePrice[1], 1.5);
    // One byte short of a record. The code list from the previous call must be emptied all the
    // same, or the caller would refresh symbols that did not change.
    s.ApplyQuoteBlock(codes, block, 31);
    EXPECT_TRUE(codes.empty());
}

TEST(TradeSessionRequests, SentOnlyOverAUsableLinkWithTheSessionId) {
    CTradeSession s;
    s.SendLogout();  // no link at all: dropped
    FakeLink link;
    s.SetLink(&link);
    s.SendLogout();  // no session id yet: a logout is not sent
    EXPECT_TRUE(link.sent.empty());
    s.UpdateTexts([](SSessionTexts& t) { t.sessionId = "S1"; });
    s.SendLogout();
    ASSERT_EQ(link.sent.size(), 1u);
    // Field 1009 counts the bytes after it up to field 1010: 10 + 7 + 7 = 24. Field 1010 is the
    // sum of all bytes before it modulo 256, here 2176 % 256 = 128, padded to three digits as in
    // 032 below. The literals are split after \x01 because a hex escape would swallow the digits
    // that follow.
    EXPECT_EQ(link.sent[0], "1008=FIX.4.2\x01" "1009=24\x01" "1035=1005\x01" "1053=0\x01" "336=S1\x01" "1010=128\x01");
    EXPECT_EQ(s.QueryPositionHistory("10001", "20260101", "20261231"), 0);
    ASSERT_EQ(link.sent.size(), 2u);
    EXPECT_EQ(link.sent[1], "1008=FIX.4.2\x01" "1009=60\x01" "1035=2508\x01" "1053=0\x01" "336=S1\x01" "1=10001\x01"
                            "8033=20260101\x01" "8034=20261231\x01" "1010=032\x01");
    link.usable = false;
    EXPECT_NE(s.BuildAndSend(2003, nullptr), 0);
    EXPECT_EQ(link.sent.size(), 2u);
    // The link is declared after the session and so is destroyed first; detaching it keeps the
    // session from holding a dead pointer.
    s.SetLink(nullptr);
}

TEST(TradeSessionHost, TextsAndAccountRecordAreSentAndStayOurs) {
    CTradeSession s;
    EXPECT_FALSE(s.SendHostText("no receiver"));
    RecordingWindow host;
    std::string seenText;
    SAccountRiskRecord seenRecord{};
    // The handler copies text and record while the send is running, because the pointers belong to
    // the sender and need not outlive the call.
    host.SetHandler([&](const RecordedMessage& m) -> intptr_t {
        if (m.msg == WM_HOST_MESSAGE_BOX) seenText = reinterpret_cast<const char*>(m.lParam);
        if (m.msg == WM_ACCOUNT_SUMMARY) memcpy(&seenRecord, reinterpret_cast<const void*>(m.lParam), 80);
        return 0;
    });
    s.SetRecvTarget(host.Handle(), WM_ACCOUNT_SUMMARY);
    EXPECT_TRUE(s.SendHostText("密码修改成功"));
    EXPECT_EQ(seenText, "密码修改成功");
    SAccountRiskRecord rec{};
    rec.riskRatio = 0.25;
    rec.accountNameChanged = 1;
    EXPECT_TRUE(s.SendAccountRecord(rec));
    EXPECT_EQ(seenRecord.riskRatio, 0.25);
    EXPECT_EQ(seenRecord.accountNameChanged, 1);
    auto msgs = host.Messages();
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_TRUE(msgs[0].sent);
    EXPECT_TRUE(msgs[1].sent);
}

TEST(TradeSessionHost, RefusalTextIsBoundedAndEventsGoToTheNotifyWindow) {
    CTradeSession s;
    s.SetRefusalText(std::string(500, 'r'));
    EXPECT_EQ(strlen(s.RefusalText()), 127u);
    // A shorter text must replace the long one completely, with no 'r' left behind it.
    s.SetRefusalText("短");
    EXPECT_STREQ(s.RefusalText(), "短");

    EXPECT_FALSE(s.PostTradeEvent(TE_LOGIN, 0));
    RecordingWindow host;
    s.SetNotifyTarget(host.Handle(), 1030);
    EXPECT_TRUE(s.PostTradeEvent(TE_LOGIN, reinterpret_cast<intptr_t>(s.RefusalText())));
    RecordedMessage m;
    ASSERT_TRUE(host.WaitFor(1030, &m, 0));
    EXPECT_EQ(m.wParam, static_cast<uintptr_t>(TE_LOGIN));
}

TEST(TradeSessionLogout, NeverHoldsTheSymbolLockWhileWaitingForTheOrderLock) {
    // A thread inside the orders lock that then needs the symbol lock must get it while a
    // logout is running; a logout holding both would leave it waiting.
    CTradeSession s;
    s.ReplaceMmSymbols({MmSymbol("AG", "白银")});
    std::atomic<int> stage{0};
    bool gotSymbols = false;
    std::thread conn([&] {
        // The guard lasts to the end of the lambda, so the orders lock is held through the whole
        // polling loop. Stage 1 tells the main thread that it is held; stage 2 means that the
        // logout is about to start.
        CSessionGuard orders(s.mmOrdersLock);
        stage = 1;
        while (stage < 2) std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // let the logout block
        // Polling with TryEnter for about a second, 200 tries of 5 ms, turns a deadlock into a
        // failed check instead of a hanging test run.
        for (int i = 0; i < 200 && !gotSymbols; ++i) {
            if (s.mmSymbolsLock.TryEnter()) {
                gotSymbols = true;
                s.mmSymbolsLock.Leave();
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
    });
    while (stage < 1) std::this_thread::yield();
    std::thread ui([&] {
        stage = 2;
        s.LogoutCleanup();
    });
    // The first thread must end before the logout can: its guard releases the orders lock the
    // logout waits for. The join also makes the plain bool gotSymbols readable here.
    conn.join();
    ui.join();
    EXPECT_TRUE(gotSymbols);
    EXPECT_EQ(s.GetSymbolName("AG"), "");
}
