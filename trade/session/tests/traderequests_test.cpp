// Every request family against the exact bytes the server expects: the envelope, the fields
// in their order (empty values included) and the trailer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fundmessages.h"
#include "mmorders.h"
#include "spotrequests.h"
#include "traderequest.h"
#include "tradesession.h"
#include "warehouserequests.h"
#include "session_test_util.h"

using namespace trade;

namespace {

// The fixture stores this id in the session and Envelope writes it into field 336, so both sides
// of each comparison carry the same value.
const char kSession[] = "SID42";

// The envelope written out independently of the builder: prefix with the body length,
// header, body ('|' stands for the separator) and the byte-sum trailer.
std::string Envelope(const std::string& type, std::string body) {
    // body is taken by value, so the separators can be replaced in place without touching the
    // caller's text.
    for (char& c : body)
        if (c == '|') c = '\x01';
    // The literals are split after \x01 because a hex escape swallows every hex digit that
    // follows; joined to "1053" it would no longer be a single separator byte.
    std::string inner = "1035=" + type + "\x01" "1053=0\x01" "336=" + kSession + "\x01" + body;
    // The length in 1009 counts from "1035=" through the last separator of the body. It leaves out
    // the 1008 and 1009 fields themselves and the trailer.
    std::string msg = "1008=FIX.4.2\x01" "1009=" + std::to_string(inner.size()) + "\x01" + inner;
    unsigned sum = 0;
    // Bytes are added as unsigned char, so values above 127 raise the sum instead of lowering it
    // where char is signed. The sum covers everything before 1010, the length field included.
    for (unsigned char c : msg) sum += c;
    char trailer[16];
    // The remainder is padded to three digits: a sum of 263 gives 7 and goes out as 007. With the
    // tag, separator and terminating null that is 10 bytes, which fits the buffer.
    snprintf(trailer, sizeof trailer, "1010=%03u\x01", sum % 256);
    return msg + trailer;
}

using sessiontest::FakeLink;

// Keeps the text it was asked to sign and wraps it in the signature, so a test can check both what
// was signed and where the result landed. The signature is filled in even when ok is false; only
// the return value tells the caller that signing failed.
class FakeSigner : public IRequestSigner {
public:
    bool ok = true;
    std::string signedText;
    bool Sign(const std::string& text, std::string& signature) override {
        signedText = text;
        signature = "SIG(" + text + ")";
        return ok;
    }
};

// Gives each test a fresh session with a known id and account, linked to a fake that records what
// is sent.
struct Fixture : ::testing::Test {
    CTradeSession s;
    FakeLink link;
    void SetUp() override {
        s.UpdateTexts([](SSessionTexts& t) {
            t.sessionId = kSession;
            t.accountId = "ACC";
        });
        s.SetLink(&link);
    }
    // link is declared after s and so is destroyed first. Unhooking it here keeps the session from
    // holding a pointer to a dead link while it is destroyed itself.
    void TearDown() override { s.SetLink(nullptr); }
};

// Gives every column a distinct value made of the prefix and its index, so b4 in a message can
// only have come from column 4. A swapped, repeated or dropped column then shows in the expected
// text.
template <class R>
R Filled(const char* prefix) {
    R r;
    for (size_t k = 0; k < R::kColumns; ++k) r.col[k] = prefix + std::to_string(k);
    return r;
}

// actual is a whole built message, while type and body are the parts Envelope needs to build the
// expected one. A null type is allowed only where the test's own loop handles it, as the warehouse
// test does; ExpectAll needs it set.
struct Case {
    const char* name;
    std::string actual;
    const char* type;
    const char* body;
};

void ExpectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(c.actual, Envelope(c.type, c.body)) << c.name;
}

}  // namespace

using TradeRequests = Fixture;

