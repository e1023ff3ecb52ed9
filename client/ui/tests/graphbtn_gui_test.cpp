// The graphic button as a window: a quote card and a funds strip painted from the skin, and
// hover and clicks on items posted to the parent.
#include "graphbtn.h"
#include "skinattribute.h"
#include "ui_gui_support.h"
#include "yav_gui_test.h"

#include <gtest/gtest.h>

#include <vector>

namespace {


// Ids run from 1 to 9 in the array's order, and the tests address items by these ids. The order
// also decides where an item lands on the card: entry 0 is the title, entries 1 and 2 are the two
// boxes, entries 3 and 4 their prices.
std::vector<SGraphBtnItem> CardItems() {
    const char* texts[9] = {"黄金9999", "卖出价", "买入价", "385.20", "385.60", "最高", "388.00", "最低", "381.10"};
    std::vector<SGraphBtnItem> v(9);
    for (int i = 0; i < 9; ++i) {
        v[i].id = i + 1;
        v[i].text = texts[i];
        v[i].colour = 0xFFFF1414;
    }
    v[0].hitFraction = 0.0f;
    return v;
}

}  // namespace

TEST(GraphBtnGui, QuoteCardAndFundsStripPaintAndReportItems) {
    EnsureGdiplus();
    // The theme has to be in place before the first paint. The expected pixels below are read from
    // the same registry, so they follow the theme instead of fixing colours here.
    ApplySkinTheme(SKIN_DARK, nullptr, nullptr);
    CRecordingParent parent;
    ASSERT_TRUE(parent.CreateTopLevel("报价卡", 1110, 260));
    CGraphBtn card;
    ASSERT_TRUE(card.Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 300, 300), &parent, 3001));
    // The low four bits hold the button type. The window was created as BS_PUSHBUTTON, so this
    // shows that the control switches itself to owner drawing.
    EXPECT_EQ(card.GetStyle() & 0xF, (DWORD)BS_OWNERDRAW);
    // The client area becomes 210 by 130, for which the left box spans 5..103 by 31..111 and the
    // right box 107..205 by 31..111. The mouse points and pixel positions below rely on this size.
    card.MoveWindow(10, 10, 210, 130);
    std::vector<SGraphBtnItem> items = CardItems();
    card.SetCardItems(items.data(), "AU9999");
    card.UpdateWindow();

    SendMouse(card, WM_MOUSEMOVE, 50, 80);  // inside the left price box
    SendMouse(card, WM_MOUSEMOVE, 52, 82);
    SendMouse(card, WM_LBUTTONDOWN, 52, 82, MK_LBUTTON);
    SendMouse(card, WM_LBUTTONUP, 52, 82);
    yavgui::Pump(50);
    // The left price (item 4, 55..75) lies over its box and is hit first.
    std::vector<SPostedMessage> clicks = parent.Of(WM_GRAPHBTN_CLICK);
    ASSERT_EQ(clicks.size(), 1u);
    // At (52, 82) the pointer is below the price text, which ends at 75, and above the bottom row,
    // which starts at 88, so the box with id 2 gets the click.
    EXPECT_EQ(clicks[0].wParam, 2u);
    EXPECT_EQ(clicks[0].lParam, (LPARAM)&card);
    EXPECT_EQ(parent.Of(WM_GRAPHBTN_HOVER).size(), 1u);
    card.UpdateWindow();
    yavgui::SaveScreenshot(parent, "graphbtn_card_hot");
    // Row 125 lies below both boxes, which end at 111, so this pixel shows the card's own
    // background.
    EXPECT_EQ(PixelOf(card, 150, 125), Rgb(SkinColourFrom1(SKIN_ATTR_QUOTECARD, 1)));
    EXPECT_EQ(PixelOf(card, 150, 40), Rgb(SkinColourFrom1(SKIN_ATTR_QUOTECARD, 8)));  // right box header strip
    EXPECT_EQ(PixelOf(card, 20, 85), Rgb(SkinColourFrom1(SKIN_ATTR_QUOTECARD, 12)));  // hovered left box fill, between its texts
    EXPECT_EQ(PixelOf(card, 150, 85), Rgb(SkinColourFrom1(SKIN_ATTR_QUOTECARD, 11)));

    // A title with hit fraction 0 never reacts.
    SendMouse(card, WM_MOUSEMOVE, 100, 20);
    SendMouse(card, WM_LBUTTONDOWN, 100, 20, MK_LBUTTON);
    SendMouse(card, WM_LBUTTONUP, 100, 20);
    yavgui::Pump(50);
    // The recorder is not cleared in between, so the count of 1 is the earlier click on the box.
    EXPECT_EQ(parent.Of(WM_GRAPHBTN_CLICK).size(), 1u);

    CGraphBtn strip;
    ASSERT_TRUE(strip.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 3002));
    strip.MoveWindow(10, 150, 1080, 50);
    std::vector<SGraphBtnItem> fund(9);
    const char* texts[9] = {"权益\r\n102345.67", "可用\r\n80000.00", "占用\r\n2345.67", "冻结\r\n0.00",
                            "浮动盈亏\r\n-123.40",  "风险率\r\n12.5%",   "",              "入金\r\n5000",
                            "出金\r\n0"};
    for (int i = 0; i < 9; ++i) {
        fund[i].id = i + 1;
        fund[i].text = texts[i];
    }
    // The fifth item gets a colour of its own and does not react to the mouse.
    fund[4].hitFraction = 0.0f;
    fund[4].colour = SkinColourFrom1(SKIN_ATTR_FUND, 4);
    strip.SetStripItems(fund.data(), "");
    strip.UpdateWindow();
    yavgui::SaveScreenshot(parent, "graphbtn_card_and_strip");
    EXPECT_EQ(PixelOf(strip, 300, 0), Rgb(SkinColourFrom1(SKIN_ATTR_FRAMELINE, 2)));
    // The first item starts at x 5, so x 2 shows the strip's background.
    EXPECT_EQ(PixelOf(strip, 2, 25), Rgb(SkinColourFrom1(SKIN_ATTR_FUND, 2)));
    strip.DestroyWindow();
    card.DestroyWindow();
    parent.DestroyWindow();
    // The registry goes last, once the windows that paint from it are destroyed.
    CSkinAttributeMap::Destroy();
}
