// The account summary: values, ratio and level by mode and thresholds, the blown account, the
// field texts and colours and the record's order.
#include "mmsummary.h"

#include <gtest/gtest.h>

using namespace trade;

namespace {

// Walks the tag table and fills the column whose tag matches. An unlisted tag changes nothing and
// raises no error, so a mistyped one surfaces later as a wrong sum.
void Put(CFundsRes& f, int tag, const char* v) {
    for (size_t i = 0; i < CFundsRes::kColumns; ++i)
        if (CFundsRes::kTags[i] == tag) f.col[i] = v;
}

// Builds a funds record from the letters used in the sums below. Tag 8041 is fixed at "3", which
// the record test expects back in strip[1].
CFundsRes Funds(const char* d, const char* c, const char* e, const char* b, const char* x, const char* mode,
                const char* t2 = "100", const char* t1 = "50") {
    CFundsRes f;
    Put(f, 8035, d);
    Put(f, 8036, c);
    Put(f, 8037, e);
    Put(f, 8039, b);
    Put(f, 8041, "3");
    Put(f, 8123, mode);
    Put(f, 8121, t2);
    Put(f, 8122, t1);
    f.col[CFundsRes::COL_MM_FLOATING] = x;
    return f;
}

// Each text id gets its own label, so an expected string also proves which id a field looked up.
CTradeTextMap Texts() {
    CTradeTextMap t;
    const std::pair<int, const char*> all[] = {{1221, "S"}, {1047, "DX"}, {1048, "C"},  {1049, "E"},
                                               {1222, "T"}, {1223, "X"},  {1224, "Y"},  {1225, "R"},
                                               {1226, "高"}, {1227, "中"}, {1228, "低"}, {1273, "M"}};
    for (const auto& p : all) t.Set(p.first, p.second);
    return t;
}

}  // namespace

TEST(MmSummary, LevelsByModeAndThresholds) {
    // t2 = 100, t1 = 50, so mid = 75.
    struct Case { long mode; double percent; int level; } cases[] = {
        {2, 60, 2}, {2, 90, 1}, {2, 120, 0}, {2, 0, 0},
        {1, 80, 2}, {1, 110, 2}, {1, 60, 0}, {0, 75, 2}, {1, 1e-9, 0},
    };
    // Mode 2 treats a low percentage as the risk: 60 is under 75 and gives 2, 90 lies between the
    // lines and gives 1, 120 gives 0. Mode 1 runs the other way, so 80 gives 2. Mode 0 at exactly
    // 75 also gives 2, which pins that line as inclusive.
    for (const Case& c : cases)
        EXPECT_EQ(MmRiskLevel(c.mode, c.percent, 75, 100, 10, 10), c.level) << c.mode << " " << c.percent;
    // Thresholds where the first line lies below the middle one: level 1 between them.
    EXPECT_EQ(MmRiskLevel(1, 30, 40, 20, 10, 10), 1);
}

TEST(MmSummary, ValuesRatioAndRecord) {
    // S = E + D + C = 300 + 100 + 50 = 450; T = S + X + B = 450 - 20 + 70 = 500.
    const SMmSummary v = ComputeMmSummary(Funds("100", "50", "300", "70", "-20", "1"), 7);
    EXPECT_DOUBLE_EQ(v.s, 450);
    EXPECT_DOUBLE_EQ(v.t, 500);
    // Mode 1 divides margin by equity: C / T = 50 / 500.
    EXPECT_DOUBLE_EQ(v.ratio, 0.1);
    EXPECT_EQ(v.level, 0);  // 10 % below t2 = 100
    const SAccountRiskRecord r = MmSummaryRecord(v);
    // The first seven entries are the strip, the last two the ratio and the level. The 80 equals D
    // + X = 100 - 20.
    const double want[9] = {450, 3, -20, 500, 50, 300, 80, 0.1, 0};
    for (int i = 0; i < 7; ++i) EXPECT_DOUBLE_EQ(r.strip[i], want[i]) << i;
    EXPECT_DOUBLE_EQ(r.riskRatio, want[7]);
    EXPECT_DOUBLE_EQ(r.riskLevel, want[8]);
    EXPECT_EQ(r.accountNameChanged, 7);
    EXPECT_EQ(r.reserved, 0);
    // Mode 2 turns the ratio over: T / C.
    EXPECT_DOUBLE_EQ(ComputeMmSummary(Funds("100", "50", "300", "70", "-20", "2"), 0).ratio, 10);
}

