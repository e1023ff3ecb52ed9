// The market-maker tickets' logic: the exact 1011 message of every kind of ticket order, the
// confirmation rows, lots lists and reference lots, limit references, the result notice, the
// countdown and the quote records.
#include <gtest/gtest.h>

#include <cstring>

#include "mmcountdown.h"
#include "mmorderfill.h"
#include "mmticketterms.h"
#include "openticketview.h"
#include "ticketdefaults.h"
#include "tradesession.h"

using namespace trade;

namespace {

// AG: two decimals, quote 5200.00, P-A 5200.08, P-B 5200.02.
SMmTerms Terms() {
    // Spreads and distances count units of 0.01: spreads 8 and 2 give 0.08 and 0.02, stop distance
    // 50 gives 0.50 and profit distance 60 gives 0.60. Changing one moves expected prices in
    // several tests.
    SMmTerms t;
    t.code = "AG";
    t.decimals = 2;
    t.unit = 0.01;
    t.contract = 1000;
    t.minMarket = 0.5;
    t.maxLots = 10;
    t.minLimit = 1;
    t.step = 0.5;
    t.maxBuy = 100;
    t.maxSell = 100;
    t.defaultDeviation = 10;
    t.spread1 = 8;
    t.spread2 = 2;
    t.stopDistance = 50;
    t.profitDistance = 60;
    t.marginRate = 1000;
    return t;
}

SMmQuote Quote() {
    SMmQuote q;
    // These are floats, and near 5200 neighbouring floats lie about 0.0005 apart: 5200.08f is
    // really 5200.080078 and 5200.02f is 5200.020020. Those digits show up in expected messages
    // and decide the tolerances of the limit tests.
    q.p = 5200.0f;
    q.pA = 5200.08f;
    q.pB = 5200.02f;
    return q;
}

// The fields of a 1011 message, separators written as '|', without the envelope.
std::string Fields(const COrderMm& o) {
    CTradeSession s;
    std::string msg;
    if (!BuildCreateOrder(s, o, nullptr, msg)) return "not built";
    for (char& c : msg)
        if (c == '\x01') c = '|';
    // The leading separator keeps the search from stopping inside a longer tag such as 8031=, and
    // the slice ends just before the last 1010=, so the final '|' stays. If a marker is absent the
    // whole message comes back and shows in the failed comparison.
    size_t from = msg.find("|1=");
    size_t to = msg.rfind("1010=");
    if (from == std::string::npos || to == std::string::npos || to < from) return msg;
    return msg.substr(from + 1, to - from - 1);
}

SOpenTicketOrder Open(bool limit, bool buy) {
    SOpenTicketOrder o;
    o.account = "ACC";
    o.symbol = "AG";
    o.lots = "1.00";
    o.limit = limit;
    o.buy = buy;
    return o;
}

// What selling means depends on limit: at market it is the side of the closing deal, so true
// closes a buy position, while for a limit it matches the position, so true goes with a sell
// position.
SCloseTicketOrder Close(bool limit, bool selling) {
    SCloseTicketOrder o;
    o.account = "ACC";
    o.symbol = "AG";
    o.lots = "1.50";
    o.orderNo = 9001;
    o.limit = limit;
    o.selling = selling;
    return o;
}

}  // namespace

