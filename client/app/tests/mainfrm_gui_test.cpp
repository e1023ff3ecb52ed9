// The main frame under Wine: its caption and borders, the caption and menu buttons in their
// places, the boss key's tray round trip, full screen, the tool bar toggle, the screenshot file,
// the quote and trade entries through the real window, and the keyboard index's registry store.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "clientpublic.h"
#include "framefurniture.h"
#include "input.h"
#include "inputkey.h"
#include "languagetable.h"
#include "mainfrm.h"
#include "resource.h"
#include "skinattribute.h"
#include "yav_gui_test.h"

namespace {

uint32_t PixelAt(const std::vector<unsigned char>& bgra, int width, int x, int y) {
    const unsigned char* p = &bgra[(static_cast<size_t>(y) * width + x) * 4];
    return 0xFF000000u | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
}

class MainFrameGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        CMainFrame::SetBoxAnswer([](const char*, unsigned type) { return (type & MB_YESNO) ? IDNO : IDOK; });
        frame = new CMainFrame;
        ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
        frame->MoveWindow(40, 30, 1000, 640);
        frame->ShowWindow(SW_SHOWNORMAL);
        frame->UpdateWindow();
        yavgui::Pump(200);
    }
    void TearDown() override {
        if (::IsWindow(frame->GetSafeHwnd())) frame->DestroyWindow();
        CMainFrame::SetBoxAnswer(nullptr);
        CMainFrame::SetSaveFileChooser(nullptr);
    }
    CMainFrame* frame = nullptr;
};

TEST_F(MainFrameGuiTest, CaptionBordersAndButtons) {
    frame->SendMessage(WM_NCPAINT, 1, 0);
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    ASSERT_TRUE(yavgui::CaptureWindow(frame->GetSafeHwnd(), w, h, px));
    yavgui::SaveScreenshot(*frame, "mainframe");
    ASSERT_EQ(w, 1000);
    // The 8-pixel top strip and the border lines carry the border colour 0xFF1F222D; the caption
    // bar is filled with the first colour of the caption attribute, 0xFF480001 in every set.
    for (int skin : {SKIN_DARK, SKIN_SILVER, SKIN_SNOW}) {
        ApplySkinTheme(skin, nullptr, nullptr);
        frame->SendMessage(WM_NCPAINT, 1, 0);
        ASSERT_TRUE(yavgui::CaptureWindow(frame->GetSafeHwnd(), w, h, px));
        EXPECT_EQ(PixelAt(px, w, w / 2, 6), 0xFF1F222Du) << "skin " << skin;
        EXPECT_EQ(PixelAt(px, w, 600, 8 + 25), 0xFF480001u) << "skin " << skin;
        EXPECT_EQ(PixelAt(px, w, 7, 200), 0xFF1F222Du) << "skin " << skin;         // left border's inner line
        EXPECT_EQ(PixelAt(px, w, w - 8, 200), 0xFF1F222Du) << "skin " << skin;     // right border's
        EXPECT_EQ(PixelAt(px, w, w / 2, h - 8), 0xFF1F222Du) << "skin " << skin;   // bottom border's
    }
    yavgui::SaveScreenshot(*frame, "mainframe_caption_snow");
    // The close button: its right edge 6 pixels inside, its top 7 down; its face is lighter.
    EXPECT_NE(PixelAt(px, w, w - 6 - 3, 7 + 2) & 0xFFFFFF, kFrameBorderColour & 0xFFFFFF);
    EXPECT_EQ(PixelAt(px, w, w - 6 - 3, 5) & 0xFFFFFF, kFrameBorderColour & 0xFFFFFF);

    CPoint origin = WWndLessButton::ClientOriginInWindow(frame);
    CRect close = frame->CloseButton().rect;
    close.OffsetRect(origin);
    EXPECT_EQ(close.right, w - 6);
    EXPECT_EQ(close.top, 7);
    CRect max = frame->MaximizeButton().rect, min = frame->MinimizeButton().rect;
    EXPECT_EQ(max.right, frame->CloseButton().rect.left);
    EXPECT_EQ(min.right, max.left);
    ASSERT_GE(frame->MenuButtons().size(), 6u);  // five popups and the skin button
    for (size_t i = 0; i < frame->MenuButtons().size(); ++i) {
        CRect r = frame->MenuButtons()[i]->rect;
        r.OffsetRect(origin);
        EXPECT_EQ(r.left, 97 + static_cast<int>(i) * 65) << i;
        EXPECT_EQ(r.top, 10);
        EXPECT_EQ(r.Width(), 60);
        EXPECT_EQ(r.Height(), 24);
    }
    // Each of the menu's five popups drops a menu of its own (the program's resources hold its
    // template).
    for (size_t i = 0; i < 5; ++i) EXPECT_NE(frame->MenuButtons()[i]->menu, nullptr) << i;
    EXPECT_EQ(frame->MenuButtons()[0]->m_text, CString("系统"));
    EXPECT_EQ(frame->MenuButtons().back()->m_text, CString("换肤"));

    // The top 38 pixels are the caption.
    CRect wr;
    frame->GetWindowRect(&wr);
    EXPECT_EQ(frame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(wr.left + 300, wr.top + 37)), HTCAPTION);
    EXPECT_NE(frame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(wr.left + 300, wr.top + 60)), HTCAPTION);
}

