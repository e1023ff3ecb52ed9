// The risk notice dialogs: warninfo.txt of the program folder in a read-only edit.
// CDlgWarnInfo opens from the login dialog; CDlgWarnInfoEx from the main window, and lays
// itself out when resized.
#pragma once
#include "afxwin.h"
#include "resource.h"

// The notice's text up to its first zero byte; empty when the file cannot be read.
CString ReadWarnInfoText(const CString& programFolder);

class CDlgWarnInfo : public CDialog {
public:
    explicit CDlgWarnInfo(CWnd* parent = nullptr, UINT templateId = IDD_WARNINFO) : CDialog(templateId, parent) {}
    CString m_text;

protected:
    BOOL OnInitDialog() override;
};

class CDlgWarnInfoEx : public CDlgWarnInfo {
public:
    explicit CDlgWarnInfoEx(CWnd* parent = nullptr) : CDlgWarnInfo(parent, IDD_WARNINFOEX) {}

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};
