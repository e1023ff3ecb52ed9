// A caption text button with its drop-down menu on the skinned dialog: hovering shows the
// menu under the button, moving into it keeps it, leaving hides it at the next 200 ms tick;
// an item reaches the menu source, a skin item re-skins; a menu never entered stays until it
// loses the focus. The caption also carries the window text.
#include "dlgpopmenu.h"
#include "skinattribute.h"
#include "tablst.h"
#include "ui_gui_support.h"
#include "wdialog.h"
#include "yav_gui_test.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

const int kMenuButton = 65400;

class CCaptionMenuDlg : public WDialog {
public:
    WWndLessButton m_menuButton;
    CWnd* m_menuSource = nullptr;
    CTabLst m_skinned;  // a control painted from the skin, to see a skin switch

    CCaptionMenuDlg() { m_mode = 300; }

    CDlgPopMenu* Menu() { return static_cast<CDlgPopMenu*>(m_menuButton.menu); }
    CPoint ButtonCentreOnScreen() {
        CPoint p = m_menuButton.rect.CenterPoint();
        ClientToScreen(&p);
        return p;
    }

protected:
    BOOL OnInitDialog() override {
        BOOL r = WDialog::OnInitDialog();
        m_menuButton.Create(CRect(10, -26, 90, -4), this, kMenuButton, "", nullptr, "");
        m_menuButton.m_text = "系统";
        m_menuButton.CreatePopMenu(m_menuSource, 5);
        m_menuButton.AddPopMenuItem("从服务器注销", 24579);
        m_menuButton.AddPopMenuItem("", 24580);        // no text: no item
        m_menuButton.AddPopMenuItem("登陆服务器", 0);  // no id: no item
        m_menuButton.AddPopMenuItem("深黑", 32864);
        m_menuButton.AddPopMenuItem("银白", 32865);
        m_menuButton.AddPopMenuItem("雪白", 32866);
        HWND h = StaticChild(m_hWnd, 4100, 200, 60, 180, 30);
        m_skinned.SubclassWindow(h);
        m_skinned.layout = 1;
        m_skinned.tabWidth = 60;
        m_skinned.tabHeight = 30;
        m_skinned.AddTab(1, "行情");
        m_skinned.AddTab(2, "交易");
        return r;
    }
    void RepositionButtons(CDC* windowDC) override {
        WDialog::RepositionButtons(windowDC);
        m_menuButton.Draw(m_menuButton.rect.left, m_menuButton.rect.top, windowDC->GetSafeHdc());
    }
    BOOL PreTranslateMessage(MSG* pMsg) override {
        m_menuButton.RelayEvent(pMsg);
        return WDialog::PreTranslateMessage(pMsg);
    }
};

struct SkinHost : ISkinSwitchHost {
    int current = SKIN_DARK;
    std::vector<std::string> calls;
    CWnd* page = nullptr;
    int CurrentSkinType() override { return current; }
    void SaveSkinType(int t) override { current = t; calls.push_back("save"); }
    void ApplySkin(int t) override { ApplySkinTheme(t, nullptr, nullptr); calls.push_back("apply"); }
    void NotifyMainWindow() override { calls.push_back("main"); }
    void NotifyMainClientPage() override {
        if (page) page->Invalidate();
        calls.push_back("page");
    }
    bool TradeLoggedIn() override { return false; }
    void NotifyTradePanel(int) override {}
};


bool Visible(CWnd* w) { return w && (w->GetStyle() & WS_VISIBLE) != 0; }

void Hover(CCaptionMenuDlg& dlg) {
    const CPoint p = dlg.ButtonCentreOnScreen();
    ::SetCursorPos(p.x, p.y);
    yavgui::Pump(50);  // the system's own move for the new position comes first
    dlg.PostMessage(WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(p.x, p.y));
    yavgui::Pump(50);
}