TEST_F(MainFrameGuiTest, BossKeyFullScreenAndToolBar) {
    frame->OnFrameCommand(30469);
    yavgui::Pump(50);
    EXPECT_FALSE(frame->IsWindowVisible());
    EXPECT_EQ(frame->IsShownVisible(), 0);
    frame->SendMessage(WM_TRAY_NOTIFY, 128, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_EQ(frame->IsShownVisible(), 1);

    frame->OnFrameCommand(30977);
    yavgui::Pump(100);
    EXPECT_EQ(frame->IsFullScreen(), 1);
    CRect client;
    frame->GetClientRect(&client);
    frame->ClientToScreen(&client);
    EXPECT_EQ(client.left, 0);
    EXPECT_EQ(client.top, 0);
    EXPECT_EQ(client.bottom, ::GetSystemMetrics(SM_CYSCREEN) - 40);
    frame->OnFrameCommand(30977);
    yavgui::Pump(100);
    EXPECT_EQ(frame->IsFullScreen(), 0);
    EXPECT_TRUE(frame->IsZoomed());

    EXPECT_EQ(frame->IsToolBarShown(), 0);
    frame->OnFrameCommand(30979);
    EXPECT_EQ(frame->IsToolBarShown(), 1);
    EXPECT_TRUE(frame->m_toolBar.IsWindowVisible());
    frame->OnFrameCommand(30979);
    EXPECT_FALSE(frame->m_toolBar.IsWindowVisible());
}

// From the maximised window (as the program always shows it) full screen still covers the
// screen but its bottom 40 pixels: the first return to normal size does not move it.
TEST_F(MainFrameGuiTest, FullScreenFromMaximisedCoversTheScreen) {
    frame->ShowWindow(SW_SHOWMAXIMIZED);
    yavgui::Pump(100);
    ASSERT_TRUE(frame->IsZoomed());
    frame->OnFrameCommand(30977);
    yavgui::Pump(100);
    ASSERT_EQ(frame->IsFullScreen(), 1);
    CRect client;
    frame->GetClientRect(&client);
    frame->ClientToScreen(&client);
    EXPECT_EQ(client, CRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN) - 40));
    yavgui::SaveScreenshot(*frame, "frame_full_screen");
    frame->OnFrameCommand(30977);
    yavgui::Pump(100);
    EXPECT_EQ(frame->IsFullScreen(), 0);
    EXPECT_TRUE(frame->IsZoomed());
}

