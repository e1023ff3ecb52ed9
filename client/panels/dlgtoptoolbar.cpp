/*
 * Lays out a row of buttons and an account text, and routes the button commands. Delivery and mall
 * are handled here, through Trade and the URL opener, while other ids in the command range are
 * posted to the application's main window. Layout decides places and visibility from the width,
 * m_deliveryVisible and the context's mall setting, so it must run after any of them changes. The
 * fund buttons and the account text depend on Trade's data and have update methods of their own.
 */
#include "dlgtoptoolbar.h"

#include <shellapi.h>

#include <cstring>

#include "clientpublic.h"
#include "languagetable.h"
#include "pagelayouts.h"
#include "panelmsg.h"
#include "skinattribute.h"

namespace {

CString MainText(int id) { return CLanguageTable::Instance()->GetText(id); }

void ShellOpenUrl(const char* url) { ::ShellExecuteA(nullptr, "open", url, nullptr, nullptr, SW_SHOWNORMAL); }

// Only a web address leaves the program: a setting naming a program or a file opens nothing.
bool IsWebAddress(const CString& url) {
    // The test runs on a lower-case copy, so an upper-case scheme passes too. Find must return 0:
    // a scheme further in, or behind a leading space, gives a larger index and is refused, and an
    // empty setting gives -1.
    CString lower = url;
    lower.MakeLower();
    return lower.Find("http://") == 0 || lower.Find("https://") == 0;
}

}  // namespace

// OnCommand opens the mall address through this pointer, and only after IsWebAddress has accepted
// it.
void (*CDlgTopToolbar::s_openUrl)(const char*) = &ShellOpenUrl;

BEGIN_MESSAGE_MAP(CDlgTopToolbar, CDialog)
    ON_MESSAGE(WM_STATUS_TEXT, &CDlgTopToolbar::OnStatusText)
    ON_MESSAGE(WM_STATUS_REFRESH, &CDlgTopToolbar::OnIgnored)
    ON_MESSAGE(WM_SKIN_CHANGED, &CDlgTopToolbar::OnSkinChanged)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgTopToolbar::~CDlgTopToolbar() {
    if (m_hWnd) DestroyWindow();
}

void CDlgTopToolbar::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // The order of kToolbarIds fixes what each index means in the rest of the class: 1 is
    // delivery, 8 the mall and 9 the account button. Reordering the table breaks those uses.
    for (int i = 0; i < TOOLBAR_BUTTONS; ++i) DDX_Control(pDX, kToolbarIds[i], m_buttons[i]);
    DDX_Control(pDX, IDC_LABEL, m_label);
}

// The pointer leads into m_buttons and stays owned by the toolbar; an id not in the table gives
// null, which callers must test.
CTranslucentBtn* CDlgTopToolbar::Button(int id) {
    for (int i = 0; i < TOOLBAR_BUTTONS; ++i)
        if (kToolbarIds[i] == id) return &m_buttons[i];
    return nullptr;
}

BOOL CDlgTopToolbar::OnInitDialog() {
    CDialog::OnInitDialog();
    CPublic* ctx = CPublic::Instance();
    ctx->m_toolbarWnd = GetSafeHwnd();
    const CString folder = ctx->GetProgramFolder() + "interface\\";
    // Index 0 loads 01.png and index 8 loads 09.png. Button 9 has no picture file and is set up
    // separately below.
    for (int i = 0; i < 9; ++i) {
        CString file;
        file.Format("%s%02d.png", (const char*)folder, i + 1);
        CTranslucentBtn& b = m_buttons[i];
        b.SetImage(5, file, 1, 1);
        b.fontSize = 15;
        b.fontStyle = Gdiplus::FontStyleRegular;
        // The own colour stays switched off: captions take the skin's button text colour, which
        // reads on the light skins' buttons where this light grey would not.
        b.textColour = 0xFFF5F5F5;
        b.captionX = b.captionY = 0;
    }
    CTranslucentBtn& mall = m_buttons[8];
    // An empty name in the context leaves the button's existing caption in place.
    if (!ctx->m_mailName.IsEmpty()) mall.SetWindowText(ctx->m_mailName);
    mall.fontStyle = Gdiplus::FontStyleBold;
    mall.textColour = ctx->m_toolbarFontColor;
    CTranslucentBtn& user = m_buttons[9];
    user.SetImage(5, nullptr, 1, 1);
    user.fontSize = 13;
    user.fontStyle = Gdiplus::FontStyleRegular;
    user.textColour = 0xFF5858F5;
    m_rightImage.reset(yavui::LoadImageFile(folder + "TitleRight1.png"));
    // Set before Layout, which reads the flag. Delivery stays hidden until SetDeliveryVisible is
    // called.
    m_deliveryVisible = false;
    m_buttons[1].ShowWindow(SW_HIDE);
    Layout();
    return TRUE;
}

void CDlgTopToolbar::OnDestroy() {
    // Leaves the shared handle alone if another toolbar has taken it over in the meantime.
    if (CPublic* ctx = CPublic::Existing())
        if (ctx->m_toolbarWnd == GetSafeHwnd()) ctx->m_toolbarWnd = nullptr;
    CDialog::OnDestroy();
}

// Call this only after the dialog is created: OnInitDialog sets the flag back to false, so an
// earlier request is lost.
void CDlgTopToolbar::SetDeliveryVisible(bool visible) {
    m_deliveryVisible = visible;
    if (IsWnd(m_buttons[1])) m_buttons[1].ShowWindow(visible ? SW_SHOW : SW_HIDE);
    Layout();
}

