// The metals page's price list and quote cards and the spot quote table, driven by quote
// packets and the display object's records against a recording Trade (positions, offsets).
#include <deque>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "chartreply.h"
#include "clientcommon.h"
#include "clientpublic.h"
#include "dlgpriceinfo.h"
#include "dlgpricelist.h"
#include "dlgspotinfo.h"
#include "dlgspotmarket.h"
#include "inifile.h"
#include "quotecatalog.h"
#include "recording_trade.h"
#include "skinattribute.h"
#include "ui_gui_support.h"
#include "yav_gui_test.h"

namespace {

SSymbolInfo Symbol(const char* code, int decimals, const char* name, char tradable) {
    SSymbolInfo s;
    std::memset(&s, 0, sizeof s);
    std::strncpy(s.code, code, sizeof s.code - 1);
    s.decimals = static_cast<int8_t>(decimals);
    std::strncpy(s.name, name, sizeof s.name - 1);
    s.tradable = tradable;
    return s;
}

SQuoteListItem Item(const char* code, uint32_t last) {
    SQuoteListItem it = {};
    it.time = 1700000000;
    std::strncpy(it.code, code, 11);
    it.high = last + 100;
    it.low = last - 100;
    it.last = last;
    return it;
}

template <typename T>
std::vector<char> Packet(uint16_t type, const std::vector<T>& items) {
    std::vector<char> p(8 + items.size() * sizeof(T), 0);
    const uint32_t count = static_cast<uint32_t>(items.size());
    std::memcpy(&p[0], &type, 2);
    std::memcpy(&p[4], &count, 4);
    if (!items.empty()) std::memcpy(&p[8], items.data(), items.size() * sizeof(T));
    return p;
}

SQuotePushEntry Push(const char* code, uint32_t price) {
    SQuotePushEntry e = {};
    std::strncpy(e.code, code, 11);
    e.price = price;
    e.time = 1700000060;
    return e;
}

// Pixels of the rectangle (window coordinates) within 24 of the colour on every channel.
int PixelsNear(HWND h, const CRect& r, uint32_t argb) {
    int width = 0, height = 0, n = 0;
    std::vector<unsigned char> bgra;
    if (!yavgui::CaptureWindow(h, width, height, bgra)) return -1;
    for (int y = std::max(0, (int)r.top); y < std::min(height, (int)r.bottom); ++y)
        for (int x = std::max(0, (int)r.left); x < std::min(width, (int)r.right); ++x) {
            const unsigned char* p = &bgra[((size_t)y * width + x) * 4];
            if (std::abs(p[2] - (int)((argb >> 16) & 0xFF)) < 24 && std::abs(p[1] - (int)((argb >> 8) & 0xFF)) < 24 &&
                std::abs(p[0] - (int)(argb & 0xFF)) < 24)
                ++n;
        }
    return n;
}

class MarketListsGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        boxes.reset(new yavgui::MessageBoxAnswerer);
        EnsureGdiplus();
        ctx = CPublic::Instance();
        saved = ctx->m_trade;
        savedSymbols = ctx->m_symbols;
        std::memcpy(savedCurrent, ctx->m_currentSymbol, sizeof savedCurrent);
        RecordingTrade::Get().Install(ctx->m_trade);
        CClientCommon::Instance()->ApplySkinTheme();
        rec().units["AU9999"] = {0.5f, -0.5f, 2};
        rec().units["AG9999"] = {0, 0, 1};
        ctx->m_symbols = {Symbol("AU9999", 2, "黄金9999", '1'), Symbol("AG9999", 0, "白银9999", '1'),
                          Symbol("PT9995", 2, "铂金9995", '0'), Symbol("PD9995", 2, "钯金9995", '1')};
        ASSERT_TRUE(parent.CreateTopLevel("market lists", 900, 420));
    }
    void TearDown() override {
        if (parent.GetSafeHwnd()) parent.DestroyWindow();
        ctx->m_trade = saved;
        ctx->m_symbols = savedSymbols;
        std::memcpy(ctx->m_currentSymbol, savedCurrent, sizeof savedCurrent);
    }
    RecordingTrade& rec() { return RecordingTrade::Get(); }
    std::vector<char> FullList() {
        // CU is not a known symbol; PD9995 is tradable but Trade gives it no position.
        return Packet<SQuoteListItem>(0x0200, {Item("PT9995", 31000), Item("AU9999", 45050), Item("CU", 1),
                                               Item("PD9995", 28000), Item("AG9999", 5600)});
    }
    void Broadcast(const std::vector<char>& p) {
        ctx->BroadcastQuotePacket(p.data(), p.size());
        yavgui::Pump();
    }
    std::vector<std::string> QuickOrders() {
        std::vector<std::string> out;
        for (const std::string& c : rec().calls)
            if (c.rfind("QuickOrder", 0) == 0) out.push_back(c);
        return out;
    }
    std::unique_ptr<yavgui::MessageBoxAnswerer> boxes;
    CPublic* ctx = nullptr;
    STradeApi saved;
    std::deque<SSymbolInfo> savedSymbols;
    char savedCurrent[kSymbolKeyBytes];
    CRecordingParent parent;
};

