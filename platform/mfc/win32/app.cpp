// The application object, the message loop and the process-wide framework state.
#include "afxwin.h"
#include "afx_internal.h"

#include <objbase.h>
#include <ole2.h>

#include <map>
#include <string>

// Starts, runs and ends the program around one application object, and answers process-wide
// questions such as the current application, resource module and program name. The CWinApp
// constructor enters the object in a shared ProcessState, so it must exist before AfxWinMain or
// AfxDllProcessAttach looks it up. AfxWinMain fills in the start parameters, runs InitApplication
// and InitInstance, then Run, which alternates idle work with PumpMessage until WM_QUIT and
// returns through ExitInstance. A library's application object has no loop here: attaching runs
// its InitInstance and detaching its ExitInstance. Resource lookups prefer the active module's
// handle, then the one set for the process, then the application's instance.
IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)
IMPLEMENT_DYNAMIC(CWinAppEx, CWinApp)

namespace {

struct ProcessState {
    CWinApp* app = nullptr;                    // the program's application object
    std::map<HMODULE, CWinApp*> libraryApps;   // application objects of libraries
    HINSTANCE hResource = nullptr;             // set by AfxSetResourceHandle
    std::string appName;
};
// Built on first use and never deleted, because application objects are often globals: their
// constructors may run before this file's own statics exist, and their destructors at exit still
// need the maps.
ProcessState& Process() {
    static ProcessState* s = new ProcessState;
    return *s;
}

// Gives null for an address outside every loaded module, such as one on the stack or heap. The
// reference count stays unchanged, so callers have nothing to release.
HMODULE ModuleOfAddress(const void* p) {
    HMODULE h = nullptr;
    if (!::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              (LPCSTR)p, &h))
        return nullptr;
    return h;
}

}  // namespace

// ---- CWinThread
int CWinThread::ExitInstance() { return (int)m_msgCur.wParam; }

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
    HWND stop = m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr;
    return CWnd::WalkPreTranslateTree(stop, pMsg);
}

BOOL AfxPreTranslateMessage(MSG* pMsg) {
    if (CWinThread* t = AfxGetThread()) return t->PreTranslateMessage(pMsg);
    return CWnd::WalkPreTranslateTree(nullptr, pMsg);
}

// FALSE means WM_QUIT was taken from the queue. It stays in m_msgCur, which is where ExitInstance
// finds the exit code. A message consumed by PreTranslateMessage is neither translated nor
// dispatched.
BOOL CWinThread::PumpMessage() {
    if (!::GetMessageA(&m_msgCur, nullptr, 0, 0)) return FALSE;
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageA(&m_msgCur);
    }
    return TRUE;
}

// Messages that keep arriving by themselves must not restart idle work, or a blinking caret alone
// would trigger a new idle round at every blink.
BOOL CWinThread::IsIdleMessage(MSG* pMsg) {
    return pMsg->message != WM_PAINT && pMsg->message != WM_TIMER && pMsg->message != 0x0118 /* caret blink */;
}

// Temporary wrapper objects are dropped on the first pass of an idle round only. FALSE ends the
// round, so the loop goes on to wait for a message.
BOOL CWinThread::OnIdle(LONG lCount) {
    if (lCount <= 0) AfxDeleteTempMaps();
    return FALSE;
}

int CWinThread::Run() {
    LONG idleCount = 0;
    bool idle = true;
    MSG msg;
    for (;;) {
        // Idle passes run only while the queue is empty. If OnIdle(0) returns FALSE, idle turns
        // false after one pass and PumpMessage blocks in GetMessageA; if it returns TRUE,
        // OnIdle(1) follows unless a message has arrived.
        while (idle && !::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++)) idle = false;
        }
        // Drains the whole queue before idling again. A real message rearms idle and restarts the
        // count at 0, so the next round cleans up temporary objects again.
        do {
            if (!PumpMessage()) return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                idle = true;
                idleCount = 0;
            }
        } while (::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
}

// ---- CWinApp
BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
    ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCSTR lpszAppName) : m_pszAppName(lpszAppName) {
    ProcessState& ps = Process();
    HMODULE owner = ModuleOfAddress(this);
    HMODULE exe = ::GetModuleHandleA(nullptr);
    // An object inside a library belongs to that library; the program's own (or one built on
    // the stack by a test) is the process's application.
    if (owner && owner != exe && owner != ModuleOfAddress((const void*)&Process)) {
        ps.libraryApps[owner] = this;
        m_hInstance = owner;
    } else if (!ps.app) {
        // The first such object wins. A later one, built while this is still registered, is
        // entered nowhere and gets no m_hInstance here.
        ps.app = this;
        m_hInstance = exe;
    }
    m_nThreadID = ::GetCurrentThreadId();
}

