// Pixel checks of the spot panel's windows as they are on screen.
#pragma once
#include "afxwin.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "yav_gui_test.h"

// Any pixel of about the colour inside the rectangle of the window.
inline bool HasPixel(HWND h, const RECT& r, uint32_t argb) {
    int width = 0, height = 0;
    std::vector<unsigned char> bgra;
    if (!yavgui::CaptureWindow(h, width, height, bgra)) return false;
    for (int y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, height); ++y)
        for (int x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, width); ++x) {
            const unsigned char* p = &bgra[(static_cast<size_t>(y) * width + x) * 4];
            // Text is drawn smoothed: its core pixels come within a few steps of the colour.
            if (std::abs(p[2] - static_cast<int>((argb >> 16) & 0xFF)) < 24 &&
                std::abs(p[1] - static_cast<int>((argb >> 8) & 0xFF)) < 24 && std::abs(p[0] - static_cast<int>(argb & 0xFF)) < 24)
                return true;
        }
    return false;
}
