// Without windows the K-line chart's window calls do nothing.
#include "klinebinding.h"

namespace {
// The point is left as it was, so callers go on with the coordinates they passed in.
void NoScreenToClient(HWND, POINT*) {}
void NoConfine(HWND, const RECT*) {}
void NoCapture(HWND, int) {}
void NoCursor(int) {}
int NotVisible(HWND) { return 0; }
int NoCtrl() { return 0; }
void NoGraphoroDraw(SGraphoroApi*, IChartCanvas*) {}
int NoGraphoroProperty(SGraphoroApi*, HWND, POINT*) { return 0; }
}  // namespace

// The initialisers are positional and must follow the field order of SKLineWindowOps. The
// function-local static is built on first call, so klinebinding.cpp can copy it while its own
// globals are being initialised.
const SKLineWindowOps& PlatformKLineWindowOps() {
    static const SKLineWindowOps ops = {NoScreenToClient, NoConfine, NoCapture, NoCursor, NotVisible, NoCtrl,
                                        NoGraphoroDraw, NoGraphoroProperty};
    return ops;
}

CWnd* KLineWndOf(HWND) { return nullptr; }

// Converts ASCII only. At the first byte of 0x80 or above it returns false, with the characters
// before it left in out.
bool AnsiToWide(const std::string& text, std::wstring* out) {
    out->clear();
    for (unsigned char c : text) {
        if (c >= 0x80) return false;
        out->push_back(static_cast<wchar_t>(c));
    }
    return true;
}
