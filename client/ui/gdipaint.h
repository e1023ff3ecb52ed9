// Shared GDI+ pieces of the owner-drawn controls: an off-screen picture copied to the window
// in one step, GBK to UTF-16 texts, fonts, and image loading and cutting.
#pragma once
#include "afxwin.h"

#include <gdiplus.h>

#include <cstdint>
#include <memory>
#include <string>

namespace yavui {

std::wstring Wide(const char* gbk);

// A 32-bit ARGB picture of the given size with a graphics on it.
class COffscreen {
public:
    COffscreen(int width, int height);
    Gdiplus::Graphics& G() { return *m_graphics; }
    Gdiplus::Bitmap& Bitmap() { return m_bitmap; }
    // Copies the picture to the device context at (x, y).
    void CopyTo(HDC dc, int x = 0, int y = 0);

private:
    Gdiplus::Bitmap m_bitmap;
    std::unique_ptr<Gdiplus::Graphics> m_graphics;
};

inline Gdiplus::Color Argb(uint32_t argb) { return Gdiplus::Color((Gdiplus::ARGB)argb); }
void Fill(Gdiplus::Graphics& g, uint32_t argb, int x, int y, int w, int h);
void Frame(Gdiplus::Graphics& g, uint32_t argb, int x, int y, int w, int h);
// True when the "宋体" family is installed.
bool HasSongFamily();
// "宋体" in pixels; falls back to another Chinese face, then the generic sans-serif family.
std::unique_ptr<Gdiplus::Font> SongFont(float pixels, int style = Gdiplus::FontStyleRegular);
// The generic sans-serif family in points; a Chinese face where the system has no generic one.
std::unique_ptr<Gdiplus::Font> SansFont(float points);
// A file image (PNG, BMP ...) or null when it cannot be loaded.
Gdiplus::Bitmap* LoadImageFile(const char* path);
// The program's own folder, ending with a backslash.
CString ProgramFolder();

}  // namespace yavui
