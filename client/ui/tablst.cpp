/*
 * Runs a tab strip inside an owner-drawn static control. Mouse and focus messages go to the strip
 * logic, which reaches the window through Sink for capture, repaint and WM_COMMAND posts. DrawItem
 * first lays out the tabs for the present client size, then paints one of two looks off screen and
 * copies the finished picture to the device context. Pictures are held in the tabs as untyped
 * pointers, so the painters cast them back to GDI+ bitmaps and the constructor supplies a matching
 * deleter.
 */
#include "tablst.h"

#include "skinattribute.h"

namespace {

// The cast is needed: deleting through void* would not run the bitmap's destructor.
void DeleteBitmap(void* image) { delete static_cast<Gdiplus::Bitmap*>(image); }

void RoundedBox(Gdiplus::Graphics& g, uint32_t argb, int x, int y, int w, int h) {
    // d is the arc's diameter, so the corners have a radius of 3. GDI+ joins the successive arcs
    // with straight lines, and CloseFigure adds the left side.
    const int d = 6;
    Gdiplus::GraphicsPath path;
    path.AddArc(x, y, d, d, 180, 90);
    path.AddArc(x + w - d, y, d, d, 270, 90);
    path.AddArc(x + w - d, y + h - d, d, d, 0, 90);
    path.AddArc(x, y + h - d, d, d, 90, 90);
    path.CloseFigure();
    Gdiplus::SolidBrush b(yavui::Argb(argb));
    g.FillPath(&b, &path);
}

}  // namespace

BEGIN_MESSAGE_MAP(CTabLst, CStatic)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CTabLst::CTabLst() { imageDeleter = &DeleteBitmap; }

CTabLst::~CTabLst() { DeleteAllTabs(); }

void CTabLst::PreSubclassWindow() {
    // SS_OWNERDRAW brings the paint requests to DrawItem; without SS_NOTIFY a static lets mouse
    // input fall through to its parent.
    ModifyStyle(0, SS_OWNERDRAW | SS_NOTIFY);
    CStatic::PreSubclassWindow();
}

// Cuts one picture into equal cells, left to right, and makes a tab of each: 320 pixels with 4
// cells and firstId 100 give tabs 100 to 103, each 80 wide. A bad count or an unreadable file adds
// nothing.
void CTabLst::AddImageTab(const char* text, int firstId, const char* imageFile, int cellCount, int frameCount) {
    if (firstId < 1 || cellCount < 1 || frameCount < 1) return;
    std::unique_ptr<Gdiplus::Bitmap> whole(yavui::LoadImageFile(imageFile));
    if (!whole) return;
    const int cellWidth = (int)whole->GetWidth() / cellCount, height = (int)whole->GetHeight();
    if (cellWidth <= 0) return;
    for (int i = 0; i < cellCount; ++i) {
        Gdiplus::Bitmap* cell = whole->Clone(i * cellWidth, 0, cellWidth, height, PixelFormat32bppARGB);
        // Clone can return an object in a failed state, so both are checked. A failed cell is left
        // out without shifting the ids of later ones.
        if (!cell || cell->GetLastStatus() != Gdiplus::Ok) {
            delete cell;
            continue;
        }
        AddImageTabCell(firstId + i, text, cell, cellWidth, height, frameCount);
    }
}

// Invalidating through the parent also repaints what lies beneath the strip. The window rectangle
// is in screen coordinates and must be converted first.
void CTabLst::Redraw(BOOL inParent) {
    CWnd* parent = GetParent();
    if (inParent && parent) {
        CRect r;
        GetWindowRect(&r);
        parent->ScreenToClient(&r);
        parent->InvalidateRect(&r);
    } else {
        CStatic::Invalidate();
    }
}