TEST_F(MarketListsGuiTest, PriceListOrdersFullListsAndColoursPushedRows) {
    CDlgPriceList list;
    ASSERT_TRUE(list.CreateChild(&parent, true));
    list.MoveWindow(0, 0, 880, 380);
    EXPECT_EQ(CDlgPriceList::Find(), &list);
    CRect inner;
    list.m_list.GetWindowRect(&inner);
    list.ScreenToClient(&inner);
    EXPECT_EQ(inner, CRect(2, 2, 880 - 11 - 2, 378));

    Broadcast(FullList());
    ASSERT_EQ(list.m_model.display.size(), 4u);
    const char* order[] = {"AG9999", "AU9999", "PT9995", "PD9995"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list.m_list.GetRowKeyText(i + 1), CString(order[i])) << i;
    EXPECT_EQ(list.m_list.rows[2]->cells[2].text, CString("450.00")) << "sell price plus Trade's sell offset";
    EXPECT_EQ(list.m_list.rows[2]->cells[3].text, CString("451.00"));
    EXPECT_EQ(ctx->FindSymbol("PD9995")->tradable, '0');

    // A second full list, then pushes: each lands on its own row.
    Broadcast(FullList());
    Broadcast(Packet<SQuotePushEntry>(0x0B00, {Push("AU9999", 45150), Push("AG9999", 5500), Push("XX", 1)}));
    EXPECT_EQ(list.m_list.rows[2]->cells[2].text, CString("451.00"));
    EXPECT_EQ(list.m_list.rows[1]->cells[2].text, CString("5500"));
    EXPECT_EQ(list.m_list.rows.size(), 4u);
    EXPECT_EQ(list.m_list.rows[2]->cells[2].colour, SkinColourFrom0(SKIN_ATTR_FUND, 2));
    EXPECT_EQ(list.m_list.rows[1]->cells[2].colour, SkinColourFrom0(SKIN_ATTR_FUND, 3));
    // The risen row shows its sell price in the rise colour, the fallen one not.
    yavgui::Pump(50);
    const int top = 2 + list.m_list.headerHeight, h = list.m_list.rowHeight;
    const CRect sellColumn(list.m_list.columns[2].rect.left + 2, 0, list.m_list.columns[2].rect.right + 2, 0);
    const CRect risen(sellColumn.left, top + h, sellColumn.right, top + 2 * h);
    const CRect fallen(sellColumn.left, top, sellColumn.right, top + h);
    EXPECT_GT(PixelsNear(list.m_hWnd, risen, SkinColourFrom0(SKIN_ATTR_FUND, 2)), 3);
    EXPECT_EQ(PixelsNear(list.m_hWnd, fallen, SkinColourFrom0(SKIN_ATTR_FUND, 2)), 0);
    yavgui::SaveScreenshot(list, "price_list");

    // Clicks: the code shows its chart; a double click on the sell column sells, elsewhere buys;
    // the symbol without a position opens nothing.
    rec().loggedIn = true;
    list.SendMessage(WM_STATLST_ROW_CLICK, 3, 1);
    EXPECT_STREQ(ctx->m_currentSymbol, "PT9995");
    list.SendMessage(WM_STATLST_ROW_DBLCLICK, 2, 3);
    list.SendMessage(WM_STATLST_ROW_DBLCLICK, 2, 4);
    list.SendMessage(WM_STATLST_ROW_DBLCLICK, 4, 3);
    list.SendMessage(WM_STATLST_ROW_DBLCLICK, 5, 3);
    list.SendMessage(WM_STATLST_ROW_DBLCLICK, 1, 0);
    EXPECT_EQ(QuickOrders(), (std::vector<std::string>{"QuickOrder AU9999 1 0", "QuickOrder AU9999 0 0"}));
    EXPECT_STREQ(ctx->m_currentSymbol, "PD9995");

    // Stepping wraps at both ends.
    list.StepSymbol("PD9995", 1);
    EXPECT_STREQ(ctx->m_currentSymbol, "AG9999");
    list.StepSymbol("AG9999", -1);
    EXPECT_STREQ(ctx->m_currentSymbol, "PD9995");
}