// Unregisters the object so that AfxGetApp and the library map keep no dangling pointer. The break
// is needed because erase invalidates the iterator.
CWinApp::~CWinApp() {
    ProcessState& ps = Process();
    if (ps.app == this) ps.app = nullptr;
    for (auto it = ps.libraryApps.begin(); it != ps.libraryApps.end(); ++it) {
        if (it->second == this) {
            ps.libraryApps.erase(it);
            break;
        }
    }
    delete m_pDocTemplate;
}

int CWinApp::ExitInstance() { return CWinThread::ExitInstance(); }

int CWinApp::Run() {
    if (!m_pMainWnd) {
        // No main window: nothing would ever end the loop.
        return ExitInstance();
    }
    return CWinThread::Run();
}

BOOL CWinApp::OnIdle(LONG lCount) { return CWinThread::OnIdle(lCount); }

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) { return CWinThread::PreTranslateMessage(pMsg); }

// The owner is raised to its top-level window so that the message box disables the whole window
// and not just a child.
int CWinApp::DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT) {
    HWND owner = ::GetActiveWindow();
    if (!owner && m_pMainWnd && ::IsWindowVisible(m_pMainWnd->GetSafeHwnd())) owner = m_pMainWnd->GetSafeHwnd();
    if (owner) owner = ::GetAncestor(owner, GA_ROOT);
    return ::MessageBoxA(owner, lpszPrompt, AfxGetAppName(), nType);
}

void CWinApp::SetRegistryKey(LPCSTR lpszRegistryKey) { m_pszRegistryKey = lpszRegistryKey; }
void CWinApp::SetRegistryKey(UINT) {}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const {
    LPCSTR name = MAKEINTRESOURCEA(nIDResource);
    return ::LoadCursorA(AfxFindResourceHandle(name, (LPCSTR)RT_GROUP_CURSOR), name);
}

HICON CWinApp::LoadIcon(UINT nIDResource) const {
    LPCSTR name = MAKEINTRESOURCEA(nIDResource);
    return ::LoadIconA(AfxFindResourceHandle(name, (LPCSTR)RT_GROUP_ICON), name);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) { rCmdInfo.m_nShellCommand = CCommandLineInfo::FileNew; }

// OnFileNew returns nothing, so success is judged by whether a main window exists afterwards.
BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
    if (rCmdInfo.m_nShellCommand != CCommandLineInfo::FileNew) return TRUE;
    OnFileNew();
    return m_pMainWnd != nullptr;
}

// The application owns its single template: a new one replaces and deletes the old, and adding the
// same one twice leaves it alive.
void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
    if (m_pDocTemplate && m_pDocTemplate != pTemplate) delete m_pDocTemplate;
    m_pDocTemplate = pTemplate;
}

void CWinApp::OnFileNew() {
    if (m_pDocTemplate) m_pDocTemplate->OpenDocumentFile(nullptr);
}

void CWinApp::OnAppExit() {
    if (m_pMainWnd) m_pMainWnd->SendMessage(WM_CLOSE);
}

// C:\Tools\demo.exe gives C:\Tools\demo.ini. The full path matters, since Windows looks for a bare
// file name in its own directory.
static std::string ProfilePath() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string p = path;
    size_t dot = p.rfind('.');
    if (dot != std::string::npos) p.resize(dot);
    return p + ".ini";
}

UINT CWinApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) {
    return ::GetPrivateProfileIntA(lpszSection, lpszEntry, nDefault, ProfilePath().c_str());
}

BOOL CWinApp::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue) {
    char buf[16];
    snprintf(buf, sizeof buf, "%d", nValue);
    return ::WritePrivateProfileStringA(lpszSection, lpszEntry, buf, ProfilePath().c_str());
}

// Values longer than 4095 characters are cut to fit the buffer.
CString CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault) {
    char buf[4096] = {};
    ::GetPrivateProfileStringA(lpszSection, lpszEntry, lpszDefault ? lpszDefault : "", buf, sizeof buf, ProfilePath().c_str());
    return CString(buf);
}

BOOL CWinApp::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue) {
    return ::WritePrivateProfileStringA(lpszSection, lpszEntry, lpszValue, ProfilePath().c_str());
}

// ---- process-wide functions
CWinApp* AfxGetApp() { return Process().app; }
CWinThread* AfxGetThread() { return Process().app; }

