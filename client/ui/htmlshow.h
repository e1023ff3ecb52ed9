// CHtmlShow: the web view dialogs embed for server-side pages. No border; "app:" links run
// program commands instead of navigating; a page may neither close the view's window nor
// open pop-ups before it has finished loading; the browser is shut down with the window.
#pragma once
#include "afxwin.h"
#include "afxhtml.h"

class CHtmlShow : public CHtmlView {
public:
    CHtmlShow() {}
    BOOL PreTranslateMessage(MSG* pMsg) override { return CHtmlView::PreTranslateMessage(pMsg); }
    void OnInitialUpdate() override;

    CString m_text;                // stays empty
    BYTE m_documentCompleted = 0;  // 1 after the first completed document
    CView* m_newWindowView = nullptr;   // no host sets these two
    CWnd* m_statusWindow = nullptr;

protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void OnBeforeNavigate2(LPCSTR lpszURL, DWORD nFlags, LPCSTR lpszTargetFrameName, CByteArray& baPostedData,
                           LPCSTR lpszHeaders, BOOL* pbCancel) override;
    void OnStatusTextChange(LPCSTR lpszText) override;
    void OnNewWindow2(LPDISPATCH* ppDisp, BOOL* Cancel) override;
    void OnDocumentComplete(LPCSTR lpszURL) override;
    void OnWindowClosing(BOOL bIsChildWindow, BOOL* pbCancel) override;
    void OnWindowSetResizable(BOOL bResizable) override {}
    // Runs a command of an "app:" link.
    virtual void RunAppCommand(int action, const CString& command);
    afx_msg void OnDestroy();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()
};

// The main window of the current UI thread, or null when the thread has no thread object.
CWnd* GetAppMainWnd();

// Where the view's beep goes: MessageBeep in the program, a recorder in tests.
typedef void (*PFN_HtmlShowBeep)(UINT type);
void SetHtmlShowBeep(PFN_HtmlShowBeep fn);
