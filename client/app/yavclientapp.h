// CYAVClientApp: the main program's application object: start-up (platform, context,
// skin, colour scheme, formulas, language, update check, frame and view, login) and the
// final teardown.
#pragma once
#include "afxwin.h"
#include "afxwinappex.h"
#include "yav_gdiplus.h"

class CYAVClientApp : public CWinAppEx {
public:
    CYAVClientApp();
    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The login sequence; true when the user completed it.
    bool RunLogin();
    // 1 when the updater was started and the program must end.
    int CheckUpdate();
    void ShowMainWindow();

protected:
    afx_msg void OnAppAbout();
    DECLARE_MESSAGE_MAP()

private:
    CGdiplusSession m_gdiplus;
    int m_exitCode = 0;
};

extern CYAVClientApp theApp;
// The quote board's column titles, read by the chart window's quote list.
extern const char* const g_quoteColumnTitles[21];
