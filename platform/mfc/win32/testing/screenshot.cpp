// Window screenshots as PNG files. The encoder writes uncompressed deflate blocks: files are
// larger than they could be, but need no compression library.
#include "yav_gui_test.h"

#include <cstdint>
#include <cstdio>

#ifndef YAV_SCREENSHOT_DIR
#define YAV_SCREENSHOT_DIR "screenshots"
#endif

namespace yavgui {

namespace {

uint32_t Crc32(const unsigned char* p, size_t n, uint32_t crc = 0) {
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        ready = true;
    }
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void Put32(std::vector<unsigned char>& out, uint32_t v) {
    out.push_back((unsigned char)(v >> 24));
    out.push_back((unsigned char)(v >> 16));
    out.push_back((unsigned char)(v >> 8));
    out.push_back((unsigned char)v);
}

void Chunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
    Put32(out, (uint32_t)data.size());
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, Crc32(&out[start], out.size() - start));
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& bgra) {
    if (width <= 0 || height <= 0 || bgra.size() < (size_t)width * height * 4) return false;
    // Raw scanlines: filter byte 0, then RGB.
    std::vector<unsigned char> raw;
    raw.reserve((size_t)height * (1 + (size_t)width * 3));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const unsigned char* row = &bgra[(size_t)y * width * 4];
        for (int x = 0; x < width; ++x) {
            raw.push_back(row[x * 4 + 2]);
            raw.push_back(row[x * 4 + 1]);
            raw.push_back(row[x * 4 + 0]);
        }
    }
    // zlib stream of stored blocks (at most 65535 bytes each) with its Adler-32.
    std::vector<unsigned char> z = {0x78, 0x01};
    size_t pos = 0;
    do {
        size_t n = raw.size() - pos < 65535 ? raw.size() - pos : 65535;
        bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back((unsigned char)(n & 0xFF));
        z.push_back((unsigned char)(n >> 8));
        z.push_back((unsigned char)(~n & 0xFF));
        z.push_back((unsigned char)((~n >> 8) & 0xFF));
        z.insert(z.end(), raw.begin() + (ptrdiff_t)pos, raw.begin() + (ptrdiff_t)(pos + n));
        pos += n;
    } while (pos < raw.size());
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    Put32(z, (b << 16) | a);

    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> ihdr;
    Put32(ihdr, (uint32_t)width);
    Put32(ihdr, (uint32_t)height);
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0}); // 8-bit, RGB, deflate, no filter choice, no interlace
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = fwrite(png.data(), 1, png.size(), f) == png.size();
    ok = fclose(f) == 0 && ok;
    return ok;
}

bool CaptureWindow(HWND h, int& width, int& height, std::vector<unsigned char>& bgra) {
    if (!::IsWindow(h)) return false;
    // Read from the screen: Wine's PrintWindow paints neither frame nor child controls. The
    // window is lifted above everything while it is read, so other programs' windows on the
    // shared display cannot cover it.
    HWND root = ::GetAncestor(h, GA_ROOT);
    bool wasTopmost = (::GetWindowLongPtrA(root, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    if (!wasTopmost) ::SetWindowPos(root, HWND_TOPMOST, 0, 0, 0, 0, keep);
    ::RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump(100);
    RECT rc;
    ::GetWindowRect(h, &rc);
    width = rc.right - rc.left;
    height = rc.bottom - rc.top;
    bool ok = width > 0 && height > 0;
    if (ok) {
        BITMAPINFO bi {};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = width;
        bi.bmiHeader.biHeight = -height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HDC screen = ::GetDC(nullptr);
        HBITMAP dib = ::CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        HDC mem = ::CreateCompatibleDC(screen);
        HGDIOBJ old = ::SelectObject(mem, dib);
        // A window reaching past the screen's edges (the pages of a maximised frame do, by its
        // border) reads as nothing when copied whole: its part on the screen is copied and the
        // rest stays black.
        const RECT screenRect = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
        RECT shown;
        bool copied;
        if (!::IntersectRect(&shown, &rc, &screenRect) || ::EqualRect(&shown, &rc)) {
            copied = ::BitBlt(mem, 0, 0, width, height, screen, rc.left, rc.top, SRCCOPY) != 0;
        } else {
            ::PatBlt(mem, 0, 0, width, height, BLACKNESS);
            copied = ::BitBlt(mem, shown.left - rc.left, shown.top - rc.top, shown.right - shown.left,
                              shown.bottom - shown.top, screen, shown.left, shown.top, SRCCOPY) != 0;
        }
        if (!copied) {
            ::PatBlt(mem, 0, 0, width, height, WHITENESS);
            ::PrintWindow(h, mem, 0);
        }
        ::ReleaseDC(nullptr, screen);
        ::GdiFlush();
        bgra.assign((const unsigned char*)bits, (const unsigned char*)bits + (size_t)width * height * 4);
        ::SelectObject(mem, old);
        ::DeleteDC(mem);
        ::DeleteObject(dib);
    }
    if (!wasTopmost) ::SetWindowPos(root, HWND_NOTOPMOST, 0, 0, 0, 0, keep);
    return ok;
}

std::string ScreenshotDir() {
    std::string dir = YAV_SCREENSHOT_DIR;
    ::CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}

std::string SaveScreenshot(HWND h, const std::string& name) {
    int w = 0, hgt = 0;
    std::vector<unsigned char> px;
    if (!CaptureWindow(h, w, hgt, px)) return std::string();
    std::string path = ScreenshotDir() + "/" + name + ".png";
    return WritePng(path, w, hgt, px) ? path : std::string();
}

}  // namespace yavgui
