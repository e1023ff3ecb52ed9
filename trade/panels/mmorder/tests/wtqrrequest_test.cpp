// The order window's requests: the exact 1011 message of every send button, the checks with
// their messages, the client quote, the confirmation's rows and margin, and the expiry.
#include <gtest/gtest.h>

#include <ctime>

#include "tradesession.h"
#include "wtqrfixture.h"
#include "wtqrrequest.h"

using namespace trade;
using namespace wtqrtest;

namespace {

// The base form for these tests: a new buy order of 0.30 lots, margin mode "1", with no price,
// stop or order number filled in. Each test changes only what it needs. The side text counts as a
// buy because the code compares it only with text 1033, the sell word.
SWtqrMembers Members() {
    SWtqrMembers m;
    m.account = "ACC";
    m.symbol = "AG";
    m.quantity = "0.30";
    m.sideText = "买";
    m.pendingType = T(1141);
    m.modeName = T(1145);
    m.marginModeText = "1";
    return m;
}

// Builds the message through a session and cuts out the part from tag 1 up to tag 1010, so that
// whatever the session puts around the order fields stays out of the comparison. An order that
// cannot be built yields "not built", which then fails against the expected fields.
std::string Fields(const COrderMm& o) {
    CTradeSession s;
    std::string msg;
    if (!BuildCreateOrder(s, o, nullptr, msg)) return "not built";
    for (char& c : msg)
        if (c == '\x01') c = '|';
    // The separator in front keeps the search from stopping at a longer tag that ends in 1; from +
    // 1 drops it again. The separator before 1010 stays, so the expected texts end in "|".
    const size_t from = msg.find("|1="), to = msg.rfind("1010=");
    return msg.substr(from + 1, to - from - 1);
}

}  // namespace

// Runs button, codes and order in the same sequence for each case, with no expiry text. Tag 8027
// shows the choice of quote: 100.08 for a buy or the close of a sell position, 100.02 for the
// others. Tag 44 is blank for WB_STOPS although a pending price is set, because that request
// carries no price.
TEST(WtqrRequests, EverySendButtonSendsItsExactMessage) {
    struct Case {
        WTQR_BUTTON button;
        std::function<void(SWtqrMembers&)> setup;
        const char* fields;
    } cases[] = {
        {WB_BUY, [](SWtqrMembers& m) { m.deviationOn = true, m.deviation = "5", m.stopLoss = "90"; },
         "1=ACC|5=1|77=1|37=|55=AG|38=0.30|99=|8025=90|40=1|8026=5|44=|8027=100.08|8028=1|8029=1|8030=2|432=|54=b|"
         "8031=1|58=|8132=0|"},
        {WB_SELL, [](SWtqrMembers& m) { m.remark = "r"; },
         "1=ACC|5=1|77=1|37=|55=AG|38=0.30|99=|8025=|40=1|8026=|44=|8027=100.02|8028=2|8029=1|8030=2|432=|54=s|"
         "8031=1|58=r|8132=0|"},
        {WB_PENDING, [](SWtqrMembers& m) { m.pendingPrice = "99.50", m.pendingType = T(1143); },
         "1=ACC|5=1|77=1|37=|55=AG|38=0.30|99=|8025=|40=2|8026=|44=99.50|8027=100.02|8028=5|8029=1|8030=2|432=|54=s|"
         "8031=1|58=|8132=0|"},
        // Changes and stop-loss/take-profit requests carry the pending type's default, 1141.
        {WB_CHANGE, [](SWtqrMembers& m) { m.orderNo = 42, m.orderPrice = "99.40", m.orderStop = "90"; },
         "1=ACC|5=2|77=1|37=42|55=AG|38=0.30|99=|8025=90|40=2|8026=|44=99.40|8027=100.02|8028=3|8029=1|8030=2|432=|"
         "54=b|8031=1|58=|8132=0|"},
        {WB_DELETE, [](SWtqrMembers& m) { m.orderNo = 42, m.pendingPrice = "99.50"; },
         "1=ACC|5=4|77=|37=42|55=AG|38=0.30|99=|8025=|40=2|8026=|44=99.50|8027=100.02|8028=0|8029=1|8030=2|432=|54=|"
         "8031=1|58=|8132=0|"},
        {WB_STOPS, [](SWtqrMembers& m) { m.orderNo = 7, m.positionStop = "95", m.positionProfit = "120", m.pendingPrice = "1"; },
         "1=ACC|5=3|77=1|37=7|55=AG|38=0.30|99=120|8025=95|40=1|8026=|44=|8027=100.02|8028=3|8029=1|8030=2|432=|54=b|"
         "8031=1|58=|8132=0|"},
        // The close of a sell position: trade type 2 and P-A; a reverse open when ticked.
        {WB_CLOSE, [](SWtqrMembers& m) { m.orderNo = 7, m.sideText = "卖", m.reverseOn = true, m.reverseQuantity = "1"; },
         "1=ACC|5=1|77=2|37=7|55=AG|38=0.30|99=|8025=|40=|8026=|44=|8027=100.08|8028=2|8029=1|8030=2|432=|54=|8031=1|"
         "58=|8132=1|"},
        {WB_CLOSE, [](SWtqrMembers& m) { m.orderNo = 7, m.defaultOrderDate = 1; },
         "1=ACC|5=1|77=2|37=7|55=AG|38=0.30|99=|8025=|40=|8026=|44=|8027=100.02|8028=1|8029=1|8030=3|432=|54=|8031=1|"
         "58=|8132=0|"},
    };
    for (const Case& c : cases) {
        // A fresh form for each case, so one setup cannot leak into the next.
        SWtqrMembers m = Members();
        c.setup(m);
        const SWtqrCodes codes = WtqrButtonCodes(c.button, m, T);
        EXPECT_EQ(Fields(FillWtqrOrder(codes, m, Terms(), Quote(), "")), c.fields) << c.button;
    }
}

