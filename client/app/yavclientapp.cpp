/*
 * Starts the MFC program, takes it through update check and login to the main frame, and tears it
 * down again. InitInstance connects the context, skin, language and formula modules first, because
 * the later steps draw on them, then creates the frame hidden and shows the login. A FALSE from
 * it, whether from a library check, an update, or a cancelled login, makes MFC call ExitInstance
 * without running the message loop. ExitInstance therefore serves as the common way out and
 * releases the shared objects in a fixed order.
 */
#include "yavclientapp.h"

#include <objbase.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "aboutdlg.h"
#include "clientcommon.h"
#include "clientpublic.h"
#include "coremsgbox.h"
#include "colorscheme.h"
#include "dlglogin1.h"
#include "dlgupdateselect.h"
#include "downloadtext.h"
#include "formula_face.h"
#include "identifycodelogic.h"
#include "inputkey.h"
#include "languagetable.h"
#include "logindlg.h"
#include "mainfrm.h"
#include "programchartcontext.h"
#include "programcharts.h"
#include "resource.h"
#include "skinattribute.h"
#include "stockview.h"
#include "updatecheck.h"
#include "wdialog.h"
#include "yavclientdoc.h"

CYAVClientApp theApp;

// Titles by column index, from 0 to 20. Leaving one out would shift those after it and put a null
// pointer at the end.
const char* const g_quoteColumnTitles[21] = {"编号",   "商品代码", "商品名称", "开盘价",   "最新价", "现量",
                                             "涨跌",   "幅度",     "最高价",   "最低价",   "昨收盘价", "买价",
                                             "买量",   "卖价",     "卖量",     "成交量",   "成交金额", "均价",
                                             "库存量", "量比",     "委比"};

// 57664 is MFC's standard ID_APP_ABOUT command.
BEGIN_MESSAGE_MAP(CYAVClientApp, CWinAppEx)
    ON_COMMAND(57664, &CYAVClientApp::OnAppAbout)
END_MESSAGE_MAP()

CYAVClientApp::CYAVClientApp() {
    m_bHiColorIcons = TRUE;
    m_dwRestartManagerSupportFlags = 63;
    SetAppID("YAVSystem.Client.1.0");
}

namespace {

// These are registered as functions, so the context is read at each call and not once at
// registration.
bool VorntalFromContext() { return CPublic::Instance()->m_vorntal != 0; }
int IsClearFromContext() { return CPublic::Instance()->m_isClear; }
void FontsToTrade(const void* block120) { CPublic::Instance()->m_trade.SetInterfaceColor(block120); }

// --check-libraries: report the bindings and end, so packaging faults show in the tests.
bool CheckLibrariesOnly(LPCSTR cmdLine) { return cmdLine && std::strstr(cmdLine, "--check-libraries") != nullptr; }
// Printing in place of a box keeps a --check-libraries run from waiting for a click.
void PrintBox(const char* text, const char* caption, unsigned, void*) { std::printf("box [%s] %s\n", caption, text); }
void PrintLoadFailure(LPCTSTR text) { std::printf("box %s\n", text); }

// Gives RunUpdateCheck its download, server choice, process start and message box, so the update
// logic itself needs no windows.
class CWinUpdateHost : public IUpdateHost {
public:
    bool Download(const CString& host, int port, const CString& path, int timeoutMs, std::string* body) override {
        return DownloadText(host, port, path, timeoutMs, body) == 0;
    }
    bool ChooseServer(const std::map<std::string, std::string>& servers, std::string* name) override {
        CDlgUpdateSelect dlg(servers);
        // Cancelling leaves *name untouched.
        if (dlg.DoModal() != IDOK) return false;
        *name = dlg.m_chosen;
        return true;
    }
    bool StartProcess(const std::string& commandLine) override {
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi = {};
        // CreateProcess gets a writable copy. With no application name passed, the program is
        // taken from the first part of this line. True means only that the process was created;
        // nobody waits for it, and its handles are closed at once.
        std::string line = commandLine;
        if (!::CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, CREATE_NEW_PROCESS_GROUP | NORMAL_PRIORITY_CLASS,
                              nullptr, nullptr, &si, &pi))
            return false;
        ::CloseHandle(pi.hThread);
        ::CloseHandle(pi.hProcess);
        return true;
    }
    void Box(int textId) override { CPublic::Instance()->ShowTextBox(textId, MB_ICONINFORMATION); }
};

}  // namespace

