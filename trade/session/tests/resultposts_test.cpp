// What reaches the panel windows: the result handlers and the posting parsers.
#include <gtest/gtest.h>

#include "fundmessages.h"
#include "resulttexts.h"
#include "sessionhelpers.h"
#include "spotlists.h"
#include "trade_fixtures.h"
#include "tradesession.h"
#include "tradetexts.h"
#include "warehouserequests.h"
#include "yav_msg_sink.h"

using namespace trade;
using namespace tradefix;
using yavos::RecordedMessage;
using yavos::RecordingWindow;

namespace {

// One text notice as a panel sees it. Equality and the output operator let gtest compare whole
// lists of notices and print them when they differ.
struct Notice {
    unsigned code;
    std::string text;
    bool operator==(const Notice& o) const { return code == o.code && text == o.text; }
};
std::ostream& operator<<(std::ostream& os, const Notice& n) { return os << n.code << " '" << n.text << "'"; }

// A session with four panel windows and a notify window. The session is given the addresses of the
// slots, not the handles, so the slots are declared before it and are destroyed after it.
struct Panels {
    RecordingWindow wnd[4];
    RecordingWindow notify;
    yavos::WindowHandle slot[4];
    CTradeSession s;
    Panels() {
        for (int i = 0; i < 4; ++i) {
            slot[i] = wnd[i].Handle();
            // Registered in index order, so that wnd[i] is the panel the tests call i.
            s.RegisterWindow(&slot[i]);
        }
        s.SetNotifyTarget(notify.Handle(), 1030);
    }
    ~Panels() {
        // The receiver owns the text of a posted notice, so those no test has taken are freed
        // here.
        for (auto& w : wnd) Take(w);
    }
    // The notices a panel got, texts freed as the panel would.
    static std::vector<Notice> Take(RecordingWindow& w) {
        std::vector<Notice> out;
        for (const RecordedMessage& m : w.Messages()) {
            // Other messages carry no heap text in lParam, so only trade responses may reach the
            // cast and the free below.
            if (m.msg != WM_TRADE_RESPONSE) continue;
            char* text = reinterpret_cast<char*>(m.lParam);
            // A notice may come without a text; the null pointer then reads as an empty string.
            // The text is copied here because the next line frees it.
            out.push_back(Notice{static_cast<unsigned>(m.wParam), text ? text : ""});
            FreeHeapText(text);
        }
        // Without this the next call would meet the same messages and free their texts a second
        // time.
        w.Clear();
        return out;
    }
    // Empties the panel as it reads, so each check sees only the notices posted since the one
    // before.
    std::vector<Notice> Of(int panel) { return Take(wnd[panel]); }
    // Sets the last error before the result is handled, because most failure notices end with that
    // text. A return of 1 means the type was handled, even when nothing is posted for it.
    void Fail(int type, const std::string& code, const std::string& text) {
        s.SetLastError(BuildLastErrorText(DefaultTradeTexts(), code, text));
        EXPECT_EQ(HandleTradeResult(s, std::to_string(type), Parse(Failure(type, code, text)), code), 1) << type;
    }
    void Succeed(int type, const std::string& msg) {
        EXPECT_EQ(HandleTradeResult(s, std::to_string(type), Parse(msg), "0"), 1) << type;
    }
};

using N = std::vector<Notice>;

}  // namespace

