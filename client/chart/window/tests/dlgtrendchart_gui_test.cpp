// The spot chart dialog in its stand-in page under Wine: the list painted from a code table
// and a page of rows (two pages, sorted header, selected row), the empty time-share and
// K-line frames, the keys and their views, the web pane, the characters passed on to the
// main window, the context menus and their commands, the bottom edge, and the registry.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <direct.h>

#include "clientpublic.h"
#include "coremsgbox.h"
#include "gdipaint.h"
#include "spotchart_host_page.h"
#include "spotchartlayout.h"
#include "yav_gdiplus.h"
#include "yav_gui_test.h"

namespace {

// These three stand in for library loading and find nothing, so the context has no outside
// functions except those the fixture puts in.
void* NoLibrary(const char*) { return nullptr; }
void* NoExport(void*, const char*) { return nullptr; }
void NoFree(void*) {}
const SLibraryLoader kNoLibraries = {NoLibrary, NoExport, NoFree};
// Swallows message boxes, since a modal one would stop the test until somebody closed it.
void QuietBox(const char*, const char*, unsigned, void*) {}

// Global because the recorders are plain function pointers and cannot carry a fixture with them;
// SetUp clears both.
std::vector<std::string> g_graphoroCalls;
// What Trade was last lent as the quote channel (its RegQuoteDateChannel).
void* g_lentChannel = nullptr;
// Keeps the latest pointer, including a null one, so a test can see when the channel is taken
// back.
void LendChannel(void* channel, int) { g_lentChannel = channel; }
// Reads its second argument as a point and notes it as text; the tests count these notes to learn
// whether the drawing library was called.
int RecordLineProperty(void*, void* pt) {
    const POINT* p = static_cast<const POINT*>(pt);
    g_graphoroCalls.push_back("property " + std::to_string(p->x) + "," + std::to_string(p->y));
    return 0;
}

// Two markets; market 1 holds 60 symbols S001.. with GBK names.
SCodeTableReply CodeTable() {
    SCodeTableReply t;
    t.markets = {{1, "现货"}, {2, "贵金属"}};
    t.sessions = {{0, 90000, 113000}, {1, 133000, 150000}};
    // Sixty symbols are more than the fifty rows of the page below. Odd numbers get the first
    // name, even ones the second.
    for (int i = 1; i <= 60; ++i) {
        char code[12];
        std::snprintf(code, sizeof code, "S%03d", i);
        SChartCommodity c{};
        c.code = code;
        c.name = i % 2 ? "白银" : "铜板";
        c.sessionMask = 3;
        c.marketId = 1;
        c.decimals = 2;
        c.stock = 100000;
        c.unitValue = 10000;
        t.commodities.push_back(c);
    }
    return t;
}

SListReply ListPage() {
    SListReply r;
    r.key.marketId = 1;
    r.key.firstRow = 1;
    // Must match the number of rows the loop below adds.
    r.key.rowCount = 50;
    for (int i = 1; i <= 50; ++i) {
        SChartListRow row{};
        char code[12];
        std::snprintf(code, sizeof code, "S%03d", i);
        row.symbol.marketId = 1;
        row.symbol.code = code;
        row.tradingDate = 20240301;
        row.time = 20240301103000;
        // Prices are raw integers, so row 1 has 5010 and row 3 has 5030.
        const uint32_t prev = 5000 + i * 10;
        row.quote.preClose = prev;
        row.quote.open = prev;
        // Every third row falls and the others rise: row 3 goes from 5030 to 5000, row 1 from 5010
        // to 5050. The -30 wraps in unsigned arithmetic but the sum still comes out right. High
        // and low are set wide enough to enclose both cases.
        row.quote.last = prev + (i % 3 == 0 ? -30 : 40);
        row.quote.high = prev + 60;
        row.quote.low = prev - 50;
        row.quote.totalVolume = 1000 * i;
        row.quote.totalAmount = int64_t(prev) * 10 * i;
        row.best.bidPrice = row.quote.last - 1;
        row.best.askPrice = row.quote.last + 1;
        r.rows.push_back(row);
    }
    return r;
}

// Turns the capture's blue, green, red byte order into 0xAARRGGBB with full alpha, whatever alpha
// was captured. Rows are packed without padding: in a capture 1000 wide, the point (2, 1) starts
// at byte 4008. The coordinates are not checked and must lie inside the capture.
uint32_t Pixel(const std::vector<unsigned char>& bgra, int w, int x, int y) {
    const unsigned char* p = &bgra[(static_cast<size_t>(y) * w + x) * 4];
    return 0xFF000000u | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
}

// Looks for one exact match, as text edges may be blended with the background. Right and bottom
// are excluded, so an empty rectangle gives false.
bool AnyPixel(const std::vector<unsigned char>& bgra, int w, const CRect& r, uint32_t argb) {
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (Pixel(bgra, w, x, y) == argb) return true;
    return false;
}

// Opens the real dialog in its host page, with recorders in place of the link and the libraries.
// Replies are fed straight into the model, and a test then sends keys and mouse messages and looks
// at the pixels, the state or the recorded calls.
class ChartWindowGui : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first, so that nothing started below can put up a box.
        SetCoreMessageBox(QuietBox);
        SetPublicTextBoxRecorder([](int, unsigned, const char*) {});
        ASSERT_TRUE(gdiplus.Startup());
        folder = yavui::ProgramFolder().GetString();
        folder += "spotchart_gui\\";
        _mkdir(folder.c_str());
        // Written before the context is made on this folder. The two templates are the addresses
        // that the F10 and F8 keys fill with the symbol's code.
        std::FILE* f = std::fopen((folder + "yav.ini").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("[URL]\nF10ZYQ=http://news.test/%s.html\nF8ZYQ=http://f8.test/%s\n", f);
        std::fclose(f);
        context.reset(new CPublic(folder.c_str(), kNoLibraries));
        // Requests end here as raw bytes with their header and get no answer, so a view opened by
        // a test stays empty.
        context->m_askData = [this](const char* bytes, unsigned length) {
            requests.emplace_back(bytes, length);
            return 0;
        };
        // Set by hand, because the loader above finds no library to take these functions from.
        context->m_graphoro.SetGraphicProperty = RecordLineProperty;
        context->m_trade.pfnRegQuoteDateChannel = LendChannel;
        g_lentChannel = nullptr;
        g_graphoroCalls.clear();
        // The catalogue is a single shared object. It needs the context and the symbols before the
        // page opens, and TearDown must detach it before the context is destroyed.
        CQuoteCatalog::Instance()->SetContext(context.get());
        CQuoteCatalog::Instance()->RebuildCatalog(CodeTable());
        ASSERT_TRUE(page.Open(1000, 600));
        app.m_pMainWnd = &page;
        // The market tabs and the first page of rows go in as if the replies had arrived, and the
        // pump lets the window react.
        chart().Model().OnMarketNamesReply(CodeTable());
        chart().Model().OnSymbolListReply(ListPage());
        yavgui::Pump(50);
    }
    void TearDown() override {
        // The order matters: the application lets go of the page first, and the page closes while
        // the context still exists, because the closing dialog calls back through it to return the
        // quote channel.
        app.m_pMainWnd = nullptr;
        page.Close();
        CQuoteCatalog::Instance()->SetContext(nullptr);
        context.reset();
        // The file has to go first, since _rmdir removes only an empty folder.
        std::remove((folder + "yav.ini").c_str());
        _rmdir(folder.c_str());
        SetCoreMessageBox(nullptr);
    }
    CDlgTrendChart_D& chart() { return page.chart; }
    void Capture() {
        // Forces a fresh paint and lets it run before the window is copied; otherwise the pixels
        // could show an earlier state. Calls also refresh w and h, which the pixel checks depend
        // on.
        chart().Invalidate();
        yavgui::Pump(50);
        ASSERT_TRUE(yavgui::CaptureWindow(chart().GetSafeHwnd(), w, h, bgra));
    }
    void Key(UINT vk) { yavgui::PressKey(chart().GetSafeHwnd(), vk); }
    void RightClick(int x, int y) {
        // The real cursor is moved to the same place as the message, and that takes screen
        // coordinates.
        CPoint screen(x, y);
        chart().ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        // Sent, so the queued menu keys wait for the menu's own loop.
        chart().SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y));
        yavgui::Pump(50);
    }
    void OpenFirstSymbol() {
        // Rows are numbered from 1, so this is S001. The rectangle is valid only after the list
        // has been laid out.
        const CRect row = chart().m_symbolList.rows[1].rect;
        chart().PostMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(row.left + 20, row.top + 5));
        // The double click is posted, so the view changes some time later. The assertion after the
        // wait leaves only this helper, not the test that called it.
        yavgui::PumpUntil([this] { return chart().m_viewMode == SPOT_VIEW_TIMESHARE; });
        ASSERT_EQ(chart().m_viewMode, SPOT_VIEW_TIMESHARE);
    }

    CWinApp app;
    CGdiplusSession gdiplus;
    std::string folder;
    // Declared above the page, so it would also outlive it when the members are destroyed.
    std::unique_ptr<CPublic> context;
    std::vector<std::string> requests;
    CSpotChartHostPage page;
    int w = 0, h = 0;
    std::vector<unsigned char> bgra;
};

}  // namespace

