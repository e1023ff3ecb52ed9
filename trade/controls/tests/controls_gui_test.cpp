// Trade's controls as windows under Wine: the sortable list with its header and overlay bars,
// the tab control, the function tree and the price board, in the dark and the snow skins.
#include "accountrisk.h"
#include "lentskin.h"
#include "lstctly.h"
#include "skinattribute.h"
#include "spottree_fixture.h"
#include "spriceinfo.h"
#include "tabctrly.h"
#include "tradedraw.h"
#include "tradehelpers.h"
#include "tradesession.h"
#include "tradetexttable.h"
#include "treey.h"
#include "gdipaint.h"
#include "ui_gui_support.h"
#include "yav_gui_test.h"

#include <gtest/gtest.h>

#include <mbstring.h>

#include <cstdio>
#include <cstring>

using namespace trade;

namespace {

// For a child window the menu argument of CreateWindowExA carries the control id, hence the cast.
// The result is a plain window that the caller subclasses.
HWND Child(CWnd& parent, const char* cls, DWORD style, int x, int y, int w, int h, int id) {
    return ::CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent.GetSafeHwnd(),
                             (HMENU)(UINT_PTR)id, AfxGetInstanceHandle(), nullptr);
}

// Applies the theme first, then points the host attributes at the skin map. Both are process-wide,
// so a skin stays in force for later tests until another one is lent.
void LendSkin(int type) {
    ApplySkinTheme(type, nullptr, nullptr);
    CHostAttributes::Instance().SetSkinMap(CSkinAttributeMap::Instance());
}

// Gives text 1139 the same string FillList uses for its last row. The file must be closed before
// LoadFile so that the buffered text is on disk.
void LoadTotalText() {
    std::string path = UiTestFolder("trade_controls") + "language.dat";
    FILE* f = fopen(path.c_str(), "wb");
    fputs("[TRADE]\n1139=合计\n", f);
    fclose(f);
    CTradeTextTable::Instance().LoadFile(path);
}

// Members are destroyed in reverse order of declaration, so parent must stay first: the controls
// then go before the window that holds them.
struct Controls {
    CRecordingParent parent;
    CLstCtlY list;
    CTabCtrlY tab;
    CTreeY tree;
    CSPriceInfo board;
    HWND page = nullptr;
};

// Fills 59 data rows and a closing total row. The values come from remainders of r, so sorting by
// price or date gives an order other than that of insertion, while the code in column 0 keeps the
// source row number.
void FillList(CLstCtlY& list) {
    const char* titles[] = {"代码", "名称", "价", "数量", "买卖", "时间", "日期", "盈亏", "保证金", "手续费", "编号", "备注"};
    for (int c = 0; c < 12; ++c) list.InsertColumn(c, titles[c], c == 3 ? LVCFMT_RIGHT : c == 1 ? LVCFMT_CENTER : LVCFMT_LEFT, 45);
    const uint32_t rise = RiseColour(CHostAttributes::Instance()), fall = FallColour(CHostAttributes::Instance());
    for (int r = 0; r < 59; ++r) {
        char code[16], price[16], qty[16], date[16], profit[16];
        snprintf(code, sizeof code, "AU%02d", r);
        // Row 0 gives 300.00, the lowest price; the next one up is 302.46 from row 46, since 46 *
        // 37 = 1702 leaves 2. The ascending sort can thus be checked by its first cell.
        snprintf(price, sizeof price, "%d.%02d", 300 + (r * 37) % 100, r);
        snprintf(qty, sizeof qty, "%d", (r * 13) % 50);
        // Day, month, year. The text starts with the day, so a plain text sort would not give the
        // order of time.
        snprintf(date, sizeof date, "%02d/%02d/20%02d", 1 + r % 28, 1 + r % 12, 10 + r % 5);
        snprintf(profit, sizeof profit, "%.2f", (r % 3 - 1) * 12.5);
        list.InsertRow(r, code, 0);
        list.SetCellText(r, 1, "黄金", 0);
        // Odd rows get the rising colour and even rows the falling one, which lets a test work out
        // a cell's colour from the row's code after sorting. The 0 passed for other cells stands
        // for the default colour.
        list.SetCellText(r, 2, price, r % 2 ? rise : fall);
        list.SetCellText(r, 3, qty, 0);
        list.SetCellText(r, 4, r % 2 ? "买" : "卖", 0);
        list.SetCellText(r, 5, "10:25:03", 0);
        list.SetCellText(r, 6, date, 0);
        list.SetCellText(r, 7, profit, 0);
    }
    // 99999.00 is above every other price, so in a descending sort only the special treatment of
    // the total keeps this row at the end.
    list.InsertRow(59, "合计", 0);
    list.SetCellText(59, 2, "99999.00", 0);
}

