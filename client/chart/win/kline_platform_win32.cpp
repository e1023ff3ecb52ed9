// The K-line chart's window calls on Windows.
#include "afxwin.h"
#include "klinebinding.h"

namespace {
void ScreenToClientOf(HWND window, POINT* p) {
    if (window) ::ScreenToClient(window, p);
}
void Confine(HWND window, const RECT* client) {
    if (!client || !window) {
        ::ClipCursor(nullptr);
        return;
    }
    // ClipCursor wants screen coordinates, so both corners are converted, each pair of fields read
    // as a POINT: a client area of 400 by 300 at screen (100, 50) becomes 100, 50, 500, 350.
    RECT r = *client;
    ::ClientToScreen(window, reinterpret_cast<POINT*>(&r.left));
    ::ClientToScreen(window, reinterpret_cast<POINT*>(&r.right));
    ::ClipCursor(&r);
}
// Switching on without a window does nothing; switching off ignores the window.
void Capture(HWND window, int on) {
    if (on && window) ::SetCapture(window);
    else if (!on) ::ReleaseCapture();
}
void Cursor(int kind) {
    const LPCSTR ids[] = {IDC_ARROW, IDC_SIZEWE, IDC_HAND};
    ::SetCursor(::LoadCursorA(nullptr, ids[kind >= 0 && kind <= 2 ? kind : 0]));
}
int Visible(HWND window) { return window && ::IsWindowVisible(window) ? 1 : 0; }
// GetKeyState sets the high bit for a key that is down, which makes the SHORT negative.
int CtrlDown() { return ::GetKeyState(VK_CONTROL) < 0 ? 1 : 0; }
void GraphoroDraw(SGraphoroApi* api, IChartCanvas* dc) {
    if (api && api->Draw && dc && dc->NativeDC()) api->Draw(CDC::FromHandle(dc->NativeDC()));
}
int GraphoroProperty(SGraphoroApi* api, HWND window, POINT* screen) {
    if (!api || !api->SetGraphicProperty) return 0;
    return api->SetGraphicProperty(window ? CWnd::FromHandle(window) : nullptr, screen);
}
}  // namespace

const SKLineWindowOps& PlatformKLineWindowOps() {
    // The initialisers are matched by position, so their order must follow the fields of
    // SKLineWindowOps.
    static const SKLineWindowOps ops = {ScreenToClientOf, Confine, Capture, Cursor, Visible, CtrlDown,
                                        GraphoroDraw, GraphoroProperty};
    return ops;
}

CWnd* KLineWndOf(HWND window) { return window ? CWnd::FromHandle(window) : nullptr; }

bool AnsiToWide(const std::string& text, std::wstring* out) {
    out->clear();
    if (text.empty()) return true;
    // This call only measures; the explicit length keeps a terminating null out of the count.
    // Bytes invalid in the ANSI code page give 0, so the function fails with out left empty.
    const int n = ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (n <= 0) return false;
    out->resize(n);
    ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), &(*out)[0], n);
    return true;
}
