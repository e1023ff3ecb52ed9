// A library with its own application object, as the program's run-time loaded libraries
// have: initialised when loaded, ended when freed, its own resources found while it runs.
#include "afxwin.h"

namespace {
int g_inits = 0;
int* g_exitCounter = nullptr;
HINSTANCE g_resourceAtInit = nullptr;
}  // namespace

class CLibApp : public CWinApp {
public:
    BOOL InitInstance() override {
        ++g_inits;
        g_resourceAtInit = AfxGetResourceHandle();
        return TRUE;
    }
    int ExitInstance() override {
        if (g_exitCounter) ++*g_exitCounter;
        return 0;
    }
};
CLibApp theLibApp;

extern "C" __declspec(dllexport) int LibInitCount() { return g_inits; }
extern "C" __declspec(dllexport) HINSTANCE LibResourceAtInit() { return g_resourceAtInit; }
extern "C" __declspec(dllexport) CWinApp* LibApp() { return &theLibApp; }
extern "C" __declspec(dllexport) void LibSetExitCounter(int* counter) { g_exitCounter = counter; }

namespace {
BOOL ReadDialogCaption(char* buf, int size) {
    CDialog dlg;
    if (!dlg.Create(100)) return FALSE;
    dlg.GetWindowText(buf, size);
    dlg.DestroyWindow();
    return TRUE;
}

// A window of the library that opens the library's dialog 100 when told (WM_APP, a 64-byte
// buffer in lParam for the caption), as a library's panel opens its tickets on a message.
class CLibWnd : public CWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_APP) return ReadDialogCaption(reinterpret_cast<char*>(lParam), 64);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};
CLibWnd g_window;
}  // namespace

// Reads the caption of dialog 100 as this library's resources define it.
extern "C" __declspec(dllexport) BOOL LibDialogCaption(char* buf, int size) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return ReadDialogCaption(buf, size);
}

extern "C" __declspec(dllexport) HWND LibCreateWindow() {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!g_window.GetSafeHwnd()) g_window.CreateEx(0, "Static", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    return g_window.GetSafeHwnd();
}
