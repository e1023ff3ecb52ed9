/*
 * Checks the account risk figures, their delivery to the receiver window, the colour helpers and
 * the lookup of lent skin colours. The risk tests build a CFundsRes by tag, pass it to
 * ComputeAccountRisk and compare the record. The delivery test goes through the shared
 * CTradeSession, and the skin test through the shared CSkinAttributeMap, so both put the shared
 * state back at their end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "accountrisk.h"
#include "lentskin.h"
#include "skinattribute.h"
#include "tradehelpers.h"
#include "tradesession.h"
#include "yav_msg_sink.h"

using namespace trade;

namespace {

// A tag missing from kTags changes nothing and reports nothing, so a mistyped tag shows up only as
// a wrong result later.
void SetField(CFundsRes& f, int tag, const std::string& v) {
    for (size_t i = 0; i < CFundsRes::kColumns; ++i)
        if (CFundsRes::kTags[i] == tag) f.col[i] = v;
}

// Funds whose total T comes out as `total`: all of it available, margin `margin`.
CFundsRes Funds(const char* mode, double line1, double line2, double total, double margin) {
    CFundsRes f;
    SetField(f, 8123, mode);
    SetField(f, 8121, std::to_string(line1));
    SetField(f, 8122, std::to_string(line2));
    SetField(f, 8036, std::to_string(margin));
    // Available and margin add up to the total: a total of 1200 with margin 1000 stores 200 and
    // 1000. The other amounts stay empty and count as nothing.
    SetField(f, 8035, std::to_string(total - margin));
    return f;
}

}  // namespace

// Mode "2" expects total over margin, so a lower ratio is worse: 1200 / 1000 = 1.2. Mode "1"
// expects margin over total, so a higher one is worse: 850 / 1000 = 0.85. The highest level comes
// before the second line is reached: 1.2 and 0.95 are already level 2 with that line at 100. With
// margin in use and a negative total, mode "2" keeps the negative ratio, -300 / 500 = -0.6, while
// mode "1" gives 0.
TEST(AccountRisk, RatioAndLevelInBothModes) {
    struct Case {
        const char* mode;
        double l1, l2, total, margin;
        double ratio;
        int level;
    } cases[] = {
        {"2", 150, 100, 1200, 1000, 1.2, 2},  {"2", 150, 100, 1400, 1000, 1.4, 1},
        {"2", 150, 100, 2000, 1000, 2.0, 0},  {"1", 80, 100, 1000, 850, 0.85, 1},
        {"1", 80, 100, 1000, 950, 0.95, 2},   {"1", 80, 100, 1000, 100, 0.1, 0},
        {"2", 150, 100, 1000, 0, 0, 0},       // no margin: no ratio, no risk
        {"1", 80, 100, 0, 0, 0, 0},
        // Margin in use and nothing left to carry it: the highest level in both modes.
        {"2", 150, 100, 0, 500, 0, 2},        {"2", 150, 100, -300, 500, -0.6, 2},
        {"1", 80, 100, 0, 500, 0, 2},         {"1", 80, 100, -300, 500, 0, 2},
    };
    for (const Case& c : cases) {
        SAccountRiskRecord r = ComputeAccountRisk(Funds(c.mode, c.l1, c.l2, c.total, c.margin), 0);
        EXPECT_NEAR(r.riskRatio, c.ratio, 1e-9) << c.mode << " " << c.total << " " << c.margin;
        EXPECT_EQ(r.riskLevel, c.level) << c.mode << " " << c.total << " " << c.margin;
    }
}

TEST(AccountRisk, RecordFieldsAndFloatingTotals) {
    CFundsRes f;
    SetField(f, 8035, "100");
    SetField(f, 8036, "200");
    SetField(f, 8037, "30");
    SetField(f, 8039, "4");
    SetField(f, 8041, "55.5");
    SAccountRiskRecord r = ComputeAccountRisk(f, 1);
    EXPECT_DOUBLE_EQ(r.strip[2], 0);  // no list has stored a floating total yet
    // 100 + 200 + 30 + 4, without any floating amount.
    EXPECT_DOUBLE_EQ(r.strip[3], 334);
    f.col[CFundsRes::COL_SPOT_FLOATING] = "-150.5";
    f.col[CFundsRes::COL_MM_FLOATING] = "20";
    r = ComputeAccountRisk(f, 1);
    // The floating totals add to -150.5 + 20 = -130.5, which turns 334 into 203.5 and the
    // available 100 into -30.5. The first entry, 330, is 100 + 200 + 30 and leaves out both the 4
    // and the floating part.
    const double want[7] = {330, 55.5, -130.5, 203.5, 200, 30, -30.5};
    for (int i = 0; i < 7; ++i) EXPECT_DOUBLE_EQ(r.strip[i], want[i]) << i;
    // With no mode set the ratio is margin over total, as in mode "1".
    EXPECT_NEAR(r.riskRatio, 200 / 203.5, 1e-12);
    EXPECT_EQ(r.accountNameChanged, 1);
    EXPECT_EQ(r.reserved, 0);

    SAccountRiskRecord empty = ComputeAccountRisk(CFundsRes(), 0);
    SAccountRiskRecord zeros = {};
    // A byte comparison also covers padding and would catch a NaN from 0 / 0, so an empty account
    // has to give a record of plain zeros.
    EXPECT_EQ(memcmp(&empty, &zeros, sizeof zeros), 0);
}

TEST(AccountRisk, CalcRiskRatioSendsTheRecordToTheReceiver) {
    yavos::RecordingWindow host;
    SAccountRiskRecord got = {};
    host.SetHandler([&](const yavos::RecordedMessage& m) {
        // lParam carries the record's address, so the bytes are copied while the message is being
        // handled.
        if (m.msg == 6024) memcpy(&got, reinterpret_cast<const void*>(m.lParam), sizeof got);
        return 0;
    });
    CTradeSession* s = CTradeSession::Instance();
    s->SetRecvTarget(host.Handle(), 6024);
    s->funds.Set(Funds("1", 80, 100, 1000, 850));
    CalcRiskRatio(CHostAttributes::Instance());
    // An assertion rather than an expectation, because the next line indexes the list.
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_TRUE(host.Messages()[0].sent);
    EXPECT_NEAR(got.riskRatio, 0.85, 1e-9);
    EXPECT_EQ(got.riskLevel, 1);

    EXPECT_TRUE(PostHostCommand(25089));
    ASSERT_EQ(host.Messages().size(), 2u);
    EXPECT_EQ(host.Messages()[1].msg, WM_HOST_COMMAND);
    EXPECT_EQ(host.Messages()[1].wParam, 1u);
    EXPECT_EQ(host.Messages()[1].lParam, 25089);
    // The session outlives this test while the window does not, so the target is cleared; without
    // one PostHostCommand has to return false. The funds are emptied for the same reason.
    s->SetRecvTarget(nullptr, 0);
    EXPECT_FALSE(PostHostCommand(25089));
    s->funds.Set(CFundsRes());
}

TEST(DrawingHelpers, SignAndCompareColours) {
    CHostAttributes host;  // no skin lent: the dark set's fund colours
    const uint32_t rise = 0xFFFF1414, fall = 0xFF14FF14, flat = 0xFFFFFFFF;
    struct {
        double v;
        // The limit itself is still flat: 1e-11 gives no colour, 2e-11 does.
        uint32_t want;
    } signs[] = {{1e-12, flat}, {-1e-11, flat}, {1e-11, flat}, {0, flat}, {2e-11, rise}, {-2e-11, fall}};
    for (auto& c : signs) {
        uint32_t out = 0;
        GetSignColor(c.v, host, out);
        EXPECT_EQ(out, c.want) << c.v;
    }
    struct {
        const char *a, *b;
        uint32_t want;
    } compares[] = {
        {"", "9.8", flat},      {"9.8", "", flat},    {"abc", "ABC", flat}, {"10.5", "9.8", fall},
        {"9.8", "10.5", rise},  {"3456.78", "3456.78", flat},
        {"价a", "价B", fall},   // one GBK character, then letters folded to lower case
    };
    for (auto& c : compares) {
        uint32_t out = 0;
        GetCompareColor(host, out, c.a, c.b);
        EXPECT_EQ(out, c.want) << c.a << " " << c.b;
    }
}

TEST(DrawingHelpers, MbsICompareTakesDoubleByteCharactersWhole) {
    // Trail bytes that look like ASCII letters are not folded: "丂" is 0x81 0x40, "乊" 0x81 0x4A
    // against "乲" 0x81 0x6A.
    EXPECT_LT(MbsICompare("\x81\x4A", "\x81\x6A"), 0);
    EXPECT_EQ(MbsICompare("AbC", "aBc"), 0);
    // 0x61 sorts below the lead byte 0x81; in the next line the longer text sorts after its own
    // prefix.
    EXPECT_LT(MbsICompare("a", "\x81\x40"), 0);
    EXPECT_GT(MbsICompare("ab", "a"), 0);
    EXPECT_EQ(MbsICompare("\x81", ""), 0);  // a lead byte without its trail ends the text
}

TEST(LentSkin, ColoursAreLookedUpAtPaintTime) {
    CHostAttributes host;
    EXPECT_EQ(ListColourFrom1(host, 12), 0xFF2A2B2Du);  // nothing lent: the dark set
    BuildSnowTheme(nullptr);
    host.SetSkinMap(CSkinAttributeMap::Instance());
    EXPECT_EQ(ListColourFrom1(host, 12), 0xFFFFFFFFu);
    EXPECT_EQ(host.Background(), 0xFFFFFFFFu);
    BuildDarkTheme(nullptr);  // the records are rewritten in place
    // The host was not told of the change, so this shows that it keeps the map and not copies of
    // the colours.
    EXPECT_EQ(ListColourFrom1(host, 12), 0xFF2A2B2Du);
    EXPECT_EQ(HostColourFrom1(host, 99, 1), 0xFF000000u);  // no such record in either
    // Taken away before Destroy, so that the host does not keep a pointer to a destroyed map;
    // lookups fall back to the dark set.
    host.SetSkinMap(nullptr);
    EXPECT_EQ(HostColourFrom1(host, trade::SKIN_ATTR_SCROLLBAR, 4), 0xFF2A2B34u);
    CSkinAttributeMap::Destroy();
}
