// Pieces the control GUI tests share: GDI+ for the test program, a parent window that records
// what the controls post to it, and skin images written as PNG files.
#pragma once
#include "afxwin.h"

#include <gdiplus.h>

#include <string>
#include <vector>

struct SPostedMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class CRecordingParent : public CWnd {
public:
    BOOL CreateTopLevel(const char* title, int width, int height);
    std::vector<SPostedMessage> received;
    std::vector<SPostedMessage> Of(UINT message) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Starts GDI+ for the whole test program.
void EnsureGdiplus();
// Writes the bitmap as a PNG file; false on failure.
bool SavePng(Gdiplus::Bitmap& bitmap, const std::string& path);
// A fresh folder under the build's temporary folder, ending with a backslash.
std::string UiTestFolder(const std::string& name);
// Sends a mouse message with client coordinates.
void SendMouse(CWnd& w, UINT message, int x, int y, WPARAM keys = 0);
// Moves the pointer (screen coordinates) and waits until the system reports it there: it moves
// through the X server, and a size loop reading it before then would follow the old place.
bool PointerAt(int x, int y);
// The colour of a pixel of a saved screenshot is not read back; tests look at the window.
DWORD PixelOf(HWND h, int x, int y);
// A skin colour as PixelOf reads it from the screen (opaque).
inline DWORD Rgb(uint32_t argb) { return argb | 0xFF000000u; }
// The header of a 32-bit picture of width x height, top row first, to read pixels through.
inline BITMAPINFO TopDownBitmapInfo(int width, int height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}
// A plain visible static child, ready to be subclassed by an owner-drawn control.
HWND StaticChild(HWND parent, int id, int x, int y, int width, int height);
