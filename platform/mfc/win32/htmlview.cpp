// CHtmlView: browser events to hooks; without a browser engine, navigation runs the hooks only.
#include "afxhtml.h"

#include "afxdispargs.h"

IMPLEMENT_DYNAMIC(CFormView, CView)
IMPLEMENT_DYNCREATE(CHtmlView, CFormView)

BEGIN_MESSAGE_MAP(CHtmlView, CFormView)
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CHtmlView::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       UINT nID, void* pContext) {
    if (!CWnd::CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext)) return FALSE;
    // The result is left unchecked because the view is usable either way: without a browser,
    // Navigate2 runs the hooks itself.
    CreateBrowser();
    return TRUE;
}

void CHtmlView::OnSize(UINT nType, int cx, int cy) {
    CFormView::OnSize(nType, cx, cy);
    ResizeBrowser(cx, cy);
}

void CHtmlView::OnDestroy() {
    // The browser lives inside this window, so it is closed before the base class handles the
    // destruction.
    DestroyBrowser();
    CFormView::OnDestroy();
}

// With a browser the request is only passed on, and the hooks run later from InvokeBrowserEvent.
// Without one the hooks run here, before the call returns, in the order before-navigate,
// navigate-complete, title, document-complete.
void CHtmlView::Navigate2(LPCSTR lpszURL, DWORD dwFlags, LPCSTR lpszTargetFrameName, LPCSTR lpszHeaders, LPVOID lpvPostData,
                          DWORD dwPostDataLen) {
    CByteArray posted;
    if (lpvPostData && dwPostDataLen) {
        posted.SetSize((INT_PTR)dwPostDataLen);
        for (DWORD i = 0; i < dwPostDataLen; ++i) posted[(INT_PTR)i] = ((const BYTE*)lpvPostData)[i];
    }
    if (m_pBrowserApp) {
        NavigateBrowser(lpszURL, dwFlags, lpszTargetFrameName, lpszHeaders, lpvPostData, dwPostDataLen);
        return;
    }
    BOOL cancel = FALSE;
    // Copied before anything changes, because GoBack passes the buffer of m_strPrevURL, which is
    // overwritten further down.
    CString url = lpszURL ? lpszURL : "";
    // Hooks that ask for the ready state now see a load under way; a state between loading and
    // complete is left alone.
    if (m_readyState == READYSTATE_COMPLETE || m_readyState == READYSTATE_UNINITIALIZED) m_readyState = READYSTATE_LOADING;
    OnBeforeNavigate2(url, dwFlags, lpszTargetFrameName ? lpszTargetFrameName : "", posted, lpszHeaders ? lpszHeaders : "",
                      &cancel);
    if (cancel) {
        // A refused navigation keeps the current URL, and the state returns to complete if a page
        // had been reached before.
        if (!m_strURL.IsEmpty()) m_readyState = READYSTATE_COMPLETE;
        return;
    }
    // One step of history is kept: going from A to B leaves A as previous and B as current.
    m_strPrevURL = m_strURL;
    m_strURL = url;
    OnNavigateComplete2(url);
    OnTitleChange(url);
    // Set before the hook, so that OnDocumentComplete already finds the state complete.
    m_readyState = READYSTATE_COMPLETE;
    OnDocumentComplete(url);
    if (m_hWnd) Invalidate();
}

void CHtmlView::GoBack() {
    if (m_pBrowserApp) {
        m_pBrowserApp->GoBack();
        return;
    }
    // Going back is itself a navigation and swaps the two URLs: at B with A behind it, one call
    // leads to A and the next returns to B.
    if (!m_strPrevURL.IsEmpty()) Navigate2(m_strPrevURL);
}

