// CHtmlView without a browser engine: navigation runs the hooks only.
#include "afxhtml.h"

IMPLEMENT_DYNAMIC(CFormView, CView)
IMPLEMENT_DYNCREATE(CHtmlView, CFormView)

BOOL CHtmlView::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       UINT nID, void* pContext) {
    return CWnd::CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

void CHtmlView::Navigate2(LPCSTR lpszURL, DWORD dwFlags, LPCSTR lpszTargetFrameName, LPCSTR lpszHeaders, LPVOID lpvPostData,
                          DWORD dwPostDataLen) {
    CByteArray posted;
    if (lpvPostData && dwPostDataLen) {
        posted.SetSize((INT_PTR)dwPostDataLen);
        for (DWORD i = 0; i < dwPostDataLen; ++i) posted[(INT_PTR)i] = ((const BYTE*)lpvPostData)[i];
    }
    BOOL cancel = FALSE;
    CString url = lpszURL ? lpszURL : "";
    OnBeforeNavigate2(url, dwFlags, lpszTargetFrameName ? lpszTargetFrameName : "", posted, lpszHeaders ? lpszHeaders : "",
                      &cancel);
    if (cancel) return;
    m_strPrevURL = m_strURL;
    m_strURL = url;
    OnNavigateComplete2(url);
    OnTitleChange(url);
    OnDocumentComplete(url);
    if (m_hWnd) Invalidate();
}

void CHtmlView::GoBack() {
    if (!m_strPrevURL.IsEmpty()) Navigate2(m_strPrevURL);
}

void CHtmlView::OnDraw(CDC* pDC) {
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, RGB(255, 255, 255));
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(96, 96, 96));
    pDC->DrawText(m_strURL, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}
