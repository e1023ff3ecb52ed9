/*
 * Paints two owner-drawn controls, a button and a label, each composed in an offscreen bitmap and
 * copied out in one step so that no half-drawn state shows. The button's message handlers pass
 * events to its logic base class and repaint when that reports a change; DrawItem later reads the
 * resulting state to choose a frame or colour. The label's hover and timer handlers change its own
 * fields and invalidate it, and its DrawItem reads them. Both own their images but only borrow the
 * background.
 */
#include "translucentbtn.h"

#include "skinattribute.h"

namespace {

void DrawCaption(Gdiplus::Graphics& g, const CString& text, const char* face, int size, int style, uint32_t colour, float x,
                 float y, int alignment = 0, float width = 0, float height = 0) {
    std::wstring w = yavui::Wide(text);
    std::unique_ptr<Gdiplus::Font> font = yavui::SongFont((float)size, style);
    Gdiplus::SolidBrush brush(yavui::Argb(colour));
    // Without a width the text starts at a point and alignment has no effect. With one, alignment
    // 0, 1 or 2 means left, centred or right inside the box.
    if (width > 0) {
        Gdiplus::StringFormat format;
        format.SetAlignment((Gdiplus::StringAlignment)alignment);
        g.DrawString(w.c_str(), (INT)w.size(), font.get(), Gdiplus::RectF(x, y, width, height), &format, &brush);
    } else {
        g.DrawString(w.c_str(), (INT)w.size(), font.get(), Gdiplus::PointF(x, y), &brush);
    }
}

}  // namespace

// ---- image button
BEGIN_MESSAGE_MAP(CTranslucentBtn, CButton)
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_ENABLE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void CTranslucentBtn::SetImage(int mode, const char* imageFile, int frames, int layout) {
    // The old image is freed only after SetImageMode accepts the arguments, so a refused call
    // leaves the current picture in place.
    if (!SetImageMode(mode, imageFile && *imageFile, frames, layout)) return;
    delete m_image;
    m_image = yavui::LoadImageFile(imageFile);
    if (m_hWnd) Repaint();
}

void CTranslucentBtn::PreSubclassWindow() {
    // The type bits hold one value rather than separate flags, so all are cleared before
    // BS_OWNERDRAW goes in. Without that style Windows would paint the button itself and not ask
    // for DrawItem.
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    ModifyStyleEx(0, WS_EX_LAYERED);
    // A layered child needs its alpha set to show at all.
    ::SetLayeredWindowAttributes(m_hWnd, 0, 255, LWA_ALPHA);
    // With CS_PARENTDC, drawing is clipped to the parent and not to the button. The bit belongs to
    // the window class, so clearing it also affects other windows of that class in the process.
    ULONG_PTR cls = ::GetClassLongPtrA(m_hWnd, GCL_STYLE);
    ::SetClassLongPtrA(m_hWnd, GCL_STYLE, (LONG_PTR)(cls & ~(ULONG_PTR)CS_PARENTDC));
    CButton::PreSubclassWindow();
}

BOOL CTranslucentBtn::OnEraseBkgnd(CDC* pDC) {
    CRect r;
    GetClientRect(&r);
    Gdiplus::Graphics g(pDC->GetSafeHdc());
    yavui::Fill(g, SkinColourFrom1(SKIN_ATTR_BUTTON, 1), 0, 0, r.Width(), r.Height());
    return TRUE;
}

void CTranslucentBtn::OnMouseMove(UINT nFlags, CPoint point) {
    if (state == IMAGEBTN_DISABLED) return;
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    // Windows sends WM_MOUSELEAVE once per request, so tracking is asked for again on each move.
    // Without it the hot look would stay after the pointer left.
    TRACKMOUSEEVENT t = {sizeof t, TME_LEAVE, m_hWnd, 0};
    ::TrackMouseEvent(&t);
    if (CTranslucentBtnLogic::OnMouseMove()) Repaint();
    CButton::OnMouseMove(nFlags, point);
}

void CTranslucentBtn::OnMouseLeave() {
    if (CTranslucentBtnLogic::OnMouseLeave()) Repaint();
}

void CTranslucentBtn::OnLButtonDown(UINT nFlags, CPoint point) {
    if (CTranslucentBtnLogic::OnLButtonDown()) Repaint();
    if (state != IMAGEBTN_DISABLED) CButton::OnLButtonDown(nFlags, point);
}

void CTranslucentBtn::OnLButtonUp(UINT nFlags, CPoint point) {
    if (CTranslucentBtnLogic::OnLButtonUp()) Repaint();
    // The base call comes last because CButton sends the click to the parent from inside it;
    // nothing of this object is touched after the owner's handler has run.
    if (state != IMAGEBTN_DISABLED) CButton::OnLButtonUp(nFlags, point);
}