// SelectedItem returns a reference, so item 100 is selected by plain assignment, without a click
// and its messages.
void FillTree(CTreeY& tree, const std::string& icons) {
    FillSpotTree(tree);
    tree.SetItemImage(icons.c_str(), 17);
    tree.SelectedItem() = 100;
}

// Asks rise by 1 from 3456.78 and bids fall by 1 from 3449.50 with each level. The record is
// zeroed first, so fields not set here read as 0.
SSpotQuoteRecord Quote() {
    SSpotQuoteRecord q = {};
    strcpy(q.code, "AG100");
    q.decimals = 2;
    q.last = 3456.90f;
    q.close = 3450.00f;
    for (int k = 1; k <= 5; ++k) {
        q.level[k - 1].ask = 3456.78f + (k - 1);
        q.level[k - 1].askVolume = 10.0f * k;
        q.level[k - 1].bid = 3449.50f - (k - 1);
        q.level[k - 1].bidVolume = 5.0f * k;
    }
    return q;
}

// The windows must be subclassed before they are filled, since filling sends them messages. Tests
// rely on the sizes given here: the list is 600 wide, the tree 170 by 300 and the board 190 by
// 260. The return type must stay void for the ASSERT macros.
void Create(Controls& c) {
    ASSERT_TRUE(c.parent.CreateTopLevel("交易控件", 1010, 620));
    ASSERT_TRUE(c.list.SubclassWindow(Child(c.parent, WC_LISTVIEWA, LVS_REPORT, 10, 10, 600, 300, 5001)));
    ASSERT_TRUE(c.tab.SubclassWindow(Child(c.parent, WC_TABCONTROLA, TCS_BOTTOM, 10, 330, 420, 220, 5002)));
    ASSERT_TRUE(c.tree.SubclassWindow(Child(c.parent, "STATIC", 0, 620, 10, 170, 300, 5003)));
    ASSERT_TRUE(c.board.SubclassWindow(Child(c.parent, "STATIC", 0, 800, 10, 190, 260, 5004)));
    FillList(c.list);
    const char* tabs[] = {"持仓", "委托", "成交"};
    for (int i = 0; i < 3; ++i) c.tab.InsertItem(i, tabs[i]);
    FillTree(c.tree, std::string((const char*)yavui::ProgramFolder()) + "interface\\TreeLst.png");
    c.board.SetQuote(Quote());
}

// RDW_UPDATENOW paints before the call returns, and the short pump then handles what painting has
// posted. Pixel checks need this after a change of state.
void Refresh(CWnd& w) {
    w.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    yavgui::Pump(50);
}

// Presses and releases 10 pixels inside the column's left edge, clear of the divider, where the
// header would begin a resize instead of a click.
void ClickHeader(CLstCtlY& list, int column) {
    CRect r;
    list.m_header.GetItemRect(column, &r);
    SendMouse(list.m_header, WM_LBUTTONDOWN, r.left + 10, r.top + 5, MK_LBUTTON);
    SendMouse(list.m_header, WM_LBUTTONUP, r.left + 10, r.top + 5);
    yavgui::Pump(20);
}

