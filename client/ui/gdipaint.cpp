#include "gdipaint.h"

namespace yavui {

std::wstring Wide(const char* gbk) {
    if (!gbk || !*gbk) return std::wstring();
    int n = ::MultiByteToWideChar(CP_ACP, 0, gbk, -1, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring w((size_t)n, L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, gbk, -1, &w[0], n);
    w.resize((size_t)n - 1);
    return w;
}

COffscreen::COffscreen(int width, int height)
    : m_bitmap(width > 0 ? width : 1, height > 0 ? height : 1, PixelFormat32bppARGB),
      m_graphics(new Gdiplus::Graphics(&m_bitmap)) {}

void COffscreen::CopyTo(HDC dc, int x, int y) {
    m_graphics.reset();
    Gdiplus::Graphics target(dc);
    target.DrawImage(&m_bitmap, x, y, (INT)m_bitmap.GetWidth(), (INT)m_bitmap.GetHeight());
    m_graphics.reset(new Gdiplus::Graphics(&m_bitmap));
}

void Fill(Gdiplus::Graphics& g, uint32_t argb, int x, int y, int w, int h) {
    Gdiplus::SolidBrush b(Argb(argb));
    g.FillRectangle(&b, x, y, w, h);
}

void Frame(Gdiplus::Graphics& g, uint32_t argb, int x, int y, int w, int h) {
    Gdiplus::Pen p(Argb(argb), 1.0f);
    g.DrawRectangle(&p, x, y, w, h);
}

std::unique_ptr<Gdiplus::Font> SongFont(float pixels, int style);

bool HasSongFamily() {
    Gdiplus::FontFamily family(L"宋体");
    return family.GetLastStatus() == Gdiplus::Ok && family.IsAvailable();
}

std::unique_ptr<Gdiplus::Font> SansFont(float points) {
    const Gdiplus::FontFamily* generic = Gdiplus::FontFamily::GenericSansSerif();
    if (generic && generic->GetLastStatus() == Gdiplus::Ok) {
        std::unique_ptr<Gdiplus::Font> f(new Gdiplus::Font(generic, points, Gdiplus::FontStyleRegular, Gdiplus::UnitPoint));
        if (f->GetLastStatus() == Gdiplus::Ok) return f;
    }
    return SongFont(points * 96.0f / 72.0f);
}

std::unique_ptr<Gdiplus::Font> SongFont(float pixels, int style) {
    // Systems without the Song face still get Chinese glyphs from another Chinese face; GDI+
    // does not link fonts, so a Latin-only fallback would draw nothing. Of the WenQuanYi faces
    // the one with bitmap strikes comes first: the hinted outlines of the plain face lose strokes
    // at the list and table sizes (12-16 px) when drawn through GDI, so that "豆" reads as "ぃ".
    static const wchar_t* const faces[] = {L"宋体", L"SimSun", L"NSimSun", L"Microsoft YaHei",
                                           L"WenQuanYi Zen Hei Sharp", L"WenQuanYi Zen Hei"};
    for (const wchar_t* face : faces) {
        Gdiplus::FontFamily family(face);
        if (family.GetLastStatus() != Gdiplus::Ok || !family.IsAvailable()) continue;
        std::unique_ptr<Gdiplus::Font> f(new Gdiplus::Font(&family, pixels, style, Gdiplus::UnitPixel));
        if (f->GetLastStatus() == Gdiplus::Ok) return f;
    }
    return std::unique_ptr<Gdiplus::Font>(
        new Gdiplus::Font(Gdiplus::FontFamily::GenericSansSerif(), pixels, style, Gdiplus::UnitPixel));
}

Gdiplus::Bitmap* LoadImageFile(const char* path) {
    if (!path || !*path) return nullptr;
    std::wstring w = Wide(path);
    Gdiplus::Bitmap* b = Gdiplus::Bitmap::FromFile(w.c_str());
    if (b && b->GetLastStatus() != Gdiplus::Ok) {
        delete b;
        b = nullptr;
    }
    return b;
}

CString ProgramFolder() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    char* slash = strrchr(path, '\\');
    if (slash) slash[1] = 0;
    return CString(path);
}

}  // namespace yavui
