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

// Reads the caption of dialog 100 as this library's resources define it.
extern "C" __declspec(dllexport) BOOL LibDialogCaption(char* buf, int size) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CDialog dlg;
    if (!dlg.Create(100)) return FALSE;
    dlg.GetWindowText(buf, size);
    dlg.DestroyWindow();
    return TRUE;
}

// Loads menu 200 as one of the library's windows would in a message handler: after its
// export has returned, with the program's resources current.
extern "C" __declspec(dllexport) BOOL LibLoadsItsMenuInAHandler() {
    CMenu menu;
    return menu.LoadMenu(200);
}
