/*
 * Checks the graphic button's rules without a window: where card and strip items are placed, how
 * their texts are read, and which mouse events become messages to the parent. Items are set first
 * and laid out next, because hit testing and the mouse handlers work on the rectangles the layout
 * stores. The handlers report through a sink, and a fake one records the posts so that their order
 * and arguments can be compared. Hover state carries over from one event to the next, so the steps
 * of the mouse test depend on each other.
 */
#include "graphbtnlogic.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Post {
    unsigned message;
    int wParam;
    bool self;
    bool operator==(const Post& o) const { return message == o.message && wParam == o.wParam && self == o.self; }
};

// Keeps posts in the order they arrive. Focus and leave tracking are accepted and dropped, so a
// test that depends on them needs its own recording here.
struct FakeSink : IGraphBtnSink {
    std::vector<Post> posts;
    int invalidations = 0;
    void TakeFocus() override {}
    void TrackLeave() override {}
    void Invalidate() override { ++invalidations; }
    void PostToParent(unsigned message, int wParam, bool withSelf) override { posts.push_back({message, wParam, withSelf}); }
};

std::vector<SGraphBtnItem> NineItems() {
    std::vector<SGraphBtnItem> v(9);
    for (int i = 0; i < 9; ++i) {
        v[i].id = i + 1;
        v[i].text.Format("item%d", i + 1);
    }
    return v;
}

}  // namespace

TEST(GraphBtnLogic, CardPlacesItsNineItemsUnderTheTitle) {
    CGraphBtnLogic b;
    std::vector<SGraphBtnItem> v = NineItems();
    b.SetCardItems(v.data(), "黄金");
    b.LayoutCard(210, 130);  // A 200, half 100, R 107, B 88
    // The boxes, items 2 and 3, enclose the prices, items 4 and 5, so rectangles overlap on
    // purpose. In the bottom row the label 5..65 and its value 55..93 also share ten pixels.
    const CRect want[9] = {
        {5, 3, 205, 33},    {5, 31, 103, 111},  {107, 31, 205, 111}, {5, 55, 103, 75},   {107, 55, 205, 75},
        {5, 88, 65, 105},   {55, 88, 93, 105},  {107, 88, 167, 105}, {157, 88, 195, 105},
    };
    for (int i = 0; i < 9; ++i) EXPECT_EQ(b.items[i].rect, want[i]) << "item " << i + 1;

    // Without a title the base line stays at 58.
    v.erase(v.begin());
    b.SetCardItems(v.data(), "");
    b.LayoutCard(210, 130);
    EXPECT_EQ(b.items[0].id, 2);
    EXPECT_EQ(b.items[0].rect.top, 1);

    EXPECT_EQ(CGraphBtnLogic::CardStyle(2).hotFill, 12);
    EXPECT_EQ(CGraphBtnLogic::CardStyle(9).alignment, 2);
    EXPECT_EQ(CGraphBtnLogic::CardStyle(4).textColour, 0);  // the item's own colour
}

TEST(GraphBtnLogic, CardPriceTextOnlyFromAFullCard) {
    CGraphBtnLogic b;
    std::vector<SGraphBtnItem> v = NineItems();
    // With no items set the result is an empty string, not null, so it can be compared directly.
    EXPECT_STREQ(b.GetCardPriceText(), "");
    b.SetCardItems(v.data(), "");
    EXPECT_STREQ(b.GetCardPriceText(), "item4");
    b.SetStripItems(v.data(), "");
    EXPECT_EQ(b.mode, GRAPHBTN_STRIP);
    EXPECT_STREQ(b.GetCardPriceText(), "");
    b.SetCardItems(v.data(), "");
    // The mode is still card here. One item short of nine is enough to give an empty text.
    b.items.resize(8);
    EXPECT_STREQ(b.GetCardPriceText(), "");
}

