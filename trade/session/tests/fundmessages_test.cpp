// Funds, fund log, fund applications, bank sign pushes, bulletins and account texts.
#include <gtest/gtest.h>

#include "fundmessages.h"
#include "trade_fixtures.h"
#include "tradesession.h"
#include "tradetexts.h"

using namespace trade;
using namespace tradefix;

// The reply's tags land in numbered columns (8032 in 0, 8035 in 1, 8120 in 18, 8128 in 26), while
// 1280 goes to the session texts. CopyFunds is called again after the second parse because f does
// not follow later changes.
TEST(Funds, FieldsReplacedOrKeptAndTheAccountRename) {
    CTradeSession s;
    ParseFunds(s, Parse(Reply(2004, {{8032, "A"}, {8035, "100"}, {8120, "r18"}, {8128, "r26"}, {1280, "张三"}})));
    CFundsRes f = s.CopyFunds();
    EXPECT_EQ(f.col[0], "A");
    EXPECT_EQ(f.col[18], "r18");
    EXPECT_EQ(s.Texts().accountName, "张三");
    // The first name a new session receives counts as a change.
    EXPECT_EQ(s.Texts().accountNameChanged, 1);

    // Written straight into the stored row before the next parse, so the check below shows that a
    // reply merges into that row instead of starting from a blank one.
    s.funds.Update([](CFundsRes& x) { return x.col[CFundsRes::COL_SPOT_FLOATING] = "12.5"; });
    // Missing 8032 empties field 0; empty 8120 keeps field 18; the same name clears the flag.
    ParseFunds(s, Parse(Reply(2004, {{8035, "90"}, {8120, ""}, {1280, "张三"}})));
    f = s.CopyFunds();
    EXPECT_EQ(f.col[0], "");
    EXPECT_EQ(f.col[1], "90");
    EXPECT_EQ(f.col[18], "r18");
    EXPECT_EQ(f.col[26], "r26");
    EXPECT_EQ(f.col[CFundsRes::COL_SPOT_FLOATING], "12.5");  // the client's own field stays
    EXPECT_EQ(s.Texts().accountNameChanged, 0);

    // A reply without 1280 must not blank the name, unlike a missing 8032, which empties its
    // field.
    ParseFunds(s, Parse(Reply(2004, {})));
    EXPECT_EQ(s.Texts().accountName, "张三");
}

TEST(Funds, FundLogAndApplicationListsReplace) {
    CTradeSession s;
    ParseFundLog(s, Parse(ListReply(2008, {FundLogRow("A", "1", "k"), FundLogRow("A", "2", "k")})));
    // Replies 2008 and 2012 fill the same list, and the later one replaces it: two rows become the
    // single row "3".
    ParseFundLog(s, Parse(ListReply(2012, {FundLogRow("A", "3", "k")})));
    std::vector<CFundsLogRes> log;
    s.CopyFundLog(log);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].col[3], "3");
    EXPECT_EQ(log[0].col[8], "ok");

    ParseMoneyInOutList(s, Parse(ListReply(2020, {MoneyListRow("M1", "1", "500", "1")})));
    std::vector<CMoneyInOutList> list;
    s.CopyMoneyInOutList(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].col[2], "500");
    // A reply without rows is a valid empty result. The copy must also clear the caller's vector,
    // which still holds M1 from the call before.
    ParseMoneyInOutList(s, Parse(ListReply(2020, {})));
    s.CopyMoneyInOutList(list);
    EXPECT_TRUE(list.empty());
}

TEST(Funds, ApplicationResultAndBankSignStatus) {
    // Only operations 5 and 6 with status 1 move the sign status, to 1 and 0. A 5 with status 0,
    // or operation 1, leaves it alone.
    struct Case {
        const char* operation;
        const char* status;
        const char* before;
        const char* after;
    } cases[] = {
        {"5", "1", "0", "1"}, {"6", "1", "1", "0"}, {"5", "0", "0", "0"}, {"1", "1", "0", "0"},
    };
    for (const Case& c : cases) {
        CTradeSession s;
        // In the first two cases the starting value is the opposite of the expected one, so they
        // pass only if the parser really writes it.
        s.UpdateTexts([&](SSessionTexts& t) { t.fundSignStatus = c.before; });
        ParseMoneyApplyResult(s, Parse(Reply(2018, MoneyApplyResultFields(c.operation, "100", c.status))));
        EXPECT_EQ(s.Texts().fundSignStatus, c.after) << c.operation << c.status;
        COutMoneyInOutApplyRes r = s.moneyApplyResult.Get();
        // The result row is filled whatever the status, so a refused application can still be read
        // back.
        EXPECT_EQ(r.col[2], c.operation);
        EXPECT_EQ(r.col[3], "100");
    }
    // Groups that do not come keep their fields.
    CTradeSession s;
    ParseMoneyApplyResult(s, Parse(Reply(2018, MoneyApplyResultFields("1", "5", "0"))));
    // This message brings only 9319, which goes to column 6; the A1 stored by the reply before
    // must survive in column 0.
    ParseMoneyApplyResult(s, Parse(Reply(3026, {{9319, "x"}})));
    COutMoneyInOutApplyRes r = s.moneyApplyResult.Get();
    EXPECT_EQ(r.col[0], "A1");
    EXPECT_EQ(r.col[6], "x");
}