// The status bar's panes: the two label texts beside the link icons (panes 2 and 4), the login
// texts in 5 to 7, the last one blue; and the tool bar shows text labels.
TEST_F(MainFrameGuiTest, StatusPanesAndToolBarLabels) {
    CLanguageTable* texts = CLanguageTable::Instance();
    const struct {
        int pane, width;
    } widths[] = {{1, 120}, {3, 120}, {5, 160}, {6, 120}, {7, 160}};
    for (const auto& w : widths) EXPECT_EQ(frame->m_statusBar.GetPaneWidth(w.pane), w.width) << w.pane;
    EXPECT_EQ(frame->m_statusBar.GetPaneText(1), texts->GetText(10022));
    EXPECT_EQ(frame->m_statusBar.GetPaneText(3), texts->GetText(10023));
    frame->ShowLoginStatus();
    EXPECT_EQ(frame->m_statusBar.GetPaneTextColor(7), RGB(0, 0, 255));
    EXPECT_EQ(frame->m_statusBar.GetPaneTextColor(6), (COLORREF)-1);
    EXPECT_TRUE(frame->m_toolBar.AreTextLabels());
}

TEST_F(MainFrameGuiTest, ScreenshotFileHasHeadersAndNoColourTable) {
    static std::string path;
    path = yavgui::ScreenshotDir() + "\\frame_shot.bmp";
    CMainFrame::SetSaveFileChooser([] { return CString(path.c_str()); });
    frame->OnFrameCommand(24582);
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_TRUE(f);
    std::vector<unsigned char> bytes;
    int c;
    while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<unsigned char>(c));
    std::fclose(f);
    ASSERT_GT(bytes.size(), 54u);
    uint32_t size, offset, image;
    std::memcpy(&size, &bytes[2], 4);
    std::memcpy(&offset, &bytes[10], 4);
    std::memcpy(&image, &bytes[34], 4);
    EXPECT_EQ(size, bytes.size());
    EXPECT_EQ(offset, 54u);
    EXPECT_EQ(image + 54, bytes.size());
    std::remove(path.c_str());
}

TEST_F(MainFrameGuiTest, PacketsAndEventsThroughTheWindow) {
    // A payload with a zero length goes back to Link and is answered with -1.
    char* block = new char[4]();
    CPublic* ctx = CPublic::Instance();
    (void)ctx;
    EXPECT_EQ(frame->SendMessage(WM_QUOTE_PACKET, reinterpret_cast<WPARAM>(block), 0), -1);
    // The quote link lost: the indicator goes down; a trade give-up after it asks for a login,
    // which the test's context refuses, so the frame would exit: checked through the state only.
    frame->SendMessage(WM_QUOTE_PACKET, 0, 3);
    EXPECT_FALSE(frame->LinkUp(LINK_QUOTE));
    EXPECT_EQ(frame->Logic().m_lossCount, 1);
    frame->SendMessage(WM_TRADE_EVENT, 0, 3);
    EXPECT_FALSE(frame->LinkUp(LINK_TRADE));
    frame->SendMessage(WM_TRADE_EVENT, 0, 1);
    EXPECT_TRUE(frame->LinkUp(LINK_TRADE));
}

// The frame's docking quote panes are the quote board (133) and the quote cards (134): both
// receive the quotes of group 1 as kinds 2 and 1.
TEST_F(MainFrameGuiTest, DockingQuotePanesJoinTheQuoteGroup) {
    CPublic* ctx = CPublic::Instance();
    HWND list = ::GetDlgItem(frame->GetSafeHwnd(), 133), cards = ::GetDlgItem(frame->GetSafeHwnd(), 134);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(ctx->FindWindow(WNDKIND_PRICELIST_PANE, WNDGROUP_QUOTES), list);
    EXPECT_EQ(ctx->FindWindow(WNDKIND_PRICEINFO_PANE, WNDGROUP_QUOTES), cards);
    // Each hosts its drawing window.
    EXPECT_NE(::GetWindow(list, GW_CHILD), nullptr);
    EXPECT_NE(::GetWindow(cards, GW_CHILD), nullptr);
}