TEST_F(ChartWindowGui, InitialStateAndQuietMessages) {
    EXPECT_EQ(chart().m_viewMode, SPOT_VIEW_LIST);
    EXPECT_EQ(chart().m_data.paneNames.size(), 3u);
    EXPECT_EQ(chart().m_data.indicatorId, 101);
    EXPECT_EQ(context->FindWindow(WNDKIND_TRENDCHART_D, WNDGROUP_LOOKUP), chart().GetSafeHwnd());
    // Messages without a payload must be answered with 1 and do no harm.
    EXPECT_EQ(chart().SendMessage(WM_QUOTE_PACKET, 0, 0), 1);
    EXPECT_EQ(chart().SendMessage(0x11B8, 0, 0), 1);
    EXPECT_FALSE(chart().WebPane().IsWindowVisible());
    // Gone with the window: the dispatcher finds no dialog afterwards.
    chart().DestroyWindow();
    EXPECT_EQ(context->FindWindow(WNDKIND_TRENDCHART_D, WNDGROUP_LOOKUP), nullptr);
}

TEST_F(ChartWindowGui, ListPagesSortedHeaderAndSelectedRow) {
    SSymbolListData& list = chart().m_symbolList;
    // Set directly in the model, so the picture does not depend on mouse handling.
    list.sortColumn = 4;
    list.sortOrder = 1;
    list.selectedRow = 3;
    Capture();
    yavgui::SaveScreenshot(chart(), "spotchart_list");
    EXPECT_EQ(Pixel(bgra, w, 2, 2), 0xFF000000u);  // background
    // Three pixels inside the corner is past any border of the header.
    EXPECT_EQ(Pixel(bgra, w, list.listRect.left + 3, list.listRect.top + 3), 0xFF6F6F6Fu);  // header
    EXPECT_EQ(Pixel(bgra, w, list.listRect.left + 3, list.rows[3].rect.top + 2), 0xFF0000FFu);  // selected row
    EXPECT_TRUE(AnyPixel(bgra, w, list.columnHeaderRect, 0xFFFF0000u));  // the red sort mark and title

    // Market tabs: the selected "所有商品" in 0xFFF0F0F0, the others in cyan.
    const CRect selected = list.marketTabs.items[0].rect;
    const CRect other = list.marketTabs.items[1].rect;
    // The inset on both sides keeps the search to the inside of the tab, away from its neighbour's
    // colours.
    EXPECT_TRUE(AnyPixel(bgra, w, CRect(selected.left + 10, selected.top, selected.right - 15, selected.bottom), 0xFFF0F0F0u));
    EXPECT_TRUE(AnyPixel(bgra, w, CRect(other.left + 10, other.top, other.right - 10, other.bottom), 0xFF00FFFFu));

    // One wheel notch down. The casts keep -120 as the 16-bit pattern 0xFF88 in the high word,
    // where the handler reads it back as a signed number.
    chart().SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-120), 0);
    yavgui::Pump(50);
    EXPECT_GT(list.pageStart, 1);
    yavgui::SaveScreenshot(chart(), "spotchart_list_page2");
    chart().SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    // One notch up must land exactly on the first row again.
    EXPECT_EQ(list.pageStart, 1);

    // A header click toggles the order and asks nothing.
    requests.clear();
    // Columns are taken as 102 wide, so x = 326 from the list's left edge lies 20 pixels into
    // column 3, which runs from 306 to 407.
    chart().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(list.listRect.left + 3 * 102 + 20, list.listRect.top + 5));
    EXPECT_EQ(list.sortColumn, 3);
    EXPECT_TRUE(requests.empty());
}

