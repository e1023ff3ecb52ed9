// The owner-drawn list as a window: a price list bound to a static control, painted from the
// skin, scrolled by the wheel and reporting a row click to its parent.
#include "skinattribute.h"
#include "statlst.h"
#include "ui_gui_support.h"
#include "yav_gui_test.h"

#include <gtest/gtest.h>

#include <cstdio>

TEST(StatLstGui, PriceListPaintsScrollsAndReportsClicks) {
    EnsureGdiplus();
    // Needed before the rows are filled, because SkinColourFrom1 looks the colours up at the time
    // of the call and the cells keep the result.
    ApplySkinTheme(SKIN_DARK, nullptr, nullptr);
    CRecordingParent parent;
    ASSERT_TRUE(parent.CreateTopLevel("价格列表", 520, 300));
    HWND h = StaticChild(parent.GetSafeHwnd(), 4001, 10, 10, 480, 240);
    CStatLst list;
    ASSERT_TRUE(list.SubclassWindow(h));
    EXPECT_EQ(list.GetStyle() & 0x10D, 0x10Du);
    EXPECT_TRUE(list.m_vbar.GetSafeHwnd() != nullptr);
    EXPECT_FALSE(list.m_vbar.GetStyle() & WS_VISIBLE);

    const char* titles[] = {"代码", "名称", "卖出", "买入", "时间"};
    list.SetColumnCount(5);
    for (int i = 0; i < 5; ++i) list.AddColumnText(titles[i], i < 2 ? 0 : 2, 60);
    list.rowHeight = 23;
    const char* names[] = {"黄金9999", "白银T+D", "铂金9995", "钯金9995"};
    for (int i = 0; i < 12; ++i) {
        int id = list.AddRow();
        ASSERT_EQ(id, i + 1);
        char code[16], sell[16], buy[16];
        snprintf(code, sizeof code, "AU%02d", i + 1);
        snprintf(sell, sizeof sell, "%.2f", 385.2 + i);
        snprintf(buy, sizeof buy, "%.2f", 385.6 + i);
        list.SetCellText(id, 1, code, 0);
        list.SetCellText(id, 2, names[i % 4], 0);
        // Rows 1, 4, 7 and 10 get a coloured sell price, rows 2, 5, 8 and 11 a coloured buy price;
        // -1 leaves a cell's own colour alone.
        list.SetCellText(id, 3, sell, 2, i % 3 == 0 ? SkinColourFrom1(SKIN_ATTR_FUND, 3) : -1);
        list.SetCellText(id, 4, buy, 2, i % 3 == 1 ? SkinColourFrom1(SKIN_ATTR_FUND, 4) : -1);
        list.SetCellText(id, 5, "10:25:03", 2);
    }
    list.Invalidate();
    list.UpdateWindow();

    // Header 18, rows of 23: row 2 spans y 41..64.
    SendMouse(list, WM_LBUTTONDOWN, 100, 50, MK_LBUTTON);
    SendMouse(list, WM_LBUTTONUP, 100, 50);
    // The row click is posted to the parent, so messages have to be pumped before it can be
    // counted.
    yavgui::Pump(50);
    std::vector<SPostedMessage> clicks = parent.Of(WM_STATLST_ROW_CLICK);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].wParam, 2u);
    // wParam is the row id and lParam the column number: x 100 falls in column 2.
    EXPECT_EQ(clicks[0].lParam, 2);
    list.UpdateWindow();
    yavgui::SaveScreenshot(parent, "statlst_dark");
    EXPECT_EQ(PixelOf(list, 2, 2), Rgb(SkinColourFrom1(SKIN_ATTR_LIST, 2)));    // header cell
    // The sampled points fall one in each row: y 45 in 41..64, 70 in 64..87 and 93 in 87..110.
    // Even rows are drawn five darker per channel.
    EXPECT_EQ(PixelOf(list, 2, 45), Rgb(SkinColourFrom1(SKIN_ATTR_LIST, 14)));  // the selected row
    EXPECT_EQ(PixelOf(list, 2, 70), Rgb(SkinColourFrom1(SKIN_ATTR_LIST, 12)));  // row 3, odd
    EXPECT_EQ(PixelOf(list, 2, 93), Rgb(CStatLstLogic::Darken5(SkinColourFrom1(SKIN_ATTR_LIST, 12))));  // row 4

    // Three wheel steps down: the first row shown is row 4.
    for (int i = 0; i < 3; ++i) list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-120), 0);
    EXPECT_EQ(list.m_vbar.info.pos, 3);
    list.UpdateWindow();
    // The header ends at 18, so y 22 is in the first row shown, row 4, which is even and therefore
    // darkened.
    EXPECT_EQ(PixelOf(list, 2, 22), Rgb(CStatLstLogic::Darken5(SkinColourFrom1(SKIN_ATTR_LIST, 12))));

    // The list is not rebuilt for the new skin; a repaint is enough to pick up its header colour.
    ApplySkinTheme(SKIN_SILVER, nullptr, nullptr);
    list.Invalidate();
    list.UpdateWindow();
    yavgui::SaveScreenshot(parent, "statlst_silver_scrolled");
    EXPECT_EQ(PixelOf(list, 2, 2), Rgb(0xFF43577B));
    list.DestroyWindow();
    parent.DestroyWindow();
    // Comes last, when no window is left that paints from the registry.
    CSkinAttributeMap::Destroy();
}