// The pointer leaves the button for the menu: the first move still goes to the owner, which
// holds the capture while its button is hot; the next reaches the menu's strip.
void MoveInsideMenu(CCaptionMenuDlg& dlg, CDlgPopMenu& menu, int x, int y) {
    CPoint s(x, y);
    menu.m_items.ClientToScreen(&s);
    ::SetCursorPos(s.x, s.y);
    yavgui::Pump(50);
    CPoint c(s);
    dlg.ScreenToClient(&c);
    dlg.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(c.x, c.y));
    yavgui::Pump(30);
    menu.m_items.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    yavgui::Pump(30);
}

// The pointer moves far away over the dialog: the button turns normal and the menu goes.
void Leave(CCaptionMenuDlg& dlg) {
    CPoint s(380, 220);
    dlg.ClientToScreen(&s);
    ::SetCursorPos(s.x, s.y);
    yavgui::Pump(50);
    dlg.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(380, 220));
    yavgui::Pump(30);
}

void ClickItem(CDlgPopMenu& menu, int index) {
    const int y = index * 25 + 12;
    SendMouse(menu.m_items, WM_LBUTTONDOWN, 60, y, MK_LBUTTON);
    SendMouse(menu.m_items, WM_LBUTTONUP, 60, y);
    yavgui::Pump(50);
}

}  // namespace