namespace {

// Returns a BSTR the caller must free, or null for null or empty text. The count n includes the
// terminator: "abc" gives n = 4, a BSTR of 3 characters, and the fourth lands in the terminator
// slot that SysAllocStringLen adds.
BSTR WideOf(LPCSTR text) {
    if (!text || !*text) return nullptr;
    int n = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    BSTR b = ::SysAllocStringLen(nullptr, n > 0 ? n - 1 : 0);
    if (b && n > 0) ::MultiByteToWideChar(CP_ACP, 0, text, -1, b, n);
    return b;
}

}  // namespace

void CHtmlView::NavigateBrowser(LPCSTR url, DWORD flags, LPCSTR target, LPCSTR headers, LPVOID post, DWORD postLen) {
    VARIANT vUrl, vFlags, vTarget, vPost, vHeaders;
    // All five start as VT_EMPTY, which the browser reads as an argument not given, and which
    // VariantClear accepts at the end whether or not a value was filled in.
    for (VARIANT* v : {&vUrl, &vFlags, &vTarget, &vPost, &vHeaders}) ::VariantInit(v);
    vUrl.vt = VT_BSTR;
    vUrl.bstrVal = WideOf(url ? url : "");
    // WideOf gives null for empty text, so a real empty string is made for the URL.
    if (!vUrl.bstrVal) vUrl.bstrVal = ::SysAllocString(L"");
    vFlags.vt = VT_I4;
    vFlags.lVal = (LONG)flags;
    if (target && *target) {
        vTarget.vt = VT_BSTR;
        vTarget.bstrVal = WideOf(target);
    }
    if (headers && *headers) {
        vHeaders.vt = VT_BSTR;
        vHeaders.bstrVal = WideOf(headers);
    }
    if (post && postLen) {
        SAFEARRAY* sa = ::SafeArrayCreateVector(VT_UI1, 0, postLen);
        void* data = nullptr;
        if (sa && SUCCEEDED(::SafeArrayAccessData(sa, &data))) {
            memcpy(data, post, postLen);
            ::SafeArrayUnaccessData(sa);
            // The type is set only once the bytes are in place. From here vPost owns the array and
            // VariantClear frees it; if the array could not be filled, the navigation goes ahead
            // without post data.
            vPost.vt = VT_ARRAY | VT_UI1;
            vPost.parray = sa;
        } else if (sa) {
            ::SafeArrayDestroy(sa);
        }
    }
    m_pBrowserApp->Navigate2(&vUrl, &vFlags, &vTarget, &vPost, &vHeaders);
    for (VARIANT* v : {&vUrl, &vFlags, &vTarget, &vPost, &vHeaders}) ::VariantClear(v);
}

