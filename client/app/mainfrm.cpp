/*
 * Runs the client's top-level window: it draws its own caption and border, hosts the bars and
 * panes, and turns menu, hot key, tray and posted messages into actions. Packets, trade events,
 * refreshes and network state are handed to m_logic, which is built with the shared CPublic
 * context and this frame. Commands from the different routes meet in OnFrameCommand, while
 * CommandState collects the facts that CommandEnableRule needs to grey an item. Caption drawing,
 * hit testing and mouse relaying depend on each other, because the buttons lie in the nonclient
 * area.
 */
#include "mainfrm.h"

#include "input.h"

#include <commdlg.h>
#include <shellapi.h>
#include <wininet.h>

#include <cstdio>
#include <cstring>

#include "changepswdform.h"
#include "dlgmainclient.h"
#include "clientcommon.h"
#include "formula_face.h"
#include "clientpublic.h"
#include "colorscheme.h"
#include "framefurniture.h"
#include "inputkey.h"
#include "languagetable.h"
#include "metalchartpane.h"
#include "programcharts.h"
#include "quotecatalog.h"
#include "resource.h"
#include "stockview.h"
#include "yavclientapp.h"

namespace {

// This is both the hot key id and a command id. WM_HOTKEY carries the id in wParam, and
// PreTranslateMessage passes that straight to OnFrameCommand, whose case 30469 hides or shows the
// window. Changing one number without the other breaks Alt+K.
const UINT kHotKeyBoss = 30469;
const UINT_PTR kNetworkTimer = 10;
const UINT_PTR kLockTimer = 1025;
const UINT_PTR kRefreshTimer = 1230;
const UINT kSeparator = 0, kCapsLock = 0xE700, kNumLock = 0xE701, kScrollLock = 0xE702;
// The order fixes the pane indexes used elsewhere: 50001 sits at index 2, 50002 at 4, and 50003 to
// 50005 at 5 to 7. Inserting an entry shifts the panes that SetupStatusBar, SetLinkIndicator and
// ShowLoginStatus address by number, and the count of 11 in OnCreate must follow.
const UINT kStatusPanes[] = {kSeparator, kSeparator, 50001, kSeparator, 50002, 50003, 50004, 50005,
                             kCapsLock, kNumLock, kScrollLock};

// Optional replacements for the message box and the save dialog. While one is null, the real
// Windows dialog is shown.
int (*g_boxAnswer)(const char*, unsigned) = nullptr;
CString (*g_saveChooser)() = nullptr;

CString MainText(int id) { return CLanguageTable::Instance()->GetText(id); }

// The spot chart dialog and the chart pane are found only through the registry.
HWND Registered(int kind, int group) {
    // Existing() may give null, in which case no window is found. IsWindow then filters out
    // handles that outlived their window, so callers need only test for null.
    CPublic* ctx = CPublic::Existing();
    HWND wnd = ctx ? static_cast<HWND>(ctx->FindWindow(kind, group)) : nullptr;
    return wnd && ::IsWindow(wnd) ? wnd : nullptr;
}

}  // namespace

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWndEx)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWndEx)
    ON_WM_CREATE()
    ON_COMMAND_RANGE(20480, 32768, &CMainFrame::OnCommandRange)
    ON_UPDATE_COMMAND_UI_RANGE(20480, 32768, &CMainFrame::OnUpdateCommandRange)
    ON_UPDATE_COMMAND_UI_RANGE(50001, 50005, &CMainFrame::OnUpdateStatusPanes)
    ON_MESSAGE(WM_QUOTE_PACKET, &CMainFrame::OnQuotePacketMessage)
    ON_MESSAGE(WM_TRADE_EVENT, &CMainFrame::OnTradeEvent)
    ON_MESSAGE(WM_TRAY_NOTIFY, &CMainFrame::OnTrayNotify)
    ON_MESSAGE(WM_FRAME_FORWARD, &CMainFrame::OnFrameForward)
    ON_MESSAGE(WM_SPOT_QUOTE_DATE, &CMainFrame::OnSpotQuoteDate)
    ON_MESSAGE(WM_FRAME_RECALC_LAYOUT, &CMainFrame::OnRecalcLayoutMessage)
    ON_COMMAND(WCMD_CLOSE, &CMainFrame::OnCloseButton)
    ON_COMMAND(WCMD_MINIMIZE, &CMainFrame::OnMaximizeButton)
    ON_COMMAND(WCMD_MINIMIZE2, &CMainFrame::OnMinimizeButton)
    ON_COMMAND(WCMD_RESTORE, &CMainFrame::OnRestoreButton)
    ON_COMMAND_RANGE(65400, 65490, &CMainFrame::OnMenuButton)
    ON_WM_CLOSE()
    ON_WM_CHAR()
    ON_WM_TIMER()
    ON_MESSAGE(WM_AFTER_STARTUP, &CMainFrame::OnAfterStartup)
    ON_MESSAGE(WM_RELAYOUT_MAIN, &CMainFrame::OnRelayoutMain)
    ON_WM_SIZE()
    ON_WM_NCPAINT()
    ON_WM_ERASEBKGND()
    ON_WM_NCACTIVATE()
    ON_WM_NCCALCSIZE()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDBLCLK()
    ON_WM_ACTIVATEAPP()
END_MESSAGE_MAP()

CMainFrame::CMainFrame() : m_logic(*CPublic::Instance(), *this) {}

// The caption images and the menu buttons are held by raw pointer and belong to the frame. The
// buttons merely borrow m_captionBitmap as their background.
CMainFrame::~CMainFrame() {
    delete m_captionBitmap;
    delete m_titleRight;
    delete m_logo;
    for (WWndLessButton* b : m_menuButtons) delete b;
    m_menuButtons.clear();
}

void CMainFrame::SetBoxAnswer(int (*answer)(const char*, unsigned)) { g_boxAnswer = answer; }
void CMainFrame::SetSaveFileChooser(CString (*chooser)()) { g_saveChooser = chooser; }

// With a hook installed, its return value stands for the user's answer, so a hook must return
// IDYES for AskYesNo or OnClose to go ahead.
int CMainFrame::Box(const CString& text, unsigned type) {
    if (g_boxAnswer) return g_boxAnswer(text, type);
    return ::MessageBoxA(m_hWnd, text, CPublic::Instance()->GetSystemTitle(), type);
}

