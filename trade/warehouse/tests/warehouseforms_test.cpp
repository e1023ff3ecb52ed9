// The forms' rules: piece count, dates, checks in their order and the exact requests.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tradesession.h"
#include "warehouseforms.h"
#include "warehouserequests.h"

using namespace trade;

namespace {
// Pins the process to eight hours east of UTC (POSIX TZ offsets count westward, so CST-8 is
// ahead). The constructor runs during static initialisation, before the tests, so date results do
// not depend on the machine's zone.
struct LocalZone {
    LocalZone() {
        setenv("TZ", "CST-8", 1);
        tzset();
    }
};
const LocalZone kZone;
}  // namespace

// Doubles put 0.3 / 0.1 just under 3 and 0.7 / 0.1 just under 7, which would truncate to 2 and 6;
// these rows hold the division to exact integers. A blank side keeps the shown count 5, while a
// zero, negative or non-numeric weight gives 0, as does 1 over 3.
TEST(EntryApplyForm, PieceCountDividesTheDecimalTextsExactly) {
    struct {
        const char *w, *u, *cur, *want;
    } cases[] = {
        {"100", "30", "0", "3"},   {"0.3", "0.1", "0", "3"}, {"0.7", "0.1", "0", "7"}, {"1", "1", "0", "1"},
        {"100", "", "5", "5"},     {" ", "3", "5", "5"},     {"0", "3", "5", "0"},     {"abc", "3", "5", "0"},
        {"-6", "3", "5", "0"},     {" 9 ", " 3 ", "", "3"},  {"2.5", "1.25", "", "2"}, {"1", "3", "", "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(EntryPieceCount(c.w, c.u, c.cur), c.want) << c.w << "/" << c.u;
}

// The fallback time is no local midnight, so it cannot pass for a parsed date. Bad texts fail at
// different steps: 20240520 and 2024-5-1 by length, 2024/05/20 by separator, the others by range
// or emptiness.
TEST(EntryApplyForm, DateRule) {
    const std::time_t now = 1700000000;
    EXPECT_EQ(FormDay(ReadFormDate("2024-05-20", now)), "2024-05-20");
    EXPECT_EQ(FormDay(ReadFormDate("2024-05", now)), "2024-05-01");
    for (const char* bad : {"", "2024/05/20", "2024-13-01", "2024-05-32", "20240520", "1800-01-01", "2024-5-1"})
        EXPECT_EQ(ReadFormDate(bad, now), now) << bad;
    std::tm tm = {};
    std::time_t d = ReadFormDate("2024-05-20", now);
    localtime_r(&d, &tm);
    EXPECT_EQ(tm.tm_hour, 0);
    EXPECT_EQ(FormMonth(d), "2024-05");
}

// Breaks one field of a valid input per row, so the message names the check that fired; the wholly
// empty input must report the warehouse, the first check. Production one second after the planned
// time is refused, while the equal times of the valid input pass.
TEST(EntryApplyForm, ChecksInOrder) {
    SEntryApplyInput ok;
    ok.warehouse = "一号库", ok.symbol = "AG01", ok.weight = "10", ok.unitWeight = "10", ok.batch = "B1";
    ok.packing = "箱", ok.maker = "厂", ok.produced = ok.planned = 1700000000;
    EXPECT_EQ(CheckEntryApply(ok), "");
    struct {
        void (*edit)(SEntryApplyInput&);
        const char* text;
    } cases[] = {
        {[](SEntryApplyInput& i) { i = SEntryApplyInput(); }, "请选择仓库."},
        {[](SEntryApplyInput& i) { i.warehouse = " "; }, "请选择仓库."},
        {[](SEntryApplyInput& i) { i.symbol = ""; }, "请选择商品."},
        {[](SEntryApplyInput& i) { i.batch = "\t"; }, "请填写批号."},
        {[](SEntryApplyInput& i) { i.packing = ""; }, "请填写打包方式."},
        {[](SEntryApplyInput& i) { i.maker = ""; }, "请填写生产厂商."},
        {[](SEntryApplyInput& i) { i.weight = "9.99"; }, "入库个数必须大于或等于1个！"},
        {[](SEntryApplyInput& i) { i.unitWeight = "0"; }, "入库个数必须大于或等于1个！"},
        {[](SEntryApplyInput& i) { i.weight = "x"; }, "入库个数必须大于或等于1个！"},
        {[](SEntryApplyInput& i) { i.produced += 1; }, "生产日期必须小于等于拟入库日期！"},
    };
    for (const auto& c : cases) {
        SEntryApplyInput in = ok;
        c.edit(in);
        EXPECT_EQ(CheckEntryApply(in), c.text);
    }
}

TEST(EntryApplyForm, ExactMessagesThroughTheSessionsBuilder) {
    CTradeSession s;
    s.UpdateTexts([](SSessionTexts& t) { t.sessionId = "S1", t.accountId = "A1"; });
    SEntryApplyInput in;
    in.warehouse = "一号库", in.symbol = "AG01", in.weight = " 100", in.unitWeight = "30", in.count = "3";
    in.batch = "B1", in.packing = "箱", in.maker = "厂";
    in.produced = ReadFormDate("2024-05-20", 0);
    in.planned = ReadFormDate("2024-06-02", 0);
    const std::string create = BuildEntryApply(s, FillEntryApply(in, "A1", "W1", ""));
    // Literals close after each \x01 because a hex escape swallows the hex digits that follow, so
    // \x011114 would be one escape. The single search text also fixes the field order; the blank
    // in 1141 shows that the weight goes out as typed.
    EXPECT_NE(create.find("1=A1\x01" "1114=W1\x01" "55=AG01\x01" "1141= 100\x01" "1116=30\x01" "1117=3\x01"
                          "1119=B1\x01" "1120=2024-05\x01"),
              std::string::npos)
        << create;
    EXPECT_NE(create.find("1140=2024-06-02\x01"), std::string::npos);
    EXPECT_EQ(create.find("1142="), std::string::npos);
    // With an application id the modify message carries 1142 directly after the account; the
    // create message above, given an empty id, must not contain it.
    const std::string modify = BuildModifyEntryApply(s, FillEntryApply(in, "A1", "W1", "AP9"));
    EXPECT_NE(modify.find("1=A1\x01" "1142=AP9\x01" "1114=W1\x01"), std::string::npos) << modify;
}

// A weight of blanks passes because only an empty text is refused. The identity counts in mode 1
// alone, where it is trimmed and may end in x or X; 17 digits or a wrong last character are
// refused.
TEST(WeightInput, ChecksByMode) {
    EXPECT_EQ(CheckWeightInput(0, "", ""), "请输入重量!");
    EXPECT_EQ(CheckWeightInput(0, "  ", ""), "");
    EXPECT_EQ(CheckWeightInput(2, "1", "bad"), "");
    EXPECT_EQ(CheckWeightInput(1, "1", "11010519491231002"), "请输入正确的身份证!");
    EXPECT_EQ(CheckWeightInput(1, "1", " 11010519491231002x "), "");
    EXPECT_EQ(CheckWeightInput(1, "1", "11010519491231002X"), "");
    EXPECT_EQ(CheckWeightInput(1, "1", "110105194912310021"), "请输入正确的身份证!");
    EXPECT_STREQ(WeightInputLabel(1), "转出库重量");
}

TEST(PickOrderForm, ChecksInOrderAndTheEighteenTags) {
    SPickInput ok;
    ok.matchId = " M1 ", ok.weight = "5", ok.person = "张三", ok.identity = "11010519491231002X";
    ok.phone = "1380000", ok.address = "北京", ok.postcode = "100000";
    SPickInput copy = ok;
    EXPECT_EQ(CheckPickOrder(copy), "");
    EXPECT_EQ(copy.matchId, "M1");
    SPickInput empty;
    EXPECT_EQ(CheckPickOrder(empty), "请输入正确的身份证!");
    struct {
        void (*edit)(SPickInput&);
        const char* text;
    } cases[] = {
        {[](SPickInput& i) { i.matchId = " "; }, "配对ID不能为空!"},
        {[](SPickInput& i) { i.weight = ""; }, "提货重量不能为空!"},
        {[](SPickInput& i) { i.person = ""; }, "提货人不能为空!"},
        {[](SPickInput& i) { i.phone = ""; }, "联系电话不能为空!"},
        {[](SPickInput& i) { i.address = ""; }, "联系地址不能为空!"},
        {[](SPickInput& i) { i.postcode = ""; }, "邮政编码不能为空!"},
        {[](SPickInput& i) { i.invoice = true; }, "发票抬头不能为空!"},
        {[](SPickInput& i) {
             // With all seven texts filled and only index 5 blank, the sixth message must appear.
             i.invoice = true;
             for (std::string& t : i.invoiceText) t = "x";
             i.invoiceText[5] = " ";
         },
         "银行账号开户行不能为空!"},
    };
    for (const auto& c : cases) {
        SPickInput in = ok;
        c.edit(in);
        EXPECT_EQ(CheckPickOrder(in), c.text);
    }

    CTradeSession s;
    s.UpdateTexts([](SSessionTexts& t) { t.sessionId = "S1", t.accountId = "A1"; });
    SPickInput in = ok;
    in.invoice = true;
    for (int i = 0; i < 7; ++i) in.invoiceText[i] = "I" + std::to_string(i);
    in.start = in.end = ReadFormDate("2024-05-20", 0);
    // Must run before FillPickOrder, which copies the texts untouched: this call turns " M1 " into
    // the M1 expected in tag 1259.
    ASSERT_EQ(CheckPickOrder(in), "");
    const std::string msg = BuildPickOrder(s, 2632, FillPickOrder(in, "A1"));
    EXPECT_NE(msg.find("1=A1\x01" "1259=M1\x01" "1168=5\x01" "1172=2024-05-20\x01" "1173=2024-05-20\x01"
                       "1123=张三\x01" "8108=11010519491231002X\x01" "8107=1380000\x01" "1124=北京\x01"
                       "1125=100000\x01" "1126=1\x01" "1127=I0\x01" "1128=I1\x01" "1129=I2\x01" "1130=I3\x01"
                       "9309=I4\x01" "9305=I5\x01" "1131=I6\x01"),
              std::string::npos)
        << msg;
    // The invoice texts are still filled here, yet with the flag off 1126 is 0 and the tags after
    // it go out present but empty.
    in.invoice = false;
    const std::string plain = BuildPickOrder(s, 2638, FillPickOrder(in, "A1"));
    EXPECT_NE(plain.find("1126=0\x01" "1127=\x01" "1128=\x01"), std::string::npos);
}