// A symbol the list does not hold (a spot symbol shown from quick input, say) leaves no row
// selected; a listed one selects its row again.
TEST_F(MarketListsGuiTest, PriceListSelectsNoRowForAnUnlistedSymbol) {
    CDlgPriceList list;
    ASSERT_TRUE(list.CreateChild(&parent, true));
    list.MoveWindow(0, 0, 880, 380);
    Broadcast(FullList());
    ASSERT_EQ(list.m_model.display.size(), 4u);
    char listed[12] = "PD9995", unlisted[12] = "XX0000";
    EXPECT_EQ(list.SendMessage(WM_SHOW_SYMBOL, reinterpret_cast<WPARAM>(listed), 0), 1);
    const int pd = list.m_model.FindRow("PD9995");
    ASSERT_GE(pd, 0);
    EXPECT_EQ(list.m_list.selectedRow, pd + 1);
    EXPECT_EQ(list.SendMessage(WM_SHOW_SYMBOL, reinterpret_cast<WPARAM>(unlisted), 0), 1);
    EXPECT_EQ(list.m_list.selectedRow, 0);
    for (const auto& r : list.m_list.rows) EXPECT_EQ(r.second->selected, 0) << r.first;
    EXPECT_EQ(list.SendMessage(WM_SHOW_SYMBOL, 0, 0), 0);
    EXPECT_EQ(list.SendMessage(WM_SHOW_SYMBOL, reinterpret_cast<WPARAM>(listed), 0), 1);
    EXPECT_EQ(list.m_list.rows[pd + 1]->selected, 1);
}

TEST_F(MarketListsGuiTest, PriceListRebuiltFromADifferentFullListKeepsRowsSelectionAndPushesTogether) {
    CDlgPriceList list;
    ASSERT_TRUE(list.CreateChild(&parent, true));
    list.MoveWindow(0, 0, 880, 380);
    Broadcast(FullList());
    ASSERT_EQ(list.m_model.display.size(), 4u);
    std::memset(ctx->m_currentSymbol, 0, sizeof ctx->m_currentSymbol);
    std::strcpy(ctx->m_currentSymbol, "PD9995");
    char key[12] = "PD9995";  // the symbol key's whole width
    list.SendMessage(WM_SHOW_SYMBOL, reinterpret_cast<WPARAM>(key), 0);

    // Each list row shows the display row its id names, the selection stays on the current
    // symbol, and a push changes its own symbol's row and no other.
    auto check = [&](const char* pushed, uint32_t price, const char* sellText, const char* when) {
        const size_t n = list.m_model.display.size();
        ASSERT_EQ(list.m_list.rows.size(), n) << when;
        for (size_t i = 0; i < n; ++i) {
            const int id = static_cast<int>(i) + 1;
            ASSERT_TRUE(list.m_list.rows.count(id)) << when << ": row " << id;
            EXPECT_EQ(list.m_list.GetRowKeyText(id), CString(list.m_model.display[i].code)) << when << ": row " << id;
        }
        const int pd = list.m_model.FindRow("PD9995");
        ASSERT_GE(pd, 0) << when;
        EXPECT_EQ(list.m_list.selectedRow, pd + 1) << when;
        EXPECT_EQ(list.m_list.rows[pd + 1]->selected, 1) << when;
        std::vector<CString> before;
        for (size_t i = 0; i < n; ++i) before.push_back(list.m_list.rows[static_cast<int>(i) + 1]->cells[2].text);
        Broadcast(Packet<SQuotePushEntry>(0x0B00, {Push(pushed, price)}));
        const int target = list.m_model.FindRow(pushed);
        ASSERT_GE(target, 0) << when;
        for (size_t i = 0; i < n; ++i) {
            const CString& now = list.m_list.rows[static_cast<int>(i) + 1]->cells[2].text;
            if (static_cast<int>(i) == target)
                EXPECT_EQ(now, CString(sellText)) << when << ": the pushed row";
            else
                EXPECT_EQ(now, before[i]) << when << ": row " << i + 1 << " is not " << pushed;
        }
    };
    check("PD9995", 28500, "285.00", "first list");

    // The quote server's next full list (after a reconnect) lacks AG and names the symbols in
    // another order; the one after it brings AG back.
    Broadcast(Packet<SQuoteListItem>(0x0200, {Item("PD9995", 28100), Item("AU9999", 45000), Item("PT9995", 31200)}));
    ASSERT_EQ(list.m_model.display.size(), 3u);
    check("PT9995", 31300, "313.00", "list without AG");
    Broadcast(FullList());
    ASSERT_EQ(list.m_model.display.size(), 4u);
    check("AG9999", 5700, "5700", "AG back");
    yavgui::Pump(50);
    yavgui::SaveScreenshot(list, "price_list_rebuilt");
}

