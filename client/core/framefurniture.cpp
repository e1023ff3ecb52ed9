/*
 * Computes caption and full-screen rectangles, bitmap header bytes and tray text purely from its
 * arguments, with no shared state.
 */
#include "framefurniture.h"

#include <cstring>

// Subtracting the client origin turns window coordinates into client ones. Buttons are chained
// from the right: width 800, origin 0 and closeW 20 put close at 774 to 794, and maximize ends at
// 774.
SCaptionLayout LayoutFrameCaption(int windowWidth, int clientOriginX, int clientOriginY, int closeW, int closeH,
                                  int maximizeW, int maximizeH, int minimizeW, int minimizeH,
                                  const std::vector<std::pair<int, int>>& menuSizes) {
    SCaptionLayout l;
    const int top = 7 - clientOriginY;
    const int closeRight = windowWidth - 6 - clientOriginX;
    l.close = {closeRight - closeW, top, closeRight, top + closeH};
    l.maximize = {l.close.left - maximizeW, top, l.close.left, top + maximizeH};
    l.minimize = {l.maximize.left - minimizeW, top, l.maximize.left, top + minimizeH};
    int x = 97 - clientOriginX;
    const int menuTop = 10 - clientOriginY;
    for (const auto& size : menuSizes) {
        l.menus.push_back({x, menuTop, x + size.first, menuTop + size.second});
        x += size.first + 5;
    }
    return l;
}

// Adds the frame's borders around the screen, so the client area fills it except for the bottom 40
// pixels. Window left 100 and client left 104 give -4.
SFrameRect FullScreenRect(const SFrameRect& w, const SFrameRect& c, int screenWidth, int screenHeight) {
    SFrameRect r;
    r.left = w.left - c.left;
    r.top = w.top - c.top;
    r.right = w.right + screenWidth - c.right;
    r.bottom = w.bottom + screenHeight - c.bottom - 40;
    return r;
}

namespace {
void Put16(std::string& s, uint16_t v) { s.append(reinterpret_cast<const char*>(&v), 2); }
void Put32(std::string& s, uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); }
}  // namespace

std::string BitmapFileHeaders(int width, int height, int bitsPerPixel, uint32_t imageBytes) {
    std::string h = "BM";
    // The 54 bytes are the 14-byte file header plus the 40-byte info header.
    Put32(h, imageBytes + 54);
    Put32(h, 0);
    Put32(h, 54);
    Put32(h, 40);
    Put32(h, static_cast<uint32_t>(width));
    // A positive height means the rows are stored bottom-up.
    Put32(h, static_cast<uint32_t>(height));
    Put16(h, 1);
    Put16(h, static_cast<uint16_t>(bitsPerPixel));
    Put32(h, 0);  // no compression
    Put32(h, imageBytes);
    for (int i = 0; i < 4; ++i) Put32(h, 0);
    return h;
}

std::string TrayTip(const char* title) {
    std::string t = title ? title : "";
    size_t cut = 0;
    while (cut < t.size()) {
        size_t step = static_cast<unsigned char>(t[cut]) >= 0x81 ? 2 : 1;
        // Keeps at most 127 bytes without splitting a character: a long double-byte title stops at
        // 126.
        if (cut + step > 127 || cut + step > t.size()) break;
        cut += step;
    }
    return t.substr(0, cut);
}