// Paints the view's own picture, the current URL in grey centred on white and shortened with an
// ellipsis if too long.
void CHtmlView::OnDraw(CDC* pDC) {
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, RGB(255, 255, 255));
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(96, 96, 96));
    pDC->DrawText(m_strURL, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

READYSTATE CHtmlView::GetReadyState() const {
    if (m_pBrowserApp) {
        READYSTATE r = READYSTATE_UNINITIALIZED;
        // If the browser cannot answer, the view's own record below is used.
        if (SUCCEEDED(m_pBrowserApp->get_ReadyState(&r))) return r;
    }
    return m_readyState;
}

CString AfxBrowserText(const wchar_t* text) {
    if (!text || !*text) return CString();
    int n = ::WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // The count includes the terminator, so 1 means no text and 0 means the conversion failed;
    // both give an empty string.
    if (n <= 1) return CString();
    CString s;
    ::WideCharToMultiByte(CP_ACP, 0, text, -1, s.GetBuffer(n), n, nullptr, nullptr);
    s.ReleaseBuffer();
    return s;
}

namespace {

// The index follows the declared order of the event's parameters, as listed beside each case
// below: for a before-navigate event 0 is pDisp and 1 is the URL.
CString TextArg(DISPPARAMS* p, unsigned i) { return AfxBrowserText(afxdisp::Text(afxdisp::Arg(*p, i))); }

void WriteCancel(DISPPARAMS* p, unsigned i, BOOL cancel) {
    // TRUE is 1 but VARIANT_TRUE is -1, so the value is translated rather than copied. An argument
    // that is no Boolean output is left alone.
    if (VARIANT_BOOL* out = afxdisp::BoolOut(afxdisp::Arg(*p, i))) *out = cancel ? VARIANT_TRUE : VARIANT_FALSE;
}

// Takes the flag by value or by reference; a missing argument or another type counts as FALSE.
BOOL BoolArg(DISPPARAMS* p, unsigned i) {
    const VARIANT* v = afxdisp::Arg(*p, i);
    if (!v) return FALSE;
    if (v->vt == VT_BOOL) return v->boolVal != VARIANT_FALSE;
    if (VARIANT_BOOL* b = afxdisp::BoolOut(v)) return *b != VARIANT_FALSE;
    return FALSE;
}

long LongArg(DISPPARAMS* p, unsigned i) {
    const VARIANT* v = afxdisp::Arg(*p, i);
    if (!v) return 0;
    if (v->vt == VT_I4) return v->lVal;
    // The browser may wrap a number in a variant passed by reference, so one level is unwrapped.
    // Other types give 0.
    if (v->vt == (VT_BYREF | VT_VARIANT) && v->pvarVal && v->pvarVal->vt == VT_I4) return v->pvarVal->lVal;
    return 0;
}

}  // namespace

// Turns one event from the site's Invoke into a hook call. Where an event can be cancelled, the
// hook's answer starts as FALSE and is written back into the event's last parameter. Events
// without a case here are accepted with S_OK.
HRESULT CHtmlView::InvokeBrowserEvent(DISPID dispid, DISPPARAMS* p) {
    if (!p) return E_INVALIDARG;
    switch (dispid) {
    case DISPID_BEFORENAVIGATE2: {  // pDisp, URL, Flags, TargetFrameName, PostData, Headers, Cancel
        CByteArray posted;
        BOOL cancel = FALSE;
        OnBeforeNavigate2(TextArg(p, 1), (DWORD)LongArg(p, 2), TextArg(p, 3), posted, TextArg(p, 5), &cancel);
        WriteCancel(p, 6, cancel);
        break;
    }
    case DISPID_NAVIGATECOMPLETE2: {  // pDisp, URL
        CString url = TextArg(p, 1);
        // While the control is still being attached the view has no browser pointer, and such
        // early events leave the URL history untouched.
        if (m_pBrowserApp) {
            m_strPrevURL = m_strURL;
            m_strURL = url;
        }
        OnNavigateComplete2(url);
        break;
    }
    case DISPID_DOCUMENTCOMPLETE: OnDocumentComplete(TextArg(p, 1)); break;
    case DISPID_STATUSTEXTCHANGE: OnStatusTextChange(TextArg(p, 0)); break;
    case DISPID_TITLECHANGE: OnTitleChange(TextArg(p, 0)); break;
    case DISPID_NEWWINDOW2: {  // ppDisp, Cancel
        // The hook gets the event's own output slot, so an object it stores there goes back to the
        // browser.
        LPDISPATCH* out = afxdisp::DispatchOut(afxdisp::Arg(*p, 0));
        BOOL cancel = FALSE;
        OnNewWindow2(out, &cancel);
        WriteCancel(p, 1, cancel);
        break;
    }
    case DISPID_NAVIGATEERROR: {  // pDisp, URL, Frame, StatusCode, Cancel
        BOOL cancel = FALSE;
        OnNavigateError(TextArg(p, 1), TextArg(p, 2), (DWORD)LongArg(p, 3), &cancel);
        WriteCancel(p, 4, cancel);
        break;
    }
    case DISPID_WINDOWSETRESIZABLE: OnWindowSetResizable(BoolArg(p, 0)); break;
    case DISPID_WINDOWCLOSING: {  // IsChildWindow, Cancel
        BOOL cancel = FALSE;
        OnWindowClosing(BoolArg(p, 0), &cancel);
        WriteCancel(p, 1, cancel);
        break;
    }
    default: break;
    }
    return S_OK;
}
