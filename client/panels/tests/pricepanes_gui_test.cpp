// The docking quote panes shown directly in a frame: a refresh reply drawn on both, registry
// group 1, typed letters to the main window, the board's wheel, and closing the pane.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "panecontext.h"
#include "fake_chart_context.h"
#include "packet_builder.h"
#include "pricepanes.h"
#include "yav_gui_test.h"

namespace {

// Gives each test a fake chart context with two metals and a visible 900 by 400 frame to host the
// panes. Members are destroyed in reverse order, so the message-box answerer outlives both the
// frame and the context.
class PricePanesGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        boxes.reset(new yavgui::MessageBoxAnswerer);  // any box of the process context is answered
        ctx.AddSymbol("AU9999", 2, "黄金9999", '1', 1200, 1440);
        ctx.AddSymbol("AG9999", 0, "白银9999", '1', 1200, 1440);
        ctx.texts[20020] = "代码";
        ctx.texts[20021] = "名称";
        ctx.colours[29] = RGB(0, 0, 128);
        ctx.colours[32] = RGB(16, 16, 32);
        ctx.colours[20] = RGB(255, 255, 255);
        ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0, nullptr, (HBRUSH)::GetStockObject(GRAY_BRUSH)), "panes",
                                   WS_POPUP | WS_VISIBLE, CRect(20, 20, 920, 420), nullptr, 0));
    }
    void TearDown() override {
        if (frame.GetSafeHwnd()) frame.DestroyWindow();
    }
    // One full-quote packet carrying both symbols SetUp registers, so a single broadcast has a row
    // for the list and a card for each metal.
    std::vector<char> Refresh() {
        return MakePacket(kPacketFullQuote, 0,
                          std::vector<SFullQuoteItem>{QuoteItem("AU9999", 39000, 38000, 38550, 1700000100),
                                                      QuoteItem("AG9999", 5100, 4900, 5020, 1700000300)});
    }
    std::unique_ptr<yavgui::MessageBoxAnswerer> boxes;
    CFakeChartContext ctx;
    CWnd frame;
};

TEST_F(PricePanesGuiTest, BothPanesDrawARefreshReplyAndLeaveTheRegistryOnClose) {
    CPriceListView list;
    CPriceInfoView cards;
    ASSERT_TRUE(list.Create("行情列表", &frame, CRect(0, 0, 450, 400), TRUE, 133, WS_CHILD | WS_VISIBLE));
    ASSERT_TRUE(cards.Create("报价卡片", &frame, CRect(450, 0, 900, 400), TRUE, 134, WS_CHILD | WS_VISIBLE));
    EXPECT_EQ(panecontext::Find(2), list.GetSafeHwnd());
    EXPECT_EQ(panecontext::Find(1), cards.GetSafeHwnd());
    CRect inner;
    list.m_list.GetWindowRect(&inner);
    EXPECT_EQ(inner.Width(), 450);

    std::vector<char> p = Refresh();
    // Neither pane is addressed directly: the packet goes through the registry, so this also
    // depends on both panes having registered when they were created.
    panecontext::Broadcast(p.data(), p.size());
    yavgui::Pump(100);
    EXPECT_EQ(list.m_list.m_board.GetCellText(0, 0), "AU9999");
    EXPECT_EQ(cards.m_cardsWnd.m_cards.m_cards.size(), 2u);
    yavgui::SaveScreenshot(frame, "docking_panes");

    // The wheel moves the board a page down and no further than the scroll range allows.
    CReportTable& b = list.m_list.m_board;
    // The board's scroll state is set by hand to make the result exact. The high word of the
    // WPARAM is the wheel delta, here one notch of 120; from first row 5 with ten rows a page, the
    // expected first row is 0, not a negative one, and the position goes from 10 to 1.
    b.m_rowsPerPage = 10;
    b.m_scrollRange = 12;
    b.m_scrollPos = 10;
    b.m_firstRow = 5;
    list.m_list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(b.m_firstRow, 0);
    EXPECT_EQ(b.m_scrollPos, 1);

    // The registry entry has to go on WM_CLOSE itself, because it is looked up before either
    // DestroyWindow call. Both panes are locals that end before TearDown destroys the frame, so
    // their windows are destroyed here first.
    list.SendMessage(WM_CLOSE, 0, 0);
    EXPECT_EQ(panecontext::Find(2), nullptr);
    cards.DestroyWindow();
    list.DestroyWindow();
}

TEST_F(PricePanesGuiTest, LettersAndDigitsGoToTheMainWindow) {
    // Notes the character code of each WM_CHAR and still passes every message on to CWnd, so the
    // window otherwise behaves normally.
    struct CRecorder : CWnd {
        std::vector<WPARAM> chars;
        LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
            if (m == WM_CHAR) chars.push_back(w);
            return CWnd::WindowProc(m, w, l);
        }
    };
    // Static storage lets the lambda below name the recorder without capturing it.
    static CRecorder main;
    ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    PaneCharTarget = [] { return static_cast<CWnd*>(&main); };
    CPriceInfoView cards;
    ASSERT_TRUE(cards.Create("报价卡片", &frame, CRect(0, 0, 400, 300), TRUE, 134, WS_CHILD | WS_VISIBLE));
    // Nothing is pumped between sending and checking, so a forwarded character must reach the
    // recorder before SendMessage returns; '+' is neither letter nor digit and must not arrive.
    for (WPARAM c : {WPARAM('a'), WPARAM('+'), WPARAM('7'), WPARAM('Z')}) cards.m_cardsWnd.SendMessage(WM_CHAR, c, 1);
    EXPECT_EQ(main.chars, (std::vector<WPARAM>{'a', '7', 'Z'}));
    // The target is shared beyond this test, so it is pointed back at the application's main
    // window before the recorder's window goes.
    PaneCharTarget = [] { return AfxGetMainWnd(); };
    cards.DestroyWindow();
    main.DestroyWindow();
}

}  // namespace