CWnd* AfxGetMainWnd() {
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

HINSTANCE AfxGetInstanceHandle() {
    CWinApp* app = AfxGetApp();
    return app && app->m_hInstance ? app->m_hInstance : ::GetModuleHandleA(nullptr);
}

HINSTANCE AfxGetResourceHandle() {
    if (HINSTANCE m = AfxModuleResource()) return m;
    HINSTANCE h = Process().hResource;
    return h ? h : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE hInstResource) {
    // Inside a module's code the setting is that module's, as long as its code runs.
    HINSTANCE& module = AfxModuleResource();
    if (module)
        module = hInstResource;
    else
        Process().hResource = hInstResource;
}

// When neither module has the resource, the first handle is returned anyway, so the caller's own
// load call reports the failure.
HINSTANCE AfxFindResourceHandle(LPCSTR lpszName, LPCSTR lpszType) {
    HINSTANCE h = AfxGetResourceHandle();
    if (::FindResourceA(h, lpszName, lpszType)) return h;
    HINSTANCE exe = ::GetModuleHandleA(nullptr);
    if (::FindResourceA(exe, lpszName, lpszType)) return exe;
    return h;
}

LPCSTR AfxGetAppName() {
    ProcessState& ps = Process();
    if (ps.app && ps.app->m_pszAppName) return ps.app->m_pszAppName;
    if (ps.appName.empty()) {
        char path[MAX_PATH] = {};
        ::GetModuleFileNameA(nullptr, path, MAX_PATH);
        std::string p = path;
        size_t slash = p.find_last_of("\\/");
        // The directory goes first, so a dot in a folder name cannot be taken for the extension.
        // The result is cached in ProcessState, which keeps the returned pointer valid.
        if (slash != std::string::npos) p.erase(0, slash + 1);
        size_t dot = p.rfind('.');
        if (dot != std::string::npos) p.resize(dot);
        ps.appName = p;
    }
    return ps.appName.c_str();
}

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT nIDHelp) {
    if (CWinApp* app = AfxGetApp()) return app->DoMessageBox(lpszText, nType, nIDHelp);
    HWND owner = ::GetActiveWindow();
    return ::MessageBoxA(owner, lpszText, AfxGetAppName(), nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
    CString s;
    AfxLoadString(nIDPrompt, s);
    return AfxMessageBox(s, nType, nIDHelp == (UINT)-1 ? nIDPrompt : nIDHelp);
}

BOOL AfxLoadString(UINT nID, CString& rString) {
    // String tables store UTF-16; convert to the ANSI code page (GBK) ourselves so texts
    // longer than any fixed buffer survive.
    LPCSTR block = MAKEINTRESOURCEA((nID >> 4) + 1);
    HINSTANCE h = AfxFindResourceHandle(block, (LPCSTR)RT_STRING);
    const wchar_t* w = nullptr;
    // With a buffer size of 0, LoadStringW stores a pointer to the resource text itself in w. That
    // text has no terminator, so len must accompany it in both conversions.
    int len = ::LoadStringW(h, nID, (LPWSTR)&w, 0);
    if (len <= 0 || !w) {
        rString = "";
        return FALSE;
    }
    int n = ::WideCharToMultiByte(CP_ACP, 0, w, len, nullptr, 0, nullptr, nullptr);
    std::string buf((size_t)n, '\0');
    ::WideCharToMultiByte(CP_ACP, 0, w, len, &buf[0], n, nullptr, nullptr);
    rString = buf.c_str();
    return TRUE;
}

void AfxEnableControlContainer() {}

BOOL AfxOleInit() {
    HRESULT hr = ::OleInitialize(nullptr);
    // S_FALSE, meaning OLE was already initialised on this thread, counts as success and still
    // needs its matching AfxOleTerm.
    return SUCCEEDED(hr);
}

void AfxOleTerm(BOOL) { ::OleUninitialize(); }

int AfxWinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nCmdShow) {
    CWinApp* app = AfxGetApp();
    if (!app) return -1;
    // These are set before InitInstance, which may read them. If InitApplication fails,
    // InitInstance is not called.
    app->m_hInstance = hInstance;
    app->m_lpCmdLine = lpCmdLine;
    app->m_nCmdShow = nCmdShow;
    AfxInitCommonControls();
    int code = -1;
    if (app->InitApplication() && app->InitInstance()) {
        code = app->Run();
    } else {
        // A refused start still gets its clean-up, then the window (if any) goes.
        if (app->m_pMainWnd && ::IsWindow(app->m_pMainWnd->GetSafeHwnd())) app->m_pMainWnd->DestroyWindow();
        code = app->ExitInstance();
    }
    AfxDeleteTempMaps();
    return code;
}

BOOL AfxDllProcessAttach(HINSTANCE hInstDll) {
    ProcessState& ps = Process();
    auto it = ps.libraryApps.find(hInstDll);
    // A library without an application object attaches successfully; otherwise InitInstance
    // decides the result.
    if (it == ps.libraryApps.end()) return TRUE;
    CWinApp* app = it->second;
    app->m_hInstance = hInstDll;
    // The library's dialogs and strings are found while it initialises.
    AFX_MAINTAIN_STATE2 state(hInstDll);
    return app->InitInstance();
}

void AfxDllProcessDetach(HINSTANCE hInstDll) {
    ProcessState& ps = Process();
    auto it = ps.libraryApps.find(hInstDll);
    // The map entry stays until the application object's destructor removes it.
    if (it != ps.libraryApps.end()) it->second->ExitInstance();
}