TEST(MmTicketOrders, EveryTicketSendsItsExactMessage) {
    const SMmTerms t = Terms();
    const SMmQuote q = Quote();
    struct Case {
        const char* name;
        COrderMm order;
        const char* want;
    };
    SOpenTicketOrder marketBuy = Open(false, true);
    marketBuy.deviationOn = true;
    marketBuy.deviation = "30";
    SOpenTicketOrder confirmedSell = Open(false, false);
    confirmedSell.confirmed = true;
    confirmedSell.confirmedPrice = "5200.02";
    confirmedSell.deviation = "30";  // box not ticked: not sent
    confirmedSell.defaultOrderDate = 1;
    SOpenTicketOrder limitBuy = Open(true, true);
    limitBuy.price = "5,199.50";
    limitBuy.stopLossOn = limitBuy.takeProfitOn = true;
    limitBuy.stopLoss = "5,190.00";
    limitBuy.takeProfit = "5,210.00";
    limitBuy.deviationOn = true;
    limitBuy.deviation = "30";  // a limit carries no deviation
    SOpenTicketOrder limitBuyAbove = Open(true, true);
    // 5200.13 lies above P-A 5200.08 and turns 8028 from 3 into 4. The sell pair does the same
    // with 5 for 5201 and 6 for 5200.18, the upper price the ticket displays, so equality belongs
    // to 6.
    limitBuyAbove.price = "5200.13";
    SOpenTicketOrder limitSell = Open(true, false);
    limitSell.price = "5201";
    SOpenTicketOrder limitSellBelow = Open(true, false);
    limitSellBelow.price = "5200.18";

    SCloseTicketOrder marketClose = Close(false, true);  // a buy position: the close sells
    marketClose.deviationOn = true;
    marketClose.deviation = "20";
    marketClose.reverseOn = true;
    marketClose.reverseLots = "2.00";
    // A ticked reverse box with no lots must still send 8132=0, as an unticked one does, and order
    // number 0 must leave 37 empty instead of sending a zero.
    SCloseTicketOrder emptyReverse = Close(false, false);
    emptyReverse.reverseOn = true;
    emptyReverse.orderNo = 0;
    SCloseTicketOrder limitSellPosition = Close(true, true);
    limitSellPosition.stopLossOn = limitSellPosition.takeProfitOn = true;
    limitSellPosition.stopLoss = "5,250.58";
    limitSellPosition.takeProfit = "5199.42";
    limitSellPosition.reverseLots = "2.00";  // box not ticked
    SCloseTicketOrder limitBuyPosition = Close(true, false);

    // 8027 comes in two forms: an unconfirmed open order prints the float with six decimals,
    // 5200.080078, while a confirmed one and the closes carry short text such as 5200.08. The
    // comparison is exact, so keep that difference when editing the strings.
    const Case cases[] = {
        {"open market buy", FillOpenOrder(marketBuy, t, q),
         "1=ACC|5=1|77=1|37=|55=AG|38=1.00|99=|8025=|40=1|8026=30|44=|8027=5200.080078|8028=1|8029=1|8030=2|"
         "432=|54=b|8031=1|58=|8132=0|"},
        {"open market sell, confirmed", FillOpenOrder(confirmedSell, t, q),
         "1=ACC|5=1|77=1|37=|55=AG|38=1.00|99=|8025=|40=1|8026=|44=|8027=5200.02|8028=2|8029=1|8030=3|"
         "432=|54=s|8031=1|58=|8132=0|"},
        {"open limit buy below the reference", FillOpenOrder(limitBuy, t, q),
         "1=ACC|5=1|77=1|37=|55=AG|38=1.00|99=5210.00|8025=5190.00|40=2|8026=|44=5199.50|8027=5200.020020|"
         "8028=3|8029=1|8030=2|432=|54=b|8031=1|58=|8132=0|"},
        {"open limit buy above the reference", FillOpenOrder(limitBuyAbove, t, q),
         "1=ACC|5=1|77=1|37=|55=AG|38=1.00|99=|8025=|40=2|8026=|44=5200.13|8027=5200.020020|"
         "8028=4|8029=1|8030=2|432=|54=b|8031=1|58=|8132=0|"},
        {"open limit sell above the reference", FillOpenOrder(limitSell, t, q),
         "1=ACC|5=1|77=1|37=|55=AG|38=1.00|99=|8025=|40=2|8026=|44=5201|8027=5200.020020|"
         "8028=5|8029=1|8030=2|432=|54=s|8031=1|58=|8132=0|"},
        {"open limit sell at the reference", FillOpenOrder(limitSellBelow, t, q),
         "1=ACC|5=1|77=1|37=|55=AG|38=1.00|99=|8025=|40=2|8026=|44=5200.18|8027=5200.020020|"
         "8028=6|8029=1|8030=2|432=|54=s|8031=1|58=|8132=0|"},
        {"market close with reverse open", FillCloseOrder(marketClose, t, q),
         "1=ACC|5=1|77=2|37=9001|55=AG|38=1.50|99=|8025=|40=|8026=20|44=5200.08|8027=5200.08|8028=2|8029=1|"
         "8030=2|432=|54=|8031=1|58=|8132=2.00|"},
        {"market close, reverse ticked but empty", FillCloseOrder(emptyReverse, t, q),
         "1=ACC|5=1|77=2|37=|55=AG|38=1.50|99=|8025=|40=|8026=|44=5200.02|8027=5200.02|8028=2|8029=1|"
         "8030=2|432=|54=|8031=1|58=|8132=0|"},
        {"limit close of a sell position", FillCloseOrder(limitSellPosition, t, q),
         "1=ACC|5=3|77=1|37=9001|55=AG|38=1.50|99=5199.42|8025=5250.58|40=1|8026=|44=5200.08|8027=5200.08|"
         "8028=5|8029=1|8030=2|432=|54=s|8031=1|58=|8132=0|"},
        {"limit close of a buy position", FillCloseOrder(limitBuyPosition, t, q),
         "1=ACC|5=3|77=1|37=9001|55=AG|38=1.50|99=|8025=|40=1|8026=|44=5200.02|8027=5200.02|"
         "8028=3|8029=1|8030=2|432=|54=b|8031=1|58=|8132=0|"},
    };
    for (const Case& c : cases) EXPECT_EQ(Fields(c.order), c.want) << c.name;
}