// GetScrollBarInfo needs cbSize set and answers in screen coordinates. They are turned into the
// parent's client coordinates so that the result compares directly with PlacedRect.
CRect RealBar(CLstCtlY& list, LONG which, CWnd& parent) {
    SCROLLBARINFO sbi = {};
    sbi.cbSize = sizeof sbi;
    ::GetScrollBarInfo(list.GetSafeHwnd(), which, &sbi);
    CRect r(sbi.rcScrollBar);
    parent.ScreenToClient(&r);
    return r;
}

CRect PlacedRect(CWnd& w, CWnd& parent) {
    CRect r;
    w.GetWindowRect(&r);
    parent.ScreenToClient(&r);
    return r;
}

}  // namespace

TEST(TradeControlsGui, ListSortsByHeaderClicksAndKeepsColoursAndTotal) {
    EnsureGdiplus();
    LoadTotalText();
    LendSkin(SKIN_DARK);
    Controls c;
    Create(c);
    CLstCtlY& list = c.list;
    ASSERT_EQ(list.GetItemCount(), 60);
    // Child created the list with LVS_REPORT alone, so this bit shows that the control added owner
    // drawing to an existing window.
    EXPECT_TRUE(list.GetStyle() & LVS_OWNERDRAWFIXED);
    Refresh(c.parent);

    CRect r0, r1;
    ASSERT_TRUE(list.GetItemRect(0, &r0, LVIR_BOUNDS));
    ASSERT_TRUE(list.GetItemRect(1, &r1, LVIR_BOUNDS));
    EXPECT_EQ(r1.top - r0.top, 20);
    // Column 4 holds one character: its right part shows the row's background.
    const uint32_t c12 = ListColourFrom1(CHostAttributes::Instance(), 12);
    // With 45 pixels per column, column 4 covers x 180 to 224, and x = 215 lies well right of its
    // single character.
    EXPECT_EQ(PixelOf(list.GetSafeHwnd(), 4 * 45 + 35, r0.top + 10), Rgb(c12));
    // Row 1 is odd and takes the stripe derived from colour 12. The 0 is the selection colour,
    // which has no effect on an unselected row.
    EXPECT_EQ(PixelOf(list.GetSafeHwnd(), 4 * 45 + 35, r1.top + 10), Rgb(ListRowBackground(c12, 0, 1, false)));
    // x = 44 is the last pixel of column 0, where the line between columns is drawn.
    EXPECT_EQ(PixelOf(list.GetSafeHwnd(), 45 - 1, r1.top + 10), Rgb(ListColourFrom1(CHostAttributes::Instance(), 20)));

    EXPECT_EQ(list.m_header.m_sortColumn, -1);
    ClickHeader(list, 2);
    EXPECT_EQ(list.m_sortColumn, 2);
    EXPECT_EQ(list.m_sortAscending, 1);
    EXPECT_EQ(list.m_header.m_sortColumn, 2);
    EXPECT_EQ(list.GetItemText(0, 2), CString("300.00"));
    EXPECT_EQ(list.GetItemText(59, 0), CString("合计"));
    // Colours moved with their rows: odd source rows were rising.
    for (int r = 0; r < 59; ++r) {
        int source = 0;
        // Column 0 still names the row each line came from. %d reads decimal, so AU08 gives 8
        // despite its leading zero.
        sscanf((const char*)list.GetItemText(r, 0), "AU%d", &source);
        EXPECT_EQ(list.CellColour(r, 2), source % 2 ? RiseColour(CHostAttributes::Instance()) : FallColour(CHostAttributes::Instance()))
            << r;
    }
    CRect h2;
    list.m_header.GetItemRect(2, &h2);
    Refresh(c.parent);
    const DWORD arrow = Rgb(ListColourFrom1(CHostAttributes::Instance(), 10));
    // 15 pixels from the right edge is the arrow's middle: the apex of the upward arrow at 3 and
    // its base at 11. h2 remains valid for the later checks because sorting changes no column
    // width.
    EXPECT_EQ(PixelOf(list.m_header.GetSafeHwnd(), h2.right - 15, h2.top + 3), arrow);
    EXPECT_EQ(PixelOf(list.m_header.GetSafeHwnd(), h2.right - 15, h2.top + 11), arrow);  // on the base
    yavgui::SaveScreenshot(c.parent, "trade_controls_dark_sorted_up");

    ClickHeader(list, 2);
    EXPECT_EQ(list.m_sortAscending, 0);
    EXPECT_EQ(list.GetItemText(59, 0), CString("合计"));
    // Row 58 is the last data row, the total being in row 59. Comparing the two ends proves the
    // descending order without naming a price.
    EXPECT_GT(atof(list.GetItemText(0, 2)), atof(list.GetItemText(58, 2)));
    Refresh(c.parent);
    EXPECT_EQ(PixelOf(list.m_header.GetSafeHwnd(), h2.right - 15, h2.top + 11), arrow);  // the apex is below now
    EXPECT_NE(PixelOf(list.m_header.GetSafeHwnd(), h2.right - 15, h2.top + 5), arrow);
    // Right of the last column: the host background.
    EXPECT_EQ(PixelOf(list.m_header.GetSafeHwnd(), 12 * 45 + 10, h2.top + 5), Rgb(CHostAttributes::Instance().Background()));

    ClickHeader(list, 6);  // dates: year, month, day
    // A newly clicked column starts ascending, although column 2 was left descending; only a
    // second click on the same column turns the order round.
    EXPECT_EQ(list.m_sortAscending, 1);
    // Only source row 0 falls in January 2010: the year follows r % 5 and the month r % 12, and
    // both are 0 again only at r = 60, past the data.
    EXPECT_EQ(list.GetItemText(0, 6), CString("01/01/2010"));
    EXPECT_EQ(list.GetItemText(59, 0), CString("合计"));
    // Sorting hangs data on the items. After freeing it every item must read 0, the total row
    // included, so that none keeps a pointer to released memory.
    list.FreeRowData();
    for (int r = 0; r < list.GetItemCount(); ++r) EXPECT_EQ(list.GetItemData(r), 0u);
}

