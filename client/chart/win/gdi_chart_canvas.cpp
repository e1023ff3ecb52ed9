#include "gdi_chart_canvas.h"

#include <commctrl.h>

#include <cstring>
#include <map>

namespace {
// Image lists of the bitmap resources: 10-pixel board arrows, 15-pixel card arrows, white mask.
HIMAGELIST ImageListOf(int bitmapId) {
    static std::map<int, HIMAGELIST> lists;
    auto it = lists.find(bitmapId);
    if (it != lists.end()) return it->second;
    const int size = bitmapId == 339 ? 10 : 15;
    HIMAGELIST list = ImageList_LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(bitmapId), size, 10,
                                           RGB(255, 255, 255), IMAGE_BITMAP, LR_CREATEDIBSECTION);
    if (!list && AfxGetResourceHandle() != ::GetModuleHandleA(nullptr))
        list = ImageList_LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(bitmapId), size, 10,
                                    RGB(255, 255, 255), IMAGE_BITMAP, LR_CREATEDIBSECTION);
    lists[bitmapId] = list;
    return list;
}
}  // namespace

CGdiChartCanvas::CGdiChartCanvas(HDC dc) : m_dc(dc) {
    m_originalPen = ::GetCurrentObject(dc, OBJ_PEN);
    m_originalBrush = ::GetCurrentObject(dc, OBJ_BRUSH);
    m_originalFont = ::GetCurrentObject(dc, OBJ_FONT);
}

CGdiChartCanvas::~CGdiChartCanvas() {
    while (m_saved > 0) Restore();
    ::SelectObject(m_dc, m_originalPen);
    ::SelectObject(m_dc, m_originalBrush);
    ::SelectObject(m_dc, m_originalFont);
    for (HGDIOBJ o : m_made) ::DeleteObject(o);
}

void CGdiChartCanvas::Save() {
    ::SaveDC(m_dc);
    ++m_saved;
}

void CGdiChartCanvas::Restore() {
    if (m_saved <= 0) return;
    ::RestoreDC(m_dc, -1);
    --m_saved;
}

void CGdiChartCanvas::SetPen(COLORREF colour, int width, int style) {
    HPEN pen = ::CreatePen(style, width, colour);
    if (!pen) return;
    m_made.push_back(pen);
    ::SelectObject(m_dc, pen);
}

void CGdiChartCanvas::SetBrush(COLORREF colour) {
    HBRUSH brush = ::CreateSolidBrush(colour);
    if (!brush) return;
    m_made.push_back(brush);
    ::SelectObject(m_dc, brush);
}

void CGdiChartCanvas::SetNullBrush() { ::SelectObject(m_dc, ::GetStockObject(NULL_BRUSH)); }

void CGdiChartCanvas::SetFont(const SChartFont& font) {
    if (font.handle) {
        ::SelectObject(m_dc, font.handle);
        return;
    }
    LOGFONTA lf;
    std::memset(&lf, 0, sizeof lf);
    lf.lfHeight = font.height ? -font.height : -12;
    lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = GB2312_CHARSET;
    std::strncpy(lf.lfFaceName, font.face ? font.face : "宋体", sizeof lf.lfFaceName - 1);
    HFONT made = ::CreateFontIndirectA(&lf);
    if (!made) return;
    m_made.push_back(made);
    ::SelectObject(m_dc, made);
}

void CGdiChartCanvas::SetTextColour(COLORREF colour) { ::SetTextColor(m_dc, colour); }
void CGdiChartCanvas::SetTransparent() { ::SetBkMode(m_dc, TRANSPARENT); }
int CGdiChartCanvas::SetRop2(int rop) { return ::SetROP2(m_dc, rop); }
void CGdiChartCanvas::MoveTo(int x, int y) { ::MoveToEx(m_dc, x, y, nullptr); }
void CGdiChartCanvas::LineTo(int x, int y) { ::LineTo(m_dc, x, y); }
void CGdiChartCanvas::Rectangle(int l, int t, int r, int b) { ::Rectangle(m_dc, l, t, r, b); }
void CGdiChartCanvas::Polygon(const POINT* points, int count) { ::Polygon(m_dc, points, count); }

void CGdiChartCanvas::FillSolidRect(int l, int t, int r, int b, COLORREF colour) {
    const COLORREF old = ::SetBkColor(m_dc, colour);
    RECT rc = {l, t, r, b};
    ::ExtTextOutA(m_dc, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
    ::SetBkColor(m_dc, old);
}

void CGdiChartCanvas::DrawText(const std::string& text, int l, int t, int r, int b, unsigned format) {
    RECT rc = {l, t, r, b};
    ::DrawTextA(m_dc, text.c_str(), static_cast<int>(text.size()), &rc, format | DT_NOPREFIX);
}

SIZE CGdiChartCanvas::TextExtent(const std::string& text) {
    SIZE s = {0, 0};
    ::GetTextExtentPoint32A(m_dc, text.c_str(), static_cast<int>(text.size()), &s);
    return s;
}

void CGdiChartCanvas::DrawImage(int bitmapId, int index, int x, int y) {
    if (HIMAGELIST list = ImageListOf(bitmapId)) ImageList_Draw(list, index, m_dc, x, y, ILD_TRANSPARENT);
}

bool CGdiChartCanvas::DrawPicture(const std::string& path, int x, int y) {
    HBITMAP bmp = static_cast<HBITMAP>(::LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    if (!bmp) return false;
    BITMAP info;
    ::GetObjectA(bmp, sizeof info, &info);
    HDC mem = ::CreateCompatibleDC(m_dc);
    HGDIOBJ old = ::SelectObject(mem, bmp);
    ::BitBlt(m_dc, x, y, info.bmWidth, info.bmHeight, mem, 0, 0, SRCCOPY);
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
    ::DeleteObject(bmp);
    return true;
}