// No reply follows the requests, so what is checked is the bare frame of each view: the line above
// the view tabs, the tab colours and, for the K-line view, its outline.
TEST_F(ChartWindowGui, EmptyFramesOfBothViews) {
    OpenFirstSymbol();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().size(), 22u);  // the quote request opens the chain
    Capture();
    yavgui::SaveScreenshot(chart(), "spotchart_timeshare_frame");
    EXPECT_EQ(Pixel(bgra, w, 300, h - 30), 0xFFFF0000u);  // the red line over the view tabs
    // Two pixels higher is background again, so the line is thin and sits where it should.
    EXPECT_EQ(Pixel(bgra, w, 300, h - 32), 0xFF000000u);
    const CRect& tab0 = chart().m_data.viewTabs.items[0].rect;
    const CRect& tab1 = chart().m_data.viewTabs.items[1].rect;
    EXPECT_TRUE(AnyPixel(bgra, w, CRect(tab0.left + 10, tab0.top, tab0.right - 15, tab0.bottom), 0xFFF0F0F0u));
    EXPECT_TRUE(AnyPixel(bgra, w, CRect(tab1.left + 15, tab1.top, tab1.right - 10, tab1.bottom), 0xFF00FFFFu));

    Key(VK_F5);
    ASSERT_EQ(chart().m_viewMode, SPOT_VIEW_KLINE);
    Capture();
    yavgui::SaveScreenshot(chart(), "spotchart_kline_frame");
    EXPECT_EQ(Pixel(bgra, w, 300, h - 30), 0xFFFF0000u);
    const CRect area = chart().m_data.klineArea;
    // With a window of 1000 by 600 this is (80, 5) to (747, 535).
    EXPECT_EQ(area, CRect(80, 5, 1000 - 250 - 3, 600 - 25 - 40));
    EXPECT_EQ(Pixel(bgra, w, area.left, area.top + 50), 0xFFFF0000u);  // the panes' outline
    EXPECT_FALSE(chart().m_data.indicatorTabs[1].rect.IsRectEmpty());
}