// ---------------------------------------------------------------- creation

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs) {
    // Builds the window in dependency order: bars, panes, status texts, timer, and finally the
    // caption images and buttons. Returning -1 makes Windows abandon the creation, which happens
    // when the status bar, the toolbar or the trade pane cannot be made. In form view mode there
    // is neither a toolbar nor quote panes.
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0, 0);
    if (CFrameWndEx::OnCreate(lpcs) == -1) return -1;
    ::SetMenu(m_hWnd, nullptr);  // menu 128 is shown by the menu buttons
    // OnNcCalcSize tests for this missing style before it reserves room for the custom caption, so
    // the style has to go for the caption strip to appear.
    ModifyStyle(WS_CAPTION, 0);
    if (!m_statusBar.Create(this) || !m_statusBar.SetIndicators(kStatusPanes, 11)) return -1;
    CPublic* ctx = CPublic::Instance();
    if (!ctx->m_formViewMode) {
        if (!m_toolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | CCS_TOP, CRect(1, 1, 1, 1), 206) ||
            !m_toolBar.LoadToolBar(206))
            return -1;
        CLanguageTable::Instance()->ApplyToolbarTexts(m_toolBar.GetSafeHwnd());
        m_toolBar.EnableTextLabels(TRUE);
        m_toolBar.SetWindowText(MainText(10028));
    }
    CreatePanes();
    if (!m_tradePane.GetSafeHwnd()) return -1;
    ::RegisterHotKey(m_hWnd, kHotKeyBoss, MOD_ALT, 'K');
    SetWindowText(ctx->GetSystemTitle());
    SetupStatusBar();
    // Ticks once a second; OnTimer then asks Windows for the connection state. Until the first
    // tick the network is taken to be up.
    m_networkTimer = SetTimer(kNetworkTimer, 1000, nullptr);
    m_logic.m_networkUp = 1;
    CString icon = ctx->GetProgramFolder() + "/interface/yav.ico";
    // If the icon file cannot be loaded, the frame just keeps the icon it has.
    if (HICON small = (HICON)::LoadImageA(nullptr, icon, IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE))
        SetIcon(small, FALSE);
    // The bars and panes start hidden. The two quote pane pointers are assigned only outside form
    // view mode, so they may be touched only under the same test that CreatePanes makes.
    m_statusBar.ShowWindow(SW_HIDE);
    m_tradePane.ShowWindow(SW_HIDE);
    if (!ctx->m_formViewMode) {
        m_toolBar.ShowWindow(SW_HIDE);
        m_quoteCardPane->ShowWindow(SW_HIDE);
        m_quoteListPane->ShowWindow(SW_HIDE);
        RecalcLayout();
    }
    LoadCaptionImages();
    CreateCaptionButtons();
    return 0;
}

// The trade pane exists in both modes and comes first, since OnCreate checks its handle to decide
// whether creation succeeded.
void CMainFrame::CreatePanes() {
    // The market panels fill the quote panes later; until then they are empty and hidden.
    m_tradePane.Create(MainText(10026), this, CRect(0, 0, 100, 50), TRUE, 135, WS_CHILD | WS_CLIPSIBLINGS | CBRS_TOP);
    if (CPublic::Instance()->m_formViewMode) return;
    m_quoteCardPane = NewQuoteCardPane();
    m_quoteCardPane->Create(MainText(10024), this, CRect(0, 0, 200, 400), TRUE, 134, WS_CHILD | WS_CLIPSIBLINGS);
    m_quoteListPane = NewQuoteListPane();
    m_quoteListPane->Create(MainText(10025), this, CRect(0, 0, 200, 400), TRUE, 133, WS_CHILD | WS_CLIPSIBLINGS);
}

void CMainFrame::SetupStatusBar() {
    // Panes 2 and 4 carry the link icons (SetLinkIndicator); 5 to 7 the login status texts.
    m_statusBar.SetPaneWidth(1, 120);
    m_statusBar.SetPaneText(1, MainText(10022));
    m_statusBar.SetPaneWidth(3, 120);
    m_statusBar.SetPaneText(3, MainText(10023));
    m_statusBar.SetPaneWidth(5, 160);
    m_statusBar.SetPaneWidth(6, 120);
    m_statusBar.SetPaneWidth(7, 160);
    m_linkUpBitmap.LoadBitmap(312);
    m_linkDownBitmap.LoadBitmap(313);
    // Both links begin marked as up; a later SetLinkIndicator(false, ...) puts the "x" into the
    // pane.
    SetLinkIndicator(true, LINK_QUOTE);
    SetLinkIndicator(true, LINK_TRADE);
}

void CMainFrame::LoadCaptionImages() {
    // Deleting first lets the method be called again, for instance after the interface folder has
    // changed, without leaking the earlier images.
    delete m_titleRight;
    delete m_logo;
    CString folder = CClientCommon::Instance()->GetInterfaceFolder();
    m_titleRight = yavui::LoadImageFile(folder + "TitleRight.png");
    m_logo = yavui::LoadImageFile(folder + "Logo.png");
}

