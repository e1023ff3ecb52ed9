/*
 * Runs a dialog that paints its own caption, body and bottom band, with caption buttons that have
 * no window of their own. Queued messages pass the buttons first: PreTranslateMessage hands them
 * to RelayEvent, which turns mouse positions into the owner's client coordinates, and the button
 * logic calls back to take the capture, redraw or post a command that returns to
 * WDialog::OnCommand. Button rectangles use client coordinates, so the caption above the client
 * area has negative y. The caption and bottom heights are shared by frame calculation, painting,
 * layout and hit testing, and have to be set before OnInitDialog creates the buttons.
 */
#include "wdialog.h"

#include "dlgpopmenu.h"
#include "skinattribute.h"

namespace {

// Stays null until SetVorntalSwitch is called; VorntalOn reads null as off.
PFN_VorntalSwitch g_vorntal = nullptr;

void Gradient(Gdiplus::Graphics& g, uint32_t top, uint32_t bottom, int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    // The gradient starts one pixel above the rectangle, because a GDI+ brush repeats and rounding
    // at its edge could give the first row the bottom colour.
    Gdiplus::LinearGradientBrush b(Gdiplus::Point(0, y - 1), Gdiplus::Point(0, y + h), yavui::Argb(top), yavui::Argb(bottom));
    g.FillRectangle(&b, x, y, w, h);
}

// The caller owns the copy. A band without height gives null, which the painting code takes as "no
// image here".
Gdiplus::Bitmap* Cut(Gdiplus::Bitmap* whole, int y, int h) {
    if (h <= 0) return nullptr;
    return whole->Clone(0, y, (INT)whole->GetWidth(), h, PixelFormat32bppARGB);
}

// One region from many one-row rectangles in a single call.
HRGN RegionFromRuns(const std::vector<CRect>& runs) {
    // One block holds the header and, right behind it, the rectangles: two runs need 32 + 2 * 16 =
    // 64 bytes.
    std::vector<char> buffer(sizeof(RGNDATAHEADER) + runs.size() * sizeof(RECT));
    RGNDATA* data = reinterpret_cast<RGNDATA*>(buffer.data());
    data->rdh.dwSize = sizeof(RGNDATAHEADER);
    data->rdh.iType = RDH_RECTANGLES;
    data->rdh.nCount = (DWORD)runs.size();
    data->rdh.nRgnSize = (DWORD)(runs.size() * sizeof(RECT));
    CRect bounds;
    RECT* out = reinterpret_cast<RECT*>(data->Buffer);
    for (size_t i = 0; i < runs.size(); ++i) {
        out[i] = runs[i];
        // UnionRect ignores an empty rectangle, so the first run sets the bounds and later ones
        // widen them.
        bounds.UnionRect(&bounds, &runs[i]);
    }
    data->rdh.rcBound = bounds;
    HRGN r = ::ExtCreateRegion(nullptr, (DWORD)buffer.size(), data);
    // SetWindowRgn would take null as "no region" and show the full rectangle, so a failure is
    // turned into an empty region.
    return r ? r : ::CreateRectRgn(0, 0, 0, 0);
}

}  // namespace

void SetVorntalSwitch(PFN_VorntalSwitch fn) { g_vorntal = fn; }
bool VorntalOn() { return g_vorntal && g_vorntal(); }

// ---- CDialogMultiLan
LRESULT CDialogMultiLan::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The base class goes first, so OnInitDialog, including a derived one, has finished and the
    // controls exist when ApplyLanguage runs.
    LRESULT r = CDialogEx::WindowProc(message, wParam, lParam);
    if (message == WM_INITDIALOG) ApplyLanguage(1);
    return r;
}

// ---- WWndLessButton
WWndLessButton::~WWndLessButton() {
    // This runs before the base destructor clears s_capture, so it can still tell whether the
    // owner's capture was taken for this button.
    if (s_capture == this && m_owner && ::GetCapture() == m_owner->GetSafeHwnd()) ::ReleaseCapture();
    delete m_image;
    delete m_secondImage;
}

// Adding the result to a client position gives the position in the window's DC. With the window at
// (100, 200) and its client area starting at (100, 230) on the screen, it is (0, 30).
CPoint WWndLessButton::ClientOriginInWindow(CWnd* owner) {
    CRect w, c;
    owner->GetWindowRect(&w);
    c.SetRectEmpty();
    owner->ClientToScreen(&c);
    return CPoint(c.left - w.left, c.top - w.top);
}