// With the cross-hair on, every paint of the K-line view reads the cursor itself, so a cursor
// that left the bars without a mouse message shows no bar; with it off the point stays.
TEST_F(ChartWindowGui, KLineReadoutReadsTheCursorAtEachPaint) {
    OpenFirstSymbol();
    Key(VK_F5);
    ASSERT_EQ(chart().m_viewMode, SPOT_VIEW_KLINE);
    CPoint screen(123, 45);
    chart().ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    yavgui::Pump(50);
    chart().m_crossHairOn = 1;
    // A deliberately stale point: after the paint it must have become the cursor's (123, 45),
    // although no mouse message was sent by the test.
    chart().m_mousePoint = CPoint(5, 5);
    Capture();
    EXPECT_EQ(chart().m_mousePoint, CPoint(123, 45));
    chart().m_crossHairOn = 0;
    chart().m_mousePoint = CPoint(5, 5);
    Capture();
    EXPECT_EQ(chart().m_mousePoint, CPoint(5, 5));
}

// F5 opens the selected row in the time-share view and, pressed again, goes on to the K-line view;
// Escape steps back and F2 returns to the list.
TEST_F(ChartWindowGui, KeysSwitchViewsAndTheWebPane) {
    chart().m_symbolList.selectedRow = 2;
    Key(VK_F5);
    EXPECT_EQ(chart().m_viewMode, SPOT_VIEW_TIMESHARE);
    EXPECT_STREQ(chart().m_data.symbol.code, "S002");
    Key(VK_F5);
    EXPECT_EQ(chart().m_viewMode, SPOT_VIEW_KLINE);
    Key(VK_ESCAPE);
    EXPECT_EQ(chart().m_viewMode, SPOT_VIEW_TIMESHARE);
    Key(VK_F2);
    EXPECT_EQ(chart().m_viewMode, SPOT_VIEW_LIST);

    Key(VK_F10);
    EXPECT_EQ(chart().m_viewMode, SPOT_VIEW_WEB);
    EXPECT_TRUE(chart().WebPane().IsWindowVisible());
    // The template from the ini file with its %s replaced by the current code.
    EXPECT_STREQ(chart().WebPane().GetLocationURL(), "http://news.test/S002.html");
    CRect client, web;
    chart().GetClientRect(&client);
    chart().WebPane().GetWindowRect(&web);
    // Only widths are compared, since one rectangle is in client and the other in screen
    // coordinates.
    EXPECT_EQ(web.Width(), client.Width());
    Key(VK_ESCAPE);
    // Escape leaves the web view for the list it was opened from, hides the pane and blanks its
    // address.
    EXPECT_EQ(chart().m_viewMode, SPOT_VIEW_LIST);
    EXPECT_FALSE(chart().WebPane().IsWindowVisible());
    EXPECT_STREQ(chart().WebPane().GetLocationURL(), "about:blank");

    Key(VK_F8);
    yavgui::Pump(50);
    ASSERT_EQ(page.symbolTexts.size(), 1u);
    // Unlike F10, this key hands the finished address to the page as text.
    EXPECT_EQ(page.symbolTexts[0], "http://f8.test/S002");
}

