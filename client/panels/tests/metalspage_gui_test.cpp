// The metals page in the main client under Wine with Trade's exports as recording fakes: the
// board above Trade's panel, the chart pane or the quote cards in the pack, the hide arrows and
// their collapse states, the hover edge, the board's bottom-edge drag saving PRICEHIGHT, and
// WM_REFRESH_MAIN; the list's right-edge drag saving TRENDCHARTRATIO.
#include <string>

#include "mainclient_fixture.h"
#include "dlgpriceinfo.h"
#include "dlgpricelist.h"
#include "marketlayout.h"
#include "metalspage_chart.h"

namespace {

class MetalsPageGuiTest : public MainClientGuiTest {
protected:
    void SetUp() override {
        MainClientGuiTest::SetUp();
        StartMetalsChartData();
        CClientCommon::Instance()->LoadHideArrows();
        for (int i = 0; i < 2; ++i) saved[i] = ReadSetting(kKeys[i]);
    }
    void TearDown() override {
        for (int i = 0; i < 2; ++i)
            ::WritePrivateProfileStringA("DEFAULT", kKeys[i], saved[i].empty() ? nullptr : saved[i].c_str(), Ini().c_str());
        MainClientGuiTest::TearDown();
        StopMetalsChartData();
    }
    std::string Ini() const { return std::string(ctx->SettingsPath()); }
    std::string ReadSetting(const char* key) const {
        char value[64] = {};
        ::GetPrivateProfileStringA("DEFAULT", key, "", value, sizeof value, Ini().c_str());
        return value;
    }
    CDlgMetalsMarket& page() { return client->m_metals; }
    CDlgPrice& board() { return client->m_metals.m_board; }
    // A child's rectangle in its parent's client coordinates.
    static CRect Placed(CWnd& w) {
        CRect r;
        w.GetWindowRect(&r);
        w.GetParent()->ScreenToClient(&r);
        return r;
    }
    void ClickBoard(const CRect& arrow) {
        SendMouse(board(), WM_LBUTTONUP, arrow.CenterPoint().x, arrow.CenterPoint().y);
        yavgui::Pump(50);
    }
    const char* const kKeys[2] = {"PRICEHIGHT", "TRENDCHARTRATIO"};
    std::string saved[2];
};

TEST_F(MetalsPageGuiTest, BoardAboveTradesPanelWithTheChartPane) {
    UseSkin(SKIN_DARK);
    Open();
    EXPECT_EQ(Placed(board()), CRect(0, 0, 1178, 300));
    EXPECT_EQ(Placed(page().m_host), CRect(0, 300, 1178, 580));
    EXPECT_FALSE(page().m_tabs.IsWindowVisible());
    // The list (650 wide) and the pack share all but the bottom bar.
    ASSERT_TRUE(board().m_list && IsWnd(*board().m_list));
    EXPECT_TRUE(dynamic_cast<CDlgPriceList*>(board().m_list.get()));
    EXPECT_EQ(static_cast<HWND>(ctx->FindWindow(WNDKIND_PRICELIST, WNDGROUP_QUOTES)), board().m_list->GetSafeHwnd());
    EXPECT_EQ(Placed(*board().m_list), CRect(0, 0, 650, 289));
    EXPECT_EQ(Placed(board().m_pack), CRect(650, 0, 1178, 289));
    // The pack shows the chart pane inside its frame, registered as the chart; no cards.
    CDlgPriceInfoPack& pack = board().m_pack;
    EXPECT_FALSE(pack.m_cards);
    ASSERT_TRUE(IsWnd(*pack.m_chart));
    EXPECT_EQ(Placed(*pack.m_chart), CRect(2, 2, 526, 287));
    EXPECT_EQ(static_cast<HWND>(ctx->FindWindow(WNDKIND_TRENDCHART, WNDGROUP_QUOTES)), pack.m_chart->GetSafeHwnd());
    // Arrows either side of the board's centre on its bottom bar.
    EXPECT_EQ(board().m_extend, CRect(543, 290, 585, 299));
    EXPECT_EQ(board().m_collapse, CRect(593, 290, 635, 299));
    // The pack's frame: its two rectangles in frame-line colours 1 and 2 counted from 0, the dark
    // set's outer and inner frame lines (never the background's 0xFF1F2229).
    EXPECT_EQ(PixelOf(pack.GetSafeHwnd(), 0, 100), 0xFF373737u);
    EXPECT_EQ(PixelOf(pack.GetSafeHwnd(), 1, 100), 0xFF090909u);
    EXPECT_EQ(ShowMetalsHistory(pack.m_chart->GetSafeHwnd()), 32);  // K-line view
    yavgui::Pump(80);
    yavgui::SaveScreenshot(page(), "metals_page_chart");

    // Enter and Escape close no part of the page.
    for (UINT vk : {UINT(VK_RETURN), UINT(VK_ESCAPE)}) {
        ::PostMessageA(board().GetSafeHwnd(), WM_KEYDOWN, vk, 1);
        ::PostMessageA(pack.m_chart->GetSafeHwnd(), WM_KEYDOWN, vk, 1);
    }
    yavgui::Pump(50);
    EXPECT_TRUE(board().IsWindowVisible());
    EXPECT_TRUE(pack.m_chart->IsWindowVisible());
}

TEST_F(MetalsPageGuiTest, ArrowsCollapseAndRestoreBothSplits) {
    Open();
    // Extend: the board fills the page; extend again changes nothing; collapse restores.
    struct {
        int arrow;  // 1 extend, 2 collapse
        int state;
        int boardHeight;
    } const clicks[] = {{1, 1, 580}, {1, 1, 580}, {2, 0, 300}, {2, 2, 11}};
    for (const auto& c : clicks) {
        // The arrows follow the board's bottom edge.
        EXPECT_EQ(board().m_extend.bottom, Placed(board()).Height() - 1);
        ClickBoard(c.arrow == 1 ? board().m_extend : board().m_collapse);
        EXPECT_EQ(page().m_state, c.state);
        EXPECT_EQ(Placed(board()).Height(), c.boardHeight);
        EXPECT_EQ(Placed(page().m_host), CRect(0, c.boardHeight, 1178, 580));
    }
    yavgui::SaveScreenshot(page(), "metals_page_collapsed");
    page().SendMessage(WM_TOGGLE_PANE, 1, 0);  // the other arrow brings the board back
    EXPECT_EQ(Placed(board()).Height(), 300);

    // The list's arrows work on the board's own state.
    struct {
        int pane, state, listWidth;
    } const toggles[] = {{1, 1, 11}, {1, 1, 11}, {2, 0, 650}, {2, 2, 1178}};
    for (const auto& t : toggles) {
        board().SendMessage(WM_TOGGLE_PANE, t.pane, 0);
        EXPECT_EQ(board().m_state, t.state);
        EXPECT_EQ(Placed(*board().m_list).Width(), t.listWidth);
        EXPECT_EQ(Placed(board().m_pack), CRect(t.listWidth, 0, 1178, 289));
    }
}

TEST_F(MetalsPageGuiTest, HoverEdgeAndBottomDragSaveTheHeight) {
    Open();
    CRect window, extend = board().m_extend;
    board().GetWindowRect(&window);
    board().ClientToScreen(&extend);
    struct {
        int x, y;
        bool edge;
    } const points[] = {{window.left + 50, window.bottom - 1, true},  {window.left + 50, window.bottom - 13, true},
                        {window.left + 50, window.bottom - 14, false}, {extend.CenterPoint().x, extend.CenterPoint().y, false}};
    for (const auto& p : points)
        EXPECT_EQ(board().SendMessage(WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)) == HTBOTTOM, p.edge) << p.x << "," << p.y;