TEST(TradeControlsGui, OverlaysLieOnTheRealBarsAndClicksFallThrough) {
    EnsureGdiplus();
    LendSkin(SKIN_DARK);
    Controls c;
    Create(c);
    CLstCtlY& list = c.list;
    Refresh(c.parent);
    ASSERT_TRUE(list.m_vbar.IsWindowVisible());
    EXPECT_EQ(list.m_vbar.GetDlgCtrlID(), 0xFFFF);
    // A static control without SS_NOTIFY answers hit tests as transparent, which lets the mouse
    // reach the list below. Adding that style would make the overlay swallow the clicks.
    EXPECT_FALSE(list.m_vbar.GetStyle() & SS_NOTIFY);
    EXPECT_EQ(PlacedRect(list.m_vbar, c.parent), RealBar(list, OBJID_VSCROLL, c.parent));
    EXPECT_FALSE(list.m_hbar.IsWindowVisible());  // 12 columns of 45 fit

    // 12 columns of 80 make 960 pixels, more than the list's 600, so the horizontal bar appears.
    // It also shortens the vertical bar, which is why both overlays are compared again.
    for (int col = 0; col < 12; ++col) list.SetColumnWidth(col, 80);
    Refresh(c.parent);
    ASSERT_TRUE(list.m_hbar.IsWindowVisible());
    EXPECT_EQ(PlacedRect(list.m_hbar, c.parent), RealBar(list, OBJID_HSCROLL, c.parent));
    EXPECT_EQ(PlacedRect(list.m_vbar, c.parent), RealBar(list, OBJID_VSCROLL, c.parent));
    const uint32_t button = HostColourFrom1(CHostAttributes::Instance(), trade::SKIN_ATTR_SCROLLBAR, 9);
    EXPECT_EQ(PixelOf(list.m_vbar.GetSafeHwnd(), 3, 3), Rgb(button));

    // A click on the overlay's lower arrow reaches the real bar below it.
    SCROLLBARINFO sbi = {};
    sbi.cbSize = sizeof sbi;
    ::GetScrollBarInfo(list.GetSafeHwnd(), OBJID_VSCROLL, &sbi);
    // The middle of the lower arrow button in screen coordinates, half an arrow's height above the
    // bar's bottom end.
    POINT arrow = {(sbi.rcScrollBar.left + sbi.rcScrollBar.right) / 2, sbi.rcScrollBar.bottom - GetSystemMetrics(SM_CYVSCROLL) / 2};
    EXPECT_EQ(::WindowFromPoint(arrow), list.GetSafeHwnd());
    EXPECT_EQ(list.GetTopIndex(), 0);
    ::SetCursorPos(arrow.x, arrow.y);
    // Real input is used because a message sent straight to the list would skip the system's hit
    // test, the very thing under test. Without a move flag both events act at the cursor position
    // set above.
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, in, sizeof(INPUT));
    // SendInput only queues the events, so messages must be pumped until the list has scrolled.
    EXPECT_TRUE(yavgui::PumpUntil([&] { return list.GetTopIndex() > 0; }, 3000));
    EXPECT_EQ(list.GetTopIndex(), 1);  // one line: the arrow, not the track
    Refresh(c.parent);
    EXPECT_EQ(PlacedRect(list.m_vbar, c.parent), RealBar(list, OBJID_VSCROLL, c.parent));
    yavgui::SaveScreenshot(c.parent, "trade_controls_dark_wide_columns");
}