// The confirmation shows the displayed price; a close order then carries the opposite side's.
TEST(MmTicketOrders, ConfirmationShowsWhatTheTicketDisplays) {
    const SMmTerms t = Terms();
    const SMmQuote q = Quote();
    SOpenTicketOrder buy = Open(true, true);
    buy.stopLossOn = true;
    buy.stopLoss = "5190.00";
    buy.takeProfit = "5210.00";  // not ticked
    SOrderCheckRows r = OpenOrderCheck(buy, t, q);
    EXPECT_EQ(r.symbol, "AG");
    EXPECT_EQ(r.quantity, "1.00");
    EXPECT_EQ(r.type, "买入");
    EXPECT_EQ(r.price, "5200.08");
    EXPECT_EQ(r.stopLoss, "5190.00");
    EXPECT_EQ(r.takeProfit, "");
    EXPECT_EQ(OpenOrderCheck(Open(false, false), t, q).price, "5200.02");

    // At market a close shows no stops, even with both boxes ticked; joining the texts checks that
    // all three rows are blank at once.
    SCloseTicketOrder close = Close(false, true);
    close.stopLossOn = close.takeProfitOn = true;
    close.stopLoss = close.takeProfit = "1";
    r = CloseOrderCheck(close, t, q);
    EXPECT_EQ(r.type, "卖出");
    EXPECT_EQ(r.price, "5200.02");
    EXPECT_EQ(r.stopLoss + r.takeProfit + r.margin, "");
    EXPECT_EQ(FillCloseOrder(close, t, q).col[COrderMm::F_PRICE], "5200.08");
    SCloseTicketOrder buying = Close(false, false);
    EXPECT_EQ(CloseOrderCheck(buying, t, q).type, "买入");
    EXPECT_EQ(CloseOrderCheck(buying, t, q).price, "5200.08");
    EXPECT_EQ(FillCloseOrder(buying, t, q).col[COrderMm::F_CLIENT_QUOTE], "5200.02");
}

TEST(MmTicketLots, ReferenceLotsAreTheSmallerOfFundsAndHolding) {
    SMmTerms t = Terms();
    t.marginPercent = true;
    t.marginRate = 10;
    t.contract = 1000;
    SMmQuote q;
    q.p = q.pA = q.pB = 100;  // 10,000 a lot
    // A lot costs 100 x 1000 x 10%, so 25,000 of funds pay for 2.5 lots. The room left by the
    // holding is cut to whole lots: 10 - 8.5 = 1.5 counts as 1, which is then the smaller figure.
    struct {
        double funds, maxBuy, held;
        double want;
    } cases[] = {{25000, 100, 0, 2.5}, {0, 100, 0, 0}, {25000, 10, 8.5, 1}, {1e9, 10, 0, 10}};
    for (const auto& c : cases) {
        t.maxBuy = c.maxBuy;
        t.buyLots = c.held;
        EXPECT_DOUBLE_EQ(ReferenceLots(t, q, true, c.funds), c.want) << c.funds << " " << c.maxBuy;
    }
    // The sell side counts its own holding, at P-A.
    t.maxSell = 3.7;
    // The room of 3.7 is cut to 3. With P-A halved to 50 a lot costs 5,000, so 10,000 pays for 2;
    // a price taken from P-B, still 100, would give 1.
    t.sellLots = 0;
    q.pA = 50;
    EXPECT_DOUBLE_EQ(ReferenceLots(t, q, false, 1e9), 3);
    EXPECT_DOUBLE_EQ(ReferenceLots(t, q, false, 10000), 2);

    CFundsRes funds;
    funds.col[CFundsRes::COL_AVAILABLE] = "1000.5";
    EXPECT_DOUBLE_EQ(TicketFunds(funds), 1000.5);
    funds.col[CFundsRes::COL_MM_FLOATING] = "-200.25";
    EXPECT_DOUBLE_EQ(TicketFunds(funds), 800.25);
}