void CTranslucentBtn::OnEnable(BOOL bEnable) {
    CButton::OnEnable(bEnable);
    if (CTranslucentBtnLogic::OnEnable(bEnable != FALSE)) Repaint();
}

void CTranslucentBtn::OnSetFocus(CWnd* pOldWnd) {
    CButton::OnSetFocus(pOldWnd);
    if (CTranslucentBtnLogic::OnSetFocus()) Repaint();
}

void CTranslucentBtn::OnKillFocus(CWnd* pNewWnd) {
    CButton::OnKillFocus(pNewWnd);
    if (CTranslucentBtnLogic::OnKillFocus()) Repaint();
}

void CTranslucentBtn::DrawItem(LPDRAWITEMSTRUCT dis) {
    CRect r;
    GetClientRect(&r);
    yavui::COffscreen off(r.Width(), r.Height());
    Gdiplus::Graphics& g = off.G();
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    if (background)
        g.DrawImage(background, Gdiplus::Rect(0, 0, r.Width(), r.Height()), backgroundX, backgroundY, r.Width(), r.Height(),
                    Gdiplus::UnitPixel);
    CString caption;
    GetWindowText(caption);
    if (m_image && captionMode != 5) {
        SyncEnabled(IsWindowEnabled() != FALSE);
        const int frame = Frame(), frames = frameCount > 0 ? frameCount : 1;
        const int iw = (int)m_image->GetWidth(), ih = (int)m_image->GetHeight();
        // Layout 2 stacks the frames and stretches one over the button; otherwise they lie side by
        // side and are drawn at natural size. With 4 frames in an image 300 wide, frame 2 is cut
        // from x = 150, 75 wide.
        if (frameLayout == 2)
            g.DrawImage(m_image, Gdiplus::Rect(0, 0, r.Width(), r.Height()), 0, frame * (ih / frames), iw, ih / frames,
                        Gdiplus::UnitPixel);
        else
            g.DrawImage(m_image, Gdiplus::Rect(0, 0, iw / frames, ih), frame * (iw / frames), 0, iw / frames, ih,
                        Gdiplus::UnitPixel);
        if (captionMode == 0 && !caption.IsEmpty())
            DrawCaption(g, caption, "宋体", fontSize, fontStyle, textColour, (float)captionX, (float)captionY);
    } else {
        float x = 0, y = 10;
        if (captionMode == 5) {
            SyncEnabled(IsWindowEnabled() != FALSE);
            bool inset = false;
            // FlatFillColour sets inset before d reads it, as the two are initialised in order. An
            // inset fill leaves a rim of 2 pixels: a button of 100 by 30 is filled from (2, 2)
            // with 96 by 26.
            const int fill = FlatFillColour(inset), d = inset ? 2 : 0;
            yavui::Fill(g, SkinColourFrom1(SKIN_ATTR_BUTTON, fill), d, d, r.Width() - 2 * d, r.Height() - 2 * d);
            if (m_image) g.DrawImage(m_image, 5, 8, (INT)m_image->GetWidth(), (INT)m_image->GetHeight());
            int cx, cy;
            FlatCaptionPos(m_image != nullptr, m_image ? (int)m_image->GetWidth() : 0, r.Height(), cx, cy);
            x = (float)cx;
            y = (float)cy;
        }
        const uint32_t colour =
            CaptionColour(SkinColourFrom1(SKIN_ATTR_BUTTON, 8), SkinColourFrom1(SKIN_ATTR_BUTTON, 9), SkinColourFrom1(SKIN_ATTR_BUTTON, 11));
        if (!caption.IsEmpty() && showCaption) DrawCaption(g, caption, "宋体", fontSize, fontStyle, colour, x, y);
    }
    off.CopyTo(dis->hDC);
}

// ---- transparent label
BEGIN_MESSAGE_MAP(CTransparentStat, CStatic)
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_MOUSEHOVER()
END_MESSAGE_MAP()

void CTransparentStat::SetStyle(uint32_t colour, const char* imageFile, int textAlignment, int size, int mode) {
    textColour = colour;
    alignment = textAlignment;
    fontSize = size;
    displayMode = mode;
    fontStyle = Gdiplus::FontStyleRegular;
    delete m_image;
    m_image = yavui::LoadImageFile(imageFile);
    if (m_hWnd) Invalidate(FALSE);
}

// Does not repaint; the new picture appears when the label is next drawn.
void CTransparentStat::SetProgressImage(const char* imageFile) {
    delete m_progressImage;
    m_progressImage = yavui::LoadImageFile(imageFile);
}

void CTransparentStat::PreSubclassWindow() {
    ModifyStyle(SS_TYPEMASK, SS_OWNERDRAW);
    CStatic::PreSubclassWindow();
}