TEST(CaptionMenuGui, HoverShowsTheMenuUnderTheButtonItemsReachTheSourceAndSkinsSwitch) {
    EnsureGdiplus();
    ApplySkinTheme(SKIN_DARK, nullptr, nullptr);
    CPoint cursorBefore;
    ::GetCursorPos(&cursorBefore);  // put back at the end: other tests' windows must not turn hot
    SkinHost host;
    CDlgPopMenu::SetSkinHost(&host);
    CRecordingParent source;
    ASSERT_TRUE(source.CreateTopLevel("菜单命令", 200, 120));
    source.MoveWindow(700, 600, 200, 120);
    CCaptionMenuDlg dlg;
    dlg.m_menuSource = &source;
    dlg.m_captionTextFlag = 1;
    dlg.m_captionTextMargins = CRect(100, 0, 80, 0);
    ASSERT_TRUE(dlg.Create(WDialog::IDD));
    dlg.SetWindowText("现货交易客户端");
    dlg.MoveWindow(60, 60, 420, 260);
    // The host's controls clip their siblings, so the dropped menu stays on top of them.
    for (CWnd* c = dlg.GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) c->ModifyStyle(0, WS_CLIPSIBLINGS);
    dlg.ShowWindow(SW_SHOW);
    host.page = &dlg.m_skinned;
    CDlgPopMenu* menu = dlg.Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(Visible(menu));  // created hidden
    EXPECT_EQ(menu->m_logic.count, 4);
    EXPECT_EQ(menu->m_items.tabs.size(), 4u);
    EXPECT_EQ(menu->m_items.commandTarget, &source);
    EXPECT_EQ(menu->m_logic.itemWidth, 150);
    EXPECT_EQ(menu->m_logic.itemHeight, 25);
    EXPECT_EQ(menu->m_logic.menuIndex, 5);

    // Hover: the button turns hot, the menu drops at the button's left edge, just under the caption.
    Hover(dlg);
    EXPECT_EQ(dlg.m_menuButton.state, WNDLESS_HOT);
    ASSERT_TRUE(Visible(menu));
    CRect m, client;
    menu->GetWindowRect(&m);
    dlg.GetClientRect(&client);
    dlg.ClientToScreen(&client);
    EXPECT_EQ(m.left, client.left + 10);
    EXPECT_EQ(m.top, client.top);
    EXPECT_EQ(m.Width(), 150);
    EXPECT_EQ(m.Height(), 100);
    EXPECT_TRUE(menu->HitTest(m.TopLeft()));
    EXPECT_FALSE(menu->HitTest(CPoint(m.right, m.top)));
    EXPECT_EQ(menu->m_items.FindTab(32864)->commandFlag, 0);  // the current skin
    EXPECT_EQ(menu->m_items.FindTab(32865)->commandFlag, 1);
    dlg.SendMessage(WM_NCPAINT, 1, 0);
    menu->UpdateWindow();
    menu->m_items.UpdateWindow();
    yavgui::SaveScreenshot(dlg, "caption_menu_open");
    // The hot text button: frame line (colour 15) and the red gradient inside (colours 5 to 6).
    const CPoint origin = WWndLessButton::ClientOriginInWindow(&dlg);
    CRect b = dlg.m_menuButton.rect;
    b += origin;
    EXPECT_EQ(PixelOf(dlg, b.left, b.top + 10), Rgb(SkinColourFrom1(SKIN_ATTR_CAPTION, 15)));
    const DWORD inside = PixelOf(dlg, b.left + 3, b.top + 3);
    EXPECT_GT((inside >> 16) & 0xFF, 0xC0u) << std::hex << inside;
    EXPECT_LT((inside >> 8) & 0xFF, 0x80u) << std::hex << inside;
    // The caption text in its colour, right of the left margin.
    bool textInk = false;
    for (int y = 8; y < 24 && !textInk; ++y)
        for (int x = 100; x < 240 && !textInk; ++x) textInk = PixelOf(dlg, x, y) == Rgb(dlg.m_captionTextColour);
    EXPECT_TRUE(textInk);

    // Into the menu: it stays while the pointer is in it, across several ticks.
    MoveInsideMenu(dlg, *menu, 60, 40);
    EXPECT_EQ(dlg.m_menuButton.state, WNDLESS_NORMAL);
    yavgui::Pump(500);
    EXPECT_TRUE(Visible(menu));
    // Out again: hidden at the next tick.
    ::SetCursorPos(m.right + 150, m.bottom + 150);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return !Visible(menu); }, 2000));

    // An item goes to the menu source as WM_COMMAND and closes the menu.
    EXPECT_EQ(dlg.m_menuButton.state, WNDLESS_NORMAL);
    Hover(dlg);
    ASSERT_TRUE(Visible(menu));
    ClickItem(*menu, 0);
    std::vector<SPostedMessage> commands = source.Of(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(LOWORD(commands[0].wParam), 24579);
    EXPECT_FALSE(Visible(menu));

    // A skin item re-skins: before (dark) and after (silver).
    Leave(dlg);
    Hover(dlg);
    ASSERT_TRUE(Visible(menu));
    dlg.m_skinned.UpdateWindow();
    yavgui::SaveScreenshot(dlg, "caption_menu_skin_before");
    EXPECT_EQ(PixelOf(dlg.m_skinned, 170, 15), Rgb(0xFF1F2229));
    ClickItem(*menu, 2);
    EXPECT_FALSE(Visible(menu));
    EXPECT_EQ(host.current, SKIN_SILVER);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"save", "apply", "main", "page"}));
    // An enabled item also reaches the source; the skin switch itself is the menu's.
    ASSERT_EQ(source.Of(WM_COMMAND).size(), 2u);
    EXPECT_EQ(LOWORD(source.Of(WM_COMMAND)[1].wParam), 32865);
    dlg.m_skinned.UpdateWindow();
    yavgui::SaveScreenshot(dlg, "caption_menu_skin_after");
    EXPECT_EQ(PixelOf(dlg.m_skinned, 170, 15), Rgb(0xFFEBEBEB));
    // The current skin's item now only closes the menu.
    Leave(dlg);
    Hover(dlg);
    EXPECT_EQ(menu->m_items.FindTab(32865)->commandFlag, 0);
    host.calls.clear();
    ClickItem(*menu, 2);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(Visible(menu));
    EXPECT_EQ(source.Of(WM_COMMAND).size(), 2u);  // a disabled item only closes the menu

    // Never entered: the menu stays through the ticks until it loses the focus.
    Leave(dlg);
    Hover(dlg);
    ASSERT_TRUE(Visible(menu));
    yavgui::Pump(450);
    EXPECT_TRUE(Visible(menu));
    ::SetFocus(::GetDlgItem(dlg.GetSafeHwnd(), 1002));
    EXPECT_TRUE(yavgui::PumpUntil([&] { return !Visible(menu); }, 1000));

    dlg.DestroyWindow();
    source.DestroyWindow();
    CDlgPopMenu::SetSkinHost(nullptr);
    CSkinAttributeMap::Destroy();
    ::SetCursorPos(cursorBefore.x, cursorBefore.y);
    yavgui::Pump(50);
}
