// What the chart's window tests share: a host's buffered paint, a window's pixels, the folder of
// the test program.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "afxwin.h"
#include "gdi_chart_canvas.h"
#include "yav_gui_test.h"

// Paints the window through a memory device context on black, as the chart windows do.
inline void PaintBuffered(HWND wnd, const std::function<void(IChartCanvas*)>& draw) {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(wnd, &ps);
    RECT client;
    ::GetClientRect(wnd, &client);
    HDC mem = ::CreateCompatibleDC(dc);
    HBITMAP bmp = ::CreateCompatibleBitmap(dc, client.right, client.bottom);
    HGDIOBJ old = ::SelectObject(mem, bmp);
    ::FillRect(mem, &client, (HBRUSH)::GetStockObject(BLACK_BRUSH));
    {
        CGdiChartCanvas canvas(mem);
        draw(&canvas);
    }
    ::BitBlt(dc, 0, 0, client.right, client.bottom, mem, 0, 0, SRCCOPY);
    ::SelectObject(mem, old);
    ::DeleteObject(bmp);
    ::DeleteDC(mem);
    ::EndPaint(wnd, &ps);
}

// The pixels of a rectangle of the window; -1 when it cannot be captured.
inline int CountPixels(HWND h, RECT r, COLORREF colour) {
    int width = 0, height = 0, n = 0;
    std::vector<unsigned char> bgra;
    if (!yavgui::CaptureWindow(h, width, height, bgra)) return -1;
    for (int y = r.top < 0 ? 0 : r.top; y < r.bottom && y < height; ++y)
        for (int x = r.left < 0 ? 0 : r.left; x < r.right && x < width; ++x) {
            const unsigned char* p = &bgra[((size_t)y * width + x) * 4];
            n += RGB(p[2], p[1], p[0]) == colour;
        }
    return n;
}

inline DWORD Pixel(HWND h, int x, int y) {
    int width = 0, height = 0;
    std::vector<unsigned char> bgra;
    if (!yavgui::CaptureWindow(h, width, height, bgra) || x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFFF;
    const unsigned char* p = &bgra[((size_t)y * width + x) * 4];
    return RGB(p[2], p[1], p[0]);
}

// A test window whose mouse is the test's own: mouse messages reach its handlers only when the
// test sends them through Mouse(); the display's real pointer, which other programs move, is
// ignored.
class CTestMouseWnd : public CWnd {
public:
    LRESULT Mouse(UINT message, WPARAM keys, int x, int y) {
        fromTest_ = true;
        const LRESULT r = SendMessage(message, keys, MAKELPARAM(x, y));
        fromTest_ = false;
        return r;
    }

protected:
    bool IsStrayMouse(UINT message) const { return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && !fromTest_; }

private:
    bool fromTest_ = false;
};

inline std::string ProgramFolder() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s = path;
    return s.substr(0, s.find_last_of('\\') + 1);
}