TEST(Funds, SignPushUpdatesTheTexts) {
    CTradeSession s;
    // The preset bank shows whether a push without 9305 overwrites it.
    s.UpdateTexts([](SSessionTexts& t) {
        t.signStatus = "3";
        t.fundSignBank = "keep";
    });
    OnFundSignPush(s, Parse(Reply(3025, {{8140, "1"}, {8139, "C7"}})), DefaultTradeTexts());
    SSessionTexts t = s.Texts();
    EXPECT_EQ(t.fundSignStatus, "1");
    EXPECT_EQ(t.fundSignCode, "C7");
    EXPECT_EQ(t.fundSignBank, "keep");  // 9305 missing: unchanged
    OnFundSignPush(s, Parse(Reply(3025, FundSignPushFields("0", "C8", "工行"))), DefaultTradeTexts());
    EXPECT_EQ(s.Texts().fundSignBank, "工行");
}

// Titles sort by time, newest first, and equal times keep their order of arrival: t, t+60, t gives
// B2, B1, B3.
TEST(Bulletins, NewestFirstStableAndMarkedReadOnceCopied) {
    CTradeSession s;
    const long t = 1765000000;
    ParseBulletins(s, Parse(ListReply(2052, {BulletinRow("B1", "a", t), BulletinRow("B2", "b", t + 60),
                                             BulletinRow("B3", "c", t)})),
                   false);
    std::vector<CDeclareTitle> titles;
    s.CopyBulletinsMarkRead(titles);
    ASSERT_EQ(titles.size(), 3u);
    EXPECT_EQ(titles[0].col[0], "B2");
    EXPECT_EQ(titles[1].col[0], "B1");
    EXPECT_EQ(titles[2].col[0], "B3");
    EXPECT_EQ(titles[0].col[CDeclareTitle::COL_TIME], BulletinTimeText(t + 60));
    // The line above would accept any format the helper produced, so the length is checked
    // separately.
    EXPECT_EQ(titles[0].col[CDeclareTitle::COL_TIME].size(), 17u);
    // The copy hands out the flag as it was before marking, so a title reads "0" the first time
    // and "1" from the next copy on.
    EXPECT_EQ(titles[0].col[CDeclareTitle::COL_READ], "0");
    s.CopyBulletinsMarkRead(titles);
    EXPECT_EQ(titles[0].col[CDeclareTitle::COL_READ], "1");

    // The push adds one title in its place by time; missing tags give empty fields and second 0.
    ParseBulletins(s, Parse(Reply(3028, {{8110, "B4"}})), true);
    s.CopyBulletinsMarkRead(titles);
    ASSERT_EQ(titles.size(), 4u);
    // Second 0 is older than the other titles, so B4 goes last.
    EXPECT_EQ(titles[3].col[0], "B4");
    EXPECT_EQ(titles[3].col[1], "");
    EXPECT_EQ(titles[3].col[CDeclareTitle::COL_TIME], BulletinTimeText(0));

    // With false the reply replaces the whole list, including the title the push added.
    ParseBulletins(s, Parse(ListReply(2052, {})), false);
    s.CopyBulletinsMarkRead(titles);
    EXPECT_TRUE(titles.empty());
}

TEST(AccountTexts, ContentAndInformation) {
    CTradeSession s;
    ParseBulletinContent(s, Parse(Reply(2054, {{8114, "正文"}})));
    ParseAccountInfo(s, Parse(Reply(2058, {{8133, "信息"}})));
    EXPECT_EQ(s.Texts().bulletinText, "正文");
    EXPECT_EQ(s.Texts().accountInfoText, "信息");
    // A reply without 8114 empties the text, so the previous bulletin's body does not linger.
    ParseBulletinContent(s, Parse(Reply(2054, {})));
    EXPECT_EQ(s.Texts().bulletinText, "");
}