TEST(TradeControlsGui, TabStripLeavesThePageAlone) {
    EnsureGdiplus();
    LendSkin(SKIN_DARK);
    Controls c;
    Create(c);
    Refresh(c.parent);
    CRect client;
    c.tab.GetClientRect(&client);
    const RECT page = TabPageArea(client);
    // Mark the page area, then repaint the tab control: the marks stay.
    HDC dc = ::GetDC(c.tab.GetSafeHwnd());
    HBRUSH magenta = ::CreateSolidBrush(RGB(255, 0, 255));
    ::FillRect(dc, &page, magenta);
    ::DeleteObject(magenta);
    ::ReleaseDC(c.tab.GetSafeHwnd(), dc);
    // TRUE asks for the background to be erased as well, so the marks prove that neither erasing
    // nor painting touches the page area.
    c.tab.Invalidate(TRUE);
    c.tab.UpdateWindow();
    EXPECT_EQ(PixelOf(c.tab.GetSafeHwnd(), page.left + 5, page.top + 5), 0xFFFF00FFu);
    // The right and bottom edges of a RECT lie outside it, so this is the last pixel inside the
    // page area.
    EXPECT_EQ(PixelOf(c.tab.GetSafeHwnd(), page.right - 1, page.bottom - 1), 0xFFFF00FFu);

    const CHostAttributes& host = CHostAttributes::Instance();
    CRect t0, t1;
    c.tab.GetItemRect(0, &t0);
    c.tab.GetItemRect(1, &t1);
    EXPECT_GE(t0.top, client.bottom - kTabStripHeight);
    // Tab 0 is selected at first and shows colour 4, the other tab colour 2. After SetCurSel(1)
    // below the two must change places.
    EXPECT_EQ(PixelOf(c.tab.GetSafeHwnd(), t0.left + 2, t0.top + 1), Rgb(ListColourFrom1(host, 4)));
    EXPECT_EQ(PixelOf(c.tab.GetSafeHwnd(), t1.left + 2, t1.top + 1), Rgb(ListColourFrom1(host, 2)));
    EXPECT_EQ(PixelOf(c.tab.GetSafeHwnd(), 0, client.bottom - 1), Rgb(HostColourFrom1(host, trade::SKIN_ATTR_FRAMELINE, 2)));
    c.tab.SetCurSel(1);
    c.tab.Invalidate(TRUE);
    c.tab.UpdateWindow();
    EXPECT_EQ(PixelOf(c.tab.GetSafeHwnd(), t1.left + 2, t1.top + 1), Rgb(ListColourFrom1(host, 4)));
    EXPECT_EQ(PixelOf(c.tab.GetSafeHwnd(), t0.left + 2, t0.top + 1), Rgb(ListColourFrom1(host, 2)));
    EXPECT_EQ(PixelOf(c.tab.GetSafeHwnd(), page.left + 5, page.top + 5), 0xFFFF00FFu);
}