TEST(MmTicketLots, ListsStopAtFundsReferenceOrUpperBound) {
    using V = std::vector<std::string>;
    // A zero margin rate takes the funds out of play, so only maxLots = 5 ends this list. Its step
    // grows tenfold at 0.10 and again at 1.00, giving 23 entries where plain 0.01 steps would need
    // 500.
    SMmTerms fine = Terms();
    fine.minMarket = 0.01;
    fine.step = 0.01;
    fine.maxLots = 5;
    fine.marginRate = 0;
    // At a price of 100 a lot needs 10,000 of margin, so 25,000 of funds stop the list at 2.50,
    // and a reference of 1.2 stops it at 1.00 because 1.50 would pass it.
    SMmTerms percent = Terms();
    percent.marginPercent = true;
    percent.marginRate = 10;
    percent.maxLots = 10;
    SMmQuote q100;
    q100.p = 100;
    struct Case {
        const char* name;
        SMmTerms t;
        bool limit;
        double reference, funds;
        std::string volume, setupVolume;
        V want;
        std::string lots;
    };
    // The preselected lots need not be in the list: mode "0" gives the market minimum 0.50
    // although the limit list starts at 1.00, and mode "1" gives the kept 3.00 although the list
    // ends at 2.00. A kept 0.10 is raised to the minimum 0.50. With no reference and no funds, the
    // limit minimum 1.00 wins over the kept volume.
    const Case cases[] = {
        {"0.01 steps", fine, false, 1e9, 1e9, "", "",
         V{"0.01", "0.02", "0.03", "0.04", "0.05", "0.06", "0.07", "0.08", "0.09", "0.10", "0.20", "0.30", "0.40",
           "0.50", "0.60", "0.70", "0.80", "0.90", "1.00", "2.00", "3.00", "4.00", "5.00"},
         "0.01"},
        {"margin beyond the funds", percent, false, 1e9, 25000, "", "", V{"0.50", "1.00", "1.50", "2.00", "2.50"},
         "0.50"},
        {"beyond the reference", percent, false, 1.2, 1e9, "", "", V{"0.50", "1.00"}, "0.50"},
        {"no funds: the limit minimum", percent, false, 0, 0, "1", "3.00", V{}, "1.00"},
        {"limit starts at its minimum", percent, true, 2, 1e9, "", "", V{"1.00", "1.50", "2.00"}, "1.00"},
        {"volume 0 takes the market minimum", percent, true, 2, 1e9, "0", "", V{"1.00", "1.50", "2.00"}, "0.50"},
        {"volume 1 takes the kept volume", percent, false, 2, 1e9, "1", "3.00", V{"0.50", "1.00", "1.50", "2.00"},
         "3.00"},
        {"volume 1 below the minimum", percent, false, 2, 1e9, "1", "0.10", V{"0.50", "1.00", "1.50", "2.00"},
         "0.50"},
    };
    for (const Case& c : cases) {
        SLotChoices got = OpenTicketLots(c.t, q100, c.limit, c.reference, c.funds, c.volume, c.setupVolume);
        EXPECT_EQ(got.list, c.want) << c.name;
        EXPECT_EQ(got.lotsText, c.lots) << c.name;
    }
    // A step the lists cannot use offers nothing rather than looping.
    SMmTerms none = Terms();
    none.step = 0;
    EXPECT_TRUE(OpenTicketLots(none, q100, false, 1e9, 1e9, "", "").list.empty());

    // The close offers up to the position's lots; the reverse open goes on.
    SMmTerms closeTerms = Terms();
    closeTerms.maxLots = 3;
    closeTerms.marginRate = 0;
    // The position's 1.5 lots end the close list and become the preselected amount, while the
    // reverse list runs on to maxLots = 3.
    SCloseLotChoices close = CloseTicketLots(closeTerms, q100, 1.5, 0);
    EXPECT_EQ(close.closeList, (V{"0.50", "1.00", "1.50"}));
    EXPECT_EQ(close.reverseList, (V{"0.50", "1.00", "1.50", "2.00", "2.50", "3.00"}));
    EXPECT_EQ(close.lotsText, "1.50");
}

TEST(MmTicketLots, LotsMustBeWholeStepsAboveTheMinimum) {
    // What counts is whether lots - minimum is a whole number of steps: 0.07 - 0.01 is two steps
    // of 0.03, but 0.06 - 0.01 = 0.05 is no multiple. Lots equal to the minimum pass as zero
    // steps. A step of 0.004 is refused even though 1.5 / 0.004 = 375 is whole.
    struct {
        double lots, minimum, step;
        bool ok;
    } cases[] = {{1.0, 0.5, 0.5, true},  {1.2, 0.5, 0.5, false}, {0.03, 0.01, 0.01, true}, {0.07, 0.01, 0.03, true},
                 {0.06, 0.01, 0.03, false}, {2.0, 0.5, 0.004, false}, {2.0, 0.5, 0, false}, {0.5, 0.5, 0.5, true}};
    for (const auto& c : cases) EXPECT_EQ(LotsOnStep(c.lots, c.minimum, c.step), c.ok) << c.lots << " " << c.step;
}

TEST(MmTicketLimits, ReferencesAndRanges) {
    const SMmTerms t = Terms();
    const SMmQuote q = Quote();
    // For a buy the stop reference lies 0.56 below the price: 50 units of stop distance plus the 6
    // units between the spreads. The profit reference lies 60 units above. A sell mirrors both, so
    // its stop is 5199.50 + 0.56 = 5200.06.
    SLimitRefs buy = OpenLimitRefs(t, q, true, 5199.50);
    EXPECT_NEAR(buy.stopLoss, 5198.94, 1e-6);
    EXPECT_NEAR(buy.takeProfit, 5200.10, 1e-6);
    // 1560 is 30% of the quote 5200, and bounds are cut to whole numbers, so 3638.94 becomes 3638.
    // The close range further down uses 1040, which is 20%.
    EXPECT_EQ(buy.stopLo, static_cast<int>(5198.94 - 1560));
    EXPECT_EQ(buy.stopHi, 5198);
    EXPECT_EQ(buy.profitLo, 5200);
    EXPECT_EQ(buy.profitHi, static_cast<int>(5200.10 + 1560));
    SLimitRefs sell = OpenLimitRefs(t, q, false, 5199.50);
    EXPECT_NEAR(sell.stopLoss, 5200.06, 1e-6);
    EXPECT_NEAR(sell.takeProfit, 5198.90, 1e-6);
    EXPECT_EQ(sell.stopHi, static_cast<int>(5200.06 + 1560));

    SLimitRefs buyPosition = CloseLimitRefs(t, q, false);
    // Close references start from the float quote, where 5200.02 is held as 5200.020020, so the
    // tolerance is 1e-3; the open ones above start from the double 5199.50 and hold to 1e-6.
    EXPECT_NEAR(buyPosition.stopLoss, 5200.02 - 0.5, 1e-3);  // min(P-A, P-B) - a*u
    EXPECT_NEAR(buyPosition.takeProfit, 5200.08 + 0.6, 1e-3);
    EXPECT_EQ(buyPosition.stopLo, static_cast<int>(buyPosition.stopLoss - 1040));
    SLimitRefs sellPosition = CloseLimitRefs(t, q, true);
    EXPECT_NEAR(sellPosition.stopLoss, 5200.08 + 0.5, 1e-3);
    EXPECT_NEAR(sellPosition.takeProfit, 5200.02 - 0.6, 1e-3);

    EXPECT_EQ(OpenTicketPriceText(t, q, false, true), "5200.08");
    EXPECT_EQ(OpenTicketPriceText(t, q, false, false), "5200.02");
    // A limit shows two prices, 0.10 below the lower of P-A and P-B and 0.10 above the higher:
    // 5200.02 - 0.10 = 5199.92 and 5200.08 + 0.10 = 5200.18.
    EXPECT_EQ(OpenTicketPriceText(t, q, true, true), "5199.92/5200.18");
    const double steps[] = {1, 0.1, 0.01, 0.001, 0.0001, 0.00001, 0.000001, 0.00000001};
    for (int d = 0; d <= 7; ++d) EXPECT_DOUBLE_EQ(PriceStep(d), steps[d]) << d;
    EXPECT_EQ(WithoutCommas("1,234,567.5"), "1234567.5");
}