// Builds the three window buttons, one button per top-level entry of the main menu, and a theme
// button. The tooltip doubles as the "already built" mark, so a second call returns at once
// instead of adding the menu buttons again.
void CMainFrame::CreateCaptionButtons() {
    if (m_tooltip.GetSafeHwnd()) return;
    m_tooltip.Create(this);
    m_tooltip.SetDelayTime(250);
    CString folder = CClientCommon::Instance()->GetInterfaceFolder();
    // Buttons are placed in client coordinates, where the caption lies above zero, hence the
    // negative top. These rectangles mainly give the sizes; LayoutCaptionButtons sets the final
    // positions at the end.
    const int top = -m_captionHeight;
    m_close.Create(CRect(0, top, 50, top + 22), this, WCMD_CLOSE, folder + "CLOSE.bmp", m_captionBitmap, "");
    m_minimize.Create(CRect(0, top, 30, top + 22), this, WCMD_MINIMIZE2, folder + "MIN.bmp", m_captionBitmap, "");
    m_maximize.CreateRestoreButton(CRect(0, top, 30, top + 22), this, folder + "MAX.bmp", m_captionBitmap,
                                   folder + "Restore.bmp");
    m_tooltip.AddTool(this, "关闭", &m_close.rect, WCMD_CLOSE);
    m_tooltip.AddTool(this, "最小化", &m_minimize.rect, WCMD_MINIMIZE2);
    // WCMD_MINIMIZE is the maximize button's id here, and WCMD_MINIMIZE2 the minimize button's;
    // the message map pairs them the same way. Mixing them up would swap the tips and actions.
    m_tooltip.AddTool(this, "最大化", &m_maximize.rect, WCMD_MINIMIZE);

    CPublic* ctx = CPublic::Instance();
    CMenu menu;
    int popups = 0;
    if (menu.LoadMenu(IDR_MAINFRAME)) {
        popups = menu.GetMenuItemCount();
        for (int i = 0; i < popups; ++i) {
            WWndLessButton* b = new WWndLessButton;
            // Ids run from 65400 in menu order, so the third entry gets 65402. They have to stay
            // within 65400 to 65490, the range the message map sends to OnMenuButton.
            b->Create(CRect(0, top, 60, top + 24), this, 65400 + i, "", m_captionBitmap, "");
            CString text;
            menu.GetMenuString(i, text, MF_BYPOSITION);
            b->m_text = text;
            m_menuButtons.push_back(b);
            CMenu* popup = menu.GetSubMenu(i);
            // The button has already been stored at this point, so an entry without a popup still
            // shows in the caption; it just has no list to open.
            if (!popup || popup->GetMenuItemCount() == 0) continue;
            b->CreatePopMenu(this, i);
            // The customer-specific item is added before the resource items and therefore heads
            // the second popup. The cast gives null when m_customUser is absent or of another
            // type, and then nothing is added.
            if (i == 1) {
                CCustomUser_Type1* custom = dynamic_cast<CCustomUser_Type1*>(ctx->m_customUser);
                if (custom && custom->m_enabled) b->AddPopMenuItem(custom->m_menuText, 4624);
            }
            for (int k = 0; k < (int)popup->GetMenuItemCount(); ++k) {
                UINT id = popup->GetMenuItemID(k);
                if (id == 0 || id == (UINT)-1) continue;  // separators and nested popups
                if (id == 30993 && !ctx->m_investEducationMenu) continue;
                if (id == 30992 && !ctx->m_useHelpMenu) continue;
                CString itemText;
                popup->GetMenuString(k, itemText, MF_BYPOSITION);
                if (!itemText.IsEmpty()) b->AddPopMenuItem(itemText, (int)id);
            }
        }
    }
    std::map<int, CClientCommon::STheme> themes = CClientCommon::Instance()->CopyThemes();
    // With a single theme there is nothing to choose, so the button appears only from two themes
    // on. It takes the id and popup index right after the menu entries: with 6 entries, id 65406
    // and index 6.
    if (themes.size() > 1) {
        WWndLessButton* skin = new WWndLessButton;
        skin->Create(CRect(0, top, 60, top + 24), this, 65400 + popups, "", m_captionBitmap, "");
        skin->m_text = "换肤";
        skin->CreatePopMenu(this, popups);
        for (const auto& t : themes)
            if (!t.second.name.IsEmpty()) skin->AddPopMenuItem(t.second.name, 32864 + t.second.id);
        m_menuButtons.push_back(skin);
    }
    LayoutCaptionButtons();
}

// Feeds the window width, the client origin and the current button sizes to LayoutFrameCaption and
// stores the rectangles it returns. It runs again on each nonclient paint, so the buttons follow a
// resized window.
void CMainFrame::LayoutCaptionButtons() {
    CRect w;
    GetWindowRect(&w);
    CPoint origin = WWndLessButton::ClientOriginInWindow(this);
    std::vector<std::pair<int, int>> sizes;
    // The sizes are collected in the order of m_menuButtons, because l.menus is read back below by
    // the same index.
    for (WWndLessButton* b : m_menuButtons) sizes.emplace_back(b->rect.Width(), b->rect.Height());
    SCaptionLayout l = LayoutFrameCaption(w.Width(), origin.x, origin.y, m_close.rect.Width(), m_close.rect.Height(),
                                          m_maximize.rect.Width(), m_maximize.rect.Height(), m_minimize.rect.Width(),
                                          m_minimize.rect.Height(), sizes);
    auto put = [](WWndLessButton& b, const SFrameRect& r) { b.rect = CRect(r.left, r.top, r.right, r.bottom); };
    put(m_close, l.close);
    put(m_maximize, l.maximize);
    put(m_minimize, l.minimize);
    for (size_t i = 0; i < m_menuButtons.size(); ++i) put(*m_menuButtons[i], l.menus[i]);
    // The tooltip keeps its own copy of each rectangle, so moved buttons need their tool areas
    // updated too, or tips would pop up at the old places.
    if (m_tooltip.GetSafeHwnd()) {
        m_tooltip.SetToolRect(this, WCMD_CLOSE, &m_close.rect);
        m_tooltip.SetToolRect(this, WCMD_MINIMIZE, &m_maximize.rect);
        m_tooltip.SetToolRect(this, WCMD_MINIMIZE2, &m_minimize.rect);
    }
}

// ---------------------------------------------------------------- painting and sizing

void CMainFrame::PaintNonClient(HDC dc) {
    CRect w;
    GetWindowRect(&w);
    const int width = w.Width(), height = w.Height();
    if (width <= 0 || height <= 0) return;
    ::ExcludeClipRect(dc, 8, m_captionHeight + 8, width - 8, height - 8);
    yavui::COffscreen off(width, height);
    Gdiplus::Graphics& g = off.G();
    {
        Gdiplus::Bitmap bar(width, m_captionHeight, PixelFormat32bppARGB);
        Gdiplus::Graphics bg(&bar);
        yavui::Fill(bg, SkinColourFrom1(SKIN_ATTR_CAPTION, 1, kFrameBorderColour), 0, 0, width, m_captionHeight);
        // Both images are stretched to the caption height but keep their own width: the logo from
        // the left edge, the title image flush with the right one. In a 1000 pixel window, a title
        // image 300 wide starts at x = 700.
        if (m_logo) bg.DrawImage(m_logo, 0, 0, (INT)m_logo->GetWidth(), m_captionHeight);
        if (m_titleRight) {
            const int tw = (int)m_titleRight->GetWidth();
            bg.DrawImage(m_titleRight, width - tw, 0, tw, m_captionHeight);
        }
        // The buttons still hold the old bitmap's address from here until the pointers are
        // reassigned after CopyTo. No button may draw in between.
        delete m_captionBitmap;
        m_captionBitmap = bar.Clone(0, 0, width, m_captionHeight, PixelFormat32bppARGB);
        // The buttons draw over the caption as it lies in the window: 8 pixels down.
        Gdiplus::Bitmap* placed = new Gdiplus::Bitmap(width, m_captionHeight + 8, PixelFormat32bppARGB);
        {
            // The inner scope ends the Graphics object before the bitmap is handed on as the
            // buttons' background.
            Gdiplus::Graphics pg(placed);
            pg.DrawImage(m_captionBitmap, 0, 8, width, m_captionHeight);
        }
        delete m_captionBitmap;
        m_captionBitmap = placed;
        g.DrawImage(&bar, 0, 8, width, m_captionHeight);
    }
    yavui::Fill(g, kFrameBorderColour, 0, 0, width, 8);
    yavui::Fill(g, kFrameBorderColour, 7, m_captionHeight + 8, 1, height - m_captionHeight - 8);
    yavui::Fill(g, kFrameBorderColour, width - 8, m_captionHeight + 8, 1, height - m_captionHeight - 8);
    yavui::Fill(g, kFrameBorderColour, 0, height - 8, width, 1);
    off.CopyTo(dc, 0, 0);
    // Hands the new background to the buttons before any of them draws. The menu buttons get
    // theirs in the loop below, just ahead of their own Draw.
    m_close.m_captionImage = m_maximize.m_captionImage = m_minimize.m_captionImage = m_captionBitmap;
    LayoutCaptionButtons();
    for (WWndLessButton* b : {&m_close, static_cast<WWndLessButton*>(&m_maximize), &m_minimize})
        if (b->id) b->Draw(b->rect.left, b->rect.top, dc);
    for (WWndLessButton* b : m_menuButtons) {
        b->m_captionImage = m_captionBitmap;
        b->Draw(b->rect.left, b->rect.top, dc);
    }
}