void WWndLessButton::Create(const CRect& r, CWnd* owner, int commandId, const char* imagePath, Gdiplus::Bitmap* captionImage,
                            const char* secondImagePath) {
    // A second Create replaces the button's own images; m_captionImage is borrowed from the owner
    // and just gets a new pointer.
    delete m_image;
    delete m_secondImage;
    state = WNDLESS_NORMAL;
    pressed = false;
    // A nonzero id marks the button as present: drawing, layout and message relay skip a button
    // whose id is 0.
    id = commandId;
    rect = r;
    m_owner = owner;
    m_image = yavui::LoadImageFile(imagePath);
    // A loaded picture overrides the size in r, and only the top of r is kept. A picture of 27 x
    // 176 gives a button of 27 x 22, and the layout finds its place later.
    if (m_image) rect = CRect(0, r.top, (int)m_image->GetWidth(), r.top + (int)m_image->GetHeight() / 8);
    m_secondImage = yavui::LoadImageFile(secondImagePath);
    m_captionImage = captionImage;
}

void WWndLessButton::CreateRestoreButton(const CRect& r, CWnd* owner, const char* minimizeImagePath,
                                         Gdiplus::Bitmap* captionImage, const char* restoreImagePath) {
    Create(r, owner, WCMD_MINIMIZE, minimizeImagePath, captionImage, restoreImagePath);
    // Create has just put the id back to minimise, so the size state must start afresh too, or the
    // next size change would swap ids from a stale position.
    if (WRestoreButton* b = dynamic_cast<WRestoreButton*>(this)) b->m_sizeState = SRestoreButtonState();
}

void WWndLessButton::CreatePopMenu(CWnd* menuSource, int menuIndex) {
    // Create has to come first, since it sets the owner that the menu window needs.
    if (!m_owner || !m_owner->GetSafeHwnd()) return;
    CDlgPopMenu* m = new CDlgPopMenu;
    // If the window can't be made, the button keeps the menu it had. Otherwise SetPopMenu takes
    // ownership and deletes the earlier one.
    if (!m->CreateHidden(m_owner)) {
        delete m;
        return;
    }
    m->Setup(menuSource, 150, 25, menuIndex);
    SetPopMenu(m);
}

bool WRestoreButton::OnOwnerSize(int type, const char*& tooltip) {
    // Copying the id makes a click send the restore command while the window is maximised, and
    // makes Draw choose the second image. A button that was not created leaves its size state
    // untouched.
    if (!id || !m_sizeState.OnSize(type, tooltip)) return false;
    id = m_sizeState.id;
    return true;
}

void WWndLessButton::Capture() {
    if (m_owner && ::GetCapture() != m_owner->GetSafeHwnd()) m_owner->SetCapture();
}

void WWndLessButton::ReleaseCapture() {
    // The capture belongs to the owner's window, so it is given up only while the owner still
    // holds it; another window's capture is left alone.
    if (m_owner && ::GetCapture() == m_owner->GetSafeHwnd()) ::ReleaseCapture();
}

void WWndLessButton::PostCommand(int commandId) {
    // Posting lets OnButtonUp finish, including its release of the capture, before the owner acts
    // on a command such as close.
    if (m_owner) m_owner->PostMessage(WM_COMMAND, (WPARAM)commandId, 0);
}

void WWndLessButton::RelayEvent(MSG* msg) {
    if (!id || !m_owner || !::IsWindow(m_owner->GetSafeHwnd()) || state == WNDLESS_DISABLED) return;
    // Messages of child windows count as well, because the pointer may be over a control when it
    // leaves a button.
    if (msg->hwnd != m_owner->GetSafeHwnd() && !::IsChild(m_owner->GetSafeHwnd(), msg->hwnd)) return;
    switch (msg->message) {
    case WM_DESTROY:
    case WM_NCDESTROY:
        OnDestroy();
        return;
    case WM_CAPTURECHANGED:
        if ((HWND)msg->lParam != m_owner->GetSafeHwnd()) OnCaptureLost();
        return;
    default:
        break;
    }
    const bool client = msg->message == WM_MOUSEMOVE || msg->message == WM_LBUTTONDOWN || msg->message == WM_LBUTTONUP;
    // The caption is part of the frame, so the pointer over it sends non-client messages; once the
    // owner has the capture, the client kind arrives instead. Both are needed to follow one click.
    const bool nonClient = msg->message == WM_NCMOUSEMOVE || msg->message == WM_NCLBUTTONDOWN || msg->message == WM_NCLBUTTONUP;
    if (!client && !nonClient) return;
    // The casts keep the sign: a low word of 0xFFF6 means -10, not 65526. Positions above the
    // client area or on a screen left of the primary one are negative.
    CPoint pt((short)LOWORD(msg->lParam), (short)HIWORD(msg->lParam));
    // Client messages of a child are in the child's coordinates, non-client ones on the screen.
    if (client)
        ::MapWindowPoints(msg->hwnd, m_owner->GetSafeHwnd(), &pt, 1);
    else
        m_owner->ScreenToClient(&pt);
    if (msg->message == WM_MOUSEMOVE || msg->message == WM_NCMOUSEMOVE)
        OnMouseMove(pt, *this);
    else if (msg->message == WM_LBUTTONDOWN || msg->message == WM_NCLBUTTONDOWN)
        OnButtonDown(pt, *this);
    else
        OnButtonUp(pt, *this);
}