TEST(ResultPosts, BidOrderFailureAndSuccess) {
    Panels p;
    p.Fail(1502, "9", "X");
    // The failure text is the heading, then the last error with the code, 9, and the server's own
    // text, X.
    const std::string e = DefaultTradeTexts().GetText(1134) + "=9," + DefaultTradeTexts().GetText(1059) + ":X";
    EXPECT_EQ(p.Of(1), (N{{1141, "下单失败," + e}}));

    p.Succeed(1502, CombinedUpdate(1502, {BidOrderRow("O1", "AG", "b", "1", "1", "1")}, {}, {}, {}, false,
                                   FundsFields("5.00")));
    // One successful reply with funds posts to two panels: the change of funds to panel 0, the
    // order's result to panel 1.
    EXPECT_EQ(p.Of(0), (N{{1130, ""}}));  // funds changed
    EXPECT_EQ(p.Of(1), (N{{1129, "下单成功"}}));

    // Group sizes that do not add up: the text still comes, no funds notice.
    p.Succeed(1502, Reply(1502, {{9003, "1"}, {8098, "O2"}}));
    EXPECT_TRUE(p.Of(0).empty());
    EXPECT_EQ(p.Of(1), (N{{1129, "下单成功"}}));

    // The 1505 failure has a fixed text without the last error. The 1506 failure counts as handled
    // but shows nothing.
    p.Fail(1505, "3", "");
    EXPECT_EQ(p.Of(1), (N{{1141, "成交返回失败!"}}));
    p.Fail(1506, "3", "Y");
    EXPECT_TRUE(p.Of(1).empty());
}

TEST(ResultPosts, SpotSuccessesReachTheSpotPanel) {
    Panels p;
    p.Succeed(2501, ListReply(2501, {SpotSymbolRow("AG", "白银")}));
    EXPECT_EQ(p.Of(1), (N{{1136, ""}}));
    RecordedMessage m;
    // The timeout is 0, so the event must already be in the notify window when the handler
    // returns.
    ASSERT_TRUE(p.notify.WaitFor(1030, &m, 0));
    EXPECT_EQ(m.wParam, 1u);
    EXPECT_EQ(m.lParam, 0);

    p.Succeed(2507, ListReply(2507, {SpotPositionRow("O1", "D1", "K1", "AG", "2")}));
    EXPECT_EQ(p.Of(1), (N{{1135, ""}, {1129, ""}}));  // history replaced, then the list notice
    // The replies have no rows, so the notice must not depend on whether the list has content.
    struct { int type; Notice n; } rows[] = {
        {2503, {1129, ""}}, {2505, {1129, ""}}, {2509, {1135, ""}}, {1509, {1129, ""}},
        {1505, {1129, ""}}, {1507, {1129, "委托单撤单成功!"}}, {1504, {1129, "交割成功."}},
        {1506, {1129, ""}}, {1508, {1129, "交收撤单成功."}},
    };
    for (const auto& r : rows) {
        p.Succeed(r.type, ListReply(r.type, {}));
        EXPECT_EQ(p.Of(1), (N{r.n})) << r.type;
        // Drops whatever these types post to panel 0, which this test does not check.
        p.Of(0);
    }
}