void CMainFrame::OnNcPaint() {
    HDC dc = ::GetWindowDC(m_hWnd);
    PaintNonClient(dc);
    ::ReleaseDC(m_hWnd, dc);
}

// The base class handling can paint a standard frame over the custom one, so the caption is drawn
// again on activation.
BOOL CMainFrame::OnNcActivate(BOOL active) {
    BOOL r = CFrameWndEx::OnNcActivate(active);
    if (active) OnNcPaint();
    return r;
}

// Moves the top of the proposed rectangle down before the base class takes its borders: with a
// caption height of 30, a top of 100 becomes 130. rgrc[0] is valid for either value of calcValid,
// because the plain RECT passed when it is FALSE lies at the same address.
void CMainFrame::OnNcCalcSize(BOOL calcValid, NCCALCSIZE_PARAMS* params) {
    if (!GetParent() && (GetStyle() & WS_CAPTION) == 0) params->rgrc[0].top += m_captionHeight;
    CFrameWndEx::OnNcCalcSize(calcValid, params);
}

// Reporting HTCAPTION lets Windows move the window by the drawn strip. It also means that mouse
// input over the buttons arrives as nonclient messages, which is why PreTranslateMessage relays
// that range to them.
LRESULT CMainFrame::OnNcHitTest(CPoint point) {
    CRect w;
    GetWindowRect(&w);
    if (point.y >= w.top && point.y < w.top + kFrameCaptionHitHeight && point.x >= w.left && point.x < w.right)
        return HTCAPTION;
    return CFrameWndEx::OnNcHitTest(point);
}

// Goes directly to the Windows default handling, which maximizes or restores on a caption double
// click, and bypasses the CFrameWndEx handler.
void CMainFrame::OnNcLButtonDblClk(UINT hit, CPoint point) {
    DefWindowProc(WM_NCLBUTTONDBLCLK, hit, MAKELPARAM(point.x, point.y));
}

// Cuts the sizing frame off with a window region, then keeps the maximize button, its tip and the
// window bounds in step with the new state. Windows owns the region after SetWindowRgn, so it must
// not be deleted here. Sizes that arrive before the caption buttons exist stop at the tooltip
// test.
void CMainFrame::OnSize(UINT type, int cx, int cy) {
    CFrameWndEx::OnSize(type, cx, cy);
    CRect w;
    GetWindowRect(&w);
    const int fx = ::GetSystemMetrics(SM_CXFRAME), fy = ::GetSystemMetrics(SM_CYFRAME);
    ::SetWindowRgn(m_hWnd, ::CreateRectRgn(fx, fy, w.Width() - fx, w.Height() - fy), TRUE);
    if (!m_tooltip.GetSafeHwnd()) return;
    const char* tip = nullptr;
    // Has to be read before OnOwnerSize, which is given the new size type and may update the
    // state.
    bool wasMaximized = m_maximize.m_sizeState.maximized;
    if (!m_maximize.OnOwnerSize((int)type, tip)) return;
    if (type == SIZE_RESTORED) tip = "最大化";
    m_tooltip.UpdateTipText(tip, this, WCMD_MINIMIZE);
    RECT work;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // A maximized window is pushed 8 pixels past the work area on each side, so its drawn border
    // falls outside: a work area of 0,0 to 1920,1040 gives -8,-8 to 1928,1048. MoveWindow can send
    // WM_SIZE again, so this method may be re-entered.
    if (type == SIZE_MAXIMIZED) {
        ::InflateRect(&work, 8, 8);
        SendMessage(WM_NCPAINT, 1, 0);
        MoveWindow(work.left, work.top, work.right - work.left, work.bottom - work.top);
    } else if (type == SIZE_RESTORED && wasMaximized && !m_restoredOnce && !m_enteringFullScreen) {
        // Only the first real restore from maximized is resized, to the work area less 60 pixels
        // per side; 1920 by 1040 becomes 1800 by 920. The flag is set before MoveWindow, whose
        // nested WM_SIZE would otherwise take this branch too. Later restores keep the user's
        // size.
        m_restoredOnce = true;
        ::InflateRect(&work, -60, -60);
        MoveWindow(work.left, work.top, work.right - work.left, work.bottom - work.top);
    }
    SendMessage(WM_NCPAINT, 1, 0);
}

// ---------------------------------------------------------------- messages of the links

LRESULT CMainFrame::OnQuotePacketMessage(WPARAM wParam, LPARAM lParam) {
    return m_logic.OnQuotePacketMessage(reinterpret_cast<char*>(wParam), static_cast<intptr_t>(lParam));
}

LRESULT CMainFrame::OnTradeEvent(WPARAM wParam, LPARAM lParam) {
    return m_logic.OnTradeEvent(wParam, static_cast<intptr_t>(lParam));
}

// Records the link state, shows it in the status bar and tells the separate status window, if
// there is one. The link constant plus one is the pane index, so the constants cannot be
// renumbered freely.
void CMainFrame::SetLinkIndicator(bool up, int link) {
    m_linkUp[link == LINK_QUOTE ? 0 : 1] = up;
    if (m_statusBar.GetSafeHwnd()) m_statusBar.SetPaneText(link + 1, up ? "" : "x");
    CPublic* ctx = CPublic::Existing();
    HWND status = ctx ? static_cast<HWND>(ctx->m_statusWnd) : nullptr;
    if (status && ::IsWindow(status)) ::SendMessageA(status, WM_STATUS_LINK, (WPARAM)link, up ? 1 : 0);
}