    BOOL before = FALSE, after = TRUE;
    ::SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &before, 0);
    // The size loop (inside the sent press) reads the queued keys from the pointer's place when
    // they were queued: the pointer goes to the edge first. It ends at the queued Return.
    ASSERT_TRUE(PointerAt(window.left + 50, window.bottom + 17));
    ::PostMessageA(board().GetSafeHwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, 317));
    yavgui::QueueMenuKeys(board().GetSafeHwnd(), {VK_DOWN, VK_RETURN});
    board().SendMessage(WM_NCLBUTTONDOWN, HTBOTTOM, MAKELPARAM(window.left + 50, window.bottom - 3));
    yavgui::Pump(50);
    const int height = Placed(board()).Height();
    // Under Wine the loop moves a child's edge by its own reckoning of the pointer (this drag
    // has left the board 257 or 702 high): the size changed, and whatever it is, the board
    // stays inside the page and the host fills the rest.
    EXPECT_NE(height, 300);
    EXPECT_GE(height, 11);
    EXPECT_LE(height, 580);
    EXPECT_EQ(page().m_boardHeight, height);
    EXPECT_EQ(ReadSetting("PRICEHIGHT"), std::to_string(height));
    // The host takes the rest of the page, down to its bottom.
    EXPECT_EQ(Placed(page().m_host), CRect(0, height, 1178, 580));
    EXPECT_EQ(page().m_state, 0);
    ::SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &after, 0);
    EXPECT_EQ(after, before);
}