// Gives for each warehouse type the one panel that hears of its success, with the code and text.
TEST(ResultPosts, WarehouseSuccessesWithTheirPanelsAndTexts) {
    Panels p;
    struct { int type; int panel; Notice n; } rows[] = {
        {2601, 2, {1170, ""}}, {2605, 2, {1167, "提交入库申请成功."}}, {2607, 2, {1152, "撤销入库申请成功."}},
        {2609, 2, {1152, ""}}, {2611, 2, {1151, ""}}, {2615, 2, {1151, "提交入库单转出库单成功."}},
        {2619, 2, {1153, ""}}, {2621, 2, {1151, "提交入库单转仓单成功."}}, {2625, 2, {1154, "操作仓单成功."}},
        {2627, 2, {1154, ""}}, {2629, 2, {1154, "提交仓单转入库单成功."}}, {2633, 2, {1155, "提交提货意向成功."}},
        {2635, 2, {1155, ""}}, {2637, 2, {1155, "操作提货意向成功."}}, {2639, 2, {1155, "修改提货意向成功."}},
        {2641, 1, {1156, ""}}, {2643, 1, {1156, "操作交收成功."}}, {2655, 2, {1157, "操作仓单转入库单成功."}},
        {2657, 2, {1157, ""}}, {2663, 2, {1167, "修改入库申请成功."}}, {2665, 2, {1171, ""}},
        {2701, 1, {1156, ""}}, {2702, 2, {1153, ""}}, {2703, 2, {1152, ""}}, {2704, 2, {1154, ""}},
        {2705, 2, {1155, ""}}, {2707, 2, {1151, ""}}, {2708, 2, {1157, ""}},
    };
    for (const auto& r : rows) {
        p.Succeed(r.type, ListReply(r.type, {}));
        EXPECT_EQ(p.Of(r.panel), (N{r.n})) << r.type;
        // The right panel was emptied by the check above, so this catches both a second notice
        // there and one sent to a wrong panel.
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(p.Of(i).empty()) << r.type << " panel " << i;
    }
    // 2603 and 2661 store and post nothing.
    p.Succeed(2603, ListReply(2603, {{{1115, "g"}}}));
    p.Succeed(2661, ListReply(2661, {SymbolGroupRow("g", "n")}));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(p.Of(i).empty());
    EXPECT_EQ(p.s.warehouse.GetSymbolGroupName("g"), "n");

    // The entry-application operation decides 2607's texts.
    CReqOperation op;
    // With 2 in this column a 2607 reply reads as a submitted application; in the table above,
    // with no operation remembered, it read as a cancelled one. The session keeps the value, so
    // the failure below uses the submit text too.
    op.col[2] = "2";
    SendOperEntryApply(p.s, op);  // no link: only remembered
    p.Succeed(2607, ListReply(2607, {}));
    EXPECT_EQ(p.Of(2), (N{{1152, "提交入库申请成功."}}));
    p.Fail(2607, "5", "bad");
    // Compares only the start of the text, since the last error follows the comma.
    EXPECT_EQ(p.Of(2)[0].text.rfind("提交入库申请失败,", 0), 0u);
    p.Fail(2633, "5", "bad");
    // A failed 2633 goes to panel 1, although its success in the table above goes to panel 2.
    EXPECT_EQ(p.Of(1).at(0).code, 1163u);
}

// A type without a handler returns 0 and posts nothing, for a success code and a failure code
// alike. The same holds for a type that is not a number or is empty.
TEST(ResultPosts, UnknownTypesAreNotHandled) {
    Panels p;
    for (const char* type : {"2004", "2006", "9999", "25x1", ""})
        EXPECT_EQ(HandleTradeResult(p.s, type, Parse(Reply(2004, {})), "0"), 0) << type;
    EXPECT_EQ(HandleTradeResult(p.s, "2004", Parse(Reply(2004, {})), "7"), 0);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(p.Of(i).empty());
}

TEST(ResultPosts, FundSignPushShowsTheBankTextOnlyInSignStates7AndB) {
    struct Case {
        const char* signState;
        const char* status;
        const char* shown;  // null: no box
    } cases[] = {{"7", "1", "银行签约成功！"}, {"B", "0", "银行解约成功！"}, {"3", "1", nullptr}};
    for (const Case& c : cases) {
        // Each case gets a new session and host window, so no sign state or box carries over from
        // the case before.
        Panels p;
        RecordingWindow host;
        std::vector<std::string> shown;
        host.SetHandler([&](const RecordedMessage& m) {
            // The text is copied while the message is being handled, so the checks do not use the
            // pointer afterwards.
            if (m.msg == WM_HOST_MESSAGE_BOX) shown.push_back(reinterpret_cast<const char*>(m.lParam));
            return intptr_t(0);
        });
        p.s.SetRecvTarget(host.Handle(), 6024);
        // The sign state must be in the session before the push is handled, because it decides
        // whether a box is shown: state 3 with status 1 shows none, while state 7 with the same
        // status does.
        p.s.UpdateTexts([&](SSessionTexts& t) { t.signStatus = c.signState; });
        OnFundSignPush(p.s, Parse(Reply(3025, FundSignPushFields(c.status, "C", "B"))), DefaultTradeTexts());
        EXPECT_EQ(shown.size(), c.shown ? 1u : 0u) << c.signState;
        if (c.shown && !shown.empty()) EXPECT_EQ(shown[0], c.shown);
    }
}