// Text 9999 matches none of the four pending types and shows that the last branch takes unknown
// texts as well: "6" and "s".
TEST(WtqrRequests, PendingTypesMapToTradeTypeAndSide) {
    const struct { int text; const char* trade; const char* side; } cases[] = {
        {1141, "3", "b"}, {1142, "4", "b"}, {1143, "5", "s"}, {1144, "6", "s"}, {9999, "6", "s"}};
    for (const auto& c : cases) {
        std::string trade, side;
        PendingTypeCodes(T(c.text), T, trade, side);
        EXPECT_EQ(trade, c.trade);
        EXPECT_EQ(side, c.side);
    }
}

TEST(WtqrRequests, ChecksAndTheirMessages) {
    SWtqrMembers m = Members();
    // A buy needs its stop-loss at or below its take-profit, so 1800 over 1700 is refused; for the
    // sell further down, 1600 under 1700 is the wrong way round.
    m.stopLoss = "1800", m.takeProfit = "1700";
    EXPECT_EQ(WtqrPreCheck(WB_BUY, m, T).text, "T1170");
    m.takeProfit = "0";  // only one of them: no check
    EXPECT_FALSE(WtqrPreCheck(WB_BUY, m, T).Refused());
    m.stopLoss = "1600", m.takeProfit = "1700";
    EXPECT_EQ(WtqrPreCheck(WB_SELL, m, T).text, "T1170");
    // The base form has no pending price, which reads as 0 and is refused. The close after it has
    // no order number and is stopped without a message.
    EXPECT_EQ(WtqrPreCheck(WB_PENDING, Members(), T).text, "T1171");
    EXPECT_TRUE(WtqrPreCheck(WB_CLOSE, Members(), T).silent);

    // The buy codes select P-A, 100.08, so the upper limit in the cases below is 5 × 100.08 =
    // 500.40: 500.41 fails and 500.40 still passes. The price 0.001 fails at the other end, as it
    // becomes 0 at two decimals.
    const SWtqrCodes buy = WtqrButtonCodes(WB_BUY, Members(), T);
    const struct { std::function<void(SWtqrMembers&, SMmTerms&)> setup; const char* text; const char* caption; } cases[] = {
        {[](SWtqrMembers& m, SMmTerms&) { m.symbol.clear(); }, "T1148", "T1176"},
        {[](SWtqrMembers& m, SMmTerms&) { m.quantity = "无"; }, "T1163", "T1176"},
        {[](SWtqrMembers& m, SMmTerms&) { m.quantity = "0.35"; }, "T1164最小交易数量0.1,交易数量步长0.1.", "T1176"},
        {[](SWtqrMembers& m, SMmTerms& t) { t.step = 0.001; }, "T1164最小交易数量0.1,交易数量步长0.1.", "T1176"},
        {[](SWtqrMembers& m, SMmTerms&) { m.pendingPrice = "0.001"; }, "您输入的价格无效，必须大于0并且小于行情价格的5倍!", "提示"},
        {[](SWtqrMembers& m, SMmTerms&) { m.stopLoss = "abc"; }, "您输入的止损价必须大于0,并且小于下单价格的5倍!", "提示"},
        {[](SWtqrMembers& m, SMmTerms&) { m.takeProfit = "500.41"; }, "您输入的止盈价必须大于0,并且小于下单价格的5倍!", "提示"},
        {[](SWtqrMembers& m, SMmTerms&) { m.takeProfit = "500.40"; }, "", ""},  // five times Q passes
        {[](SWtqrMembers& m, SMmTerms&) { m.quantity = "0.30"; }, "", ""},
    };
    for (const auto& c : cases) {
        SWtqrMembers m = Members();
        SMmTerms t = Terms();
        c.setup(m, t);
        // The minimum and step for the message are passed as texts of their own, so the case with
        // a step of 0.001 still reports 0.1.
        const SWtqrRefusal r = WtqrSendRefusal(buy, m, t, Quote(), "0.1", "0.1", T);
        EXPECT_EQ(r.text, c.text);
        // A passing check returns an empty refusal, so its caption is left out of the comparison.
        if (*c.text) {
            EXPECT_EQ(r.caption, c.caption);
        }
    }
}

