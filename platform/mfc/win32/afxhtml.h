// CHtmlView: the system's web browser control hosted in a view. Its events
// (DWebBrowserEvents2) arrive through InvokeBrowserEvent and run the overridable hooks.
// Where no browser engine can be created, navigation runs the same hooks as a browser would
// (before-navigate with its cancel flag, navigate-complete, title, document-complete) and
// the view paints the address it shows; it fetches and renders nothing.
#pragma once
#include "afxwin.h"

#include <exdisp.h>
#include <exdispid.h>

#ifndef DISPID_WINDOWCLOSING
#define DISPID_WINDOWSETRESIZABLE 262
#define DISPID_WINDOWCLOSING 263
#endif

// Event sink maps of hosted controls: accepted and empty, as no control is hosted.
#define DECLARE_EVENTSINK_MAP()
#define BEGIN_EVENTSINK_MAP(theClass, baseClass)
#define ON_EVENT(theClass, id, dispid, pfnHandler, vtsParams)
#define END_EVENTSINK_MAP()
#define VTS_BOOL
#define VTS_PBOOL
#define VTS_I4
#define VTS_BSTR

class CFormView : public CView {
    DECLARE_DYNAMIC(CFormView)
public:
    void OnDraw(CDC*) override {}
};

class CHtmlBrowserSite;

class CHtmlView : public CFormView {
    DECLARE_DYNCREATE(CHtmlView)
public:
    ~CHtmlView() override { DestroyBrowser(); }
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                void* pContext = nullptr) override;
    void Navigate2(LPCSTR lpszURL, DWORD dwFlags = 0, LPCSTR lpszTargetFrameName = nullptr, LPCSTR lpszHeaders = nullptr,
                   LPVOID lpvPostData = nullptr, DWORD dwPostDataLen = 0);
    void Navigate(LPCSTR lpszURL, DWORD dwFlags = 0, LPCSTR lpszTargetFrameName = nullptr, LPCSTR lpszHeaders = nullptr,
                  LPVOID lpvPostData = nullptr, DWORD dwPostDataLen = 0) {
        Navigate2(lpszURL, dwFlags, lpszTargetFrameName, lpszHeaders, lpvPostData, dwPostDataLen);
    }
    // READYSTATE_UNINITIALIZED (0) before the first navigation, READYSTATE_COMPLETE (4)
    // once a document has completed.
    READYSTATE GetReadyState() const;
    // One event of the browser, its arguments as the browser sends them (last first). Runs
    // the matching hook and writes the hook's cancel flag back. Unknown events: S_OK.
    HRESULT InvokeBrowserEvent(DISPID dispid, DISPPARAMS* params);
    // The hosted browser, null without a browser engine.
    IWebBrowser2* GetBrowser() const { return m_pBrowserApp; }
    CString GetLocationURL() const { return m_strURL; }
    CString GetLocationName() const { return m_strURL; }
    BOOL GetBusy() const { return FALSE; }
    void Refresh() { if (!m_strURL.IsEmpty()) Navigate2(m_strURL); }
    void Stop() {}
    void GoBack();
    void GoForward() {}
    void SetSilent(BOOL) {}
    void SetRegisterAsBrowser(BOOL) {}

    virtual void OnBeforeNavigate2(LPCSTR lpszURL, DWORD nFlags, LPCSTR lpszTargetFrameName, CByteArray& baPostedData,
                                   LPCSTR lpszHeaders, BOOL* pbCancel) {}
    virtual void OnNavigateComplete2(LPCSTR strURL) {}
    virtual void OnDocumentComplete(LPCSTR lpszURL) {}
    virtual void OnStatusTextChange(LPCSTR lpszText) {}
    virtual void OnTitleChange(LPCSTR lpszText) {}
    virtual void OnNewWindow2(LPDISPATCH* ppDisp, BOOL* Cancel) {}
    virtual void OnNavigateError(LPCSTR lpszURL, LPCSTR lpszFrame, DWORD dwError, BOOL* pbCancel) {}
    // Browser events a view's event sink map names (262 and 263).
    virtual void OnWindowSetResizable(BOOL bResizable) {}
    virtual void OnWindowClosing(BOOL bIsChildWindow, BOOL* pbCancel) {}
    // An ambient property the browser asks its site for (download control and the like);
    // TRUE when pvar was filled.
    virtual BOOL OnAmbientProperty(DISPID dispid, VARIANT* pvar) { return FALSE; }
    void OnDraw(CDC* pDC) override;
    void PostNcDestroy() override {}

protected:
    CString m_strURL;
    CString m_strPrevURL;
    IWebBrowser2* m_pBrowserApp = nullptr;
    READYSTATE m_readyState = READYSTATE_UNINITIALIZED;  // without a browser
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // The browser control in this window; false where there is no browser engine.
    bool CreateBrowser();
    void DestroyBrowser();
    void ResizeBrowser(int cx, int cy);
    void NavigateBrowser(LPCSTR url, DWORD flags, LPCSTR target, LPCSTR headers, LPVOID post, DWORD postLen);
    CHtmlBrowserSite* m_pSite = nullptr;
};

// A browser's wide text (URL, title) in the thread code page.
CString AfxBrowserText(const wchar_t* text);