BOOL CYAVClientApp::InitInstance() {
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    // GDI+ has to be running before any of its images is loaded; ExitInstance shuts it down.
    m_gdiplus.Startup();
    CWinAppEx::InitInstance();
    if (!AfxOleInit()) {
        AfxMessageBox(IDS_OLE_INIT_FAILED);
        return FALSE;
    }
    AfxEnableControlContainer();
    EnableTaskbarInteraction(FALSE);
    AfxInitRichEdit2();
    SetRegistryKey("RW58207k43");
    InitContextMenuManager();
    ::CoInitialize(nullptr);

    SetVorntalSwitch(&VorntalFromContext);
    SetIdentifyCodeClearSwitch(&IsClearFromContext);
    CColorScheme::SetInterfaceFontSink(&FontsToTrade);
    const bool checkOnly = CheckLibrariesOnly(m_lpCmdLine);
    // The printing replacements go in before the shared objects are fetched below, so that a box
    // raised while they are set up is printed too.
    if (checkOnly) {
        SetCoreMessageBox(&PrintBox);
        CLanguageTable::SetLoadFailureNotifier(&PrintLoadFailure);
    }
    CClientCommon* display = CClientCommon::Instance();
    CPublic* ctx = CPublic::Instance();
    if (checkOnly) {
        // Both libraries must load and the drawing tools bind whole; Trade's table is reported.
        std::printf("trade %s (%d), Graphoro %s (%d)\n", ctx->m_trade.IsBound() ? "bound" : "not bound",
                    ctx->m_tradeBindResult, ctx->m_graphoro.module ? "loaded" : "missing", ctx->m_graphoroBindResult);
        // Returning FALSE leads to ExitInstance, which hands this code to the caller: 0 when Trade
        // is bound and Graphoro's binding result is 0, otherwise 1.
        m_exitCode = (ctx->m_trade.IsBound() && ctx->m_graphoroBindResult == 0) ? 0 : 1;
        return FALSE;
    }
    display->ApplySkinTheme();
    CColorScheme::Instance()->LoadCurrentScheme();
    // Formula is initialised before the source below can ask it for indicators; ExitDefineTech is
    // the counterpart.
    CFormulaFace::InitDefineTech();
    // Quick input lists the indicators of Formula's set 0 with the symbols and commands.
    CInputKey::Instance()->SetFormulaSource([] {
        std::vector<std::pair<std::string, std::string>> formulas;
        const int count = CFormulaFace::SizeAtSet(0);
        for (int i = 0; i < count; ++i) {
            const char* code = CFormulaFace::FormuCode(i, 0);
            const char* name = CFormulaFace::FormuName(i, 0);
            // An indicator without a code is skipped. A null name becomes an empty text, because a
            // std::string must not be built from null.
            if (code && *code) formulas.emplace_back(code, name ? name : "");
        }
        return formulas;
    });
    CLanguageTable::Instance()->Load();
    // The chart objects made with the view and the pages below reach the context through it.
    InstallProgramChartContext(*ctx);
    InstallPageChartHooks();
    InitKeyboardManager();
    // A nonzero result ends the program here, before any document or frame exists.
    if (CheckUpdate()) return FALSE;
    InitTooltipManager();

    CSingleDocTemplate* docTemplate = new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CYAVClientDoc),
                                                             RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CStockView));
    if (!docTemplate) {
        AfxMessageBox("注册应用程序的文档模板失败!");
        return FALSE;
    }
    // The application owns the template from here on and deletes it.
    AddDocTemplate(docTemplate);
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    // With no file on the command line this runs MFC's default new-document command, which creates
    // the document, frame and view. The frame therefore exists before the login and is hidden
    // until later.
    if (!ProcessShellCommand(cmdInfo)) return FALSE;
    if (m_pMainWnd) m_pMainWnd->ShowWindow(SW_HIDE);

    if (!RunLogin()) return FALSE;
    m_pMainWnd->SetWindowText(ctx->GetSystemTitle());
    // Posted, so it is handled only once the message loop runs, after InitInstance has returned.
    m_pMainWnd->PostMessage(WM_AFTER_STARTUP, 0, 0);
    return TRUE;
}