TEST(WtqrRequests, ConfirmationRowsAndMargin) {
    SWtqrMembers m = Members();
    m.stopLoss = "90";
    SOrderCheckRows r = WtqrConfirmRows(WtqrButtonCodes(WB_BUY, m, T), m, Terms(), Quote(), T);
    EXPECT_EQ(r.type, "买入");
    EXPECT_EQ(r.price, "100.08");
    EXPECT_EQ(r.stopLoss, "90");
    EXPECT_EQ(r.margin, "3002.40");  // 100.08 × 1000 × 10 % × 0.3
    m.marginModeText = "2";
    // In mode "2" the rate is an amount per lot: 10 × 0.30 = 3.00, without price or contract size.
    EXPECT_EQ(WtqrConfirmRows(WtqrButtonCodes(WB_BUY, m, T), m, Terms(), Quote(), T).margin, "3.00");
    // A close window: the closing direction and no margin.
    m.modeName = "平仓";
    // Closing a sell position is a buy, so the row shows the buy word and P-A. The margin is blank
    // because the mode name is no longer text 1145.
    m.sideText = "卖";
    m.orderNo = 7;
    r = WtqrConfirmRows(WtqrButtonCodes(WB_CLOSE, m, T), m, Terms(), Quote(), T);
    EXPECT_EQ(r.type, "买入");
    EXPECT_EQ(r.price, "100.08");
    EXPECT_EQ(r.margin, "");
    m.sideText = "买";
    r = WtqrConfirmRows(WtqrButtonCodes(WB_CLOSE, m, T), m, Terms(), Quote(), T);
    EXPECT_EQ(r.type, "卖出");
    EXPECT_EQ(r.price, "100.02");
    // A change shows the order price, its margin reference the pending price.
    m = Members();
    // Two different prices show which one goes where: the margin is 99.00 × 1000 × 10 % × 0.3 =
    // 2970.00, while the price row shows 98.00.
    m.pendingPrice = "99.00";
    m.orderPrice = "98.00";
    r = WtqrConfirmRows(WtqrButtonCodes(WB_CHANGE, m, T), m, Terms(), Quote(), T);
    EXPECT_EQ(r.price, "98.00");
    EXPECT_EQ(r.margin, "2970.00");
    // A delete sends neither side nor price, yet names the order's, its price as listed.
    m.listedOrderPrice = "97.50";
    const struct { const char* side; const char* shown; } deletes[] = {{"买", "买入"}, {"卖", "卖出"}};
    for (const auto& d : deletes) {
        m.sideText = d.side;
        r = WtqrConfirmRows(WtqrButtonCodes(WB_DELETE, m, T), m, Terms(), Quote(), T);
        EXPECT_EQ(r.type, d.shown) << d.side;
        EXPECT_EQ(r.price, "97.50") << d.side;
        // The side named in the confirmation must not reach the order itself, where the side
        // column stays blank.
        EXPECT_EQ(FillWtqrOrder(WtqrButtonCodes(WB_DELETE, m, T), m, Terms(), Quote(), "").col[COrderMm::F_SIDE], "");
    }
}

TEST(WtqrRequests, ExpiryOnlyForPendingDocumentsAndTenMinutesAhead) {
    // Both C run times we build for take it this way.
    static char tz[] = "TZ=UTC";
    // putenv may keep the pointer instead of a copy, so the text has to be a writable array that
    // outlives the call. UTC is needed because the expiry is written in local time.
    putenv(tz);
    tzset();
    SWtqrMembers m = Members();
    m.expiryOn = true;
    const std::time_t now = 1800000000;
    // One second short of the ten minutes, hence refused; 600 below is the first value that
    // passes.
    m.expiry = now + 599;
    std::string text;
    const SWtqrCodes pending = WtqrButtonCodes(WB_PENDING, m, T);
    EXPECT_FALSE(WtqrExpiryText(pending, m, now, text));
    m.expiry = now + 600;
    EXPECT_TRUE(WtqrExpiryText(pending, m, now, text));
    // 1800000000 is 2027-01-15 08:00:00 UTC, and 600 seconds more give 08:10.
    EXPECT_EQ(text, "2027-01-15 08:10:00");
    EXPECT_EQ(FillWtqrOrder(pending, m, Terms(), Quote(), text).col[COrderMm::F_VALIDITY], "1");
    // The expiry box is still ticked, but a market order ignores it: the call succeeds and clears
    // the text left by the previous call.
    EXPECT_TRUE(WtqrExpiryText(WtqrButtonCodes(WB_BUY, m, T), m, now, text));
    EXPECT_EQ(text, "");
    m.expiryOn = false;
    // An expiry of now would be refused with the box ticked; unticked, it is not looked at.
    m.expiry = now;
    EXPECT_TRUE(WtqrExpiryText(pending, m, now, text));
    EXPECT_EQ(text, "");
}