TEST(GraphBtnLogic, StripSplitsLabelAndValue) {
    struct Case {
        const char* text;
        const char* label;
        const char* value;
    };
    const Case cases[] = {
        {"权益\r\n10000.00", "权益", "10000.00"},
        {"12345", "", "2345"},  // no separator: the value loses its first character
        {"风险率\r\n", "风险率", ""},
        {"\r\nx", "", "x"},
    };
    for (const Case& c : cases) {
        CString label, value;
        CGraphBtnLogic::SplitStripText(c.text, label, value);
        EXPECT_STREQ(label, c.label) << c.text;
        EXPECT_STREQ(value, c.value) << c.text;
    }
    CGraphBtnLogic b;
    std::vector<SGraphBtnItem> v = NineItems();
    b.SetStripItems(v.data(), "");
    b.LayoutStrip(1080, 50);  // item width 119, height 44
    EXPECT_EQ(b.items[0].rect, CRect(5, 3, 119, 47));
    // Item i runs from 5 + 119 * i to 119 * (i + 1), which leaves a gap of 5 between neighbours.
    // For i = 8 that is 957 to 1071.
    EXPECT_EQ(b.items[8].rect, CRect(957, 3, 1071, 47));
}

TEST(GraphBtnLogic, OnlyTheReactingPartOfAnItemIsHit) {
    CGraphBtnLogic b;
    std::vector<SGraphBtnItem> v = NineItems();
    v[0].hitFraction = 0.0f;
    v[1].hitFraction = 0.5f;
    b.SetStripItems(v.data(), "");
    b.LayoutStrip(1080, 50);  // items 3..47 tall: the lower half starts at 47 - 22 = 25
    EXPECT_EQ(b.HitTest(CPoint(50, 40)), 0);
    // x 150 falls in item 2, which spans 124..238. Row 20 is above its reacting half, and the
    // result is 0 for no item.
    EXPECT_EQ(b.HitTest(CPoint(150, 20)), 0);
    EXPECT_EQ(b.HitTest(CPoint(150, 30)), 2);
    EXPECT_EQ(b.HitTest(CPoint(300, 10)), 3);
}

TEST(GraphBtnLogic, HoverOnceClickOnTheSameItemLeaveAndDoubleClick) {
    CGraphBtnLogic b;
    std::vector<SGraphBtnItem> v = NineItems();
    b.SetStripItems(v.data(), "");
    b.LayoutStrip(1080, 50);
    FakeSink s;
    b.OnMouseMove(CPoint(50, 20), s);
    b.OnMouseMove(CPoint(60, 25), s);  // same item: no second hover
    // A hover post carries neither the item id nor the button, unlike the click below, so the
    // parent learns only that the hovered item changed.
    EXPECT_EQ(s.posts, (std::vector<Post>{{WM_GRAPHBTN_HOVER, 0, false}}));

    b.OnLButtonDown(CPoint(60, 25), s);
    b.OnLButtonUp(CPoint(60, 25), s);
    EXPECT_EQ(s.posts.back(), (Post{WM_GRAPHBTN_CLICK, 1, true}));

    // Down on item 1, up over item 2: the move resets the press, nothing is posted.
    s.posts.clear();
    b.OnLButtonDown(CPoint(60, 25), s);
    b.OnMouseMove(CPoint(150, 25), s);
    b.OnLButtonUp(CPoint(150, 25), s);
    EXPECT_EQ(s.posts, (std::vector<Post>{{WM_GRAPHBTN_HOVER, 0, false}}));

    // The double click gets no point. The id 2 in the post comes from the item the last move left
    // hovered.
    b.OnLButtonDblClk(s);
    EXPECT_EQ(s.posts.back(), (Post{WM_GRAPHBTN_DBLCLICK, 2, true}));
    b.OnMouseLeave(s);
    EXPECT_EQ(s.posts.back(), (Post{WM_GRAPHBTN_LEAVE, 0, false}));
    EXPECT_EQ(b.hoveredId, 0);
    EXPECT_EQ(b.lastHoveredId, 0);

    // Off every item after hovering one: everything cleared, so coming back hovers again.
    b.OnMouseMove(CPoint(60, 25), s);
    // The last item ends at 1071, so x 1075 is inside the control but over no item.
    b.OnMouseMove(CPoint(1075, 25), s);
    EXPECT_EQ(b.lastHoveredId, 0);
    s.posts.clear();
    b.OnMouseMove(CPoint(60, 25), s);
    EXPECT_EQ(s.posts.size(), 1u);
}
