// The spot panel's hub: where each notification goes, in what order around the box, and that
// every text is freed exactly once (ASan watches), also when a page has no window.
#include "spothub.h"

#include <gtest/gtest.h>

#include <set>

#include "sessionhelpers.h"
#include "tradenotify.h"

using namespace trade;

namespace {

// Feeds notifications to DispatchTradeResponse through a target that logs page posts and
// information boxes in one list, so their order relative to each other is checked too. The target
// frees a text only when it accepts the post; for a windowless page it returns false and the text
// stays with the hub. The later tests check plain functions for page choice, layout and the
// maximise button.
struct FakeHub : ISpotHubTarget {
    std::vector<std::string> events;
    std::set<SPOT_PAGE> windowless;
    bool PostToPage(SPOT_PAGE page, unsigned msg, unsigned wParam, char* text) override {
        if (windowless.count(page)) return false;
        events.push_back("post " + std::to_string(page) + " " + std::to_string(msg) + " " + std::to_string(wParam) +
                         (text ? std::string(" '") + text + "'" : ""));
        FreeHeapText(text);  // the page owns what it is handed
        return true;
    }
    void ShowInformation(const std::string& text) override { events.push_back("box " + text); }
};

// Builds the expected form of a logged post, so its format must stay the same as in PostToPage. A
// null text adds nothing, while an empty one would add a pair of quotes.
std::string P(SPOT_PAGE page, unsigned msg, unsigned w = 0, const char* text = nullptr) {
    return "post " + std::to_string(page) + " " + std::to_string(msg) + " " + std::to_string(w) +
           (text ? std::string(" '") + text + "'" : "");
}

}  // namespace

TEST(SpotHub, EachCodeReachesItsPagesAroundTheBox) {
    const std::vector<std::string> lists = {P(SPOT_ORDERS, 1129), P(SPOT_DEALS, 1129), P(SPOT_POSITIONS, 1129),
                                            P(SPOT_DELIVERY, 1129)};
    // Takes the first list by value, so the shared one stays as it is for the other rows.
    auto plus = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    std::vector<std::string> logout;
    // The logout must reach these pages in just this order. The password page is not among them.
    for (SPOT_PAGE p : {SPOT_ASK_TICKET, SPOT_TICKET, SPOT_ORDERS, SPOT_DEALS, SPOT_DELIVERY, SPOT_POSITIONS,
                        SPOT_SYMBOLS, SPOT_ALERTS, SPOT_POSITION_HISTORY, SPOT_ACCOUNT_HISTORY, SPOT_ASK_RECORDS,
                        SPOT_ASK_SYMBOLS})
        logout.push_back(P(p, 1169));
    struct Case {
        unsigned code;
        const char* text;
        // For 1129 the lists come before the box and the ticket after it, and without a text both
        // box and ticket are left out. For 1141 the ticket comes before the box. Delivery codes
        // arrive as 1129 or 1141 with the original code in wParam, and only they hand their text
        // to the page; for 1136 the text is neither shown nor passed on.
        std::vector<std::string> expected;
    } cases[] = {
        {1129, nullptr, lists},
        {1129, "", lists},
        {1129, "下单成功", plus(lists, {"box 下单成功", P(SPOT_TICKET, 1129)})},
        {1141, "下单失败,余额不足", {P(SPOT_TICKET, 1141), "box 下单失败,余额不足"}},
        {1141, nullptr, {P(SPOT_TICKET, 1141)}},
        {1134, nullptr, {P(SPOT_ACCOUNT_HISTORY, 1134)}},
        {1135, nullptr, {P(SPOT_POSITION_HISTORY, 1129)}},
        {1136, "x", {P(SPOT_SYMBOLS, 1136), P(SPOT_TICKET, 1136)}},
        {1150, "查询失败", {"box 查询失败"}},
        {1156, "d", {P(SPOT_DELIVERY, 1129, 1156, "d")}},
        {1165, "e", {P(SPOT_DELIVERY, 1141, 1165, "e")}},
        {1166, "f", {P(SPOT_DELIVERY, 1129, 1166, "f")}},
        {1169, nullptr, logout},
        {4242, "其他", {"box 其他"}},
        {4242, nullptr, {}},
    };
    for (const Case& c : cases) {
        FakeHub hub;
        // The dispatcher takes over the text, so each row needs its own heap copy. Null is passed
        // as it is, because a std::string cannot be made from it.
        DispatchTradeResponse(hub, c.code, c.text ? CopyHeapText(std::string(c.text)) : nullptr);
        EXPECT_EQ(hub.events, c.expected) << c.code << " " << (c.text ? c.text : "(null)");
    }
}

