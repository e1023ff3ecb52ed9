// The chart objects in a real window: a host that owns a time-share view, a quote board and a
// quote-card grid, paints them through a memory device context and forwards mouse and keys.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "afxwin.h"
#include "fake_chart_context.h"
#include "chart_gui_support.h"
#include "gdi_chart_canvas.h"
#include "packet_builder.h"
#include "priceinfoobj.h"
#include "pricevolobj.h"
#include "reporttable.h"
#include "yav_gui_test.h"

namespace {

// Draws chart objects in a live popup window and checks them by reading back pixels, object state
// and the messages the window receives. The host shows one of its three objects at a time and
// hands it paint, mouse and key messages; a handler that reports a change only invalidates, so the
// tests call Repaint() before they read pixels. The fixture supplies colours, texts, symbols and a
// settings folder through a fake context. A test lays out an object, opens the host, feeds it
// hand-built packets, then drives it with synthetic input.
class CChartHost : public CTestMouseWnd {
public:
    enum { kTimeShare, kBoard, kCards };
    CPriceVolObj timeShare;
    CReportTable board;
    CPriceInfoObj cards;
    int shown = kTimeShare;
    // Messages the objects send back to their owner, oldest first, as message and wParam; the
    // tests check them here.
    std::vector<std::pair<UINT, WPARAM>> received;