void CTabLst::Sink::Capture() { self->SetCapture(); }
void CTabLst::Sink::ReleaseCapture() {
    // ::ReleaseCapture would also take the capture from another window of this thread, hence the
    // check.
    if (::GetCapture() == self->m_hWnd) ::ReleaseCapture();
}
bool CTabLst::Sink::HasCapture() { return ::GetCapture() == self->m_hWnd; }
void CTabLst::Sink::Invalidate() { self->CStatic::Invalidate(FALSE); }
void CTabLst::Sink::InvalidateRect(const CRect& r) { self->CStatic::InvalidateRect(&r, FALSE); }

// Posted rather than sent, so the command runs after the mouse handler has returned. The id is cut
// to 16 bits because the high word of wParam is the notification code.
void CTabLst::Sink::PostCommand(int id, bool forward) {
    if (CWnd* parent = self->GetParent()) parent->PostMessage(WM_COMMAND, (WPARAM)(id & 0xFFFF), 0);
    CWnd* target = self->commandTarget;
    if (forward && target && ::IsWindow(target->GetSafeHwnd())) target->PostMessage(WM_COMMAND, (WPARAM)(id & 0xFFFF), 0);
}

void CTabLst::OnLButtonDown(UINT, CPoint point) { CTabStripLogic::OnLButtonDown(point, m_sink); }
void CTabLst::OnLButtonUp(UINT, CPoint point) { CTabStripLogic::OnLButtonUp(point, m_sink); }
void CTabLst::OnMouseMove(UINT, CPoint point) { CTabStripLogic::OnMouseMove(point, m_sink); }
void CTabLst::OnKillFocus(CWnd* pNewWnd) {
    CStatic::OnKillFocus(pNewWnd);
    CTabStripLogic::OnKillFocus(m_sink);
}

void CTabLst::DrawItem(LPDRAWITEMSTRUCT dis) {
    CRect client;
    GetClientRect(&client);
    // Both painters read the tab rectangles, so this has to come first.
    LayoutTabs(client);
    yavui::COffscreen off(client.Width(), client.Height());
    Gdiplus::Graphics& g = off.G();
    if (look == 2)
        PaintLightLook(g, client);
    else
        PaintSkinLook(g);
    off.CopyTo(dis->hDC);
}

void CTabLst::PaintText(Gdiplus::Graphics& g, const STabItem& t, const CRect& r, uint32_t colour, bool light) {
    if (t.text.IsEmpty()) return;
    std::wstring text = yavui::Wide(t.text);
    std::unique_ptr<Gdiplus::Font> font = yavui::SongFont((float)t.fontSize);
    Gdiplus::SolidBrush brush(yavui::Argb(colour));
    // Vertical text takes precedence in both looks: characters start 10 below the top and step by
    // 15, so at top 0 they stand at 10, 25 and 40.
    if (textOrientation == 2) {
        float y = (float)r.top + 10;
        for (wchar_t c : text) {
            g.DrawString(&c, 1, font.get(), Gdiplus::PointF((float)r.left + 2, y), &brush);
            y += 15;
        }
        return;
    }
    if (light) {
        g.DrawString(text.c_str(), (INT)text.size(), font.get(), Gdiplus::PointF((float)r.left, (float)r.top + 3), &brush);
        return;
    }
    Gdiplus::RectF box;
    g.MeasureString(text.c_str(), (INT)text.size(), font.get(), Gdiplus::PointF(0, 0), &box);
    // Centred, then moved 3 to the left: a text 40 wide in a tab 100 wide starts at 27.
    float x = r.left + (r.Width() - box.Width) / 2 - 3, y = r.top + (r.Height() - box.Height) / 2;
    g.DrawString(text.c_str(), (INT)text.size(), font.get(), Gdiplus::PointF(x, y), &brush);
}