TEST(TradeControlsGui, TreeExpandsScrollsAndPostsCommands) {
    EnsureGdiplus();
    LendSkin(SKIN_SNOW);
    Controls c;
    Create(c);
    Refresh(c.parent);
    CTreeY& tree = c.tree;
    const CHostAttributes& host = CHostAttributes::Instance();
    EXPECT_FALSE(tree.State().BarNeeded());
    EXPECT_EQ(PixelOf(tree.GetSafeHwnd(), 140, 2), Rgb(HostColourFrom1(host, trade::SKIN_ATTR_INFOBOX, 6)));  // selected
    // Rows are 25 pixels high, so y = 27 falls in the second row, which is not selected, while y =
    // 2 above is in the selected first row.
    EXPECT_EQ(PixelOf(tree.GetSafeHwnd(), 140, 27), Rgb(HostColourFrom1(host, trade::SKIN_ATTR_INFOBOX, 4)));
    EXPECT_EQ(PixelOf(tree.GetSafeHwnd(), 12 + 7, 4 + 1), 0xFFE62828u);  // the buy icon's arrow tip, frame 2

    // y = 87 is the middle of the fourth row, item 103. This one click must both open its branch
    // and post its id.
    SendMouse(tree, WM_LBUTTONDOWN, 60, 3 * 25 + 12, MK_LBUTTON);
    SendMouse(tree, WM_LBUTTONUP, 60, 3 * 25 + 12);
    yavgui::Pump(30);
    // Besides the static control's own click notice (its control id), the item's id.
    std::vector<SPostedMessage> commands;
    for (const SPostedMessage& m : c.parent.Of(WM_COMMAND))
        if (LOWORD(m.wParam) != 5003) commands.push_back(m);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, 103u);
    Refresh(c.parent);
    // 13 rows of 25 need 325 pixels.
    EXPECT_EQ(tree.State().VisibleCount(), 13);
    ASSERT_TRUE(tree.State().BarNeeded());  // 13 rows do not fit in 300 pixels
    // y = 102 lies in the fifth row, the first child below the row just opened.
    EXPECT_EQ(PixelOf(tree.GetSafeHwnd(), 20, 4 * 25 + 2), 0xFF707078u);  // a child's connector
    yavgui::SaveScreenshot(c.parent, "trade_controls_snow_tree_open");

    // A wheel message carries its signed distance in the high word; -120 is one notch towards the
    // user. 12 whole rows fit in 300 pixels, so there is just one row to scroll.
    tree.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-120), MAKELPARAM(700, 100));
    Refresh(c.parent);
    EXPECT_EQ(tree.State().FirstVisible(), 1);
    EXPECT_EQ(PixelOf(tree.GetSafeHwnd(), 169, 1), Rgb(HostColourFrom1(host, trade::SKIN_ATTR_SCROLLBAR, 14)));

    SendMouse(tree, WM_LBUTTONDBLCLK, 60, 12, MK_LBUTTON);  // the first row is now "卖出"
    yavgui::Pump(30);
    std::vector<SPostedMessage> doubles = c.parent.Of(WM_TREE_ITEM_DBLCLK);
    ASSERT_EQ(doubles.size(), 1u);
    // With the first row scrolled away, y = 12 hits item 101. A double click is reported by its
    // own message and not by WM_COMMAND.
    EXPECT_EQ(doubles[0].wParam, 101u);
}