TEST_F(MetalsPageGuiTest, ListRightEdgeDragSavesTheWidthAndRestoresTheBoard) {
    Open();
    board().SendMessage(WM_TOGGLE_PANE, 1, 0);  // the list collapsed to its bar
    yavgui::Pump(50);
    CWnd& list = *board().m_list;
    CRect window;
    list.GetWindowRect(&window);
    ASSERT_EQ(window.Width(), 11);
    const CPoint edge(window.right - 2, window.top + 20);
    ASSERT_EQ(list.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(edge.x, edge.y)), HTRIGHT);
    BOOL before = FALSE, after = TRUE;
    ::SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &before, 0);
    ASSERT_TRUE(PointerAt(edge.x + 30, edge.y));
    ::PostMessageA(list.GetSafeHwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(39, 20));
    yavgui::QueueMenuKeys(list.GetSafeHwnd(), {VK_RIGHT, VK_RETURN});
    list.SendMessage(WM_NCLBUTTONDOWN, HTRIGHT, MAKELPARAM(edge.x, edge.y));
    yavgui::Pump(50);
    const int width = Placed(list).Width();
    // The loop's amount is Wine's (it has left the list 6 wide, narrower than its bar): the
    // list keeps at least its bar and at most the board's width.
    EXPECT_GE(width, 11);
    EXPECT_LE(width, 1178);
    EXPECT_EQ(board().m_state, 0);
    EXPECT_EQ(board().m_listWidth, width);
    EXPECT_EQ(ReadSetting("TRENDCHARTRATIO"), std::to_string(width));
    EXPECT_EQ(Placed(board().m_pack), CRect(width, 0, 1178, 289));
    ::SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &after, 0);
    EXPECT_EQ(after, before);
}

TEST_F(MetalsPageGuiTest, RefreshMainHalvesBothSplits) {
    Open();
    page().MoveWindow(0, 0, 1001, 601);
    page().SendMessage(WM_TOGGLE_PANE, 2, 0);
    page().SendMessage(WM_REFRESH_MAIN, 0, 0);
    yavgui::Pump(50);
    EXPECT_EQ(page().m_boardHeight, 300);
    EXPECT_EQ(page().m_state, 0);
    EXPECT_EQ(Placed(board()), CRect(0, 0, 1001, 300));
    EXPECT_EQ(board().m_listWidth, 500);
    EXPECT_EQ(Placed(*board().m_list).Width(), 500);
}

TEST_F(MetalsPageGuiTest, ViewModeOneShowsCardsAndNoChart) {
    ctx->m_mainViewMode = 1;
    Open();
    CDlgPriceInfoPack& pack = board().m_pack;
    ASSERT_TRUE(pack.m_cards && IsWnd(*pack.m_cards));
    EXPECT_TRUE(dynamic_cast<CDlgPriceInfo*>(pack.m_cards.get()));
    EXPECT_EQ(Placed(*pack.m_cards), CRect(2, 2, 526, 287));
    EXPECT_FALSE(IsWnd(*pack.m_chart));
    EXPECT_EQ(ctx->FindWindow(WNDKIND_TRENDCHART, WNDGROUP_QUOTES), nullptr);
    yavgui::SaveScreenshot(page(), "metals_page_cards");
}

}  // namespace