    // The popup has no border or caption, so its client area is exactly width by height and
    // matches the rectangle the test gave to SetRect.
    BOOL Open(int shownObject, int width, int height) {
        shown = shownObject;
        return CreateEx(0, AfxRegisterWndClass(0, nullptr, nullptr), "chart", WS_POPUP | WS_VISIBLE, 30, 30, width,
                        height, nullptr, nullptr);
    }
    // UpdateWindow delivers WM_PAINT before it returns, so the new pixels are drawn when the
    // caller goes on.
    void Repaint() {
        Invalidate(FALSE);
        UpdateWindow();
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The casts to short keep the sign: a point left of or above the origin, as on a second
        // monitor, would otherwise become a large positive number.
        const int x = (short)LOWORD(lParam), y = (short)HIWORD(lParam);
        int changed = 0;
        // Must come before the switch, or the real pointer could move the cursor or the selection
        // in the middle of a test.
        if (IsStrayMouse(message)) return CWnd::WindowProc(message, wParam, lParam);
        switch (message) {
        case WM_ERASEBKGND:
            // Claims the background as erased, since PaintBuffered fills its bitmap with black and
            // copies it over the whole client area.
            return 1;
        case WM_PAINT:
            PaintBuffered(m_hWnd, [this](IChartCanvas* canvas) {
                if (shown == kTimeShare) timeShare.Draw(canvas);
                if (shown == kBoard) board.Draw(canvas);
                if (shown == kCards) cards.Draw(canvas);
            });
            return 0;
        case WM_MOUSEMOVE:
            if (shown == kTimeShare) changed = timeShare.OnMouseMove(x, y);
            break;
        case WM_LBUTTONDOWN:
            // The | 1 forces a repaint whatever the object returns.
            if (shown == kTimeShare) changed = timeShare.OnLButtonDown(x, y) | 1;
            // A negative row means that the point hits no row; the selection then stays as it was.
            if (shown == kBoard) { const int row = board.RowFromPoint(x, y); if (row >= 0) board.SetCurSel(row); changed = 1; }
            if (shown == kCards) changed = cards.OnLButtonDown(static_cast<int>(wParam), x, y);
            break;
        case WM_LBUTTONUP:
            if (shown == kTimeShare) changed = timeShare.OnLButtonUp(x, y);
            break;
        case WM_KEYDOWN:
            if (shown == kTimeShare) changed = timeShare.OnKeyDown(static_cast<int>(wParam));
            if (shown == kBoard) changed = board.OnKeyDown(static_cast<int>(wParam));
            if (shown == kCards) changed = cards.OnKeyDown(static_cast<int>(wParam)) | 1;
            break;
        case WM_CONTEXTMENU: {
            // For this message x and y are screen coordinates, not client ones.
            POINT p = {x, y};
            if (shown == kTimeShare) timeShare.ShowTimeShareMenu(m_hWnd, &p);
            return 0;
        }
        // Recorded and ended here, so neither message goes on to CWnd's own handling.
        case WM_COMMAND:
        case WM_CARDS_RESIZE:
            received.push_back({message, wParam});
            return 0;
        default:
            break;
        }
        if (changed) Invalidate(FALSE);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class ChartGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestTimeZone();
        // A folder of the test's own: the program folder's yav.ini belongs to the program and to
        // the tests that run it.
        ctx.folder = MakeTestFolder(ProgramFolder() + "chart_gui");
        std::filesystem::create_directories(ctx.folder + "interface");
        // With an error code, copy_file reports a missing bitmap without throwing, and the set-up
        // goes on.
        std::error_code copyError;
        std::filesystem::copy_file(ProgramFolder() + "interface/board.bmp", ctx.folder + "interface/board.bmp",
                                   std::filesystem::copy_options::overwrite_existing, copyError);
        // The pixel checks below depend on these values: 7 is the price line, 29 the selected
        // board row, 31 the selected card and 22 an unselected one. Keep them distinct, and change
        // the expected RGB values along with them.
        const struct { int id; COLORREF colour; } colours[] = {
            {1, RGB(0, 0, 0)},       {2, RGB(255, 60, 60)},   {3, RGB(230, 230, 230)}, {4, RGB(0, 200, 80)},
            {5, RGB(200, 200, 90)},  {6, RGB(160, 30, 30)},   {7, RGB(255, 255, 0)},   {20, RGB(255, 255, 255)},
            {22, RGB(90, 90, 110)},  {25, RGB(120, 200, 255)}, {29, RGB(0, 0, 128)},   {31, RGB(255, 160, 0)},
            {32, RGB(16, 16, 32)},   {33, RGB(255, 230, 160)}, {40, RGB(180, 180, 180)},
        };
        for (const auto& c : colours) ctx.colours[c.id] = c.colour;
        const struct { int id; const char* text; } texts[] = {
            {20001, "分时走势"}, {20003, "实时走势"}, {20011, "时间"}, {20012, "价格"}, {20013, "最新"},
            {20020, "代码"},     {20021, "名称"},     {20022, "卖出"}, {20023, "买入"}, {20024, "最高"},
            {20025, "最低"},     {20026, "时间"},
        };
        for (const auto& t : texts) ctx.texts[t.id] = t.text;
        ctx.AddSymbol("AU9999", 2, "黄金9999", '1', 1200, 1440);
        ctx.AddSymbol("AG9999", 0, "白银9999", '1', 1200, 1440);
        ctx.AddSymbol("PT9995", 2, "铂金9995", '0', 1200, 1440);
        ctx.AddSymbol("PD9995", 2, "钯金9995", '0', 1200, 1440);
        ctx.SetUnit("AU9999", 0.5f, 0.2f, 1);
        ctx.SetUnit("AG9999", 2.0f, 1.0f, 2);
        // Has to be on disk before a test calls InitColumns on the board.
        std::FILE* f = std::fopen((ctx.folder + "yav.ini").c_str(), "w");
        if (f) {
            std::fputs("[REPORT]\nSHOW=0,1,2,3,4,5,6,\n", f);
            std::fclose(f);
        }
    }
    void TearDown() override { RemoveTestFolder(ctx.folder); }
    // The quotes come in a different order from the AddSymbol calls, PT9995 first, so a board that
    // followed the packet would fail the check that row 0 is AU9999.
    std::vector<char> FullQuote() {
        return MakePacket(kPacketFullQuote, 0,
                          std::vector<SFullQuoteItem>{QuoteItem("PT9995", 21500, 21000, 21320, 1700000000),
                                                      QuoteItem("AU9999", 39000, 38000, 38550, 1700000100),
                                                      QuoteItem("PD9995", 30500, 30000, 30210, 1700000200),
                                                      QuoteItem("AG9999", 5100, 4900, 5020, 1700000300)});
    }
    template <class T>
    int Feed(T& obj, const std::vector<char>& p) { return obj.OnPacket(p.data(), static_cast<int>(p.size())); }