void CMainFrame::ShowLoginStatus() {
    CPublic* ctx = CPublic::Instance();
    // Trims the shared user id in place, so other readers of CPublic see the trimmed value as
    // well.
    ctx->m_userId.Trim();
    m_statusBar.SetPaneText(5, MainText(10032) + ctx->m_userId);
    m_statusBar.SetPaneText(6, MainText(10035) + MainText(10033));
    char info[100] = {};
    ctx->m_trade.GetUserInfo(info, 0);
    // Keeps the text terminated even if GetUserInfo fills the whole buffer.
    info[sizeof info - 1] = 0;
    m_statusBar.SetPaneText(7, MainText(10036) + info);
    m_statusBar.SetPaneTextColor(7, RGB(0, 0, 255));
    HWND status = static_cast<HWND>(ctx->m_statusWnd);
    if (status && ::IsWindow(status)) ::PostMessageA(status, WM_STATUS_TEXT, 0, 1);
}

bool CMainFrame::AskYesNo(int textId) { return Box(MainText(textId), MB_YESNO | MB_ICONWARNING) == IDYES; }

void CMainFrame::InfoBox(const CString& text) { Box(text, MB_OK | MB_ICONINFORMATION); }

void CMainFrame::LinkQuote() {
    CWnd* main = AfxGetMainWnd();
    CPublic::Instance()->LinkQuote(main ? main->GetSafeHwnd() : nullptr);
}

void CMainFrame::RefreshFundButtons() {
    HWND view = Registered(WNDKIND_STOCKVIEW, WNDGROUP_QUOTES);
    // FromHandlePermanent gives null for a null handle or a window MFC does not own, and the cast
    // rejects other classes, so v is either a real CStockView or null.
    CStockView* v = dynamic_cast<CStockView*>(CWnd::FromHandlePermanent(view));
    if (v && v->m_mainClient.m_toolbar.GetSafeHwnd()) {
        v->m_mainClient.m_toolbar.UpdateFundButtons();
        // The account label shows the logged-in account at once, not the template's text
        // until the first status text.
        v->m_mainClient.m_toolbar.UpdateAccountText();
    }
}

void CMainFrame::UnlinkQuote() { CPublic::Instance()->m_dataSource.UnLink(); }

// Also false when the application object is not a CYAVClientApp, so callers treat that like a
// login that did not succeed.
bool CMainFrame::RunLogin() {
    CYAVClientApp* app = dynamic_cast<CYAVClientApp*>(AfxGetApp());
    return app && app->RunLogin();
}

void CMainFrame::ShowMainWindow() {
    if (CYAVClientApp* app = dynamic_cast<CYAVClientApp*>(AfxGetApp())) app->ShowMainWindow();
}