void CTransparentStat::OnTimer(UINT_PTR id) {
    // 1000 is the timer's id, not its period. The count kept here feeds BusyDotLevel in DrawItem.
    if (id == 1000) {
        ++tick;
        Invalidate(FALSE);
    }
}

void CTransparentStat::OnMouseMove(UINT, CPoint) {
    // 50 is the hover time in milliseconds. A static control gets mouse messages only with
    // SS_NOTIFY, which must already be set on the window, as PreSubclassWindow changes just the
    // type bits.
    TRACKMOUSEEVENT t = {sizeof t, TME_HOVER | TME_LEAVE, m_hWnd, 50};
    ::TrackMouseEvent(&t);
}

void CTransparentStat::OnMouseHover(UINT, CPoint) {
    hover = 1;
    Invalidate(FALSE);
}

void CTransparentStat::OnMouseLeave() {
    hover = 0;
    Invalidate(FALSE);
}

void CTransparentStat::DrawItem(LPDRAWITEMSTRUCT dis) {
    CRect r;
    GetClientRect(&r);
    const int w = r.Width(), h = r.Height();
    yavui::COffscreen off(w, h);
    Gdiplus::Graphics& g = off.G();
    if (background)
        g.DrawImage(background, Gdiplus::Rect(0, 0, w, h), backgroundX, backgroundY, w, h, Gdiplus::UnitPixel);
    else
        yavui::Fill(g, SkinBackgroundColor(), 0, 0, w, h);
    int imageWidth = 0;
    if (m_image) {
        imageWidth = (int)m_image->GetWidth();
        const int ih = (int)m_image->GetHeight();
        // Outside mode 4 the image is centred vertically: 16 high in a label of 20, it starts at
        // 2. A taller image starts at 0 and loses its lower part.
        if (displayMode == 4)
            g.DrawImage(m_image, 0, 0, w, h);
        else
            g.DrawImage(m_image, 0, h < ih ? 0 : (h - ih) / 2, imageWidth, ih);
    }
    CString text;
    GetWindowText(text);
    const uint32_t colour = hover ? 0xFFFF0000 : textColour;
    if (displayMode == 2) {
        DrawCaption(g, text, faceName, fontSize, fontStyle, colour, 3, 12);
        for (int k = 0; k < 8; ++k) {
            const int level = STransparentStatLogic::BusyDotLevel(tick, k);
            Gdiplus::SolidBrush dot(Gdiplus::Color(255, (BYTE)level, (BYTE)level, (BYTE)level));
            g.FillEllipse(&dot, STransparentStatLogic::BusyDotX(w, k), STransparentStatLogic::BusyDotY(h), 10, 10);
        }
    } else if (displayMode == 4) {
        const int filled = STransparentStatLogic::ProgressWidth(w, percent);
        if (m_progressImage) {
            if (filled > 0) g.DrawImage(m_progressImage, 0, 0, filled, h);
            CString label;
            label.Format("%d%%", percent);
            DrawCaption(g, label, faceName, fontSize, fontStyle, 0xFFFFFFFF, (float)(w / 2 - 10), 2);
        } else if (filled > 0) {
            yavui::Fill(g, 0xFF14A1FA, 0, 0, filled, h);
        }
    } else if (!text.IsEmpty()) {
        text.Trim();
        // The fill hides the background and image drawn earlier before the dot goes on top. As
        // this sits inside the test for text, a label with an empty caption shows no dot.
        if (displayMode == 5) {
            yavui::Fill(g, SkinBackgroundColor(), 0, 0, w, h);
            Gdiplus::SolidBrush dot(yavui::Argb(STransparentStatLogic::StatusDotColour(status)));
            g.FillEllipse(&dot, 6, 2, 15, 15);
        }
        std::wstring wt = yavui::Wide(text);
        std::unique_ptr<Gdiplus::Font> font = yavui::SongFont((float)fontSize, fontStyle);
        Gdiplus::RectF box;
        g.MeasureString(wt.c_str(), (INT)wt.size(), font.get(), Gdiplus::PointF(0, 0), &box);
        const float x = (float)STransparentStatLogic::TextX(displayMode, m_image != nullptr, imageWidth);
        // With h = 30 and a measured height of 14, boxH is 24, y is 1 and the text is drawn from
        // 6. The box is 50 wider than the text, which keeps it from wrapping, so centred text
        // lands about 25 pixels right of x.
        const float boxH = box.Height + 10, y = (h - boxH) / 2 - 2;
        DrawCaption(g, text, faceName, fontSize, fontStyle, colour, x, y + 5, alignment, box.Width + 50, boxH);
        if (displayMode == 1) {
            Gdiplus::Pen line(yavui::Argb(0xFFBABABA), 1.0f);
            g.DrawLine(&line, 5, h - 6, w - 10, h - 6);
        }
    }
    off.CopyTo(dis->hDC);
}