void CTabLst::PaintSkinLook(Gdiplus::Graphics& g) {
    g.Clear(yavui::Argb(SkinBackgroundColor()));
    for (STabItem* t : tabs) {
        if (!t->visible) continue;
        // A copy, so growing it below does not alter the layout.
        CRect r = t->rect;
        if (t->image) {
            Gdiplus::Bitmap* image = static_cast<Gdiplus::Bitmap*>(t->image);
            // This look draws only the leftmost frame: 80 pixels with 4 frames show the first 20.
            // A frame count of 0 is treated as 1.
            const int cell = t->imageWidth / (t->frameCount > 0 ? t->frameCount : 1);
            if (state != TABSTRIP_DISABLED) {
                // Id 0 stands for no tab, so it never lights up. Hot wins over selected in the
                // fill.
                const bool hot = t->id == hotId && hotId, selected = t->id == selectedId && selectedId;
                yavui::Fill(g, hot ? 0xFFFFECB5 : selected ? 0xFFFFDE97 : 0xFFF0F0F0, r.left, r.top, r.Width(), r.Height());
                g.DrawImage(image, Gdiplus::Rect(r.left, r.top + margin, cell, t->imageHeight), 0, 0, cell, t->imageHeight,
                            Gdiplus::UnitPixel);
                if (hot || selected) yavui::Frame(g, 0xFFE5C365, r.left + 1, r.top + 1, r.Width() - 3, r.Height() - 3);
            } else {
                g.DrawImage(image, Gdiplus::Rect(r.left, r.top + margin, cell, t->imageHeight), 0, 0, cell, t->imageHeight,
                            Gdiplus::UnitPixel);
            }
            PaintText(g, *t, r, t->colour, false);
            continue;
        }
        // fill and text are skin colour numbers here, whereas the light look receives finished
        // ARGB values. A text number of 0 falls back to the tab's own colour.
        STabSkinPaint p = SkinPaintFor(*t);
        if (p.grow) r.InflateRect(1, 1);
        yavui::Fill(g, SkinColourFrom1(SKIN_ATTR_INFOBOX, p.fill), r.left, r.top, r.Width(), r.Height());
        PaintText(g, *t, r, p.text ? SkinColourFrom1(SKIN_ATTR_INFOBOX, p.text) : t->colour, false);
    }
}

void CTabLst::PaintLightLook(Gdiplus::Graphics& g, const CRect& client) {
    g.Clear(yavui::Argb(0xFFE6EAED));
    yavui::Fill(g, 0xFFE9ECEE, 0, 0, 30, client.Height());
    yavui::Frame(g, 0xFF9BA7B7, 0, 0, client.Width() - 1, client.Height() - 1);
    for (STabItem* t : tabs) {
        CRect r = t->rect;
        if (t->image) {
            Gdiplus::Bitmap* image = static_cast<Gdiplus::Bitmap*>(t->image);
            const int frameWidth = t->imageWidth / 4;
            // The mask keeps the frame within 0..3, so the source stays inside the four-frame
            // picture: at 80 pixels wide, frame 2 starts at 40.
            const int frame = LightImageFrame(*t) & 3;
            g.DrawImage(image, Gdiplus::Rect(r.left, r.top + margin, frameWidth, t->imageHeight), frame * frameWidth, 0,
                        frameWidth, t->imageHeight, Gdiplus::UnitPixel);
            continue;
        }
        r.right -= 2;
        r.bottom -= 1;
        r.left += 21;
        // A tab spanning 0..100 gets a box from 26 to 93, and its text starts at 35.
        CRect box(r.left + 5, r.top + 1, r.right - 5, r.bottom - 1);
        STabLightPaint p = LightPaintFor(*t);
        // This is the background colour cleared above, where rounded corners would not show.
        if (p.fill == 0xFFE6EAED)
            yavui::Fill(g, p.fill, box.left, box.top, box.Width(), box.Height());
        else
            RoundedBox(g, p.fill, box.left, box.top, box.Width(), box.Height());
        CRect text = r;
        text.left = box.left + 9;
        PaintText(g, *t, text, p.text, true);
    }
}