// Fields follow the server's order, not column order: b13 goes out before b12. Column 0 is sent
// twice, as 1 and again as 1109, and columns such as b3 do not appear in the message at all.
TEST_F(TradeRequests, SpotFamily) {
    CBidOrderReq bid = Filled<CBidOrderReq>("b");
    CBidDeliveryOrderReq del = Filled<CBidDeliveryOrderReq>("d");
    del.col[CBidDeliveryOrderReq::F_RECEIPT].clear();  // an empty receipt id still goes out
    CDelBidOrderReq cancel;
    cancel.accountId = "ACC";
    cancel.orderNo = "O77";
    cancel.orderFlag = "4";
    ExpectAll({
        {"bid order", BuildBidOrder(s, bid), "1501",
         "1=b0|5=b1|77=b2|55=b4|38=b5|40=b6|44=b7|8031=b13|54=b12|8030=b10|1109=b0|"},
        {"bid cancel", BuildCancelBidOrder(s, cancel), "1501", "1=ACC|5=4|37=O77|"},
        {"delivery order", BuildDeliveryOrder(s, del), "1503",
         "1=d0|55=d4|38=d5|54=d11|1240=d18|5=d1|8031=d12|77=d2|8141=d20|1160=|"},
        {"delivery cancel", BuildCancelDeliveryOrder(s, cancel), "1503", "1=ACC|5=4|37=O77|"},
        {"position history", BuildPositionHistoryQuery(s, "U1", "20261201", "20261217"), "2508",
         "1=U1|8033=20261201|8034=20261217|"},
    });
    // The session's own period query and the free sender agree byte for byte.
    s.QueryPositionHistory("U1", "20261201", "20261217");
    QueryPositionHistory(s, "U1", "20261201", "20261217");
    ASSERT_EQ(link.sent.size(), 2u);
    EXPECT_EQ(link.sent[0], link.sent[1]);
}

TEST_F(TradeRequests, MarketMakerFamily) {
    COrderMm order = Filled<COrderMm>("m");
    order.col[COrderMm::F_REMARK].clear();
    std::string msg;
    // Signing is not switched on in this test, so a null signer is accepted and the body ends at
    // 8132 with no signature field.
    ASSERT_TRUE(BuildCreateOrder(s, order, nullptr, msg));
    ExpectAll({
        {"order", msg, "1011",
         "1=m0|5=m1|77=m2|37=m3|55=m4|38=m5|99=m6|8025=m7|40=m8|8026=m9|44=m10|8027=m11|8028=m12|8029=m13|"
         "8030=m14|432=m15|54=m16|8031=m17|58=|8132=m19|"},
        {"orders", BuildMmOrdersQuery(s, "ACC"), "2005", "1=ACC|"},
        {"history", BuildOrderHistoryQuery(s, "U1", "a", "b"), "2013", "1=U1|8033=a|8034=b|"},
        {"symbols", BuildMmSymbolsQuery(s, "ACC"), "2015", "1=ACC|"},
        {"order status", BuildOrderStatusQuery(s), "1031", ""},
    });
}

TEST_F(TradeRequests, SignedRequestsCarryTheSignatureLastOrNothingGoesOut) {
    s.localSetup.Update([](CLocalSetup& l) { return l.signingEnabled = 1; });
    FakeSigner signer;
    COrderMm order = Filled<COrderMm>("m");
    ASSERT_EQ(CreateOrder(s, order, &signer), 0);
    // The chosen columns are joined with no separator between them, so their order is part of what
    // gets signed.
    EXPECT_EQ(signer.signedText, "m0m5m11m16");  // account, lots, client quote, side
    ASSERT_EQ(link.sent.size(), 1u);
    // 8146 must sit after the last body field and right before the trailer; the search looks for
    // those three as neighbours.
    EXPECT_NE(link.sent[0].find("\x01" "8132=m19\x01" "8146=SIG(m0m5m11m16)\x01" "1010="), std::string::npos);

    COutMoneyInOutApply apply = Filled<COutMoneyInOutApply>("f");
    ASSERT_EQ(SendMoneyInOutApply(s, apply, &signer), 0);
    EXPECT_EQ(signer.signedText, "f0f1f2");

    // The fake still returns signature text here, so the refusal must come from its false result.
    // The count stays at the two messages sent above, since none of the three refused calls may
    // add one.
    signer.ok = false;
    EXPECT_NE(CreateOrder(s, order, &signer), 0);
    EXPECT_NE(SendMoneyInOutApply(s, apply, &signer), 0);
    EXPECT_NE(CreateOrder(s, order, nullptr), 0);  // signing on and no signer: nothing unsigned goes out
    EXPECT_EQ(link.sent.size(), 2u);
}

