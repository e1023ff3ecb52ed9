// The context menus of the chart objects, the host messages and the bitmap sizes, with Windows.
#include <map>

#include "afxwin.h"
#include "chart_context.h"
#include "priceinfoobj.h"

// Returns what TrackPopupMenu returns: without TPM_RETURNCMD that tells whether the call
// succeeded, not which command was chosen; the command reaches the target window as WM_COMMAND. A
// missing menu or submenu gives 0.
int PlatformTrackChartMenu(HWND owner, int x, int y, int menuId, int subMenu, int client) {
    POINT p = {x, y};
    if (client) ::ClientToScreen(owner, &p);
    HMENU menu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(menuId));
    // The resource module may lack the menu, so the program's own module is tried next.
    if (!menu) menu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(menuId));
    if (!menu) return 0;
    HMENU popup = ::GetSubMenu(menu, subMenu);
    int result = 0;
    if (popup) {
        if (subMenu >= 0 && subMenu <= 4 && ChartContext()) ChartContext()->ApplyMenuTexts(subMenu, popup);
        // Owned by the main window, so that a chosen command goes there.
        CWnd* main = AfxGetMainWnd();
        HWND target = main && main->GetSafeHwnd() ? main->GetSafeHwnd() : owner;
        result = ::TrackPopupMenu(popup, TPM_RIGHTBUTTON, p.x, p.y, 0, target, nullptr);
    }
    ::DestroyMenu(menu);
    return result;
}

// Waits until the host has handled the message. A 0 may be the host's own answer or mean that the
// window is gone.
LRESULT PlatformSendHostMessage(HWND host, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::IsWindow(host) ? ::SendMessageA(host, message, wParam, lParam) : 0;
}

SIZE ChartBitmapSize(int bitmapId) {
    static std::map<int, SIZE> sizes;
    auto it = sizes.find(bitmapId);
    if (it != sizes.end()) return it->second;
    // This size stands when the bitmap can't be loaded, and it is cached too, so a failed id isn't
    // tried again.
    SIZE s = {85, 71};
    HBITMAP bmp = ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(bitmapId));
    if (!bmp) bmp = ::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(bitmapId));
    if (bmp) {
        BITMAP info;
        if (::GetObjectA(bmp, sizeof info, &info)) {
            s.cx = info.bmWidth;
            s.cy = info.bmHeight;
        }
        ::DeleteObject(bmp);
    }
    sizes[bitmapId] = s;
    return s;
}
