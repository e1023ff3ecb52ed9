/*
 * Paints the solid fills, round outlines, chart buttons and cell strips with GDI+, and keeps the
 * images of the pane hide arrows. Buttons and strips are built in layers, outline first and then
 * fill and image, with a button's text last, so the order of the calls decides what stays visible.
 * The arrow images belong to CClientCommon through m_hideArrows: LoadHideArrows must run before
 * DrawHideArrow shows anything, and after FreeHideArrows it draws nothing again.
 */
#include "clientdraw.h"

#include <gdiplus.h>

#include "clientcommon.h"
#include "gdipaint.h"
#include "skinattribute.h"

void FillRectArgb(Gdiplus::Graphics& g, uint32_t argb, int left, int top, int right, int bottom) {
    if (right - left <= 0 || bottom - top <= 0) return;
    if (!g.IsVisible(Gdiplus::Rect(left, top, right - left, bottom - top))) return;
    Gdiplus::SolidBrush brush(yavui::Argb(argb));
    g.FillRectangle(&brush, left, top, right - left, bottom - top);
}

void FillRectOnDC(HDC dc, uint32_t argb, int left, int top, int right, int bottom) {
    if (!dc || right - left <= 0 || bottom - top <= 0) return;
    yavui::COffscreen off(right - left, bottom - top);
    FillRectArgb(off.G(), argb, 0, 0, right - left, bottom - top);
    off.CopyTo(dc, left, top);
}

void AddRoundRectPath(Gdiplus::GraphicsPath& path, int left, int top, int width, int height) {
    const int r = left + width, b = top + height;
    // GDI+ measures angles clockwise from the x axis, so this arc runs from (left, top + 2) to
    // (left + 2, top). With left 10 and width 20, r is 30 and the top side spans 12 to 28. The
    // last line ends where this arc began, which completes the outline without CloseFigure.
    path.AddArc(left, top, 4, 4, 180.0f, 90.0f);
    path.AddLine(left + 2, top, r - 2, top);
    path.AddArc(r - 4, top, 4, 4, 270.0f, 90.0f);
    path.AddLine(r, top + 2, r, b - 2);
    path.AddArc(r - 4, b - 4, 4, 4, 0.0f, 90.0f);
    path.AddLine(r - 2, b, left + 2, b);
    path.AddArc(left, b - 4, 4, 4, 90.0f, 90.0f);
    path.AddLine(left, b - 2, left, top + 2);
}

namespace {

void DrawRoundOutline(Gdiplus::Graphics& g, uint32_t argb, float width, int left, int top, int right, int bottom) {
    Gdiplus::GraphicsPath path;
    AddRoundRectPath(path, left, top, right - left, bottom - top);
    Gdiplus::Pen pen(yavui::Argb(argb), width);
    g.DrawPath(&pen, &path);
}

void DrawStretched(Gdiplus::Graphics& g, Gdiplus::Image* image, int left, int top, int right, int bottom) {
    if (image) g.DrawImage(image, left, top, right - left, bottom - top);
}

}  // namespace

void DrawInfoBox(Gdiplus::Graphics& g, const SChartButton& box, int selectedCommand) {
    if (box.command <= 0) return;
    const bool selected = box.command == selectedCommand;
    DrawRoundOutline(g, 0xFF7D0000, 0.6f, box.left, box.top, box.right, box.bottom);
    // Inset by one pixel so the outline stays visible: a box from 10 to 50 is filled from 11, 38
    // pixels wide.
    FillRectArgb(g, selected ? 0xFF8F95F3 : 0xFF000000, box.left + 1, box.top + 1, box.right - 1, box.bottom - 1);
    DrawStretched(g, box.image.get(), box.left, box.top, box.right, box.bottom);
    if (box.text.IsEmpty()) return;
    // Made per call: a family kept past the program's GDI+ shutdown would be freed too late.
    const std::unique_ptr<Gdiplus::Font> font = yavui::SansFont((box.fontSize > 0 ? box.fontSize : 12) * 0.75f);
    Gdiplus::StringFormat centred;
    centred.SetAlignment(Gdiplus::StringAlignmentCenter);
    centred.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    Gdiplus::SolidBrush ink(yavui::Argb(selected ? 0xFF0000FF : 0xFF00FFFF));
    const std::wstring text = yavui::Wide(box.text);
    const Gdiplus::RectF area(static_cast<Gdiplus::REAL>(box.left), static_cast<Gdiplus::REAL>(box.top),
                              static_cast<Gdiplus::REAL>(box.right - box.left), static_cast<Gdiplus::REAL>(box.bottom - box.top));
    g.DrawString(text.c_str(), static_cast<INT>(text.size()), font.get(), area, &centred, &ink);
}