TEST(MmTicketResults, NoticeFormats) {
    // An order number that is empty or "0" gives no notice at all. A price of zero, or one as tiny
    // as 0.00000001, drops only the price part, and the space after the symbol stays.
    struct {
        const char* no;
        const char* price;
        const char* want;
    } cases[] = {{"N-1", "5200.5", "成交 N-1 商品:AG 价格:5200.50"},
                 {"N-1", "0", "成交 N-1 商品:AG "},
                 {"N-1", "0.00000001", "成交 N-1 商品:AG "},
                 {"0", "5200.5", ""},
                 {"", "5200.5", ""}};
    for (const auto& c : cases) {
        COrderRes r;
        r.col[COrderRes::COL_ORDER_NO] = c.no;
        r.col[COrderRes::COL_SYMBOL] = "AG";
        r.col[COrderRes::COL_PRICE] = c.price;
        EXPECT_EQ(ComposeOrderNotice(r, 2, "成交", "商品", "价格"), c.want) << c.no << " " << c.price;
    }
}

// Scripts of sends (S), ticks (T), successes with (Y) and without (N) an order number, and
// failures (F): what each tick shows.
TEST(MmTicketResults, CountdownAndWaiting) {
    struct Case {
        const char* name;
        const char* script;
        const char* ticks;  // per tick: a digit shown, '.' nothing, 'E' ended, 'X' ended timed out
        const char* answers;  // per result: '1' the wait ended with it, '0' not
        bool waitingAfter;
    };
    // After a send the ticks show 9 down to 0, and the eleventh ends the wait as timed out. A
    // failure, or a success with an order number, answers 1 at once, but the end appears on the
    // next tick. A success without an order number answers 0, and the next tick ends as timed out.
    // Results before a send or after the time-out answer 0.
    const Case cases[] = {
        {"time-out", "STTTTTTTTTTTT", "9876543210X.", "", false},
        {"late success", "STTTYTT", "987E.", "1", false},
        {"success with order number 0", "SNTT", "X.", "0", false},
        {"failure", "STFT", "9E", "1", false},
        {"unawaited results before a send", "YFSTT", "98", "00", true},
        {"success after the time-out", "STTTTTTTTTTTY", "9876543210X", "0", false},
    };
    for (const Case& c : cases) {
        CTicketCountdown cd;
        std::string ticks, answers;
        for (const char* p = c.script; *p; ++p) {
            switch (*p) {
                case 'S': cd.Sent(); break;
                case 'Y': answers += cd.OnSuccess(true) ? '1' : '0'; break;
                case 'N': answers += cd.OnSuccess(false) ? '1' : '0'; break;
                case 'F': answers += cd.OnFailure() ? '1' : '0'; break;
                case 'T': {
                    // A tick that finishes the wait is recorded as its end even if a count is
                    // present. The count becomes a single character, which works only for 0 to 9.
                    CTicketCountdown::STick t = cd.Tick();
                    ticks += t.ended ? (t.timedOut ? 'X' : 'E') : t.counting ? static_cast<char>('0' + t.shown) : '.';
                    break;
                }
            }
        }
        EXPECT_EQ(ticks, c.ticks) << c.name;
        EXPECT_EQ(answers, c.answers) << c.name;
        EXPECT_EQ(cd.Waiting(), c.waitingAfter) << c.name;
    }
    EXPECT_EQ(CountdownCaption("下单", 9), "下单(9)");
    // A caption that already carries a count gets it replaced; otherwise repeated ticks would pile
    // up counts in the button text.
    EXPECT_EQ(CountdownCaption("下单(9)", 8), "下单(8)");
    EXPECT_EQ(RestoredCaption("确定(3)"), "确定");
}