TEST_F(MarketListsGuiTest, PriceListSavesADraggedColumnWidthAndReportsItsBar) {
    CDlgPriceList list;
    ASSERT_TRUE(list.CreateChild(&parent, true));
    list.MoveWindow(0, 0, 880, 380);
    Broadcast(FullList());
    yavgui::Pump(50);
    const CRect first = list.m_list.columns[0].rect;
    const int y = list.m_list.headerHeight / 2, widthBefore = list.m_list.columns[0].width;
    SendMouse(list.m_list, WM_MOUSEMOVE, first.right, y);
    SendMouse(list.m_list, WM_LBUTTONDOWN, first.right, y, MK_LBUTTON);
    SendMouse(list.m_list, WM_MOUSEMOVE, first.right + 37, y, MK_LBUTTON);
    SendMouse(list.m_list, WM_LBUTTONUP, first.right + 37, y);
    yavgui::Pump(50);
    CIniFile ini;
    ASSERT_TRUE(ini.Open(ctx->SettingsPath()));
    int saved = 0;
    ini.GetInt("OTHER", "QUOTELSTITEMW0", saved);
    EXPECT_EQ(saved, widthBefore + 37);
    ctx->SaveQuoteColumnWidth(0, 100);

    // The arrows ask the parent to collapse (1) or fill (2); the bar's edge is a right edge.
    CRect c;
    list.GetClientRect(&c);
    SendMouse(list, WM_LBUTTONUP, list.m_collapse.CenterPoint().x, list.m_collapse.CenterPoint().y);
    SendMouse(list, WM_LBUTTONUP, list.m_expand.CenterPoint().x, list.m_expand.CenterPoint().y);
    SendMouse(list, WM_LBUTTONUP, c.right - 5, 5);
    yavgui::Pump(50);
    std::vector<WPARAM> panes;
    for (const SPostedMessage& m : parent.Of(4533)) panes.push_back(m.wParam);
    EXPECT_EQ(panes, (std::vector<WPARAM>{1, 2}));
    CPoint edge(c.right - 3, 5);
    list.ClientToScreen(&edge);
    EXPECT_EQ(list.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(edge.x, edge.y)), HTRIGHT);

    // The size loop (inside the sent press) widens the list and ends at the queued Return; the
    // parent hears of it once and the user's drag setting is back.
    BOOL before = FALSE, after = TRUE;
    ::SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &before, 0);
    list.MoveWindow(0, 0, 600, 380);
    CRect window;
    list.GetWindowRect(&window);
    // The loop follows the pointer: it is right of the pressed edge when the queued move
    // arrives, and the queued release ends the loop. The queued messages carry that place too
    // (in screen terms, as the loop's own captured messages do), so the loop finds it whether it
    // reads the pointer or the message.
    const POINT to = {window.right + 37, window.top + 5};
    ASSERT_TRUE(PointerAt(to.x, to.y));
    list.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    list.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    list.SendMessage(WM_NCLBUTTONDOWN, HTRIGHT, MAKELPARAM(window.right - 3, window.top + 5));
    yavgui::Pump(50);
    // Where Wine's loop puts the edge follows the desktop's pointer, which other programs on the
    // same desktop may move while the loop runs: the loop ran and changed the size.
    CRect widened;
    list.GetWindowRect(&widened);
    EXPECT_NE(widened.Width(), 600);
    EXPECT_EQ(parent.Of(4524).size(), 1u);
    ::SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &after, 0);
    EXPECT_EQ(after, before);
}