    CFakeChartContext ctx;
};

TEST_F(ChartGuiTest, TimeShareLineCrossHairAndMenu) {
    CChartHost host;
    CPriceVolObj& ts = host.timeShare;
    ts.SetSymbol(ctx.FindSymbol("AU9999"));
    ts.ResetAxis();
    ts.SetRect(0, 0, 820, 420);
    ASSERT_TRUE(host.Open(CChartHost::kTimeShare, 820, 420));
    // Matches the serial 5 put in the packet below; a reply with another serial is not taken.
    ctx.serial = 5;
    std::vector<STimeShareItem> items;
    // One item a minute from 20:00, minute 1200. At m = 240 the minute wraps to 0 and the date
    // moves to 2 March; the last item, m = 299, is minute 59, or 00:59.
    for (int m = 0; m < 300; ++m) {
        const int minute = (1200 + m) % 1440;
        // Flat at 38000 for the first 60 slots, so that the line's height at slot 30 is known
        // exactly; after that it is a sine wave of up to 300 either way, starting at 38202 for m =
        // 60.
        const int price = m < 60 ? 38000 : 38000 + static_cast<int>(300 * std::sin(m / 25.0));
        items.push_back({minute >= 1200 ? 20240301 : 20240302, minute / 60 * 100 + minute % 60, price});
    }
    ASSERT_EQ(Feed(ts, MakePacket(kPacketTimeShareMinute, 5, items)), 1);
    const RECT plot = ts.m_pic.m_plot;
    // The cursor: a click shows the data window, then the mouse moves over slot 100.
    const int cx = ts.m_pic.m_x[100] + 1;
    const int cy = plot.top + (plot.bottom - plot.top) / 4;
    host.Mouse(WM_LBUTTONDOWN, MK_LBUTTON, cx, cy);
    host.Mouse(WM_LBUTTONUP, 0, cx, cy);
    host.Mouse(WM_MOUSEMOVE, 0, cx, cy);
    // Slot 99 is accepted too, so the later checks use m_cursorSlot and not a fixed 100.
    ASSERT_GE(ts.m_cursorSlot, 99);
    ASSERT_EQ(ts.m_infoShown, 1);
    host.Repaint();
    yavgui::SaveScreenshot(host, "timeshare");
    // The flat first hour of the line in colour item 7.
    const int lineY = ts.m_pic.YFromValue(38000);
    EXPECT_EQ(Pixel(host, ts.m_pic.m_x[30], lineY), RGB(255, 255, 0));
    // The cross-hair inverts the black background.
    const int cursorX = ts.m_pic.m_x[ts.m_cursorSlot];
    // Read from the screen: another program's window may cover it for a moment.
    EXPECT_TRUE(yavgui::PumpUntil([&] { return Pixel(host, cursorX, plot.top + 3) == RGB(255, 255, 255); }, 3000))
        << std::hex << Pixel(host, cursorX, plot.top + 3);
    // The value label's box is blue, its right edge 2 pixels left of the chart.
    const int labelY = ts.m_pic.YFromValue(ts.m_cursorValue);
    EXPECT_EQ(Pixel(host, ts.m_chart.left - 4, labelY), RGB(0, 0, 255));
    // The time-share menu: its one item goes to the owner.
    POINT p = {200, 200};
    // WM_CONTEXTMENU carries screen coordinates, so the client point is converted first.
    host.ClientToScreen(&p);
    // The keys are queued beforehand because the SendMessage below does not return until the
    // menu's handler has finished. Down marks the item and Return picks it.
    yavgui::QueueMenuKeys(host.GetSafeHwnd(), {VK_DOWN, VK_RETURN});
    // Needs no Mouse() call: WM_CONTEXTMENU lies outside the range of mouse messages that the host
    // filters.
    host.SendMessage(WM_CONTEXTMENU, (WPARAM)host.GetSafeHwnd(), MAKELPARAM(p.x, p.y));
    // Pumps messages until the command arrives; if none comes within 3 seconds, the next assertion
    // fails.
    yavgui::PumpUntil([&] { return !host.received.empty(); }, 3000);
    ASSERT_FALSE(host.received.empty());
    EXPECT_EQ(host.received[0].first, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(LOWORD(host.received[0].second), 24581);
    ASSERT_FALSE(ctx.menuKinds.empty());
    EXPECT_EQ(ctx.menuKinds[0], 3);
    // Esc hides the data window.
    host.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(ts.m_infoShown, 0);
    host.DestroyWindow();
}

TEST_F(ChartGuiTest, QuoteBoardWithSelectedRow) {
    CChartHost host;
    CReportTable& board = host.board;
    board.InitColumns();
    // Seven bands of 24 pixels: the header and six rows, of which the four quotes fill rows 0 to
    // 3.
    board.SetRect(0, 0, 640, 24 * 7);
    ASSERT_TRUE(host.Open(CChartHost::kBoard, 640, 24 * 7));
    ASSERT_EQ(Feed(board, FullQuote()), 1);
    Feed(board, MakePacket(kPacketQuotePush, 0,
                           std::vector<SQuotePushItem>{PushItem("AU9999", 38600, 1700000400),
                                                       PushItem("AG9999", 5000, 1700000400)}));
    host.Repaint();
    yavgui::SaveScreenshot(host, "quote_board");
    EXPECT_EQ(board.GetCellText(0, 0), "AU9999");
    // Row 0 (y 24..48) is selected; x 99 lies between the code and name cells.
    EXPECT_EQ(Pixel(host, 99, 36), RGB(0, 0, 128));
    // y 60 lies in row 1 (48..72), which must not look selected before the click, or the check
    // after it would prove nothing.
    EXPECT_NE(Pixel(host, 99, 60), RGB(0, 0, 128));
    host.Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 99, 60);
    host.Repaint();
    EXPECT_EQ(Pixel(host, 99, 60), RGB(0, 0, 128));
    host.DestroyWindow();
}

TEST_F(ChartGuiTest, QuoteCardsWithSelectedCard) {
    CChartHost host;
    CPriceInfoObj& cards = host.cards;
    cards.SetRect(0, 0, 420, 360);
    ASSERT_TRUE(host.Open(CChartHost::kCards, 420, 360));
    // The handle exists only after Open, and it must be set before the first packet so that the
    // resize message reaches the host.
    cards.m_host = host.GetSafeHwnd();
    ASSERT_EQ(Feed(cards, FullQuote()), 1);
    Feed(cards, MakePacket(kPacketQuotePush, 0,
                           std::vector<SQuotePushItem>{PushItem("AU9999", 38600, 1700000400),
                                                       PushItem("AG9999", 5000, 1700000400)}));
    // The test pumps no messages after feeding the packets, so the grid has to send its resize
    // message directly; a posted one would still be waiting in the queue.
    ASSERT_FALSE(host.received.empty());
    EXPECT_EQ(host.received.back().first, static_cast<UINT>(WM_CARDS_RESIZE));
    EXPECT_EQ(host.received.back().second, 345u);
    const RECT card = cards.m_cards[1]->m_card;
    host.Mouse(WM_LBUTTONDOWN, MK_LBUTTON, card.left + 10, card.top + 10);
    EXPECT_EQ(cards.m_selected, 1);
    host.Repaint();
    yavgui::SaveScreenshot(host, "quote_cards");
    // Samples the card's left edge, 75 pixels below its top, where the frame shows the selection:
    // item 31 for the clicked card, item 22 for the other.
    EXPECT_EQ(Pixel(host, card.left, card.top + 75), RGB(255, 160, 0));
    const RECT other = cards.m_cards[0]->m_card;
    EXPECT_EQ(Pixel(host, other.left, other.top + 75), RGB(90, 90, 110));
    host.DestroyWindow();
}

}  // namespace