TEST(MmTicketQuotes, OwnSymbolOnlyAndTheDirectionOfTheMove) {
    SMmTerms t = Terms();
    // Lays out one 24-byte record: the code from byte 0 and the price, as an int32 in units and
    // host byte order, at byte 12. codeLen must not exceed 12, or the price would overwrite part
    // of the code.
    auto record = [](const char* code, size_t codeLen, int32_t units) {
        std::string r(24, '\0');
        std::memcpy(&r[0], code, codeLen);
        std::memcpy(&r[12], &units, 4);
        return r;
    };
    SMmQuote q;
    // Another symbol and a zero price come ahead of the real record. The result must be 520000 x
    // 0.01 = 5200.00, with P-A and P-B following from it by adding 8 and 2 units.
    std::string block = record("AU", 2, 400000) + record("AG", 2, 0) + record("AG", 2, 520000);
    ASSERT_TRUE(ApplyQuoteRecords(t, block.data(), block.size(), q));
    EXPECT_FLOAT_EQ(q.p, 5200.0f);
    EXPECT_FLOAT_EQ(q.pA, 5200.08f);
    EXPECT_FLOAT_EQ(q.pB, 5200.02f);
    EXPECT_EQ(q.direction, 2);  // the first quote sets no direction
    // 5200.00 to 5201.00 is a rise, and the next block's 5200.50 is a fall; the two directions
    // have different colours.
    block = record("AG", 2, 520100);
    ASSERT_TRUE(ApplyQuoteRecords(t, block.data(), block.size() + 0, q));
    EXPECT_EQ(QuoteLabelColour(q.direction), 0x41E6u);
    block = record("AG", 2, 520050) + std::string(10, 'x');  // a partial record is not read
    ASSERT_TRUE(ApplyQuoteRecords(t, block.data(), block.size(), q));
    EXPECT_EQ(QuoteLabelColour(q.direction), 0xAE00u);
    block = record("AG", 2, 520050);
    ASSERT_TRUE(ApplyQuoteRecords(t, block.data(), block.size(), q));
    EXPECT_EQ(q.direction, 1);  // unchanged price: unchanged direction
    EXPECT_EQ(QuoteLabelColour(2), 0u);
    // A code that fills its 12 bytes is read within them.
    t.code = "ABCDEFGHIJKL";
    // The 12 copied letters leave no terminating zero in the code field, so reading on would run
    // into the price bytes and the symbol would not match.
    block = record("ABCDEFGHIJKLMNOP", 12, 7);
    EXPECT_TRUE(ApplyQuoteRecords(t, block.data(), block.size(), q));
    EXPECT_FALSE(ApplyQuoteRecords(t, nullptr, 24, q));
}

TEST(MmTicketOrders, ChecksBeforeSending) {
    const SMmTerms t = Terms();  // market minimum 0.5, limit minimum 1, step 0.5
    SMmTerms tiny = t;
    tiny.step = 0.004;  // no whole hundredth: refused, never divided by
    // Steps are counted from a different minimum for each kind: with 1.70 lots a limit has (1.70 -
    // 1.2) / 0.5 = 1 step and passes, while at market (1.70 - 0.5) / 0.5 = 2.4 is refused.
    SMmTerms oddLimit = t;
    oddLimit.minLimit = 1.2;
    struct Case {
        const char* name;
        SOpenTicketOrder order;
        SMmTerms terms;
        int want;
    };
    // The tick boxes stay off, yet some cases with stop and profit texts expect 1170: the pair is
    // compared whether or not it would be sent.
    auto open = [](bool limit, bool buy, const char* lots, const char* price, const char* stop, const char* profit) {
        SOpenTicketOrder o = Open(limit, buy);
        o.lots = lots;
        o.price = price;
        o.stopLoss = stop;
        o.takeProfit = profit;
        return o;
    };
    SOpenTicketOrder noSymbol = open(false, true, "1.00", "", "", "");
    noSymbol.symbol.clear();
    // 0 means no refusal. Lots equal to the "--" passed in count as no lots, like an empty text. A
    // buy needs its stop below its profit and a sell the reverse, so 5300 with 5200 gives 1170 for
    // the buy and 0 for the sell.
    const Case cases[] = {
        {"market buy", open(false, true, "1.00", "", "", ""), t, 0},
        {"no lots", open(false, true, "", "", "", ""), t, 1163},
        {"lots text 1064", open(false, true, "--", "", "", ""), t, 1163},
        {"no symbol", noSymbol, t, 1148},
        {"off the step", open(false, true, "1.20", "", "", ""), t, 1164},
        {"tiny step", open(false, true, "1.00", "", "", ""), tiny, 1164},
        {"buy stop above profit", open(false, true, "1.00", "", "5300", "5200"), t, 1170},
        {"sell stop below profit", open(false, false, "1.00", "", "5100", "5200"), t, 1170},
        {"sell stop above profit", open(false, false, "1.00", "", "5300", "5200"), t, 0},
        {"limit without price", open(true, true, "1.00", "", "", ""), t, 1171},
        {"limit steps from its own minimum", open(true, true, "1.70", "5,199.50", "", ""), oddLimit, 0},
        {"market steps from the market minimum", open(false, true, "1.70", "", "", ""), oddLimit, 1164},
    };
    for (const Case& c : cases) EXPECT_EQ(OpenOrderRefusal(c.order, c.terms, "--"), c.want) << c.name;

    SCloseTicketOrder close = Close(false, true);
    EXPECT_EQ(CloseOrderRefusal(close, t, "--"), 0);
    close.lots = "1.20";
    EXPECT_EQ(CloseOrderRefusal(close, t, "--"), 1164);
    EXPECT_EQ(CloseOrderRefusal(close, tiny, "--"), 1164);
    close.lots = "";
    EXPECT_EQ(CloseOrderRefusal(close, t, "--"), 1163);
}