void WWndLessButton::Redraw(int x, int y) {
    if (!m_owner || !m_owner->GetSafeHwnd()) return;
    // The button may lie in the caption, which a client DC can't reach, so it is painted at once
    // through the window DC.
    HDC dc = ::GetWindowDC(m_owner->GetSafeHwnd());
    Draw(x, y, dc);
    ::ReleaseDC(m_owner->GetSafeHwnd(), dc);
}

void WWndLessButton::DrawGlyph(Gdiplus::Graphics& g, int w, int h) {
    if (id == WCMD_CLOSE) {
        Gdiplus::GraphicsPath path;
        path.AddRectangle(Gdiplus::Rect(0, 0, w, h));
        Gdiplus::PathGradientBrush b(&path);
        b.SetCenterColor(yavui::Argb(state == WNDLESS_HOT ? 0xFFFF6952 : 0xFFCE3720));
        Gdiplus::Color edge = yavui::Argb(0xFFCE3720);
        // SetSurroundColors reads the number of colours from this variable and writes back how
        // many it used, so it can't be a constant.
        INT one = 1;
        b.SetSurroundColors(&edge, &one);
        g.FillRectangle(&b, 0, 0, w, h);
        yavui::Frame(g, 0xBCD3D3D3, 0, 0, w - 1, h - 1);
        // Each frame lies one pixel further in and is two pixels smaller: a 50 x 22 button gets 49
        // x 21, 47 x 19 and 45 x 17.
        yavui::Frame(g, 0xBC8E8E8E, 1, 1, w - 3, h - 3);
        yavui::Frame(g, 0xBCDEDEDE, 2, 2, w - 5, h - 5);
        Gdiplus::Pen cross(yavui::Argb(0xFFFFFFFF), 1.8f);
        const float cx = w / 2.0f, cy = h / 2.0f;
        g.DrawLine(&cross, cx - 4, cy - 4, cx + 4, cy + 4);
        g.DrawLine(&cross, cx + 4, cy - 4, cx - 4, cy + 4);
        return;
    }
    const uint32_t c = GlyphColour(state, m_look);
    // GlyphColour returns red in the lowest byte, while Gdiplus::Color takes alpha, red, green,
    // blue. 0x001212FF therefore becomes red 255, green 18, blue 18.
    Gdiplus::Color colour(255, (BYTE)(c & 0xFF), (BYTE)((c >> 8) & 0xFF), (BYTE)((c >> 16) & 0xFF));
    Gdiplus::Pen pen(colour, 2.0f);
    if (id == WCMD_RESTORE) {
        g.DrawRectangle(&pen, w / 2 - 5, h / 2 - 5, 8, 8);
        g.DrawRectangle(&pen, w / 2 - 2, h / 2 - 2, 8, 8);
    } else if (id == WCMD_MINIMIZE || id == WCMD_MINIMIZE2) {
        Gdiplus::SolidBrush b(colour);
        g.FillRectangle(&b, 6, 8, 8, 2);
    } else {
        // Other ids, such as help or settings, have no shape of their own here and show as a solid
        // block.
        Gdiplus::SolidBrush b(colour);
        g.FillRectangle(&b, 0, 0, w, h);
    }
}