TEST(SpotHub, APageWithoutAWindowGetsNothingAndTheHubFreesItsText) {
    FakeHub hub;
    hub.windowless = {SPOT_DELIVERY, SPOT_TICKET};
    DispatchTradeResponse(hub, 1156, CopyHeapText(std::string("交收变化")));
    DispatchTradeResponse(hub, 1165, CopyHeapText(std::string("交收失败")));
    DispatchTradeResponse(hub, 1141, CopyHeapText(std::string("失败")));
    DispatchTradeResponse(hub, 1129, CopyHeapText(std::string("成功")));
    // The two delivery texts leave no event at all. The other two codes lose only their posts to
    // the windowless pages, and their boxes still appear.
    EXPECT_EQ(hub.events, (std::vector<std::string>{"box 失败", P(SPOT_ORDERS, 1129), P(SPOT_DEALS, 1129),
                                                     P(SPOT_POSITIONS, 1129), "box 成功"}));
}

TEST(SpotHub, FunctionsShowTheirPagesAndGroupsNone) {
    EXPECT_EQ(PageOfFunction(100), SPOT_TICKET);
    EXPECT_EQ(PageOfFunction(101), SPOT_TICKET);
    EXPECT_EQ(PageOfFunction(102), SPOT_ORDERS);
    EXPECT_EQ(PageOfFunction(105), SPOT_ORDERS);
    EXPECT_EQ(PageOfFunction(106), SPOT_DEALS);
    EXPECT_EQ(PageOfFunction(104), SPOT_POSITIONS);
    EXPECT_EQ(PageOfFunction(108), SPOT_POSITION_HISTORY);
    EXPECT_EQ(PageOfFunction(116), SPOT_PASSWORD);
    // These ids have no page of their own and must not fall through to a neighbour's.
    for (int id : {103, 110, 112, 115, 117, 99}) EXPECT_EQ(PageOfFunction(id), SPOT_NO_PAGE) << id;
    EXPECT_FALSE(IsFunctionPage(SPOT_ACCOUNT_HISTORY));
    EXPECT_FALSE(IsFunctionPage(SPOT_ASK_TICKET));
    EXPECT_TRUE(IsFunctionPage(SPOT_PASSWORD));
}

TEST(SpotHub, LayoutFollowsTheClientRectangle) {
    SSpotLayout a = LayoutSpotPanel(0, 0, 800, 400);
    EXPECT_EQ(a.tree, (SRectI{0, 0, 180, 400}));
    EXPECT_EQ(a.buttons[0], (SRectI{185, 6, 30, 20}));
    // Buttons stand 35 apart: 185 + 6 * 35 = 395.
    EXPECT_EQ(a.buttons[6], (SRectI{395, 6, 30, 20}));
    EXPECT_EQ(a.caption, (SRectI{440, 6, 100, 20}));
    EXPECT_EQ(a.close, (SRectI{779, 6, 16, 16}));
    EXPECT_EQ(a.maximise, (SRectI{758, 6, 16, 16}));
    EXPECT_EQ(a.minimise, (SRectI{737, 6, 16, 16}));
    // The pages leave 5 free on the right and 6 below: 800 - 185 - 5 = 610 and 400 - 32 - 6 = 362.
    EXPECT_EQ(a.pages, (SRectI{185, 32, 610, 362}));
    EXPECT_TRUE(a.movePages);
    // Below 280 pixels the caption moves left over the tree and keeps its width; odd widths
    // divide toward zero.
    SSpotLayout b = LayoutSpotPanel(0, 0, 201, 100);
    // 280 - 201 = 79, and half of it toward zero is 39, so the caption starts at 141. The same
    // rounding makes it 99 wide instead of 100.
    EXPECT_EQ(b.caption, (SRectI{180 - 39, 6, 60 + 39, 20}));
    // The third argument is the right edge, not the width: 250 - 10 = 240 is 40 short of 280,
    // which moves the caption by 20.
    SSpotLayout c = LayoutSpotPanel(10, 0, 250, 100);
    EXPECT_EQ(c.caption.x, 10 + 180 - 20);
    EXPECT_EQ(c.caption.w, 100);
    // At 190 wide or 38 high the pages would have a size of exactly 0, and then they are not to be
    // moved.
    EXPECT_FALSE(LayoutSpotPanel(0, 0, 190, 400).movePages);
    EXPECT_FALSE(LayoutSpotPanel(0, 0, 800, 38).movePages);
}

TEST(SpotHub, MaximiseAlternatesWithRestore) {
    // The caller keeps the flag and each call flips it, so the two commands alternate.
    bool flag = false;
    EXPECT_EQ(MaximiseCommand(flag), 3);
    EXPECT_TRUE(flag);
    EXPECT_EQ(MaximiseCommand(flag), 2);
    EXPECT_FALSE(flag);
}