// The quick-input box: opened with the first character, at the owner's bottom-right corner;
// typing narrows the list and Enter sends the chosen symbol to the frame.
TEST_F(MainFrameGuiTest, QuickInputListsNarrowsAndPostsTheChoice) {
    CInputKey* keys = CInputKey::Instance();
    keys->Clear();
    keys->AddEntry(CInputKey::MakeEntry("AG", "白银", KEYGHOST_SYMBOL, 0, 1));
    keys->AddEntry(CInputKey::MakeEntry("AU", "黄金", KEYGHOST_SYMBOL, 0, 1));
    keys->AddEntry(CInputKey::MakeEntry("SX", "刷新", KEYGHOST_COMMAND, 30981, 0));
    CInput input(frame);
    input.m_firstChar = 'a';
    input.m_mode = 1;
    std::vector<std::string> first, narrowed, byInitials;
    INT_PTR r = yavgui::RunModal(input, [&](CDialog& d) {
        auto lines = [&] {
            std::vector<std::string> out;
            CListBox* list = static_cast<CListBox*>(d.GetDlgItem(IDC_INPUT_LIST));
            for (int i = 0; i < list->GetCount(); ++i) {
                CString t;
                list->GetText(i, t);
                out.push_back(static_cast<LPCSTR>(t));
            }
            return out;
        };
        EXPECT_TRUE(yavgui::PumpUntil([&] { return lines().size() == 2; }));
        first = lines();
        EXPECT_EQ(yavgui::TextOf(d, IDC_INPUT_EDIT), "A");
        CRect owner, box;
        frame->GetWindowRect(&owner);
        d.GetWindowRect(&box);
        EXPECT_EQ(box.BottomRight(), owner.BottomRight());
        yavgui::SaveScreenshot(d, "quick_input");
        ::PostMessageA(yavgui::Item(d, IDC_INPUT_LIST), WM_CHAR, 'u', 0);  // every character goes to the edit box
        EXPECT_TRUE(yavgui::PumpUntil([&] { return lines().size() == 1; }));
        narrowed = lines();
        yavgui::SetText(d, IDC_INPUT_EDIT, "BY");  // the initials of the silver's name
        byInitials = lines();
        yavgui::SetText(d, IDC_INPUT_EDIT, "AG");
        d.PostMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(r, IDOK);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].substr(0, 3), "AG ");
    EXPECT_EQ(first[0].size(), 15u);  // the name ends the line at column 15
    ASSERT_EQ(narrowed.size(), 1u);
    EXPECT_EQ(narrowed[0].substr(0, 3), "AU ");
    ASSERT_EQ(byInitials.size(), 1u);
    EXPECT_EQ(byInitials[0].substr(0, 3), "BY ");
    // The symbol reaches the frame, which makes it current and frees the block.
    CPublic* ctx = CPublic::Instance();
    EXPECT_TRUE(yavgui::PumpUntil([&] { return std::string(ctx->m_currentSymbol) == "AG"; }));
    keys->Clear();
}

// The initials table the build made from the Mandarin readings.
TEST(InitialsTableTest, ResourceGivesTheReadingsInitials) {
    const uint8_t* table = DefaultInitialsTable();
    ASSERT_NE(table, nullptr);
    struct Row {
        const char* character;
        char letter;
    } rows[] = {{"白", 'B'}, {"银", 'Y'}, {"长", 'Z'}, {"行", 'X'}};
    for (const Row& row : rows) {
        const unsigned char* c = reinterpret_cast<const unsigned char*>(row.character);
        const char* entry = reinterpret_cast<const char*>(table) + ((c[0] - 0xB0) * 94 + (c[1] - 0xA1)) * 4;
        EXPECT_NE(std::string(entry, strnlen(entry, 4)).find(row.letter), std::string::npos) << row.letter;
    }
}

TEST(KeyUsageRegistryTest, CountsSurviveARoundTrip) {
    IKeyUsageStore* store = DefaultKeyUsageStore();
    ASSERT_TRUE(store->Replace({{"AU9999", 8}, {"F10", 3}}));
    std::vector<IKeyUsageStore::SValue> values;
    ASSERT_TRUE(store->Read(values));
    ASSERT_EQ(values.size(), 2u);
    EXPECT_TRUE(values[0].isDword);
    uint32_t au = 0;
    for (const auto& v : values)
        if (v.name == "AU9999") au = v.value;
    EXPECT_EQ(au, 8u);
    ASSERT_TRUE(store->Replace({}));
    values.clear();
    ASSERT_TRUE(store->Read(values));
    EXPECT_TRUE(values.empty());
}

}  // namespace