void WWndLessButton::Draw(int x, int y, HDC windowDC) {
    if (!id || !m_owner) return;
    // Remembered for the Redraw without arguments, which the button logic calls on a state change
    // without knowing a position.
    m_lastDrawn = CPoint(x, y);
    const int w = rect.Width(), h = rect.Height();
    if (w <= 0 || h <= 0) return;
    yavui::COffscreen off(w, h);
    Gdiplus::Graphics& g = off.G();
    const CPoint origin = ClientOriginInWindow(m_owner);
    // The slice of the caption band at the button's window position goes in first, so that
    // transparent parts of the button's image show the caption behind them.
    if (m_captionImage)
        g.DrawImage(m_captionImage, Gdiplus::Rect(0, 0, w, h), x + origin.x, y + origin.y, w, h, Gdiplus::UnitPixel);
    // A text button does not fall back to an image or glyph: when DrawsText refuses or the text is
    // empty, just the background is drawn.
    if (id >= 65400 && id <= 65490) {
        CRect owner;
        m_owner->GetWindowRect(&owner);
        if (DrawsText(rect, owner.Width()) && !m_text.IsEmpty()) {
            if (state == WNDLESS_HOT || state == WNDLESS_PRESSED) {
                Gradient(g, SkinColourFrom1(SKIN_ATTR_CAPTION, 5), SkinColourFrom1(SKIN_ATTR_CAPTION, 6), 0, 0, w, h);
                yavui::Frame(g, SkinColourFrom1(SKIN_ATTR_CAPTION, 15), 0, 0, w - 1, h - 1);
            }
            std::wstring t = yavui::Wide(m_text);
            std::unique_ptr<Gdiplus::Font> font = yavui::SongFont(15.0f);
            Gdiplus::StringFormat format;
            format.SetAlignment(Gdiplus::StringAlignmentCenter);
            Gdiplus::SolidBrush brush(yavui::Argb(SkinColourFrom1(SKIN_ATTR_CAPTION, 8)));
            g.DrawString(t.c_str(), (INT)t.size(), font.get(), Gdiplus::RectF(0, 5, (float)w, (float)h - 5), &format, &brush);
        }
    } else {
        // Without a restore image the pointer is null and DrawGlyph draws the restore shape, even
        // if a minimise image was loaded.
        Gdiplus::Bitmap* image = id == WCMD_RESTORE ? m_secondImage : m_image;
        if (image && (id == WCMD_CLOSE || id == WCMD_RESTORE || id == WCMD_MINIMIZE || id == WCMD_MINIMIZE2)) {
            // These pictures hold eight states one below the other and the state is the row
            // number: at 176 pixels high a row is 22, and state 2 starts at y = 44.
            const int rowH = (int)image->GetHeight() / 8;
            g.DrawImage(image, Gdiplus::Rect(0, 0, w, h), 0, state * rowH, (INT)image->GetWidth(), rowH, Gdiplus::UnitPixel);
        } else if (image) {
            // Other buttons have four states side by side: a picture 108 wide has frames of 27,
            // and state 2 starts at x = 54.
            const int frameW = (int)image->GetWidth() / 4;
            g.DrawImage(image, Gdiplus::Rect(0, 0, w, h), state * frameW, 0, frameW, (INT)image->GetHeight(), Gdiplus::UnitPixel);
        } else {
            DrawGlyph(g, w, h);
        }
    }
    off.CopyTo(windowDC, x + origin.x, y + origin.y);
}

// ---- WDialog
BEGIN_MESSAGE_MAP(WDialog, CDialogMultiLan)
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_ERASEBKGND()
    ON_WM_NCHITTEST()
    ON_WM_SIZE()
    ON_WM_ACTIVATE()
    ON_WM_SHOWWINDOW()
    ON_WM_DESTROY()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

WDialog::WDialog(CWnd* parent, UINT templateId) : CDialogMultiLan(templateId, parent) {
    m_languageSection = "CLoginDlg";
    m_whiteBrush.CreateSolidBrush(RGB(255, 255, 255));
}

WDialog::~WDialog() { FreeImages(); }

void WDialog::FreeImages() {
    for (Gdiplus::Bitmap** b : {&m_captionImage, &m_bodyImage, &m_bottomImage}) {
        delete *b;
        *b = nullptr;
    }
    delete m_logo;
    m_logo = nullptr;
}

BOOL WDialog::SetBackgroundImage(const char* path, int captionHeight, int bottomHeight) {
    std::unique_ptr<Gdiplus::Bitmap> whole(yavui::LoadImageFile(path));
    // The old bands go before the new picture is checked, so after a failure the dialog paints
    // gradients, not the former image.
    for (Gdiplus::Bitmap** b : {&m_captionImage, &m_bodyImage, &m_bottomImage}) {
        delete *b;
        *b = nullptr;
    }
    // BuildWindowRegion loads the picture again from this path to cut the window's shape, so the
    // path is kept even if the bands below don't fit.
    if (whole) m_backgroundPath = path;
    // Both bands must fit: 30 and 50 need a picture at least 80 high. At exactly 80 the body has
    // no height and stays null.
    if (!whole || (int)whole->GetHeight() < captionHeight + bottomHeight) {
        m_captionHeight = m_bottomHeight = 0;
        return FALSE;
    }
    const int h = (int)whole->GetHeight();
    m_captionImage = Cut(whole.get(), 0, captionHeight);
    // A picture 400 high with bands of 30 and 50 gives a body of 320 rows from y = 30 and a bottom
    // band from y = 350.
    m_bodyImage = Cut(whole.get(), captionHeight, h - captionHeight - bottomHeight);
    m_bottomImage = Cut(whole.get(), h - bottomHeight, bottomHeight);
    m_captionHeight = captionHeight;
    m_bottomHeight = bottomHeight;
    // This comes last because moving the window leads to OnSize and repainting, which use the
    // path, bands and heights set above.
    if (m_hWnd) MoveWindow(0, 0, (int)whole->GetWidth(), h);
    return TRUE;
}