void CMainFrame::RelayoutAndRepaint() {
    RecalcLayout();
    RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

// Returns the memory to the data source that owns its allocation; payload must not be used
// afterwards.
void CMainFrame::FreeBuffer(char* payload) { CPublic::Instance()->m_dataSource.FreeBuffer(payload); }

// ---------------------------------------------------------------- exit

void CMainFrame::ExitApplication(int quiet) {
    ::UnregisterHotKey(m_hWnd, kHotKeyBoss);
    // Both links are dropped before the box below, whose own message loop keeps dispatching
    // messages while it waits. OnClose passes quiet = 1 because the user has just answered its
    // question; with 0 the text 1133 is shown first.
    CPublic* ctx = CPublic::Instance();
    ctx->m_trade.UnLink();
    ctx->m_dataSource.UnLink();
    if (!quiet) {
        CLanguageTable* texts = CLanguageTable::Instance();
        if (g_boxAnswer)
            g_boxAnswer(texts->GetText(1133, 1), MB_OK | MB_ICONINFORMATION);
        else
            ::MessageBoxA(m_hWnd, texts->GetText(1133, 1), texts->GetText(2038, 1), MB_OK | MB_ICONINFORMATION);
    }
    CInputKey::DestroyInstance();
    CColorScheme::DestroyInstance();
    ctx->m_trade.DestoryDialog();
    // Full screen is left before the base class closes the frame, so closing starts from the saved
    // placement rather than the enlarged one.
    if (m_fullScreen) {
        m_fullScreen = 0;
        SetWindowPlacement(&m_savedPlacement);
        ShowWindow(SW_SHOWMAXIMIZED);
    }
    // cbSize is nonzero only once HideToTray has filled the structure, so it tells whether an icon
    // was ever added.
    if (m_trayIcon.cbSize) ::Shell_NotifyIconA(NIM_DELETE, &m_trayIcon);
    // This has to be the last step, since the base class goes on to destroy the window.
    CFrameWndEx::OnClose();
}

void CMainFrame::OnClose() {
    if (Box(MainText(10014), MB_YESNO | MB_ICONQUESTION) == IDYES) ExitApplication(1);
}

void CMainFrame::OnCloseButton() {
    ::ReleaseCapture();
    // Posted rather than sent, so the button's click handling returns before the exit question
    // opens and the window may go away.
    PostMessage(WM_CLOSE);
}

void CMainFrame::OnMaximizeButton() { ShowWindow(SW_SHOWMAXIMIZED); }

void CMainFrame::OnMinimizeButton() {
    CRect w;
    GetWindowRect(&w);
    CRect to(w.right - 20, w.bottom - 20, w.right, w.bottom);
    ::DrawAnimatedRects(m_hWnd, IDANI_CAPTION, &w, &to);
    ShowWindow(SW_MINIMIZE);
}

void CMainFrame::OnRestoreButton() { ShowWindow(SW_RESTORE); }

// ---------------------------------------------------------------- commands

SCommandState CMainFrame::CommandState(UINT id) {
    CPublic* ctx = CPublic::Instance();
    SCommandState s;
    s.quoteOnline = ctx->m_dataSource.IsOnline() != 0;
    s.tradeLoggedIn = ctx->m_trade.GetUserStatus();
    s.currentPage = CClientCommon::Instance()->m_currentPage;
    HWND view = Registered(WNDKIND_STOCKVIEW, WNDGROUP_QUOTES);
    s.hasStockView = view != nullptr;
    const char* code = ctx->m_currentSymbol;
    // An open stock view's own symbol takes precedence over the shared current one.
    if (CStockView* v = dynamic_cast<CStockView*>(CWnd::FromHandlePermanent(view))) code = v->m_symbolKey;
    // Eleven bytes go into a zeroed buffer of 12, so the key is terminated whatever its length.
    // The source must have at least 11 readable bytes, even for a shorter code.
    char key[12] = {};
    std::memcpy(key, code, 11);
    const SSymbolInfo* symbol = ctx->FindSymbol(key);
    s.symbolTradable = symbol && symbol->tradable == '1';
    HWND chart = Registered(WNDKIND_TRENDCHART, WNDGROUP_QUOTES);
    s.hasChartPane = chart != nullptr;
    // The same id range that OnFrameCommand forwards to the chart; the two must be changed
    // together.
    if (chart && id >= 26369 && id <= 30207)
        s.chartPaneState = MetalsChartCommandState(CWnd::FromHandlePermanent(chart), static_cast<int>(id));
    if (id == 25097 || id == 25104) s.fundSignResult = ctx->m_trade.GetFundSignStatus(s.fundSign);
    s.fundSign[sizeof s.fundSign - 1] = 0;
    return s;
}

void CMainFrame::OnUpdateCommandRange(CCmdUI* ui) {
    int rule = CommandEnableRule((int)ui->m_nID, CommandState(ui->m_nID));
    // A negative rule means CommandEnableRule has no opinion, and the item's state is left alone.
    if (rule >= 0) ui->Enable(rule);
}

void CMainFrame::OnUpdateStatusPanes(CCmdUI* ui) { ui->Enable(TRUE); }

void CMainFrame::OnCommandRange(UINT id) { OnFrameCommand(id); }

void CMainFrame::OpenDocument(const CString& text) {
    if (text.IsEmpty()) return;
    CString target = text;
    if (text.Find("http://") < 0) target = CPublic::Instance()->GetProgramFolder() + text;
    ::ShellExecuteA(nullptr, "open", target, nullptr, nullptr, SW_SHOWNORMAL);
}

// Single entry point for commands from menus, the hot key, the tray, forwarded messages and the
// startup password prompt. Fixed ids are handled in the switch, the remaining ones by range below.
// Ids that match neither are ignored.
void CMainFrame::OnFrameCommand(UINT id) {
    CPublic* ctx = CPublic::Instance();
    CClientCommon* common = CClientCommon::Instance();
    switch (id) {
    case 20737: ::ShellExecuteA(nullptr, "open", ctx->m_appendMenuLink, nullptr, nullptr, SW_SHOWNORMAL); return;
    case 24579: {
        ctx->m_dataSource.UnLink();
        ctx->m_trade.UnLink();
        SetLinkIndicator(false, LINK_QUOTE);
        SetLinkIndicator(false, LINK_TRADE);
        if (HWND main = Registered(WNDKIND_MAINCLIENT, WNDGROUP_LOOKUP)) {
            // The buffer lives on the stack, which works because SendMessage returns only after
            // the window has handled it. Posting this message would leave a dangling pointer.
            char summary[80] = {};
            ::SendMessageA(main, WM_ACCOUNT_SUMMARY, 0, (LPARAM)summary);
        }
        return;
    }
    case 24581:
    case 24585: {
        // Quick orders are taken only on page 0. The two commands differ in one argument alone:
        // 24585 passes 1 and 24581 passes 0.
        if (common->m_currentPage != 0) return;
        const char* code = ctx->m_currentSymbol;
        HWND view = Registered(WNDKIND_STOCKVIEW, WNDGROUP_QUOTES);
        if (CStockView* v = dynamic_cast<CStockView*>(CWnd::FromHandlePermanent(view))) code = v->m_symbolKey;
        char key[12] = {};
        std::memcpy(key, code, 11);
        ctx->QuickOrder(key, 0, id == 24585 ? 1 : 0, 0.0);
        return;
    }
    case 24582: Screenshot(); return;
    case 24584:
        if (!ctx->m_trade.GetUserStatus()) {
            Box(MainText(10008), MB_OK | MB_ICONINFORMATION);
        } else {
            CChangePswdForm form(this);
            form.DoModal();
        }
        return;
    case 30209:
    case 30210: return;
    case 30469:
        // Toggles: a visible window goes to the tray, a hidden one comes back and its tray icon is
        // removed.
        if (m_visible) {
            HideToTray();
        } else {
            ShowWindow(SW_SHOW);
            m_visible = 1;
            ::Shell_NotifyIconA(NIM_DELETE, &m_trayIcon);
        }
        return;
    case 30470: ::ShellExecuteA(nullptr, "open", "calc.exe", nullptr, nullptr, SW_SHOWNORMAL); return;
    case 30856:
        // The title is read again only after a successful login; a cancelled one leaves the window
        // text as it was.
        if (RunLogin()) SetWindowText(ctx->GetSystemTitle());
        return;
    case 30977: ToggleFullScreen(); return;
    case 30979:
        m_toolBarShown = !m_toolBarShown;
        if (m_toolBar.GetSafeHwnd()) m_toolBar.ShowWindow(m_toolBarShown ? SW_SHOW : SW_HIDE);
        RecalcLayout();
        return;
    case 30981: m_logic.Refresh(); return;
    case 30992:
        OpenDocument(ctx->GetHowToUse());
        OpenDocument(ctx->GetEducation());
        return;
    case 30993: OpenDocument(ctx->GetEducation()); return;
    case 30994:
        if (HWND main = Registered(WNDKIND_MAINCLIENT, WNDGROUP_LOOKUP)) ::PostMessageA(main, WM_SHOW_DRAWTOOL, 0, 0);
        return;
    case 30995: common->PostRefreshMain(); return;
    case 30996:  // the spot order entry belongs to the main client window's spot page
        if (CDlgMainClient* client = dynamic_cast<CDlgMainClient*>(
                CWnd::FromHandlePermanent(Registered(WNDKIND_MAINCLIENT, WNDGROUP_LOOKUP))))
            client->PostSpotOrder();
        return;
    default: break;
    }
    if (id >= 25089 && id <= 25343) {
        // MenuCmd gets the whole trade range together with the current page. A zero result brings
        // up warning 20067.
        if (!ctx->m_trade.MenuCmd((int)id, common->m_currentPage)) {
            CLanguageTable* texts = CLanguageTable::Instance();
            if (g_boxAnswer)
                g_boxAnswer(texts->GetText(20067), MB_OK | MB_ICONWARNING);
            else
                ::MessageBoxA(m_hWnd, texts->GetText(20067), texts->GetText(20068), MB_OK | MB_ICONWARNING);
        }
        return;
    }
    // 26448 also lies inside the chart range 26369 to 30207, so it has to be caught before that
    // test; otherwise it would go to the chart, or nowhere when no chart is open.
    if (id == 26448) {
        // The editor belongs to the whole program, not to the chart that happens to be shown.
        if (HWND main = Registered(WNDKIND_MAINCLIENT, WNDGROUP_LOOKUP)) {
            SDefineReturn result = {};
            CFormulaFace::OnOpenDefineTechDlg(result, nullptr, CWnd::FromHandle(main));
        }
        return;
    }
    if (id >= 26369 && id <= 30207) {
        if (HWND chart = Registered(WNDKIND_TRENDCHART, WNDGROUP_QUOTES))
            MetalsChartCommand(CWnd::FromHandlePermanent(chart), static_cast<int>(id));
    }
}

// Passes a mouse message to the caption buttons once, even if it gets here more than once. The
// comparison includes the time stamp, so two separate clicks at the same spot still count as two.
void CMainFrame::RelayMouseToButtons(MSG* pMsg) {
    const bool same = pMsg->hwnd == m_relayed.hwnd && pMsg->message == m_relayed.message &&
                      pMsg->wParam == m_relayed.wParam && pMsg->lParam == m_relayed.lParam &&
                      pMsg->time == m_relayed.time;
    if (same) return;
    m_relayed = *pMsg;
    m_close.RelayEvent(pMsg);
    m_maximize.RelayEvent(pMsg);
    m_minimize.RelayEvent(pMsg);
    // While the client is locked the menu buttons receive no events, but closing, maximizing and
    // minimizing still work.
    if (!CPublic::Instance()->m_lockState)
        for (WWndLessButton* b : m_menuButtons) b->RelayEvent(pMsg);
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg) {
    const bool mouse = (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST) ||
                       (pMsg->message >= WM_NCMOUSEMOVE && pMsg->message <= WM_NCMBUTTONDBLCLK);
    if (mouse) {
        RelayMouseToButtons(pMsg);
    } else {
        m_close.RelayEvent(pMsg);
        m_maximize.RelayEvent(pMsg);
        m_minimize.RelayEvent(pMsg);
        if (!CPublic::Instance()->m_lockState)
            for (WWndLessButton* b : m_menuButtons) b->RelayEvent(pMsg);
    }
    // The hot key arrives as a posted message, so it is picked up here and its id is used as the
    // command id.
    if (pMsg->message == WM_HOTKEY) OnFrameCommand((UINT)pMsg->wParam);
    return CFrameWndEx::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------- forwarders, timers, keys

LRESULT CMainFrame::OnTrayNotify(WPARAM, LPARAM lParam) {
    // For tray icons lParam holds the mouse message. A double click brings the window back and
    // drops the icon; a right click opens the popup.
    if (lParam == WM_LBUTTONDBLCLK) {
        ShowWindow(SW_SHOW);
        m_visible = 1;
        ::Shell_NotifyIconA(NIM_DELETE, &m_trayIcon);
    } else if (lParam == WM_RBUTTONUP) {
        CMenu menu;
        if (!menu.LoadMenu(201)) return 0;
        CMenu* popup = menu.GetSubMenu(4);
        if (!popup) return 0;
        CLanguageTable::Instance()->ApplyMenuTexts(4, popup);
        POINT pt;
        ::GetCursorPos(&pt);
        // Without being in the foreground, the popup would stay open when the user clicks
        // elsewhere.
        SetForegroundWindow();
        popup->TrackPopupMenu(TPM_RIGHTALIGN, pt.x, pt.y, this);
    }
    return 0;
}

// Hides the window and adds the tray icon that can bring it back. The window handle and uID
// identify the icon for the later NIM_DELETE calls, so the structure must stay filled in after
// this returns.
void CMainFrame::HideToTray() {
    ShowWindow(SW_HIDE);
    m_visible = 0;
    std::memset(&m_trayIcon, 0, sizeof m_trayIcon);
    m_trayIcon.cbSize = sizeof m_trayIcon;
    m_trayIcon.hWnd = m_hWnd;
    m_trayIcon.uID = 128;
    m_trayIcon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_trayIcon.uCallbackMessage = WM_TRAY_NOTIFY;
    m_trayIcon.hIcon = ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    std::string tip = TrayTip(CPublic::Instance()->GetSystemTitle());
    // Copies the terminator too, so TrayTip has to return a text that fits szTip with one byte to
    // spare.
    std::memcpy(m_trayIcon.szTip, tip.c_str(), tip.size() + 1);
    ::Shell_NotifyIconA(NIM_ADD, &m_trayIcon);
}

// Leaving restores the saved placement and then maximizes, whatever the state was before entering.
// Entering saves the placement, then sets a normal window whose rectangle FullScreenRect works out
// from the window, its client area and the screen size.
void CMainFrame::ToggleFullScreen() {
    if (m_fullScreen) {
        m_fullScreen = 0;
        SetWindowPlacement(&m_savedPlacement);
        ShowWindow(SW_SHOWMAXIMIZED);
        return;
    }
    m_savedPlacement.length = sizeof m_savedPlacement;
    GetWindowPlacement(&m_savedPlacement);
    CRect w, c;
    GetWindowRect(&w);
    GetClientRect(&c);  // the bars are hidden: the client area is what they would leave
    ClientToScreen(&c);
    m_fullScreen = 1;
    SFrameRect r = FullScreenRect({w.left, w.top, w.right, w.bottom}, {c.left, c.top, c.right, c.bottom},
                                  ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    WINDOWPLACEMENT p = {};
    p.length = sizeof p;
    p.showCmd = SW_SHOWNORMAL;
    p.rcNormalPosition = {r.left, r.top, r.right, r.bottom};
    // Going from maximized to SW_SHOWNORMAL raises a SIZE_RESTORED during the call. The flag stops
    // OnSize from treating it as the first restore and shrinking the window.
    m_enteringFullScreen = true;
    SetWindowPlacement(&p);
    m_enteringFullScreen = false;
}

// Copies the client area into a bitmap and writes headers and pixels to path. Returns true only if
// both were written in full and the file closed without error; a null or empty path writes nothing
// and gives false. The GDI objects are released on either outcome.
bool CMainFrame::SaveScreenshot(const char* path) {
    CRect c;
    GetClientRect(&c);
    HDC windowDC = ::GetDC(m_hWnd);
    HDC memDC = ::CreateCompatibleDC(windowDC);
    HBITMAP bitmap = ::CreateCompatibleBitmap(windowDC, c.Width(), c.Height());
    HGDIOBJ old = ::SelectObject(memDC, bitmap);
    ::BitBlt(memDC, 0, 0, c.Width(), c.Height(), windowDC, 0, 0, SRCCOPY);
    ::SelectObject(memDC, old);
    BITMAP info = {};
    ::GetObjectA(bitmap, sizeof info, &info);
    // Uses the real row length, including padding. At 32 bits per pixel, 800 by 600 gives 3200
    // bytes a row and 1,920,000 in all.
    const uint32_t imageBytes = (uint32_t)info.bmWidthBytes * (uint32_t)info.bmHeight;
    std::vector<char> pixels(imageBytes);
    ::GetBitmapBits(bitmap, (LONG)imageBytes, pixels.data());
    bool ok = false;
    if (path && *path) {
        if (FILE* f = std::fopen(path, "wb")) {
            std::string headers = BitmapFileHeaders(info.bmWidth, info.bmHeight, info.bmBitsPixel, imageBytes);
            ok = std::fwrite(headers.data(), 1, headers.size(), f) == headers.size() &&
                 std::fwrite(pixels.data(), 1, pixels.size(), f) == pixels.size();
            // fclose comes first in the expression so the file is closed even after a failed
            // write. Its result counts because buffered data may only reach the disk at that
            // moment.
            ok = std::fclose(f) == 0 && ok;
        }
    }
    ::DeleteObject(bitmap);
    ::DeleteDC(memDC);
    ::ReleaseDC(m_hWnd, windowDC);
    return ok;
}

void CMainFrame::Screenshot() {
    CString path;
    if (g_saveChooser) {
        path = g_saveChooser();
    } else {
        char file[MAX_PATH] = "*.bmp";
        OPENFILENAMEA ofn = {};
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = m_hWnd;
        ofn.lpstrFilter = "*.bmp\0*.bmp\0*.*\0*.*\0";
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.lpstrDefExt = "BMP";
        ofn.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
        // On cancel path stays empty, and SaveScreenshot then writes no file.
        if (::GetSaveFileNameA(&ofn)) path = file;
    }
    SaveScreenshot(path);
}

// wParam selects the meaning of lParam: 0 is a symbol key, 2 a command id, 3 a quick input result.
LRESULT CMainFrame::OnFrameForward(WPARAM wParam, LPARAM lParam) {
    if (wParam == 0) {
        if (lParam) {
            char* key = reinterpret_cast<char*>(lParam);
            CPublic::Instance()->ShowSymbolChart(key, 16);
            // The sender gives up the key with the message, so it must come from new[] and is
            // freed here after use.
            delete[] key;
        }
    } else if (wParam == 2) {
        OnFrameCommand((UINT)lParam);
    } else if (wParam == 3 && lParam) {
        // Quick input's result, its key the formula code. The index may have been rebuilt
        // since the box posted it: only an entry of the current results is read.
        const CKeyGhostStruct* chosen = nullptr;
        // The posted address is only compared, not dereferenced, so a stale pointer simply matches
        // nothing.
        for (const CKeyGhostStruct& r : CInputKey::Instance()->Results())
            if (reinterpret_cast<LPARAM>(&r) == lParam) chosen = &r;
        if (chosen && chosen->kind == KEYGHOST_FORMULA) {
            // The key field may fill its array without a terminator; the extra zero byte supplies
            // one.
            char name[sizeof chosen->key + 1] = {};
            std::memcpy(name, chosen->key, sizeof chosen->key);
            CPublic::Instance()->ShowIndicator(name);
        }
    }
    return 0;
}

LRESULT CMainFrame::OnSpotQuoteDate(WPARAM wParam, LPARAM lParam) {
    if (wParam == 0 || wParam == 3) {
        // Posting hands lParam on to the spot chart dialog, including ownership of the key for
        // wParam 0. Only when there is no such window does the key have to be freed here.
        if (HWND spot = Registered(WNDKIND_TRENDCHART_D, WNDGROUP_LOOKUP)) {
            ::PostMessageA(spot, WM_SPOT_QUOTE_DATE, wParam, lParam);
            return 0;
        }
        if (wParam == 0 && lParam) delete[] reinterpret_cast<char*>(lParam);  // nobody takes the key
    } else if (wParam == 2) {
        OnFrameCommand((UINT)lParam);
    }
    return 0;
}

LRESULT CMainFrame::OnRecalcLayoutMessage(WPARAM, LPARAM) {
    RecalcLayout();
    return 1;
}

void CMainFrame::OnTimer(UINT_PTR id) {
    if (id == kLockTimer) {
        // The timer is stopped only once a view has taken the lock message. Without an active view
        // it keeps running and tries again after another interval.
        if (CView* view = GetActiveView()) {
            view->PostMessage(WM_LOCK_SCREEN, 1, 0);
            KillTimer(kLockTimer);
        }
    } else if (id == kRefreshTimer) {
        m_logic.OnRefreshTimer();
        // Works as a one-shot: the timer is stopped after the refresh has been passed on.
        KillTimer(kRefreshTimer);
    } else if (id == kNetworkTimer) {
        DWORD flags = 0;
        m_logic.OnNetworkState(::InternetGetConnectedState(&flags, 0) != FALSE);
    }
    Default();
}

void CMainFrame::OnActivateApp(BOOL active, DWORD thread) {
    CFrameWndEx::OnActivateApp(active, thread);
    if (!CPublic::Instance()->m_isNeedLock) return;
    // Starts a 30 minute countdown (1,800,000 ms) when the user switches to another program.
    // Coming back before it ends cancels the lock.
    if (!active)
        SetTimer(kLockTimer, 1800000, nullptr);
    else
        KillTimer(kLockTimer);
}

LRESULT CMainFrame::OnAfterStartup(WPARAM, LPARAM) {
    CPublic* ctx = CPublic::Instance();
    // The question is put only to a logged-in user who needs a new password, since the conditions
    // are tested from left to right. A yes takes the same path as the menu command.
    if (ctx->m_trade.IsNeedChangePwd() && ctx->m_trade.GetUserStatus() &&
        Box(MainText(10012), MB_YESNO | MB_ICONWARNING) == IDYES)
        OnFrameCommand(24584);
    return 1;
}

void CMainFrame::OnChar(UINT ch, UINT repeat, UINT flags) {
    CFrameWndEx::OnChar(ch, repeat, flags);
    CPublic* ctx = CPublic::Instance();
    if (!ctx->m_needKeyGhost) return;
    // Only ASCII digits and letters open quick input, and only on pages 0 and 1 with the main
    // client window present.
    bool key = (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
    if (!key || !Registered(WNDKIND_MAINCLIENT, WNDGROUP_LOOKUP)) return;
    int page = CClientCommon::Instance()->m_currentPage;
    if (page != 0 && page != 1) return;
    CInput input(this);
    // The key that opened the box is passed along so that it is not lost. Typing 6 on page 1 gives
    // m_firstChar 54 and m_mode 2.
    input.m_firstChar = static_cast<unsigned char>(ch);
    input.m_mode = page + 1;
    input.DoModal();
}
