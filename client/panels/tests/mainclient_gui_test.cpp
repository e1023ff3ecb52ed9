// The main client page under Wine with Trade's exports as recording fakes: the panels in index
// order and kept at their hosts' sizes, tabs by the access mask, the host messages, the status
// bar's dots, the toolbar, the menu's states and skin choice, the palette and the web pane.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dlgpopmenu.h"
#include "mainclient_fixture.h"
#include "pagelayouts.h"
#include "popmenucontext.h"

namespace {

// Pixels of a window's area on the screen, as they are now (no repaint asked for), that differ
// from its first pixel: the ink of a label's text.
long InkOnScreen(HWND w) {
    RECT r;
    ::GetWindowRect(w, &r);
    const int width = r.right - r.left, height = r.bottom - r.top;
    BITMAPINFO info = TopDownBitmapInfo(width, height);
    void* bits = nullptr;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP picture = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(memory, picture);
    ::BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    ::GdiFlush();
    long ink = 0;
    const uint32_t* px = static_cast<const uint32_t*>(bits);
    for (int i = 0; px != nullptr && i < width * height; ++i)
        if ((px[i] & 0xFFFFFF) != (px[0] & 0xFFFFFF)) ++ink;
    ::SelectObject(memory, old);
    ::DeleteObject(picture);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return ink;
}

TEST_F(MainClientGuiTest, PanelsInIndexOrderFollowTheirHosts) {
    Open();
    std::vector<std::string> init = CallsStarting("InitWnd");
    EXPECT_EQ(init, (std::vector<std::string>{"InitWnd 0 4368", "InitWnd 1 4368", "InitWnd 2 4368", "InitWnd 3 4368"}));
    EXPECT_EQ(CallsStarting("RegRecvWnd"), std::vector<std::string>{"RegRecvWnd 6024"});
    EXPECT_EQ(static_cast<HWND>(ctx->FindWindow(WNDKIND_MAINCLIENT, WNDGROUP_LOOKUP)), client->GetSafeHwnd());
    EXPECT_EQ(static_cast<HWND>(ctx->FindWindow(WNDKIND_TRADEINFO_METALS, WNDGROUP_QUOTES)), client->m_metals.m_host.GetSafeHwnd());
    // The spot page's quote table shares the spot host's key and comes first.
    ASSERT_TRUE(client->m_spot.m_quoteTable);
    EXPECT_EQ(static_cast<HWND>(ctx->FindWindow(WNDKIND_TRADEINFO_SPOT, WNDGROUP_LOOKUP)), client->m_spot.m_quoteTable->GetSafeHwnd());
    EXPECT_TRUE(g_hostBoxes.empty());

    // Pages take the area right of the tab strip between the funds strip and the status bar.
    CRect page;
    client->m_metals.GetWindowRect(&page);
    client->ScreenToClient(&page);
    EXPECT_EQ(page, CRect(22, 90, 1200, 670));
    EXPECT_TRUE(client->m_metals.IsWindowVisible());
    EXPECT_FALSE(client->m_spot.IsWindowVisible());
    EXPECT_EQ(client->CurrentTab(), MAINTAB_METALS);
    EXPECT_EQ(CClientCommon::Instance()->m_currentPage, 0);
    // The host's last MoveWnd gives panel 0 the page's size.
    std::vector<std::string> moves = CallsStarting("MoveWnd");
    auto last0 = std::find_if(moves.rbegin(), moves.rend(), [](const std::string& m) { return m.back() == '0'; });
    ASSERT_NE(last0, moves.rend());
    // The market-maker panel sits below the metals page's 300-pixel price board.
    EXPECT_EQ(*last0, "MoveWnd 0 0 1178 280 0");

    rec().calls.clear();
    client->MoveWindow(0, 0, 1000, 600);
    yavgui::Pump(50);
    moves = CallsStarting("MoveWnd");
    // The spot panel sits in the lower half of its page, the market-maker panel below the board.
    for (int panel = 0; panel < 4; ++panel) {
        const char* const sizes[] = {"MoveWnd 0 0 978 180 ", "MoveWnd 0 0 978 240 ", "MoveWnd 0 0 978 480 ", "MoveWnd 0 0 978 480 "};
        const std::string want = sizes[panel] + std::to_string(panel);
        EXPECT_NE(std::find(moves.begin(), moves.end(), want), moves.end()) << want;
    }

    // Tab clicks show their page and tell the warehouse and funds panels.
    rec().calls.clear();
    client->m_tabs.selectedId = MAINTAB_WAREHOUSE;
    client->SendMessage(WM_COMMAND, MAINTAB_WAREHOUSE, 0);
    client->m_tabs.selectedId = MAINTAB_FUNDS;
    client->SendMessage(WM_COMMAND, MAINTAB_FUNDS, 0);
    client->m_tabs.selectedId = MAINTAB_SPOT;
    client->SendMessage(WM_COMMAND, MAINTAB_SPOT, 0);
    EXPECT_EQ(CallsStarting("NotifyTrade"), (std::vector<std::string>{"NotifyTrade 1249 2 0", "NotifyTrade 1251 3 0"}));
    EXPECT_TRUE(client->m_spot.IsWindowVisible());
    EXPECT_FALSE(client->m_fundsPage.IsWindowVisible());
    EXPECT_EQ(CClientCommon::Instance()->m_currentPage, 1);
    EXPECT_TRUE(client->m_toolbar.m_deliveryVisible);
    yavgui::SaveScreenshot(*client, "main_client_spot_web");
}

TEST_F(MainClientGuiTest, MaskOfTheMarketMakerAloneThenAWiderLogin) {
    Open(0x1000);
    EXPECT_FALSE(client->m_tabs.IsWindowVisible());
    CRect page;
    client->m_metals.GetWindowRect(&page);
    client->ScreenToClient(&page);
    EXPECT_EQ(page.left, 0);
    yavgui::SaveScreenshot(*client, "main_client_mm_only");

    rec().accessMask = 0x1110;
    client->SendMessage(WM_RELAYOUT_MAIN, 0, 0);
    yavgui::Pump(50);
    EXPECT_TRUE(client->m_tabs.IsWindowVisible());
    EXPECT_TRUE(client->m_tabs.FindTab(MAINTAB_FUNDS)->visible);
    EXPECT_EQ(ctx->m_accessMask, 0x1110);
    client->m_metals.GetWindowRect(&page);
    client->ScreenToClient(&page);
    EXPECT_EQ(page.left, 22);
}

TEST_F(MainClientGuiTest, NullPanelBoxHostBoxKeysAndSummary) {
    rec().makePanels = false;
    rec().accessMask = 0x1110;
    Open();
    ASSERT_EQ(g_hostBoxes.size(), 4u);
    EXPECT_EQ(g_hostBoxes[0], "Index:0 Type:4368");
    EXPECT_EQ(g_hostBoxes[3], "Index:3 Type:4368");

    g_hostBoxes.clear();
    client->SendMessage(WM_HOST_MESSAGE_BOX, 0, reinterpret_cast<LPARAM>("委托已提交"));
    client->SendMessage(WM_HOST_MESSAGE_BOX, 0, reinterpret_cast<LPARAM>(""));
    client->SendMessage(WM_HOST_MESSAGE_BOX, 0, 0);
    EXPECT_EQ(g_hostBoxes, std::vector<std::string>{"系统提示|委托已提交"});

    // Enter and Escape never close the page or its hosts.
    for (HWND h : {client->GetSafeHwnd(), client->m_metals.m_host.GetSafeHwnd(), client->m_toolbar.GetSafeHwnd()}) {
        yavgui::PressKey(h, VK_RETURN);
        yavgui::PressKey(h, VK_ESCAPE);
    }
    EXPECT_TRUE(::IsWindow(client->GetSafeHwnd()));
    EXPECT_TRUE(client->IsWindowVisible());
    EXPECT_TRUE(client->m_metals.IsWindowVisible());

    // The summary record is copied during the send; item 1 takes its fund colour by sign.
    SAccountRiskRecord r = {};
    r.value[0] = 1234.5;
    r.value[1] = -3.5;
    r.value[7] = 0.1234;
    r.value[8] = 2;
    client->SendMessage(WM_ACCOUNT_SUMMARY, 0, reinterpret_cast<LPARAM>(&r));
    ASSERT_EQ(client->m_funds.items.size(), 9u);
    EXPECT_NE(client->m_funds.items[0].text.Find("1234.50"), -1);
    EXPECT_NE(client->m_funds.items[1].text.Find("-3.50"), -1);
    EXPECT_EQ(client->m_funds.items[1].colour, 0xFF14FF14u);  // fund colour 3, a fall, in every set
    EXPECT_NE(client->m_funds.items[7].text.Find("12.34%"), -1);
    client->SendMessage(WM_ACCOUNT_SUMMARY, 0, 0);  // nothing
    EXPECT_NE(client->m_funds.items[0].text.Find("1234.50"), -1);
    yavgui::SaveScreenshot(*client, "main_client_metals");
}

TEST_F(MainClientGuiTest, MetalsHostRelaysQuotesAndTheSpotHostDoesNot) {
    Open();
    rec().symbols = {"AG", "3"};
    std::string packet(8, '\0');
    const uint16_t type = 0x0200;
    const uint32_t count = 2;
    std::memcpy(&packet[0], &type, 2);
    std::memcpy(&packet[4], &count, 4);
    for (const char* code : {"AG", "AU"}) {
        std::string item(36, '\x01');
        item.replace(8, 12, std::string(12, '\0'));
        item.replace(8, 2, code);
        packet += item;
    }
    ctx->BroadcastQuotePacket(packet.data(), packet.size());
    client->m_spot.m_host.SendMessage(WM_QUOTE_PACKET, reinterpret_cast<WPARAM>(packet.data()), packet.size());
    ASSERT_EQ(rec().quotes.size(), 1u);
    EXPECT_EQ(rec().quotes[0].substr(0, 2), "AU");
    EXPECT_EQ(rec().quotes[0].size(), 24u);
}

TEST_F(MainClientGuiTest, StatusBarDotsAndUserText) {
    rec().userInfo0 = std::string(250, 'N');  // Trade cuts it at 99 bytes
    ctx->m_userId = "  trader01 ";
    Open();
    CDlgStatus& bar = client->m_status;
    EXPECT_NE(yavgui::TextOf(bar, CDlgStatus::IDC_USER).find("trader01 "), std::string::npos);
    EXPECT_NE(yavgui::TextOf(bar, CDlgStatus::IDC_USER).find(std::string(99, 'N')), std::string::npos);
    EXPECT_EQ(yavgui::TextOf(bar, CDlgStatus::IDC_USER).find(std::string(100, 'N')), std::string::npos);
    CRect trade, quote;
    bar.m_tradeLink.GetWindowRect(&trade);
    bar.m_quoteLink.GetWindowRect(&quote);
    bar.ScreenToClient(&trade);
    bar.ScreenToClient(&quote);
    // The two link labels, 90 pixels each, end 5 pixels from the bar's right edge, trade last.
    CRect client;
    bar.GetClientRect(&client);
    EXPECT_EQ(trade.right, client.right - 5);
    EXPECT_EQ(trade.Width(), 90);
    EXPECT_EQ(quote.right, trade.left);
    EXPECT_EQ(quote.Width(), 90);
    bar.SendMessage(WM_STATUS_LINK, 3, 1);
    bar.SendMessage(WM_STATUS_LINK, 1, 0);
    bar.SendMessage(WM_STATUS_LINK, 2, 1);  // ignored
    EXPECT_EQ(bar.m_tradeState, 1);
    EXPECT_EQ(bar.m_quoteState, 0);
    yavgui::Pump(100);
    // The dot's centre: 6 + 7 across and 2 + 7 down in each label.
    EXPECT_EQ(PixelOf(bar.m_tradeLink.GetSafeHwnd(), 13, 9) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(PixelOf(bar.m_quoteLink.GetSafeHwnd(), 13, 9) & 0xFFFFFF, 0xFF0000u);
    yavgui::SaveScreenshot(bar, "status_bar_links");
    // The bar repainting itself alone (its labels not asked to) leaves their texts and dots
    // on the screen: its background is not drawn over them. The window stays above any other
    // on the display while the screen is read.
    const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    parent.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, keep);
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    yavgui::Pump(100);
    EXPECT_GT(InkOnScreen(bar.m_contact.GetSafeHwnd()), 50) << "the contact line, all repainted";
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    yavgui::Pump(100);
    EXPECT_GT(InkOnScreen(bar.m_contact.GetSafeHwnd()), 50) << "the contact line, the bar repainted";
    EXPECT_GT(InkOnScreen(bar.m_user.GetSafeHwnd()), 50) << "the user's identity";
    EXPECT_GT(InkOnScreen(bar.m_tradeLink.GetSafeHwnd()), 50) << "the trade link's dot and name";
    parent.SetWindowPos(&CWnd::wndNoTopMost, 0, 0, 0, 0, keep);
}

TEST_F(MainClientGuiTest, ToolbarButtonsCommandsAndFundButtons) {
    ctx->m_isShowMall = 1;
    ctx->m_mallUrl = "https://mall.example.com/";
    rec().loggedIn = true;
    rec().bankCode = "7ABCDEFGHIJK";  // Trade copies at most 9 characters
    Open();
    CDlgTopToolbar& bar = client->m_toolbar;
    bar.MoveWindow(0, 0, 900, 40);
    yavgui::Pump(50);
    const bool shown[] = {true, false, true, true, true, true, false, false, false, false};
    for (int i = 0; i < TOOLBAR_BUTTONS; ++i)
        EXPECT_EQ(bar.m_buttons[i].IsWindowVisible() != FALSE, shown[i]) << kToolbarIds[i];
    CRect withdraw;
    bar.m_buttons[2].GetWindowRect(&withdraw);
    bar.ScreenToClient(&withdraw);
    EXPECT_EQ(withdraw.left, 104);
    bar.UpdateFundButtons();
    EXPECT_TRUE(bar.m_buttons[2].IsWindowEnabled());
    rec().bankCode = "2";
    bar.UpdateFundButtons();
    EXPECT_FALSE(bar.m_buttons[3].IsWindowEnabled());
    yavgui::SaveScreenshot(bar, "toolbar_900");

    rec().calls.clear();
    bar.SendMessage(WM_COMMAND, 1077, 0);
    bar.SendMessage(WM_COMMAND, 1102, 0);
    ctx->m_mallUrl = "C:\\windows\\system32\\calc.exe";
    bar.SendMessage(WM_COMMAND, 1102, 0);
    EXPECT_EQ(CallsStarting("NotifyTrade"), std::vector<std::string>{"NotifyTrade 1248 1 0"});
    EXPECT_EQ(g_urls, std::vector<std::string>{"https://mall.example.com/"});
}

// The screen's pixels of a window's rectangle as they stand, without asking anything to repaint
// first: a button moved but never painted at its new place reads as the toolbar's background.
std::vector<unsigned char> ScreenAsItStands(HWND h) {
    RECT r;
    ::GetWindowRect(h, &r);
    const int w = r.right - r.left, hgt = r.bottom - r.top;
    std::vector<unsigned char> px(static_cast<size_t>(w) * hgt * 4);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -hgt;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    HDC screen = ::GetDC(nullptr);
    void* bits = nullptr;
    HBITMAP dib = ::CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC mem = ::CreateCompatibleDC(screen);
    HGDIOBJ old = ::SelectObject(mem, dib);
    ::BitBlt(mem, 0, 0, w, hgt, screen, r.left, r.top, SRCCOPY);
    ::GdiFlush();
    std::memcpy(px.data(), bits, px.size());
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
    ::DeleteObject(dib);
    ::ReleaseDC(nullptr, screen);
    return px;
}

// The spot tab brings the delivery button in: the buttons right of it move one place on, and
// full screen, now at x 716, shows its own picture there at a 1280-pixel screen.
TEST_F(MainClientGuiTest, DeliveryButtonMovesFullScreenIntoViewPainted) {
    for (int mall : {0, 1}) {
        ctx->m_isShowMall = mall;
        Open();
        client->MoveWindow(0, 0, 1280, 700);
        yavgui::Pump(100);
        HWND root = ::GetAncestor(client->GetSafeHwnd(), GA_ROOT);
        ::SetWindowPos(root, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        yavgui::Pump(100);
        client->m_tabs.selectedId = MAINTAB_SPOT;
        client->SendMessage(WM_COMMAND, MAINTAB_SPOT, 0);
        yavgui::Pump(200);
        CTranslucentBtn& full = client->m_toolbar.m_buttons[7];
        ASSERT_TRUE(full.IsWindowVisible()) << mall;
        CRect r;
        full.GetWindowRect(&r);
        client->m_toolbar.ScreenToClient(&r);
        EXPECT_EQ(r, CRect(716, 7, 816, 43)) << mall;
        const std::vector<unsigned char> standing = ScreenAsItStands(full.GetSafeHwnd());
        int w = 0, h = 0;
        std::vector<unsigned char> painted;
        ASSERT_TRUE(yavgui::CaptureWindow(full.GetSafeHwnd(), w, h, painted)) << mall;
        ASSERT_EQ(standing.size(), painted.size()) << mall;
        size_t differing = 0;
        for (size_t i = 0; i < painted.size(); i += 4)
            if (std::memcmp(&standing[i], &painted[i], 3) != 0) ++differing;
        EXPECT_EQ(differing, 0u) << "mall " << mall << ": pixels of full screen not painted at its new place";
        yavgui::SaveScreenshot(client->m_toolbar, mall ? "toolbar_spot_1280_mall" : "toolbar_spot_1280");
        ::SetWindowPos(root, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        delete client;
        client = nullptr;
        yavgui::Pump(50);
    }
}

TEST_F(MainClientGuiTest, MenuStatesAndSkinChoice) {
    Open();
    CMainPopMenuContext context;
    CDlgPopMenu::SetContext(&context);
    CDlgPopMenu menu;
    ASSERT_TRUE(menu.CreateHidden(client));
    menu.Setup(client, 150, 25, 5);
    std::map<int, CClientCommon::STheme> themes = CClientCommon::Instance()->CopyThemes();
    for (const auto& t : themes) menu.AddItem(t.second.name.IsEmpty() ? "skin" : (const char*)t.second.name, 32864 + t.second.id);
    menu.FitHeight(0);
    menu.ShowWindow(SW_SHOW);
    yavgui::Pump(50);
    const int current = ctx->m_skinType;
    for (const auto& t : themes) {
        STabItem* item = menu.m_items.FindTab(32864 + t.second.id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->commandFlag, t.second.id == current ? 0 : 1) << t.second.id;
    }
    yavgui::SaveScreenshot(menu, "popup_menu");

    // Choosing the current skin again only closes the menu.
    rec().calls.clear();
    menu.SendMessage(WM_COMMAND, 32864 + current, 0);
    EXPECT_TRUE(CallsStarting("NotifyTrade").empty());
    EXPECT_FALSE(menu.IsWindowVisible());

    // The warehouse tab disables the metals orders and enables the spot order.
    client->m_tabs.selectedId = MAINTAB_WAREHOUSE;
    client->SendMessage(WM_COMMAND, MAINTAB_WAREHOUSE, 0);
    CTabStripLogic& logic = menu.m_items;
    logic.DeleteAllTabs();
    for (int id : {24581, 25091, 30996}) logic.AddTab(id, "item");
    context.RefreshItems(2, logic);
    EXPECT_EQ(logic.FindTab(24581)->commandFlag, 0);
    EXPECT_EQ(logic.FindTab(25091)->commandFlag, 0);
    EXPECT_EQ(logic.FindTab(30996)->commandFlag, 1);

    if (themes.size() > 1) {
        int other = -1;
        for (const auto& t : themes)
            if (t.second.id != current) other = t.second.id;
        rec().calls.clear();
        context.ChooseSkin(other);
        EXPECT_EQ(CallsStarting("NotifyTrade"),
                  (std::vector<std::string>{"NotifyTrade 4534 0 0", "NotifyTrade 4534 1 0", "NotifyTrade 4534 2 0",
                                            "NotifyTrade 4534 3 0"}));
        EXPECT_EQ(ctx->m_skinType, other);
        context.ChooseSkin(current);
        EXPECT_EQ(ctx->m_skinType, current);
    }
    CDlgPopMenu::SetContext(nullptr);
}

TEST_F(MainClientGuiTest, PaletteToolsAndReset) {
    Open();
    CDlgDrawTool& palette = client->m_drawTool;
    client->SendMessage(WM_SHOW_DRAWTOOL, 0, 0);
    EXPECT_TRUE(palette.IsWindowVisible());
    ASSERT_EQ(palette.m_tools.tabs.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(palette.m_tools.tabs[i]->id, 29953 + i);
        EXPECT_EQ(palette.m_tools.tabs[i]->imageWidth, 24);
    }
    // A click on the third cell selects tool 29955 and tells the palette.
    CRect r = palette.m_tools.tabs[2]->rect;
    SendMouse(palette.m_tools, WM_LBUTTONDOWN, r.CenterPoint().x, r.CenterPoint().y, MK_LBUTTON);
    SendMouse(palette.m_tools, WM_LBUTTONUP, r.CenterPoint().x, r.CenterPoint().y);
    yavgui::Pump(50);
    EXPECT_EQ(palette.m_tools.selectedId, 29955);
    yavgui::SaveScreenshot(palette, "drawtool_palette");
    client->SendMessage(WM_RESET_DRAWTOOL, 0, 0);
    EXPECT_EQ(palette.m_tools.selectedId, 0);
}

TEST_F(MainClientGuiTest, WebPaneButtonsAndSpotPageModes) {
    Open();
    client->m_tabs.selectedId = MAINTAB_SPOT;
    client->SendMessage(WM_COMMAND, MAINTAB_SPOT, 0);
    CDlgSpotMarket& spot = client->m_spot;
    yavgui::Pump(50);
    EXPECT_TRUE(spot.m_host.IsWindowVisible());
    EXPECT_FALSE(spot.m_web.IsWindowVisible());

    // A page asked for by the chart: half and half with the web pane below; the text is freed.
    char* text = new char[32];
    std::strcpy(text, "about:blank");
    spot.PostMessage(WM_SPOT_SYMBOL_TEXT, 0, reinterpret_cast<LPARAM>(text));
    yavgui::Pump(50);
    EXPECT_TRUE(spot.m_web.IsWindowVisible());
    EXPECT_FALSE(spot.m_host.IsWindowVisible());
    CRect web;
    spot.m_web.GetWindowRect(&web);
    spot.ScreenToClient(&web);
    CRect page;
    spot.GetClientRect(&page);
    EXPECT_EQ(web, CRect(0, page.Height() / 2, page.Width(), page.Height()));
    yavgui::SaveScreenshot(*client, "main_client_spot_web");

    // Maximise: the web pane takes the page; close: the chart takes it and the lower area hides.
    yavgui::Click(spot.m_web, CDlgShowUrl::IDC_MAX);
    yavgui::Pump(50);
    EXPECT_EQ(spot.m_mode, 2);
    spot.m_web.GetWindowRect(&web);
    spot.ScreenToClient(&web);
    EXPECT_EQ(web, page);
    yavgui::Click(spot.m_web, CDlgShowUrl::IDC_CLOSE);
    yavgui::Pump(50);
    EXPECT_EQ(spot.m_mode, 4);
    EXPECT_FALSE(spot.m_web.IsWindowVisible());
    EXPECT_FALSE(spot.m_host.IsWindowVisible());
    // The spot order brings Trade's panel back; a resize always does.
    spot.SendMessage(WM_COMMAND, 30996, 0);
    EXPECT_TRUE(spot.m_host.IsWindowVisible());
    spot.SendMessage(WM_SPOT_PAGE, 1, 0);
    client->MoveWindow(0, 0, 1100, 650);
    yavgui::Pump(50);
    EXPECT_EQ(spot.m_mode, 0);
    EXPECT_TRUE(spot.m_host.IsWindowVisible());
}

}  // namespace