void WDialog::SetLogoImage(const char* path, int x, int y) {
    // An empty path keeps the current logo, while a path that fails to load removes it.
    if (!path || !*path) return;
    delete m_logo;
    m_logo = yavui::LoadImageFile(path);
    m_logoX = x;
    m_logoY = y;
}

BOOL WDialog::OnInitDialog() {
    BOOL r = CDialogMultiLan::OnInitDialog();
    // OnNcCalcSize has recorded these differences while the window was being created; the window
    // is resized by them to make up for the painted frame.
    if (HasCaptionStyle() && m_captionHeight > 0 && (m_extraWidth || m_extraHeight)) {
        CRect w;
        GetWindowRect(&w);
        SetWindowPos(nullptr, 0, 0, w.Width() + m_extraWidth, w.Height() + m_extraHeight, SWP_NOMOVE | SWP_NOZORDER);
    }
    // These modes overwrite whatever flags the caller chose, and must do so before the buttons are
    // created from them.
    if (m_mode == 200)
        m_buttonFlags = WCAP_CLOSE_MINIMIZE | WCAP_BACK;
    else if (m_mode == 300 && IsChildDialog())
        m_buttonFlags = 0;
    CreateCaptionButtons();
    // These replace gradient colours set before the dialog opened; a derived dialog has to set its
    // own after calling this method.
    m_captionTop = 0xFF7CDFFF;
    m_captionBottom = 0xFFFFFFFF;
    for (uint32_t& c : m_body) c = 0xFFFFFFFF;
    HICON icon = ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(128));
    if (icon) {
        SetIcon(icon, TRUE);
        SetIcon(icon, FALSE);
    }
    return r;
}

void WDialog::CreateCaptionButtons() {
    // The tooltip window doubles as the sign that the buttons already exist.
    if (m_tooltip.GetSafeHwnd()) return;
    m_tooltip.Create(this);
    m_tooltip.SetDelayTime(250);
    // Client coordinates begin below the caption, so a caption of 30 puts the buttons at y = -30.
    // The sizes in the table hold only for buttons without a picture.
    const int top = -m_captionHeight;
    struct ButtonPlan {
        bool want;
        WWndLessButton* button;
        CString* path;
        int id;
        CRect r;
        const char* tip;
    } plans[] = {
        {WantsClose(m_buttonFlags), &m_close, &m_closePath, WCMD_CLOSE, CRect(0, top, 50, top + 22), "关闭"},
        {WantsMinimize(m_buttonFlags), &m_minimize, &m_minimizePath, WCMD_MINIMIZE, CRect(0, top, 27, top + 22), "最小化"},
        {(m_buttonFlags & WCAP_HELP) != 0, &m_help, &m_helpPath, WCMD_HELP, CRect(0, top, 27, top + 22), "帮助"},
        {(m_buttonFlags & WCAP_SETTINGS) != 0, &m_settings, &m_settingsPath, WCMD_SETTINGS, CRect(0, top, 27, top + 22), "设置"},
        {(m_buttonFlags & WCAP_BACK) != 0, &m_back, &m_backPath, WCMD_BACK, m_backRect, "返回"},
    };
    for (ButtonPlan& s : plans) {
        if (!s.want) continue;
        if (s.button == &m_minimize)
            m_minimize.CreateRestoreButton(s.r, this, *s.path, m_captionImage, m_restorePath);
        else
            s.button->Create(s.r, this, s.id, *s.path, m_captionImage, "");
        // The rectangle registered here is provisional; the layout call below sets the final one
        // and moves the tool with it.
        m_tooltip.AddTool(this, s.tip, &s.button->rect, (UINT_PTR)s.id);
    }
    LayoutCaptionButtons();
}

void WDialog::LayoutCaptionButtons() {
    CRect w;
    GetWindowRect(&w);
    const CPoint origin = WWndLessButton::ClientOriginInWindow(this);
    // The leading :: picks the free function, which this method's own name would hide. The width
    // is the window's right edge seen from the client area, and the negated origin converts
    // m_backRect from window coordinates: with an origin of (0, 30), its top of 54 becomes 24.
    SCaptionButtonRects r = ::LayoutCaptionButtons(m_buttonFlags, w.Width() - origin.x, m_borders.top - m_captionHeight,
                                                   m_close.rect.Size(), m_minimize.rect.Size(), m_help.rect.Size(),
                                                   m_settings.rect.Size(), m_backRect, CPoint(-origin.x, -origin.y));
    struct {
        WWndLessButton* b;
        CRect r;
    } all[] = {{&m_close, r.close}, {&m_minimize, r.minimize}, {&m_help, r.help}, {&m_settings, r.settings}, {&m_back, r.back}};
    for (auto& a : all) {
        if (!a.b->id) continue;
        a.b->rect = a.r;
        if (m_tooltip.GetSafeHwnd()) m_tooltip.SetToolRect(this, (UINT_PTR)a.b->id, &a.b->rect);
    }
}

