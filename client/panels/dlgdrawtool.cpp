/*
 * Shows the drawing tools as cells of one picture in a tab strip that is set up once, when the
 * dialog is initialised. The window is created hidden and its owner decides when to show it.
 */
#include "dlgdrawtool.h"

#include "clientpublic.h"

BEGIN_MESSAGE_MAP(CDlgDrawTool, CDialog)
END_MESSAGE_MAP()

CDlgDrawTool::~CDlgDrawTool() {
    if (m_hWnd) DestroyWindow();
}

BOOL CDlgDrawTool::CreateHidden(CWnd* parent) {
    if (!Create(IDD, parent)) return FALSE;
    ShowWindow(SW_HIDE);
    return TRUE;
}

void CDlgDrawTool::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TOOLS, m_tools);
}

BOOL CDlgDrawTool::OnInitDialog() {
    CDialog::OnInitDialog();
    m_tools.DeleteAllTabs();
    m_tools.selectedId = 0;
    // Taken once here, so the main window must exist before this dialog is created.
    m_tools.commandTarget = AfxGetMainWnd();
    m_tools.look = 1;
    m_tools.textOrientation = 1;
    m_tools.layout = 1;
    m_tools.tabWidth = 24;
    m_tools.tabHeight = 24;
    m_tools.margin = 1;
    m_tools.Redraw();
    // One picture cut in seven cells, left to right: tools 29953 to 29959.
    const CString file = CPublic::Instance()->GetProgramFolder() + "interface\\DrawTool1.png";
    m_tools.AddImageTab("", FIRST_TOOL, file, TOOL_COUNT, 1);
    CRect r;
    m_tools.GetClientRect(&r);
    // The cells are laid out last, once the look, the sizes and the picture tab are set.
    m_tools.LayoutTabs(r);
    return TRUE;
}

void CDlgDrawTool::ClearSelection() {
    m_tools.selectedId = 0;
    // The selection is cleared even before the strip has a window; only the redraw needs one.
    if (m_tools.GetSafeHwnd()) m_tools.Redraw();
}

BOOL CDlgDrawTool::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_LINE) {
        // 29954 is FIRST_TOOL + 1, the second cell of the strip.
        if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_COMMAND, 29954, 0);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}