// Column 0 goes out twice, as 1 and 8056, and 150 is the constant 0 rather than a column. f7 and
// f8 are not sent. The account query takes no account argument and uses the session's ACC.
TEST_F(TradeRequests, FundsFamily) {
    COutMoneyInOutApply apply = Filled<COutMoneyInOutApply>("f");
    std::string msg;
    ASSERT_TRUE(BuildMoneyInOutApply(s, apply, nullptr, msg));
    ExpectAll({
        {"funds", BuildFundsQuery(s, "A9"), "2003", "1=A9|"},
        {"fund log", BuildFundLogQuery(s, "A9"), "2007", "1=A9|"},
        {"fund log period", BuildFundLogPeriodQuery(s, "U1", "s", "e"), "2011", "1=U1|8033=s|8034=e|"},
        {"apply", msg, "2017",
         "1=f0|9310=f1|9311=f2|8107=f3|9305=f4|9309=f5|8108=f6|150=0|8056=f0|9415=f9|58=f10|9416=f11|"},
        {"money list", BuildMoneyListQuery(s, "A9"), "2019", "1=A9|"},
        {"bulletins", BuildBulletinsQuery(s, "A9"), "2051", "1=A9|"},
        {"bulletin content", BuildBulletinContentQuery(s, "B5"), "2053", "8110=B5|"},
        {"account", BuildAccountQuery(s), "2057", "1=ACC|"},
    });
}

// The modify form of the entry application differs from the plain one only by 1142=e1 after the
// account. Both pick-order types share one body, and the out-bin request sends t3 before t2. The
// last two cases use the session's account, so h0 from the filled history record does not appear.
TEST_F(TradeRequests, WarehouseFamily) {
    CReqAccountQuery q;
    q.col[0] = "A9";
    CReqEntranceBinReq apply = Filled<CReqEntranceBinReq>("e");
    CReqOperation op = Filled<CReqOperation>("o");
    CReqEntranceBinToOutReq toOut = Filled<CReqEntranceBinToOutReq>("t");
    CReqWeightOperation weight = Filled<CReqWeightOperation>("w");
    CReqPickOrderReq pick = Filled<CReqPickOrderReq>("p");
    CReqQueryEntranceBinReqHis his = Filled<CReqQueryEntranceBinReqHis>("h");
    const char* pickBody =
        "1=p0|1259=p1|1168=p2|1172=p3|1173=p4|1123=p5|8108=p6|8107=p7|1124=p8|1125=p9|1126=p10|1127=p11|"
        "1128=p12|1129=p13|1130=p14|9309=p15|9305=p16|1131=p17|";
    std::vector<Case> cases = {
        {"entry apply", BuildEntryApply(s, apply), "2604",
         "1=e0|1114=e2|55=e3|1141=e4|1116=e5|1117=e6|1119=e7|1120=e8|1121=e9|1122=e10|1140=e11|"},
        {"modify entry apply", BuildModifyEntryApply(s, apply), "2662",
         "1=e0|1142=e1|1114=e2|55=e3|1141=e4|1116=e5|1117=e6|1119=e7|1120=e8|1121=e9|1122=e10|1140=e11|"},
        {"operate entry apply", BuildOperation(s, 2606, op), "2606", "1=o0|1262=o1|1263=o2|"},
        {"operate pick order", BuildOperation(s, 2636, op), "2636", "1=o0|1262=o1|1263=o2|"},
        {"operate receipt to entry", BuildOperation(s, 2654, op), "2654", "1=o0|1262=o1|1263=o2|"},
        {"entry bin to out bin", BuildEntryBinToOutBin(s, toOut), "2614",
         "1=t0|1262=t1|1263=t3|1264=t2|1123=t4|8108=t5|8107=t6|"},
        {"entry bin to receipt", BuildWeightOperation(s, 2620, weight), "2620", "1=w0|1262=w1|1264=w2|"},
        {"receipt to entry bin", BuildWeightOperation(s, 2628, weight), "2628", "1=w0|1262=w1|1264=w2|"},
        {"pick order", BuildPickOrder(s, 2632, pick), "2632", pickBody},
        {"modify pick order", BuildPickOrder(s, 2638, pick), "2638", pickBody},
        {"entry bins (session account)", BuildEntryBinsQuery(s), "2610", "1=ACC|"},
        {"apply history (session account)", BuildEntryApplyHistoryQuery(s, his), "2664", "1=ACC|1142=h1|"},
    };
    // These eight queries share one body, so only the type varies. Their type is left null, and
    // the loop below reads it from the message: the offset 5 skips "1035=" and the next four
    // characters are the type.
    for (int type : {2600, 2608, 2618, 2626, 2634, 2640, 2656, 2660})
        cases.push_back({"query", BuildWarehouseQuery(s, type, q), nullptr, "1=A9|"});
    for (Case& c : cases) {
        std::string type = c.type ? c.type : c.actual.substr(c.actual.find("1035=") + 5, 4);
        EXPECT_EQ(c.actual, Envelope(type, c.body)) << c.name << " " << type;
    }
}