void DrawRoundFrame(Gdiplus::Graphics& g, int width, int height, int selectedCell, int cellWidth, Gdiplus::Image* image,
                    int left, int top, int right, int bottom) {
    // Without an image not even the frame is drawn. The width and height serve only as this check.
    if (width <= 0 || height <= 0 || !image) return;
    DrawRoundOutline(g, 0xFFAF6363, 1.0f, left, top, right, bottom);
    FillRectArgb(g, SkinColourFrom1(SKIN_ATTR_INFOBOX, 4), left + 1, top + 1, right - 1, bottom - 1);
    // With left 5, cellWidth 30 and selectedCell 2, the fill runs from 65 to 95. Nothing limits it
    // to right, so the caller keeps the cell within the strip.
    if (selectedCell >= 0)
        FillRectArgb(g, SkinColourFrom1(SKIN_ATTR_INFOBOX, 6), left + selectedCell * cellWidth, top,
                     left + (selectedCell + 1) * cellWidth, bottom);
    DrawStretched(g, image, left, top, right, bottom);
}

// The hide arrows: each image holds state 0 above state 1.
struct CClientCommon::SHideArrows {
    // Indexed by the wrappers' first argument: 0 bottom, 1 top, 2 left, 3 right. The file list in
    // LoadHideArrows must keep that order.
    std::unique_ptr<Gdiplus::Bitmap> images[4];
};

void CClientCommon::LoadHideArrows() {
    FreeHideArrows();
    m_hideArrows = new SHideArrows;
    static const char* const files[4] = {"BottomHide.png", "TopHide.png", "LeftHide.png", "RightHide.png"};
    for (int i = 0; i < 4; ++i)
        m_hideArrows->images[i].reset(yavui::LoadImageFile(m_interfaceFolder + files[i]));
}

void CClientCommon::FreeHideArrows() {
    delete m_hideArrows;
    m_hideArrows = nullptr;
}

void CClientCommon::DrawHideArrow(int which, yavos::WindowHandle window, int state, int left, int top, int right,
                                  int bottom) {
    Gdiplus::Bitmap* image = m_hideArrows ? m_hideArrows->images[which].get() : nullptr;
    const int width = right - left, height = bottom - top;
    if (!image || !window || width <= 0 || height <= 0 || state < 0 || state > 1) return;
    HWND hwnd = static_cast<HWND>(window);
    HDC dc = ::GetDC(hwnd);
    if (!dc) return;
    {
        yavui::COffscreen off(width, height);
        const int half = static_cast<int>(image->GetHeight()) / 2;
        // Drawn at the image's own size, so a smaller rectangle cuts it off. An image 40 pixels
        // high gives half 20, and state 1 then reads from row 20.
        off.G().DrawImage(image, Gdiplus::Rect(0, 0, static_cast<INT>(image->GetWidth()), half), 0, state * half,
                          static_cast<INT>(image->GetWidth()), half, Gdiplus::UnitPixel);
        off.CopyTo(dc, left, top);
    }
    ::ReleaseDC(hwnd, dc);
}