// Four characters are typed and three arrive: the comma is held back, while letters of either case
// and digits pass in the order typed.
TEST_F(ChartWindowGui, LettersAndDigitsReachTheMainWindow) {
    yavgui::TypeText(chart().GetSafeHwnd(), "a7,Z");
    yavgui::Pump(50);
    ASSERT_EQ(page.chars.size(), 3u);
    EXPECT_EQ(page.chars[0], std::make_pair(WPARAM('a'), LPARAM(0x20000)));
    EXPECT_EQ(page.chars[1].first, WPARAM('7'));
    EXPECT_EQ(page.chars[2].first, WPARAM('Z'));
}

TEST_F(ChartWindowGui, MenusPerViewAndADayPeriod) {
    // No menu keys are queued for this click, so a menu opening here by mistake would wait for
    // input.
    RightClick(300, 200);  // view 1: no menu
    EXPECT_TRUE(page.orderCommands.empty());

    OpenFirstSymbol();
    // Queued before the click, because the sent click returns only once the menu has closed. Down
    // and Return pick the first item, which must reach the page as one order command and not touch
    // the drawing library.
    yavgui::QueueMenuKeys(page.GetSafeHwnd(), {VK_DOWN, VK_RETURN});
    RightClick(300, 200);
    EXPECT_EQ(page.orderCommands.size(), 1u);
    EXPECT_TRUE(g_graphoroCalls.empty());

    Key(VK_F5);
    ASSERT_EQ(chart().m_viewMode, SPOT_VIEW_KLINE);
    // Drops the requests made by opening the symbol, so the single one counted below comes from
    // the menu.
    requests.clear();
    // "分析周期", then "日线": eight items below "1分钟线" past the separators.
    std::vector<UINT> keys = {VK_DOWN, VK_DOWN, VK_RIGHT};
    for (int i = 0; i < 8; ++i) keys.push_back(VK_DOWN);
    keys.push_back(VK_RETURN);
    yavgui::QueueMenuKeys(page.GetSafeHwnd(), keys);
    RightClick(300, 200);
    ASSERT_EQ(g_graphoroCalls.size(), 1u);
    ASSERT_EQ(requests.size(), 1u);
    const std::string& r = requests[0];
    // 8 bytes of header, 14 of key and 9 of period record make 31.
    ASSERT_EQ(r.size(), 31u);
    uint16_t type = 0;
    uint32_t count = 0;
    std::memcpy(&type, r.data(), 2);
    // Byte 22 is the first after header and key and holds the period; one byte and a four-byte
    // start later, the count begins at 27. It is copied out because that offset is not aligned.
    std::memcpy(&count, r.data() + 27, 4);
    EXPECT_EQ(type, 0x06A0);
    EXPECT_EQ(static_cast<uint8_t>(r[22]), 101);
    EXPECT_EQ(count, 500u);
    EXPECT_EQ(chart().m_data.period, 101);
}

TEST_F(ChartWindowGui, BottomEdgeResizeTellsThePageOnce) {
    // Different starting values, so the final comparison cannot pass merely because neither query
    // wrote its result. It checks that sizing leaves the system's full-window drag setting as it
    // was.
    BOOL before = FALSE, after = TRUE;
    ::SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &before, 0);
    CRect window;
    chart().GetWindowRect(&window);
    // Screen coordinates, as this message expects. Three pixels above the bottom counts as the
    // edge, twenty does not.
    EXPECT_EQ(chart().SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.left + 50, window.bottom - 3)), HTBOTTOM);
    EXPECT_NE(chart().SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.left + 50, window.bottom - 20)), HTBOTTOM);
    // The sizing loop (inside the sent press) ends at the queued Return.
    yavgui::QueueMenuKeys(chart().GetSafeHwnd(), {VK_UP, VK_RETURN});
    // Does not return until sizing has ended, hence the keys queued beforehand.
    chart().SendMessage(WM_NCLBUTTONDOWN, HTBOTTOM, MAKELPARAM(window.left + 50, window.bottom - 3));
    yavgui::Pump(50);
    EXPECT_EQ(page.paneResized, 1);
    ::SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &after, 0);
    EXPECT_EQ(after, before);
}

// Trade's ticket keeps the lent channel and reads it on a symbol change: the chart takes it
// back before the channel goes.
TEST_F(ChartWindowGui, QuoteChannelIsTakenBackBeforeItGoes) {
    ASSERT_NE(chart().m_quoteChannel.get(), nullptr);
    // The very object the dialog owns was lent, not a copy, so the borrower's pointer is only good
    // while the dialog keeps it.
    EXPECT_EQ(g_lentChannel, chart().m_quoteChannel.get());
    chart().DestroyWindow();
    // Null here means that the chart made a second call to the same function during destruction.
    EXPECT_EQ(g_lentChannel, nullptr);
}