TEST(TradeControlsGui, BoardClickPostsThePrice) {
    EnsureGdiplus();
    LendSkin(SKIN_DARK);
    Controls c;
    Create(c);
    Refresh(c.parent);
    // Built with the size of the board window, so that the positions worked out here match those
    // the control paints.
    SBoardGeometry g(0, 0, 190, 260);
    const int y = g.RowTop(4) + g.h / 2, x = g.c3 + 5 + 10;  // ask 1's price
    SendMouse(c.board, WM_MOUSEMOVE, x, y);
    EXPECT_EQ(c.board.Model().hoverRow, 4);
    Refresh(c.parent);
    EXPECT_EQ(PixelOf(c.board.GetSafeHwnd(), g.c3 + 5 + g.c3 - 2, y), 0xFF0000FFu);
    SendMouse(c.board, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    SendMouse(c.board, WM_LBUTTONUP, x, y);
    yavgui::Pump(30);
    std::vector<SPostedMessage> prices = c.parent.Of(WM_SET_ORDER_PRICE);
    ASSERT_EQ(prices.size(), 1u);
    EXPECT_EQ(prices[0].wParam, 3456u);
    // The price travels in two parts: the whole part in wParam and the fraction in
    // hundred-thousandths in lParam. The nearest float to 3456.78 is about 3456.78003, which gives
    // roughly 78003, hence the tolerance of 10.
    EXPECT_NEAR((double)prices[0].lParam, 78000, 10);
    EXPECT_EQ(PixelOf(c.board.GetSafeHwnd(), 0, 0), 0xFF808080u);
    yavgui::SaveScreenshot(c.parent, "trade_controls_dark");
    LendSkin(SKIN_SNOW);  // a skin switch shows at the next repaint, plain cells too
    Refresh(c.parent);
    // FillList stored 0 for this cell. The default is looked up when asked for, so it follows the
    // new skin; a colour resolved at insertion would still be the dark one.
    EXPECT_EQ(c.list.CellColour(0, 1), ListColourFrom1(CHostAttributes::Instance(), 16));
    yavgui::SaveScreenshot(c.parent, "trade_controls_snow");
    // The skin is shared by the whole process, so the dark one is put back for later tests.
    LendSkin(SKIN_DARK);
}

namespace {

// Copies the record while the message is being handled, because lParam points at the sender's
// memory. All other messages go on to CRecordingParent, which keeps them for Of().
class CSummaryWindow : public CRecordingParent {
public:
    SAccountRiskRecord record = {};
    int summaries = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_ACCOUNT_SUMMARY) {
            memcpy(&record, reinterpret_cast<const void*>(lParam), sizeof record);
            ++summaries;
            return 0;
        }
        return CRecordingParent::WindowProc(message, wParam, lParam);
    }
};

}  // namespace

TEST(TradeControlsGui, RiskRecordAndHostCommandReachTheHostWindow) {
    CSummaryWindow host;
    ASSERT_TRUE(host.CreateTopLevel("host", 200, 100));
    CTradeSession* s = CTradeSession::Instance();
    s->SetRecvTarget(host.GetSafeHwnd(), WM_ACCOUNT_SUMMARY);
    CFundsRes f;
    // The expected ratio is 850 / (150 + 850) = 0.85, and strip[3] holds the sum, 1000. At 85 the
    // ratio lies between the 80 and 100 of columns 19 and 20, and the level is 1.
    f.col[1] = "150";  // 8035
    f.col[2] = "850";  // 8036
    f.col[19] = "80";  // 8121
    f.col[20] = "100";
    f.col[21] = "1";
    s->funds.Set(f);
    CalcRiskRatio(CHostAttributes::Instance());
    // No messages are pumped before this check: the summary is sent, not posted, so it has arrived
    // when CalcRiskRatio returns. The host command below is posted and needs the pump.
    ASSERT_EQ(host.summaries, 1);
    EXPECT_NEAR(host.record.riskRatio, 0.85, 1e-12);
    EXPECT_EQ(host.record.riskLevel, 1);
    EXPECT_DOUBLE_EQ(host.record.strip[3], 1000);

    EXPECT_TRUE(PostHostCommand(25089));
    yavgui::Pump(20);
    std::vector<SPostedMessage> commands = host.Of(WM_HOST_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, 1u);
    EXPECT_EQ(commands[0].lParam, 25089);
    // The session outlives this window, so its handle and the test's funds are taken out again.
    s->SetRecvTarget(nullptr, 0);
    s->funds.Set(CFundsRes());
}