int CYAVClientApp::ExitInstance() {
    // GDI+ images may not outlive GDI+ itself.
    if (CClientCommon* display = CClientCommon::Existing()) display->FreeHideArrows();
    m_gdiplus.Shutdown();
    ::CoUninitialize();
    // The chart context refers to the CPublic object, so it is removed before that object is
    // destroyed below.
    RemoveProgramChartContext();
    CColorScheme::DestroyInstance();
    CFormulaFace::ExitDefineTech();
    CLanguageTable::DestroyInstance();
    CPublic::DestroyInstance();
    CClientCommon::DestroyInstance();
    CSkinAttributeMap::Destroy();
    AfxOleTerm(FALSE);
    int code = CWinAppEx::ExitInstance();
    // A nonzero code set by the library check wins over MFC's own.
    return m_exitCode ? m_exitCode : code;
}

// The main frame's caption and menu buttons follow the pointer over every window of the
// program: dialogs keep their mouse messages from the frame (see RelayMouseToButtons).
BOOL CYAVClientApp::PreTranslateMessage(MSG* pMsg) {
    const bool mouse = (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST) ||
                       (pMsg->message >= WM_NCMOUSEMOVE && pMsg->message <= WM_NCMBUTTONDBLCLK);
    // The frame only gets a look at the message, which then takes its normal way. The cast gives
    // null while there is no main window, as during the update check.
    if (mouse)
        if (CMainFrame* frame = dynamic_cast<CMainFrame*>(m_pMainWnd))
            if (frame->GetSafeHwnd()) frame->RelayMouseToButtons(pMsg);
    return CWinAppEx::PreTranslateMessage(pMsg);
}

// A hidden about box is handed to the login dialog as its sink and must outlive it, so it is
// destroyed only after DoModal has returned. Any result but IDOK counts as a refused login.
bool CYAVClientApp::RunLogin() {
    CAboutDlg* sink = new CAboutDlg;
    sink->Create(IDD_ABOUTBOX, nullptr);
    sink->ShowWindow(SW_HIDE);
    CPublic* ctx = CPublic::Instance();
    INT_PTR result;
    if (ctx->m_loginMode) {
        CDlgLogin1 dlg(sink);
        result = dlg.DoModal();
    } else {
        CLoginDlg dlg(sink);
        result = dlg.DoModal();
    }
    // The dialog object is gone by now, so the shared pointer must not keep pointing to it.
    ctx->m_loginWnd = nullptr;
    sink->DestroyWindow();
    delete sink;
    return result == IDOK;
}

int CYAVClientApp::CheckUpdate() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    CWinUpdateHost host;
    // The update check is told this program's full path and process id.
    return RunUpdateCheck(*CPublic::Instance(), host, path, ::GetCurrentProcessId());
}

void CYAVClientApp::ShowMainWindow() {
    if (!m_pMainWnd) return;
    RECT work;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    ::InflateRect(&work, 8, 8);
    // The frame is placed 8 pixels beyond the work area on each side before it is maximised: a
    // work area of 1920 by 1040 at 0,0 gives 1936 by 1056 at -8,-8.
    m_pMainWnd->MoveWindow(work.left, work.top, work.right - work.left, work.bottom - work.top);
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->ShowWindow(SW_SHOWMAXIMIZED);
}

void CYAVClientApp::OnAppAbout() {
    // A fresh modal box, separate from the hidden one RunLogin uses as a sink.
    CAboutDlg about;
    about.DoModal();
}
