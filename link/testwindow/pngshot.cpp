/*
 * Copies the part of the screen a window covers into a bitmap, reads it back as 32-bit pixels and
 * writes them as an RGB PNG assembled in memory. The rows go through Zlib, which wraps them
 * without compressing, and Chunk frames each part with its length and CRC. Because the source is
 * the screen, anything lying over the window is in the picture too.
 */
#include "pngshot.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// The table is filled on the first call; table[1] serves as the mark because table[0] is zero even
// when filled.
uint32_t Crc32(const unsigned char* p, size_t n, uint32_t crc = 0) {
    static uint32_t table[256];
    if (!table[1]) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
    }
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 255u] ^ (crc >> 8);
    return ~crc;
}

void PutBig32(std::vector<unsigned char>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<unsigned char>(v >> s));
}

// The length counts the data alone, while the CRC covers the type and the data. An empty chunk
// such as IEND thus has length 0 and a CRC over four bytes.
void Chunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
    PutBig32(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBig32(out, Crc32(&out[start], out.size() - start));
}

// RGB rows, each preceded by filter byte 0, in stored (uncompressed) deflate blocks.
std::vector<unsigned char> Zlib(const std::vector<unsigned char>& raw) {
    std::vector<unsigned char> z = {0x78, 0x01};
    size_t off = 0;
    // A stored block has a 16-bit length, so 70000 bytes become a block of 65535 with flag 0 and a
    // last one of 4465 with flag 1. The test at the end lets empty input still produce its one
    // final block.
    do {
        size_t n = raw.size() - off < 65535 ? raw.size() - off : 65535;
        bool last = off + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<unsigned char>(n & 255));
        z.push_back(static_cast<unsigned char>(n >> 8));
        // The format wants the length repeated as its complement.
        z.push_back(static_cast<unsigned char>(~n & 255));
        z.push_back(static_cast<unsigned char>((~n >> 8) & 255));
        z.insert(z.end(), raw.begin() + long(off), raw.begin() + long(off + n));
        off += n;
    } while (off < raw.size());
    // Adler-32 of the uncompressed bytes, stored high byte first, ends the stream.
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(z, (b << 16) | a);
    return z;
}

}  // namespace

bool SaveWindowPng(HWND window, const std::string& path) {
    RECT r;
    if (!GetWindowRect(window, &r)) return false;
    int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return false;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    // GetDIBits requires that the bitmap is not selected into a device context.
    SelectObject(mem, old);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;  // top-down rows
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    // At four bytes a pixel the rows need no padding, so the plain index below holds.
    std::vector<unsigned char> bgra(size_t(w) * size_t(h) * 4);
    int rows = GetDIBits(mem, bmp, 0, UINT(h), bgra.data(), &bi, DIB_RGB_COLORS);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    if (rows != h) return false;

    std::vector<unsigned char> raw;
    raw.reserve(size_t(h) * (size_t(w) * 3 + 1));
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = &bgra[(size_t(y) * size_t(w) + size_t(x)) * 4];
            // The bitmap stores blue, green, red; PNG wants red first, and the fourth byte is
            // dropped.
            raw.push_back(p[2]);
            raw.push_back(p[1]);
            raw.push_back(p[0]);
        }
    }
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> ihdr;
    PutBig32(ihdr, uint32_t(w));
    PutBig32(ihdr, uint32_t(h));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", Zlib(raw));
    Chunk(png, "IEND", {});
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = fwrite(png.data(), 1, png.size(), f) == png.size();
    // The file is closed even after a short write, and a failure to flush on closing counts as
    // failure too.
    return fclose(f) == 0 && ok;
}