void WDialog::RepositionButtons(CDC* windowDC) {
    // The layout is redone at each frame paint, so the buttons follow the right edge when the
    // window's width changes.
    LayoutCaptionButtons();
    for (WWndLessButton* b : {(WWndLessButton*)&m_close, (WWndLessButton*)&m_minimize, &m_help, &m_settings, &m_back})
        if (b->id) b->Draw(b->rect.left, b->rect.top, windowDC->GetSafeHdc());
}

void WDialog::DrawCaptionBar(CDC* windowDC) {
    CRect w;
    GetWindowRect(&w);
    const int width = w.Width() - m_borders.left - m_borders.right;
    if (width <= 0 || m_captionHeight <= 0) return;
    yavui::COffscreen off(width, m_captionHeight);
    PaintCaptionStrip(off.G(), width);
    off.CopyTo(windowDC->GetSafeHdc(), m_borders.left, m_borders.top);
}

void WDialog::PaintCaptionStrip(Gdiplus::Graphics& g, int width) {
    // The logo belongs to the strip: whatever of it lies below the strip is not shown.
    g.SetClip(Gdiplus::Rect(0, 0, width, m_captionHeight));
    if (m_captionImage)
        g.DrawImage(m_captionImage, 0, 0, width, m_captionHeight);
    else
        Gradient(g, m_captionTop, m_captionBottom, 0, 0, width, m_captionHeight);
    if (m_logo) g.DrawImage(m_logo, m_logoX, m_logoY, (INT)m_logo->GetWidth(), (INT)m_logo->GetHeight());
    g.ResetClip();
    if (m_captionTextFlag) DrawCaptionText(g, width);
}

void WDialog::DrawCaptionText(Gdiplus::Graphics& g, int width) {
    CString text;
    GetWindowText(text);
    const CRect& m = m_captionTextMargins;
    // The margins are four distances, not a rectangle: a strip 300 wide with 10 on the left and 40
    // on the right leaves 250 for text.
    const float w = (float)(width - m.left - m.right), h = (float)(m_captionHeight - m.top - m.bottom);
    if (text.IsEmpty() || w <= 0 || h <= 0) return;
    std::wstring t = yavui::Wide(text);
    std::unique_ptr<Gdiplus::Font> font = yavui::SongFont((float)m_captionFontSize, m_captionFontStyle);
    Gdiplus::StringFormat format;
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
    Gdiplus::SolidBrush brush(yavui::Argb(m_captionTextColour));
    // Together with the no-wrap flag this cuts a long title at the margin.
    g.SetClip(Gdiplus::Rect(m.left, m.top, (INT)w, (INT)h));
    g.DrawString(t.c_str(), (INT)t.size(), font.get(), Gdiplus::RectF((float)m.left, (float)m.top, w, h), &format, &brush);
    g.ResetClip();
}

void WDialog::OnNcCalcSize(BOOL calcValid, NCCALCSIZE_PARAMS* p) {
    if (IsChildDialog()) {
        CDialogMultiLan::OnNcCalcSize(calcValid, p);
        return;
    }
    // The rectangle comes in as the whole window and leaves as the client area. It sits at the
    // start of the structure, so this works whether Windows passed the full structure or a single
    // RECT.
    RECT& r = p->rgrc[0];
    const RECT before = r;
    const DWORD style = GetStyle();
    // The base class is not called, so only the painted caption and m_borders are taken off. A
    // style with neither bit leaves the whole window as client area, and OnEraseBkgnd then paints
    // the caption band there.
    if (style & (WS_BORDER | WS_DLGFRAME)) r.top += m_captionHeight;
    if (style & WS_BORDER) {
        r.left += m_borders.left;
        r.top += m_borders.top;
        r.right -= m_borders.right;
        r.bottom -= m_borders.bottom;
    }
    // Only the first measurement counts; nonzero values, also ones set beforehand, stay. A caption
    // of 30 with no borders gives -6 and 30 - 24 = 6, so an extra can be negative.
    if (m_extraWidth == 0 && m_extraHeight == 0) {
        m_extraWidth = (before.right - before.left) - (r.right - r.left) - 6;
        m_extraHeight = (before.bottom - before.top) - (r.bottom - r.top) - 24;
    }
}

void WDialog::OnNcPaint() {
    if (IsChildDialog()) {
        CDialogMultiLan::OnNcPaint();
        return;
    }
    CDC* dc = GetWindowDC();
    if (HasCaptionStyle()) {
        // The bar must be painted before the buttons, or it would cover them.
        DrawCaptionBar(dc);
        RepositionButtons(dc);
    }
    ReleaseDC(dc);
}