TEST(MmTicketLimits, UpDownSteps) {
    const SMmTerms t = Terms();
    const SMmQuote q = Quote();
    // An empty or zero stop starts at the quote itself, 5200.00, whichever way the click goes;
    // only a filled one moves, by 0.01 at two decimals. Commas are accepted in the input and gone
    // from the result.
    struct {
        const char* text;
        bool up;
        const char* want;
    } stops[] = {{"", true, "5200.00"}, {"0", false, "5200.00"}, {"5,190.00", true, "5190.01"},
                 {"5190.00", false, "5189.99"}};
    for (const auto& c : stops) EXPECT_EQ(StepStopText(c.text, c.up, t, q), c.want) << c.text << c.up;
    EXPECT_EQ(StepStopText("", true, t, SMmQuote()), "");  // no quote yet: nothing happens

    // An empty limit price starts at the displayed bound on the side of the click, 5200.18 up and
    // 5199.92 down. The up click also reports a range, here 3640 to 6760; stepping a filled price
    // reports none.
    SLimitStep up = StepLimitPrice("", true, t, q);
    EXPECT_EQ(up.text, "5200.18");
    EXPECT_TRUE(up.rangeSet);
    EXPECT_EQ(up.lo, static_cast<int>(5200.18 - 1560));
    EXPECT_EQ(up.hi, static_cast<int>(5200.18 + 1560));
    EXPECT_EQ(StepLimitPrice("", false, t, q).text, "5199.92");
    SLimitStep step = StepLimitPrice("5,199.92", false, t, q);
    EXPECT_EQ(step.text, "5199.91");
    EXPECT_FALSE(step.rangeSet);
}

TEST(MmTicketOrders, CloseDocumentNamesTheClosingSide) {
    // selling is true exactly when sellPosition equals limit. At market the words stay as given;
    // for a limit 买入 and 卖出 are swapped, a repeated one too. The signs follow selling: stop then
    // profit read >< when selling and <> when buying.
    struct {
        bool sellPosition, limit;
        const char* details;
        const char* want;
        bool selling;
        std::string signs;
    } cases[] = {
        {false, false, "9001 卖出 AG 9001", "9001 卖出 AG 9001", true, "><"},
        {false, true, "9001 卖出 AG 9001", "9001 买入 AG 9001", false, "<>"},
        {true, false, "9002 买入 AG", "9002 买入 AG", false, "<>"},
        {true, true, "9002 买入 AG 买入", "9002 卖出 AG 卖出", true, "><"},
    };
    for (const auto& c : cases) {
        SCloseDocument d = CloseDocumentChange(c.details, c.sellPosition, c.limit);
        EXPECT_EQ(d.details, c.want) << c.details << c.limit;
        EXPECT_EQ(d.selling, c.selling) << c.details << c.limit;
        EXPECT_EQ(std::string(d.stopSign) + d.profitSign, c.signs) << c.details << c.limit;
    }
}

namespace {
CSymbolParam Param(const std::string& code) {
    CSymbolParam p;
    // A tag finds its column through kTags, so the fixture does not depend on column order. A tag
    // that is not in the table is silently dropped.
    auto set = [&](int tag, const char* v) {
        for (size_t i = 0; i < CSymbolParam::kColumns; ++i)
            if (CSymbolParam::kTags[i] == tag) p.col[i] = v;
    };
    set(55, code.c_str());
    const char* terms[][2] = {{"8068", "0.01"}, {"8067", "1000"}, {"8069", "0.5"}, {"8070", "10"},
                              {"8071", "1"},    {"8072", "0.5"},  {"8073", "100"}, {"8074", "100"},
                              {"8076", "10"},   {"8077", "8"},    {"8078", "2"},   {"8103", "1"},
                              {"8104", "10"}};
    for (auto& t : terms) set(atoi(t[0]), t[1]);
    p.decimals = 2;
    // With live prices of 100, contract 1000 and a 10% margin a lot costs 10,000, the figure
    // behind the reference lots in the page test.
    p.liveQuote[0] = p.liveQuote[1] = p.liveQuote[2] = 100;
    return p;
}
}  // namespace