TEST_F(MarketListsGuiTest, QuoteCardsLayOutScrollAndOrderFromTheirLines) {
    // The pane fills a pack lower than two rows of cards.
    CRecordingParent pack;
    ASSERT_TRUE(pack.CreateTopLevel("pack", 680, 260));
    CRect packClient;
    pack.GetClientRect(&packClient);
    ASSERT_LT(packClient.Height(), 270);
    CDlgPriceInfo pane;
    ASSERT_TRUE(pane.CreateChild(&pack, true));
    pane.MoveWindow(0, 0, 660, packClient.Height());
    EXPECT_FALSE(pane.m_bar.IsWindowVisible());
    Broadcast(FullList());
    yavgui::Pump(50);
    CDlgPriceInfoWnd& grid = pane.m_grid;
    ASSERT_EQ(grid.m_cards.size(), 4u);
    // 640 pixels: two columns of cards, in the list's order.
    CRect r;
    grid.m_cards["AU9999"]->GetWindowRect(&r);
    grid.ScreenToClient(&r);
    EXPECT_EQ(r, CRect(320, 10, 620, 130));
    grid.m_cards["PT9995"]->GetWindowRect(&r);
    grid.ScreenToClient(&r);
    EXPECT_EQ(r, CRect(10, 140, 310, 260));
    EXPECT_EQ(grid.m_contentHeight, 270);
    EXPECT_EQ(grid.m_cards["AU9999"]->items[3].text, CString("450.00"));

    // A rise colours the card's prices; the quote time stays the full list's.
    Broadcast(Packet<SQuotePushEntry>(0x0B00, {Push("AU9999", 45250)}));
    CGraphBtn& au = *grid.m_cards["AU9999"];
    EXPECT_EQ(au.items[3].text, CString("452.00"));
    EXPECT_EQ(au.items[3].colour, SkinColourFrom0(SKIN_ATTR_FUND, 2));
    EXPECT_EQ(au.items[4].colour, SkinColourFrom0(SKIN_ATTR_FUND, 2));
    EXPECT_EQ(au.items[6].text, CString("452.50")) << "the push widens the high";
    EXPECT_EQ(grid.m_items[1].quote.time, 1700000000);
    yavgui::SaveScreenshot(pane, "quote_cards");

    // The wheel scrolls by 10 pixels while the content is taller than the page, and back.
    const int start = pane.m_bar.info.pos;
    pane.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)-120), 0);
    grid.GetWindowRect(&r);
    pane.ScreenToClient(&r);
    EXPECT_EQ(pane.m_bar.info.pos, start + 10);
    EXPECT_EQ(r.top, -(start + 10));
    for (int i = 0; i < 3; ++i) pane.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    grid.GetWindowRect(&r);
    pane.ScreenToClient(&r);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(pane.m_bar.info.pos, 0);

    // The sell line sells, the buy line buys, the high line does nothing.
    rec().loggedIn = true;
    grid.SendMessage(WM_GRAPHBTN_DBLCLICK, 2, reinterpret_cast<LPARAM>(&au));
    grid.SendMessage(WM_GRAPHBTN_DBLCLICK, 3, reinterpret_cast<LPARAM>(&au));
    grid.SendMessage(WM_GRAPHBTN_DBLCLICK, 6, reinterpret_cast<LPARAM>(&au));
    EXPECT_EQ(QuickOrders(), (std::vector<std::string>{"QuickOrder AU9999 1 0", "QuickOrder AU9999 0 0"}));
    EXPECT_STREQ(ctx->m_currentSymbol, "AU9999");
    pane.DestroyWindow();
    pack.DestroyWindow();
}