void CDlgTopToolbar::Layout() {
    if (!IsWnd(m_buttons[9])) return;
    CRect c;
    GetClientRect(&c);
    const SToolbarLayout l = ToolbarLayout(c.right, m_deliveryVisible, CPublic::Instance()->m_isShowMall != 0);
    PlaceChild(m_buttons[9], l.rect[9]);
    // The account button gets its slot but is never shown by this method; the user reads the text
    // in m_label, and UpdateAccountText keeps both the same.
    m_buttons[9].ShowWindow(SW_HIDE);
    PlaceChild(m_label, l.label);
    m_label.SetStyle(0xFF6362FF, nullptr, 0, 12, 0);
    for (int i = 0; i < 9; ++i) {
        if (!l.placed[i]) {
            // A button without a slot keeps its old position. Only the mall button is hidden at
            // this point, since hiding delivery is the job of OnInitDialog and SetDeliveryVisible.
            if (i == 8) m_buttons[i].ShowWindow(SW_HIDE);
            continue;
        }
        PlaceChild(m_buttons[i], l.rect[i]);
        m_buttons[i].ShowWindow(l.shown[i] ? SW_SHOW : SW_HIDE);
    }
    // A layered button moved onto bare toolbar (full screen, when the delivery button comes in
    // and no mall button was there) is not drawn again by the move: the slot would stay empty.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CDlgTopToolbar::UpdateFundButtons() {
    STradeApi& trade = CPublic::Instance()->m_trade;
    // The fund buttons stay disabled unless Trade reports a user status and BankAllowsFunds
    // accepts the first character of the sign status. If Trade writes nothing into the zeroed
    // buffer, that character is 0.
    bool enable = false;
    if (trade.GetUserStatus()) {
        char bank[10] = {};  // Trade copies at most 9 characters
        trade.GetFundSignStatus(bank);
        bank[sizeof bank - 1] = 0;
        enable = BankAllowsFunds(bank[0]);
    }
    for (int id : {25089, 25090})
        if (CTranslucentBtn* b = Button(id)) b->EnableWindow(enable);
}

void CDlgTopToolbar::UpdateAccountText() {
    char info0[100] = {};
    CPublic::Instance()->m_trade.GetUserInfo(info0, 0);
    info0[sizeof info0 - 1] = 0;
    const CString text = ToolbarAccountText(&MainText, CPublic::Instance()->m_userId, info0);
    m_buttons[9].SetWindowText(text);
    m_label.SetWindowText(text);
    CRect r;
    m_label.GetWindowRect(&r);
    // GetWindowRect gives screen coordinates, while InvalidateRect wants the toolbar's own.
    // Invalidating the toolbar beneath the label has the background erased before the new text is
    // drawn, so the old one does not linger.
    ScreenToClient(&r);
    InvalidateRect(&r);
}

BOOL CDlgTopToolbar::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (id == IDC_DELIVERY) {
        CPublic::Instance()->m_trade.NotifyTrade(WM_DELIVERY_DECLARE, 1, 0);
        return TRUE;
    }
    if (id == IDC_MALL) {
        const CString& url = CPublic::Instance()->m_mallUrl;
        if (IsWebAddress(url)) s_openUrl(url);
        return TRUE;
    }
    // Tested after delivery and mall, so those two are handled above even if their ids fall in
    // this range. A fund button's 25089 does, and goes on with lParam 0, which the main window
    // sees as a menu command.
    if (id >= 20480 && id <= 32768) {
        if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_COMMAND, id, 0);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

LRESULT CDlgTopToolbar::OnStatusText(WPARAM, LPARAM) {
    UpdateAccountText();
    return 1;
}

LRESULT CDlgTopToolbar::OnSkinChanged(WPARAM, LPARAM) {
    Invalidate(TRUE);
    for (CWnd& b : m_buttons) b.Invalidate(TRUE);
    m_label.Invalidate(TRUE);
    return 1;
}

void CDlgTopToolbar::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    Layout();
}

BOOL CDlgTopToolbar::OnEraseBkgnd(CDC* dc) {
    CRect c;
    GetClientRect(&c);
    // An empty client area needs no off-screen bitmap and counts as erased.
    if (c.IsRectEmpty()) return TRUE;
    yavui::COffscreen off(c.Width(), c.Height());
    Gdiplus::Graphics& g = off.G();
    yavui::Fill(g, SkinColourFrom0(SKIN_ATTR_BUTTON, 0), 0, 0, c.Width(), c.Height());
    if (m_rightImage) {
        const int w = static_cast<int>(m_rightImage->GetWidth()), h = static_cast<int>(m_rightImage->GetHeight());
        // The picture sticks out four pixels past the right edge: with a client width of 1000 and
        // a picture 300 wide it starts at 704, and its last four columns are cut off.
        g.DrawImage(m_rightImage.get(), c.right - w + 4, c.top + 1, w, h);
    }
    // The two lines come after the picture, which starts at row 1, so that the second line runs
    // unbroken across its top row.
    yavui::Fill(g, SkinColourFrom0(SKIN_ATTR_BUTTON, 2), 0, 0, c.Width(), 1);
    yavui::Fill(g, SkinColourFrom0(SKIN_ATTR_BUTTON, 1), 0, 1, c.Width(), 1);
    off.CopyTo(dc->GetSafeHdc());
    return TRUE;
}