BOOL WDialog::OnEraseBkgnd(CDC* pDC) {
    CRect c;
    GetClientRect(&c);
    yavui::COffscreen off(c.Width(), c.Height());
    Gdiplus::Graphics& g = off.G();
    // The body runs from band down to bodyH, so its height is bodyH - band.
    const int bodyH = c.Height() - m_bottomHeight;
    // A dialog without a caption style has no caption in its frame: its background image's
    // top band (and the logo on it) then takes the top of the client area.
    const int band = !HasCaptionStyle() && !IsChildDialog() && m_captionImage ? m_captionHeight : 0;
    if (band > 0) PaintCaptionStrip(g, c.Width());
    if (m_bodyImage) {
        g.DrawImage(m_bodyImage, 0, band, c.Width(), bodyH - band);
    } else {
        Gradient(g, m_body[0], m_body[1], 0, band, c.Width(), (bodyH - band) / 2);
        // The lower half takes the odd pixel: a body of 321 rows splits into 160 and 161, leaving
        // no gap.
        Gradient(g, m_body[2], m_body[3], 0, band + (bodyH - band) / 2, c.Width(), bodyH - band - (bodyH - band) / 2);
    }
    if (m_bottomImage)
        g.DrawImage(m_bottomImage, 0, c.Height() - (int)m_bottomImage->GetHeight(), (INT)m_bottomImage->GetWidth(),
                    (INT)m_bottomImage->GetHeight());
    else if (m_bottomHeight > 0)
        yavui::Fill(g, 0xFFECECEC, 0, bodyH, c.Width(), m_bottomHeight);
    off.CopyTo(pDC->GetSafeHdc());
    return TRUE;
}

LRESULT WDialog::OnNcHitTest(CPoint point) {
    LRESULT standard = CDialogMultiLan::OnNcHitTest(point);
    // A child dialog keeps the standard answer; otherwise it could be dragged about inside its
    // parent.
    if (IsChildDialog()) return standard;
    CRect w, c;
    GetWindowRect(&w);
    GetClientRect(&c);
    ClientToScreen(&c);
    return DialogHitTest((int)standard, point, w, m_borders, m_captionHeight, c);
}

void WDialog::OnSize(UINT nType, int cx, int cy) {
    CDialogMultiLan::OnSize(nType, cx, cy);
    if (IsChildDialog() || m_inSize) return;
    // Setting the region moves the window's frame, which may report a size again.
    m_inSize = true;
    BuildWindowRegion();
    m_inSize = false;
    const char* tip = nullptr;
    // OnOwnerSize stands first so that the ids swap even without a tooltip. The tool was
    // registered under WCMD_MINIMIZE, so its text is updated under that id, whatever id the button
    // now has.
    if (m_minimize.OnOwnerSize((int)nType, tip) && m_tooltip.GetSafeHwnd())
        m_tooltip.UpdateTipText(tip, this, (UINT_PTR)WCMD_MINIMIZE);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void WDialog::BuildWindowRegion() {
    CRect w;
    GetWindowRect(&w);
    std::unique_ptr<Gdiplus::Bitmap> image(m_backgroundPath.IsEmpty() ? nullptr : yavui::LoadImageFile(m_backgroundPath));
    if (!image || !VorntalOn()) {
        // The extra pixel is there because such a region leaves out its right and bottom edge.
        // Once set, the region belongs to Windows and must not be deleted here.
        SetWindowRgn(::CreateRoundRectRgn(0, 0, w.Width() + 1, w.Height() + 1, m_cornerW, m_cornerH), TRUE);
        return;
    }
    const int iw = (int)image->GetWidth(), ih = (int)image->GetHeight();
    Gdiplus::BitmapData data;
    Gdiplus::Rect all(0, 0, iw, ih);
    const bool locked = image->LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data) == Gdiplus::Ok;
    auto pixel = [&](int x, int y, uint32_t& c) {
        if (!locked || x >= iw || y >= ih) return false;
        // Stride counts bytes and a pixel has four: for a picture 100 wide the stride is 400, so x
        // = 5 in row 2 is index 205.
        c = static_cast<const uint32_t*>(data.Scan0)[(size_t)y * (data.Stride / 4) + x];
        return true;
    };
    uint32_t key = 0xFF000000u;
    // The top left pixel gives the key colour; if it can't be read, the key stays opaque black.
    pixel(0, 0, key);
    std::vector<CRect> runs = KeptPixelRuns(w.Width(), w.Height(), key, pixel);
    // The runs are complete by now; pixel reads the locked memory, so unlocking any earlier would
    // break it.
    if (locked) image->UnlockBits(&data);
    SetWindowRgn(RegionFromRuns(runs), TRUE);
}

