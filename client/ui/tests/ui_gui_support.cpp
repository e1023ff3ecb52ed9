/*
 * Hosts controls in a real window, feeds them input and reads back what they did. Notifications
 * pass through the parent's window procedure, which stores them until a test asks for one kind
 * with Of; posted ones need the message loop to run first. Colours take the other route, through a
 * new capture of the window for each pixel. Saving images relies on EnsureGdiplus having been
 * called earlier.
 */
#include "ui_gui_support.h"

#include "yav_gdiplus.h"
#include "yav_gui_test.h"

#include <memory>

BOOL CRecordingParent::CreateTopLevel(const char* title, int width, int height) {
    return CreateEx(0, AfxRegisterWndClass(0, nullptr, (HBRUSH)::GetStockObject(GRAY_BRUSH)), title,
                    WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, width, height, nullptr, nullptr);
}

std::vector<SPostedMessage> CRecordingParent::Of(UINT message) const {
    std::vector<SPostedMessage> out;
    for (const SPostedMessage& m : received)
        if (m.message == message) out.push_back(m);
    return out;
}

LRESULT CRecordingParent::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Besides commands and scrolling, this keeps the range from WM_USER (1024) up to, but not
    // including, WM_APP (0x8000). Recorded messages still go on to CWnd.
    if (message == WM_COMMAND || message == WM_VSCROLL || message == WM_HSCROLL || (message >= 1024 && message < 0x8000))
        received.push_back({message, wParam, lParam});
    return CWnd::WindowProc(message, wParam, lParam);
}

void EnsureGdiplus() {
    static CGdiplusSession session;
    session.Startup();
}

bool SavePng(Gdiplus::Bitmap& bitmap, const std::string& path) {
    UINT count = 0, size = 0;
    Gdiplus::GetImageEncodersSize(&count, &size);
    if (!size) return false;
    // The size is in bytes and exceeds count * sizeof(ImageCodecInfo), because the strings the
    // entries point to share the block.
    std::unique_ptr<char[]> buffer(new char[size]);
    Gdiplus::ImageCodecInfo* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.get());
    Gdiplus::GetImageEncoders(count, size, codecs);
    for (UINT i = 0; i < count; ++i) {
        if (wcscmp(codecs[i].MimeType, L"image/png") != 0) continue;
        std::wstring w(path.begin(), path.end());
        return bitmap.Save(w.c_str(), &codecs[i].Clsid, nullptr) == Gdiplus::Ok;
    }
    return false;
}

std::string UiTestFolder(const std::string& name) {
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    std::string folder = std::string(temp) + "yav_ui_" + name + "\\";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

bool PointerAt(int x, int y) {
    ::SetCursorPos(x, y);
    return yavgui::PumpUntil([&] {
        POINT at{};
        return ::GetCursorPos(&at) && at.x == x && at.y == y;
    }, 5000);
}

void SendMouse(CWnd& w, UINT message, int x, int y, WPARAM keys) {
    w.SendMessage(message, keys, MAKELPARAM(x, y));
}

DWORD PixelOf(HWND h, int x, int y) {
    int width = 0, height = 0;
    std::vector<unsigned char> bgra;
    // Failure gives 0, which no real pixel can equal, since the result below has its top byte set
    // to FF.
    if (!yavgui::CaptureWindow(h, width, height, bgra) || x >= width || y >= height) return 0;
    const unsigned char* p = &bgra[((size_t)y * width + x) * 4];
    return 0xFF000000u | ((DWORD)p[2] << 16) | ((DWORD)p[1] << 8) | p[0];
}

HWND StaticChild(HWND parent, int id, int x, int y, int width, int height) {
    // For a child window the menu argument carries the control id.
    return ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, x, y, width, height, parent, (HMENU)(UINT_PTR)id,
                             AfxGetInstanceHandle(), nullptr);
}