TEST_F(MarketListsGuiTest, SpotTableShowsTheRecordsAfterAReplyAndOrdersOnTheSpotPanel) {
    // The catalogue names the symbols; the spot quote server's list row fills their records.
    SCodeTableReply table;
    table.markets = {{1, "现货"}};
    table.sessions = {{1, 90000, 150000}};
    table.commodities = {SChartCommodity{"SOY", "大豆", 1, 1, 1, 0, 0, 0}, SChartCommodity{"TEA", "茶叶", 1, 1, 2, 0, 0, 0}};
    CQuoteCatalog::Instance()->RebuildCatalog(table);
    SChartReply list;
    list.type = CHART_SYMBOL_LIST;
    SChartListRow soy = {}, tea = {};
    soy.symbol.code = "SOY";
    soy.quote.last = 12345;
    soy.quote.reference = 12300;
    soy.quote.open = 12310;
    soy.quote.high = 12400;
    soy.quote.low = 12290;
    soy.quote.preClose = 12280;
    soy.quote.totalVolume = 150000;
    soy.best = {12340, 500, 12350, 800};
    tea.symbol.code = "TEA";
    tea.quote.last = 99950;
    list.list.rows = {tea, soy};
    CClientCommon::Instance()->ApplySpotReply(list);

    // The page makes the table before the spot host: the table answers the spot key.
    CDlgSpotMarket page;
    ASSERT_TRUE(page.CreateChild(&parent, true));
    ASSERT_TRUE(page.m_quoteTable);
    EXPECT_EQ(static_cast<HWND>(ctx->FindWindow(WNDKIND_TRADEINFO_SPOT, WNDGROUP_LOOKUP)), page.m_quoteTable->GetSafeHwnd());
    page.DestroyWindow();

    CDlgSpotInfo spot;
    ASSERT_TRUE(spot.CreateChild(&parent, true));
    spot.MoveWindow(0, 0, 880, 200);
    spot.SendMessage(WM_QUOTE_PACKET, 673, 0);
    EXPECT_TRUE(spot.m_list.rows.empty());
    spot.SendMessage(WM_QUOTE_PACKET, 672, 0);
    ASSERT_EQ(spot.m_list.rows.size(), 2u);
    const SStatLstRow& first = *spot.m_list.rows.begin()->second;
    EXPECT_EQ(first.cells[0].text, CString("SOY")) << "rows in code order";
    EXPECT_EQ(first.cells[1].text, CString("大豆"));
    EXPECT_EQ(first.cells[2].text, CString("0.37%"));
    EXPECT_EQ(first.cells[2].colour, SkinColourFrom0(SKIN_ATTR_FUND, 2));
    EXPECT_EQ(first.cells[5].text, CString("1234.0(5.00)"));
    EXPECT_EQ(first.cells[9].text, CString("4.5"));
    const SStatLstRow& second = *spot.m_list.rows.rbegin()->second;
    EXPECT_EQ(second.cells[2].text, CString("--")) << "no settlement: no change";
    EXPECT_EQ(second.cells[4].text, CString("--"));
    EXPECT_EQ(second.cells[6].text, CString("-.--(-.--)"));
    yavgui::Pump(50);
    yavgui::SaveScreenshot(spot, "spot_table");

    // A click orders on the spot panel (a refusal is said in a box); a double click sends the
    // record to the spot chart.
    rec().loggedIn = true;
    const int soyRow = spot.m_list.rows.begin()->first;
    spot.SendMessage(WM_STATLST_ROW_CLICK, soyRow, 2);
    rec().quickOrderAnswer = 0;
    spot.SendMessage(WM_STATLST_ROW_CLICK, soyRow, 2);
    EXPECT_EQ(QuickOrders(), (std::vector<std::string>{"QuickOrder SOY 0 1", "QuickOrder SOY 0 1"}));
    EXPECT_EQ(boxes->Boxes().size(), 1u);
    CRecordingParent chart;
    ASSERT_TRUE(chart.CreateTopLevel("spot chart", 100, 100));
    ctx->RegisterWindow(chart.GetSafeHwnd(), WNDKIND_TRENDCHART_D, WNDGROUP_LOOKUP);
    spot.SendMessage(WM_STATLST_ROW_DBLCLICK, soyRow, 3);
    EXPECT_EQ(chart.Of(CDlgSpotInfo::WM_SPOT_RECORD).size(), 1u);
    ctx->UnregisterWindow(chart.GetSafeHwnd(), WNDKIND_TRENDCHART_D, WNDGROUP_LOOKUP);
    chart.DestroyWindow();
}

}  // namespace
