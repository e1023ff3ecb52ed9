// CDlgDrawTool: the small floating palette of seven drawing tools; a click sends the tool's
// command to the main frame, which hands it to the metals chart.
#pragma once
#include "afxwin.h"
#include "tablst.h"

class CDlgDrawTool : public CDialog {
public:
    enum { IDD = 368, IDC_LINE = 1093, IDC_TOOLS = 1094, FIRST_TOOL = 29953, TOOL_COUNT = 7 };
    CDlgDrawTool() : CDialog(IDD) {}
    ~CDlgDrawTool() override;
    CTabLst m_tools;

    BOOL CreateHidden(CWnd* parent);
    void ClearSelection();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()
};