TEST(TradeControlsGui, TextComparisonMatchesTheRunTime) {
    // "_" sorts between the upper and lower case letters, so it shows which way case is folded.
    // The two \x81 texts have trail bytes 0x20 apart, like a letter's two cases; folding byte by
    // byte would wrongly make them equal.
    const char* texts[] = {"", "a", "A", "ab", "aB", "b", "10.5", "9.8", "价a", "价B", "价", "丂", "\x81\x4A", "\x81\x6A",
                           "Z", "_", "中文", "中", "3456.78"};
    for (const char* a : texts)
        for (const char* b : texts) {
            // Only the signs are compared, as the size of the result carries no meaning. Each pair
            // is met in both orders, and each text also against itself.
            int mine = MbsICompare(a, b), theirs = _mbsicmp((const unsigned char*)a, (const unsigned char*)b);
            EXPECT_EQ(mine < 0, theirs < 0) << a << " / " << b;
            EXPECT_EQ(mine > 0, theirs > 0) << a << " / " << b;
        }
}

namespace {

// Draws in WM_ERASEBKGND alone. WM_PAINT only validates the window, which keeps the static
// control's own painting off the pixels the test reads.
class CSkinnedEraseWindow : public CWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_ERASEBKGND) return EraseSkinnedBackground(GetSafeHwnd(), reinterpret_cast<HDC>(wParam));
        if (message == WM_PAINT) {
            PAINTSTRUCT ps;
            ::BeginPaint(GetSafeHwnd(), &ps);
            ::EndPaint(GetSafeHwnd(), &ps);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

}  // namespace

TEST(TradeControlsGui, SkinnedEraseDrawsTheBackgroundInsideADoubleFrame) {
    CRecordingParent parent;
    ASSERT_TRUE(parent.CreateTopLevel("擦除", 280, 200));
    CSkinnedEraseWindow w;
    ASSERT_TRUE(w.SubclassWindow(StaticChild(parent.GetSafeHwnd(), 5101, 10, 10, 240, 160)));
    CRect rc;
    w.GetClientRect(&rc);
    const CHostAttributes& host = CHostAttributes::Instance();
    for (int skin : {static_cast<int>(SKIN_DARK), static_cast<int>(SKIN_SNOW), -1}) {
        if (skin < 0) CHostAttributes::Instance().SetSkinMap(nullptr);  // nothing lent: the dark set
        else LendSkin(skin);
        Refresh(w);
        const DWORD outer = Rgb(HostColourFrom1(host, trade::SKIN_ATTR_FRAMELINE, 2));
        const DWORD inner = Rgb(HostColourFrom1(host, trade::SKIN_ATTR_FRAMELINE, 3));
        const DWORD back = Rgb(host.Background());
        SCOPED_TRACE(skin);
        if (skin != SKIN_SNOW) EXPECT_NE(outer, inner);  // the snow skin draws both lines alike
        for (POINT p : {POINT{0, 0}, POINT{rc.right - 1, rc.bottom - 1}, POINT{rc.right / 2, 0}, POINT{0, rc.bottom / 2}})
            EXPECT_EQ(PixelOf(w.GetSafeHwnd(), p.x, p.y), outer) << p.x << "," << p.y;
        for (POINT p : {POINT{1, 1}, POINT{rc.right - 2, rc.bottom - 2}, POINT{rc.right / 2, rc.bottom - 2}})
            EXPECT_EQ(PixelOf(w.GetSafeHwnd(), p.x, p.y), inner) << p.x << "," << p.y;
        // The frame is two pixels wide, so the background must start at 2 from the left and top
        // and end at 3 from the right and bottom.
        for (POINT p : {POINT{2, 2}, POINT{rc.right - 3, rc.bottom - 3}, POINT{rc.right / 2, rc.bottom / 2}})
            EXPECT_EQ(PixelOf(w.GetSafeHwnd(), p.x, p.y), back) << p.x << "," << p.y;
        if (skin == SKIN_SNOW) yavgui::SaveScreenshot(w, "trade_skinned_erase");
    }
    // The loop ends with no skin map lent, so one is lent again before other tests run.
    LendSkin(SKIN_DARK);
}
