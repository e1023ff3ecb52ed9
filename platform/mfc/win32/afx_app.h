// The application object, its message loop and the process-wide framework functions.
// The program's CWinApp (constructed by static initialisation) is the process's application;
// a CWinApp defined in a library is that library's own object, initialised when the library
// is loaded (link the library with yavmfc_dll).
#pragma once
#include "afx_dialog.h"
#include "afx_menu.h"

class CDocTemplate;
class CDocument;
class CCommandLineInfo;

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWnd* m_pMainWnd = nullptr;
    CWnd* m_pActiveWnd = nullptr;
    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    BOOL m_bAutoDelete = TRUE;

    virtual BOOL InitInstance() { return FALSE; }
    virtual int ExitInstance();
    // The message loop: translation through PreTranslateMessage, idle processing.
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL PumpMessage();
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual CWnd* GetMainWnd() { return m_pMainWnd; }
    MSG m_msgCur {};
};

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;

    HINSTANCE m_hInstance = nullptr;
    LPSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    LPCSTR m_pszAppName = nullptr;
    LPCSTR m_pszExeName = nullptr;
    LPCSTR m_pszRegistryKey = nullptr;
    LPCSTR m_pszProfileName = nullptr;
    DWORD m_dwRestartManagerSupportFlags = 0;

    BOOL InitInstance() override { return TRUE; }
    int ExitInstance() override;
    int Run() override;
    BOOL OnIdle(LONG lCount) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    virtual BOOL InitApplication() { return TRUE; }
    virtual int DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt);

    void SetRegistryKey(LPCSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    void SetAppID(LPCSTR lpcszAppID) {}
    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadStandardCursor(LPCSTR lpszCursorName) const { return ::LoadCursorA(nullptr, lpszCursorName); }
    HICON LoadIcon(UINT nIDResource) const;
    HICON LoadStandardIcon(LPCSTR lpszIconName) const { return ::LoadIconA(nullptr, lpszIconName); }
    void EnableHtmlHelp() {}
    BOOL Enable3dControls() { return TRUE; }
    void LoadStdProfileSettings(UINT nMaxMRU = 4) {}
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    void AddDocTemplate(CDocTemplate* pTemplate);
    CDocTemplate* GetFirstDocTemplate() const { return m_pDocTemplate; }
    virtual CDocument* OpenDocumentFile(LPCSTR lpszFileName) { return nullptr; }
    afx_msg void OnFileNew();
    afx_msg void OnFileOpen() {}
    afx_msg void OnFilePrintSetup() {}
    afx_msg void OnAppExit();

    // Private-profile settings (the registry is not used by this framework's callers).
    UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);
    CString GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = nullptr);
    BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);

protected:
    CDocTemplate* m_pDocTemplate = nullptr;
    DECLARE_MESSAGE_MAP()
};

// Feature-pack application: the extra managers are accepted and do nothing visible.
class CWinAppEx : public CWinApp {
    DECLARE_DYNAMIC(CWinAppEx)
public:
    explicit CWinAppEx(BOOL bResourceSmartUpdate = FALSE) {}
    BOOL m_bHiColorIcons = FALSE;
    BOOL InitContextMenuManager() { return TRUE; }
    BOOL InitKeyboardManager() { return TRUE; }
    BOOL InitTooltipManager() { return TRUE; }
    class CTooltipManager* GetTooltipManager();
    BOOL InitShellManager() { return TRUE; }
    void EnableTaskbarInteraction(BOOL bEnable = TRUE) {}
    BOOL EnableTearOffMenus(LPCSTR, const UINT, const UINT) { return TRUE; }
    int ExitInstance() override { return CWinApp::ExitInstance(); }
};

class CCommandLineInfo : public CObject {
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing = -1 } m_nShellCommand = FileNew;
    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    virtual void ParseParam(LPCSTR pszParam, BOOL bFlag, BOOL bLast) {}
};

// ---- process-wide functions
CWinApp* AfxGetApp();
CWinThread* AfxGetThread();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);
// The module whose resources hold the named resource: the resource module, else the program.
HINSTANCE AfxFindResourceHandle(LPCSTR lpszName, LPCSTR lpszType);
LPCSTR AfxGetAppName();
int AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);
BOOL AfxInitRichEdit2();
inline BOOL AfxInitRichEdit() { return AfxInitRichEdit2(); }
void AfxEnableControlContainer();
BOOL AfxOleInit();
void AfxOleTerm(BOOL bJustRevoke = FALSE);
// Loads a string resource into rString (resource module first). FALSE when absent.
BOOL AfxLoadString(UINT nID, CString& rString);
void AfxInitCommonControls();
// The entry the program's WinMain hands over to (yavmfc_main supplies that WinMain).
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
// Run by a library's DllMain (yavmfc_dll): initialises or ends the library's own CWinApp.
BOOL AfxDllProcessAttach(HINSTANCE hInstDll);
void AfxDllProcessDetach(HINSTANCE hInstDll);

// Switches the resource module to the calling module for the rest of the scope (library
// exports that show their own dialogs and menus).
class AFX_MAINTAIN_STATE2 {
public:
    explicit AFX_MAINTAIN_STATE2(HINSTANCE hModule) : m_hPrev(AfxGetResourceHandle()) { AfxSetResourceHandle(hModule); }
    ~AFX_MAINTAIN_STATE2() { AfxSetResourceHandle(m_hPrev); }
private:
    HINSTANCE m_hPrev;
};
extern "C" IMAGE_DOS_HEADER __ImageBase;
#define AfxGetStaticModuleState() ((HINSTANCE)&__ImageBase)
#define AFX_MANAGE_STATE(p) AFX_MAINTAIN_STATE2 _yavCtlState(p)