BOOL WDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    // Back does nothing more than drop the capture here; a derived dialog that wants to act on it
    // has to handle it before calling this method.
    case WCMD_BACK: ::ReleaseCapture(); return TRUE;
    case WCMD_CLOSE:
        ::ReleaseCapture();
        PostMessage(WM_CLOSE);
        return TRUE;
    case WCMD_RESTORE: ShowWindow(SW_RESTORE); return TRUE;
    case WCMD_MINIMIZE:
    case WCMD_MINIMIZE2: ShowWindow(SW_SHOWMINNOACTIVE); return TRUE;
    default: return CDialogMultiLan::OnCommand(wParam, lParam);
    }
}

BOOL WDialog::PreTranslateMessage(MSG* pMsg) {
    // Swallowing F1 here keeps it from the focused control, which would otherwise raise a help
    // request.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F1) return TRUE;
    // The buttons just watch: the message still goes on to the tooltip and the dialog.
    for (WWndLessButton* b : {(WWndLessButton*)&m_close, (WWndLessButton*)&m_minimize, &m_help, &m_settings, &m_back})
        if (b->id) b->RelayEvent(pMsg);
    if (m_tooltip.GetSafeHwnd()) m_tooltip.RelayEvent(pMsg);
    return CDialogMultiLan::PreTranslateMessage(pMsg);
}

void WDialog::OnOK() {
    // Enter or Escape in an embedded dialog would otherwise end that dialog and leave its parent
    // with a hole.
    if (!IsChildDialog()) CDialogMultiLan::OnOK();
}

void WDialog::OnCancel() {
    if (!IsChildDialog()) CDialogMultiLan::OnCancel();
}

void WDialog::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    CDialogMultiLan::OnActivate(nState, pWndOther, bMinimized);
    m_active = nState != WA_INACTIVE;
    // A wParam of 1 stands for the whole frame. Before the buttons exist there is nothing to
    // refresh.
    if (m_tooltip.GetSafeHwnd()) SendMessage(WM_NCPAINT, 1, 0);
}

void WDialog::OnShowWindow(BOOL bShow, UINT nStatus) {
    CDialogMultiLan::OnShowWindow(bShow, nStatus);
    // In these modes the window returns to the picture's size and the centre each time it is
    // shown, which undoes an earlier move.
    if (bShow && (m_mode == 100 || m_mode == 200)) FitToImage();
}

void WDialog::OnDestroy() {
    // With the handle gone, CreateCaptionButtons builds everything anew if the dialog is created
    // again.
    if (m_tooltip.GetSafeHwnd()) m_tooltip.DestroyWindow();
    CDialogMultiLan::OnDestroy();
}

HBRUSH WDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    if (nCtlColor != CTLCOLOR_STATIC) return CDialogMultiLan::OnCtlColor(pDC, pWnd, nCtlColor);
    pDC->SetBkColor(m_staticColour);
    pDC->SetBkMode(TRANSPARENT);
    if (VorntalOn()) pDC->SetTextColor(RGB(255, 255, 255));
    // The hollow brush and transparent text mode let the painted body show through behind static
    // controls.
    return (HBRUSH)::GetStockObject(HOLLOW_BRUSH);
}

void WDialog::FitToImage() {
    Gdiplus::Bitmap* parts[3] = {m_captionImage, m_bodyImage, m_bottomImage};
    int height = 0, width = 0;
    for (Gdiplus::Bitmap* b : parts) {
        if (!b) continue;
        // The bands are stacked, so heights add up, while each has the picture's full width: 30,
        // 320 and 50 give 400.
        height += (int)b->GetHeight();
        width = (int)b->GetWidth();
    }
    if (!width || !height) return;
    RECT work;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    MoveWindow((work.right - work.left) / 2 - width / 2, (work.bottom - work.top) / 2 - height / 2, width, height);
}

void WDialog::SetSizeMode(int mode, int value) {
    CSize image;
    for (Gdiplus::Bitmap* b : {m_captionImage, m_bodyImage, m_bottomImage}) {
        if (!b) continue;
        image.cy += (int)b->GetHeight();
        image.cx = (int)b->GetWidth();
    }
    CSize s = SizeForMode(mode, value, image);
    RECT work;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // The value does two jobs: 1 puts the window in the bottom right corner of the work area, and
    // for modes above 2 it is also the height. A 600 x 400 window in a work area ending at (1920,
    // 1040) goes to (1320, 640).
    if (value == 1)
        MoveWindow(work.right - s.cx, work.bottom - s.cy, s.cx, s.cy);
    else
        MoveWindow((work.right - work.left - s.cx) / 2, (work.bottom - work.top - s.cy) / 2, s.cx, s.cy);
}
