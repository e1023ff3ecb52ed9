// The main frame's window furniture as plain arithmetic: where the caption and menu buttons go,
// the full-screen rectangle, the screenshot file's headers and the tray tip.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SFrameRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const SFrameRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

const int kFrameCaptionHeight = 30;
const int kFrameCaptionHitHeight = 38;
const uint32_t kFrameBorderColour = 0xFF1F222D;

struct SCaptionLayout {
    SFrameRect close, maximize, minimize;
    std::vector<SFrameRect> menus;
};

// windowWidth: the window's width; clientOrigin: where the client area starts inside the
// window. Button rectangles are in client coordinates (above the client area).
SCaptionLayout LayoutFrameCaption(int windowWidth, int clientOriginX, int clientOriginY, int closeW, int closeH,
                                  int maximizeW, int maximizeH, int minimizeW, int minimizeH,
                                  const std::vector<std::pair<int, int>>& menuSizes);

// The placement rectangle of full screen: the client area covers the screen but its bottom 40
// pixels. window and client are on the screen.
SFrameRect FullScreenRect(const SFrameRect& window, const SFrameRect& client, int screenWidth, int screenHeight);

// The 54 bytes of headers of a bitmap file without a colour table.
std::string BitmapFileHeaders(int width, int height, int bitsPerPixel, uint32_t imageBytes);

// The window title as a tray tip: at most 127 bytes, whole GBK characters.
std::string TrayTip(const char* title);