TEST(MmOpenTicketPage, SymbolChoiceAndWhatThePageShows) {
    CTradeSession s;
    // With no symbols loaded, only a request that names one reports it missing; an empty request
    // stays silent.
    EXPECT_TRUE(ChooseTicketSymbol(s, "AG").reportMissing);  // nothing to choose from
    EXPECT_FALSE(ChooseTicketSymbol(s, "").reportMissing);
    EXPECT_FALSE(ChooseTicketSymbol(s, "").found);

    s.ReplaceMmSymbols({Param("AU"), Param("AG"), Param("CU")});
    // The order of the codes is the session's own, so the fallback cases compare with codes.back()
    // instead of assuming that CU, given last, also comes last.
    const std::vector<std::string> codes = ChooseTicketSymbol(s, "").codes;
    ASSERT_EQ(codes.size(), 3u);
    struct {
        // A name that exists beats the setup. With no name, mode "0" ignores the kept AU, while
        // "1" and "2" use the kept symbol; an unknown XX, asked for or kept, falls to the last
        // code.
        const char* asked;
        const char* mode;
        const char* kept;
        std::string want;
    } cases[] = {{"AG", "0", "", "AG"}, {"XX", "0", "", codes.back()}, {"", "0", "AU", codes.back()},
                 {"", "1", "AU", "AU"}, {"", "2", "CU", "CU"},         {"", "1", "XX", codes.back()}};
    for (const auto& c : cases) {
        s.localSetup.Update([&](CLocalSetup& l) {
            l.symbolMode = c.mode;
            l.setupSymbol = c.kept;
        });
        STicketSymbol got = ChooseTicketSymbol(s, c.asked);
        EXPECT_TRUE(got.found);
        EXPECT_FALSE(got.reportMissing);
        EXPECT_EQ(got.selected, c.want) << c.asked << " " << c.mode;
        EXPECT_EQ(got.param.col[CSymbolParam::COL_CODE], c.want);
    }

    s.funds.Update([](CFundsRes& f) {
        f.col[CFundsRes::COL_AVAILABLE] = "25000";
        return 0;
    });
    SOpenTicketView market = BuildOpenTicketView(s, Param("AG"), false, true);
    EXPECT_EQ(market.fundsText, "25000.00");
    EXPECT_EQ(market.referenceText, "2.50");  // 10,000 a lot
    EXPECT_EQ(market.lots.list, (std::vector<std::string>{"0.50", "1.00", "1.50", "2.00", "2.50"}));
    EXPECT_EQ(market.deviationText, "10");
    // A limit list begins at the limit minimum 1.00, and the deviation text stays empty because
    // the page fills it at market only.
    SOpenTicketView limit = BuildOpenTicketView(s, Param("AG"), true, false);
    EXPECT_EQ(limit.lots.list, (std::vector<std::string>{"1.00", "1.50", "2.00", "2.50"}));
    EXPECT_EQ(limit.deviationText, "");
    // The market-maker floating result counts towards the funds shown and the reference.
    s.funds.Update([](CFundsRes& f) {
        f.col[CFundsRes::COL_MM_FLOATING] = "-5000";
        return 0;
    });
    // 25000 - 5000 = 20000 pays for 2 lots, and this reference ends the list at 2.00, although the
    // available column alone would still allow 2.50.
    market = BuildOpenTicketView(s, Param("AG"), false, true);
    EXPECT_EQ(market.fundsText, "20000.00");
    EXPECT_EQ(market.referenceText, "2.00");
    EXPECT_EQ(market.lots.list, (std::vector<std::string>{"0.50", "1.00", "1.50", "2.00"}));
}

TEST(MmOrderWindowDefaults, EachModeKeepsItsKeyOutOfTheSend) {
    using Values = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char *symbol, *volume, *deviation;
        bool confirm;
        Values want;
    };
    // The modes do not mean the same for each key: "1" still sends the symbol but withholds the
    // volume and the deviation. NEEDCHECK is there in each case and follows confirm alone.
    // Comparing vectors also fixes the order of the pairs.
    const Case cases[] = {
        {"0", "0", "0", true,
         {{"SETUPSYMBOL", "AU"}, {"SETUPVOLUME", "2.00"}, {"SETUPDEVIATION", "5"}, {"NEEDCHECK", "1"}}},
        {"1", "2", "2", false,
         {{"SETUPSYMBOL", "AU"}, {"SETUPVOLUME", "2.00"}, {"SETUPDEVIATION", "5"}, {"NEEDCHECK", "0"}}},
        // "2" keeps the symbol, "1" the volume and the deviation: those stay as the user set them.
        {"2", "1", "1", true, {{"NEEDCHECK", "1"}}},
        {"2", "0", "1", false, {{"SETUPVOLUME", "2.00"}, {"NEEDCHECK", "0"}}},
    };
    for (const Case& c : cases) {
        trade::CLocalSetup setup;
        setup.symbolMode = c.symbol;
        setup.volumeMode = c.volume;
        setup.deviationMode = c.deviation;
        EXPECT_EQ(trade::OrderWindowDefaults(setup, "AU", "2.00", "5", c.confirm), c.want)
            << c.symbol << c.volume << c.deviation;
    }
}