TEST(MmSummary, EmptyRecordAndNoMargin) {
    const CTradeTextMap t = Texts();
    for (const char* mode : {"1", "2"}) {
        // Blank fields, thresholds included, must count as zero and not raise the level.
        const SMmSummary v = ComputeMmSummary(Funds("", "", "", "", "", mode, "", ""), 0);
        EXPECT_EQ(v.level, 0);
        EXPECT_EQ(MmSummaryFieldText(7190, v, t), "R\r\n-.-%");
        EXPECT_EQ(MmSummaryFieldText(7183, v, t), "S\r\n0.00");
    }
    // Margin 0 in mode 2: no ratio, level 0.
    EXPECT_EQ(ComputeMmSummary(Funds("100", "0", "0", "0", "0", "2"), 0).level, 0);
}

TEST(MmSummary, BlownAccountIsAtTheHighestLevel) {
    // Equity T = 0 + 0 + 50 - 80 + 0 = -30 while 50 margin is in use.
    for (const char* mode : {"1", "2"}) {
        // A plain division would mislead here: in mode 1, 50 / -30 is about -167 %, below both
        // thresholds like a harmless account. The ratio is therefore shown blank, as for the empty
        // record, but the level is 2.
        const SMmSummary v = ComputeMmSummary(Funds("0", "50", "0", "0", "-80", mode), 0);
        EXPECT_EQ(v.level, 2) << mode;
        EXPECT_EQ(MmSummaryFieldText(7190, v, Texts()), "R\r\n-.-%") << mode;
        EXPECT_EQ(MmSummaryFieldColour(7189, v), 0x0000FFu);
    }
}

TEST(MmSummary, FieldTextsAndColours) {
    const CTradeTextMap t = Texts();
    SMmSummary v = ComputeMmSummary(Funds("100", "50", "300", "70", "-20", "2"), 0);
    EXPECT_EQ(MmSummaryFieldText(7182, v, t), "DX\r\n80.00");
    EXPECT_EQ(MmSummaryFieldText(7187, v, t), "X\r\n-20.00");
    EXPECT_EQ(MmSummaryFieldText(7190, v, t), "R\r\n1000.00%");
    EXPECT_EQ(MmSummaryFieldText(7189, v, t), "M\r\n低");
    // Mode and level are overwritten directly, so the text and colour functions are tested apart
    // from the calculation. Mode 1 also drops the "M" heading line.
    v.mode = 1;
    v.level = 1;
    EXPECT_EQ(MmSummaryFieldText(7189, v, t), "中");
    EXPECT_EQ(MmSummaryFieldColour(7189, v), 0x006E6Eu);
    EXPECT_EQ(MmSummaryFieldColour(7182, v), 0x006E6Eu);
    v.level = 0;
    EXPECT_EQ(MmSummaryFieldColour(7189, v), 0x00FF00u);
    v.x = -5;
    EXPECT_EQ(MmSummaryFieldColour(7187, v), 0u);
    // Would print as 0.00, yet already takes the colour of a positive value: the sign is tested
    // before rounding.
    v.x = 0.0000002;
    EXPECT_EQ(MmSummaryFieldColour(7187, v), 0x0000FFu);
    v.y = 0;
    EXPECT_EQ(MmSummaryFieldColour(7188, v), 0u);
    EXPECT_EQ(MmSummaryFieldColour(7183, v), 0u);
}