TEST_F(TradeRequests, RefreshFollowsTheAccessBitsAndEmptiesSpotListsBeforeTheirQueries) {
    struct Row {
        const char* access;
        std::vector<std::string> types;
    } rows[] = {
        {"2", {"2500", "2502", "2506", "2504", "2003", "2051"}},
        {"12", {"2500", "2502", "2506", "2504", "2051"}},
        {"1", {"2051"}},
        {"23", {"2500", "2502", "2506", "2504", "2003", "2600", "2640", "2660", "2626", "2634", "2610", "2608",
                "2618", "2656", "2051"}},
    };
    for (const Row& r : rows) {
        link.sent.clear();
        s.SetAccessMask(r.access);
        // Each list is seeded with one row, so a size of 0 afterwards shows that the refresh
        // emptied it.
        s.bidOrders.Replace({COrderLst()});
        s.spotDeals.Replace({COrderLst()});
        RefreshAll(s);
        std::vector<std::string> types;
        for (const std::string& m : link.sent) types.push_back(m.substr(m.find("1035=") + 5, 4));
        EXPECT_EQ(types, r.types) << r.access;
        // Emptying is checked only when the mask holds bit 0x100; for other masks the seeded rows
        // are not looked at.
        if (s.GetAccessMask() & 0x100) {
            EXPECT_EQ(s.bidOrders.Size(), 0u);
            EXPECT_EQ(s.spotDeals.Size(), 0u);
        }
    }
    // The exported Refresh: symbols for a market maker, fund log and applications, then the rest.
    link.sent.clear();
    s.SetAccessMask("1");
    // The seeded closed order must be gone afterwards, which shows that RefreshAccount clears that
    // list. The final 2051 is the one message RefreshAll sends for access "1" in the table above.
    s.ReplaceMmOrders(MM_CLOSED, {CFindOrderRes()});
    RefreshAccount(s);
    std::vector<std::string> types;
    for (const std::string& m : link.sent) types.push_back(m.substr(m.find("1035=") + 5, 4));
    EXPECT_EQ(types, (std::vector<std::string>{"2015", "2007", "2019", "2051"}));
    std::vector<CFindOrderRes> closed;
    s.CopyMmOrders(MM_CLOSED, closed);
    EXPECT_TRUE(closed.empty());
}

// With the link unusable, each send reports a non-zero result and nothing reaches the fake. The
// operation in column 2 is still kept in the session, so a caller can read "2" back even though
// the request failed.
TEST_F(TradeRequests, LinkDownSendsNothingButTheEntryApplyOperationIsRemembered) {
    link.usable = false;
    CReqOperation op;
    op.col[2] = "2";
    EXPECT_NE(SendOperEntryApply(s, op), 0);
    CBidOrderReq bid;
    EXPECT_NE(SendBidOrder(s, bid), 0);
    EXPECT_NE(QueryEntryBins(s), 0);
    EXPECT_TRUE(link.sent.empty());
    EXPECT_EQ(EntryApplyOperation(s), "2");
}
