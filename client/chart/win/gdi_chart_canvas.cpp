#include "gdi_chart_canvas.h"

#include <commctrl.h>

#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

namespace {
// Pens, brushes and fonts live for the process, made once per look: a chart paint selects the
// same few thousands of times (a pen per candle and stick), and repaints follow every quote push.
// The scheme's colours bound how many there are; past the cap a canvas makes its own.
const size_t kMaxKept = 512;

struct SKeptObjects {
    std::mutex lock;
    std::map<std::tuple<int, int, COLORREF>, HPEN> pens;
    std::map<COLORREF, HBRUSH> brushes;
    std::map<std::tuple<int, int, std::string>, HFONT> fonts;
    // Extents of texts in the kept fonts (whose handles are never freed, so never reused).
    std::map<std::pair<HFONT, std::string>, SIZE> extents;
};

const size_t kMaxExtents = 4096;

bool IsKeptFont(SKeptObjects& k, HFONT font) {
    for (const auto& f : k.fonts)
        if (f.second == font) return true;
    return false;
}

SKeptObjects& Kept() {
    static SKeptObjects* kept = new SKeptObjects;  // never freed: its objects serve to the end
    return *kept;
}

// The kept object for key, made by make() the first time; null when the cap is reached (the
// caller then makes one of its own).
template <class Map, class Key, class Make>
typename Map::mapped_type KeptObject(Map& map, const Key& key, Make make) {
    SKeptObjects& k = Kept();
    std::lock_guard<std::mutex> hold(k.lock);
    auto it = map.find(key);
    if (it != map.end()) return it->second;
    if (map.size() >= kMaxKept) return nullptr;
    auto made = make();
    if (made) map.emplace(key, made);
    return made;
}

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
    auto make = [&] { return ::CreatePen(style, width, colour); };
    HPEN pen = KeptObject(Kept().pens, std::make_tuple(style, width, colour), make);
    if (!pen) {
        pen = make();
        if (!pen) return;
        m_made.push_back(pen);
    }
    ::SelectObject(m_dc, pen);
}

void CGdiChartCanvas::SetBrush(COLORREF colour) {
    auto make = [&] { return ::CreateSolidBrush(colour); };
    HBRUSH brush = KeptObject(Kept().brushes, colour, make);
    if (!brush) {
        brush = make();
        if (!brush) return;
        m_made.push_back(brush);
    }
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
    auto make = [&] { return ::CreateFontIndirectA(&lf); };
    HFONT made = KeptObject(Kept().fonts, std::make_tuple(lf.lfHeight, lf.lfWeight, std::string(lf.lfFaceName)), make);
    if (!made) {
        made = make();
        if (!made) return;
        m_made.push_back(made);
    }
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
    HFONT font = static_cast<HFONT>(::GetCurrentObject(m_dc, OBJ_FONT));
    SKeptObjects& k = Kept();
    std::lock_guard<std::mutex> hold(k.lock);
    // In device units (MM_TEXT) an extent depends on the font and the text alone.
    const bool kept = IsKeptFont(k, font) && ::GetMapMode(m_dc) == MM_TEXT;
    if (kept) {
        auto it = k.extents.find(std::make_pair(font, text));
        if (it != k.extents.end()) return it->second;
    }
    ::GetTextExtentPoint32A(m_dc, text.c_str(), static_cast<int>(text.size()), &s);
    if (kept) {
        if (k.extents.size() >= kMaxExtents) k.extents.clear();
        k.extents.emplace(std::make_pair(font, text), s);
    }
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
