// GDI object and device-context wrappers, with their temporary forms.
#include "afxwin.h"
#include "afxcmn.h"
#include "afx_internal.h"

// Wraps GDI handles and device contexts in C++ objects, some owning the handle and some only
// borrowing it. Owning objects receive theirs through Attach, while the FromHandle functions
// return temporary wrappers recorded per thread. Temporary wrappers have to pass through
// AfxDetachTemp before deletion, so that the borrowed handle survives. Selecting an object into a
// CDC returns the previous one as such a wrapper, and the paint, client and window contexts give
// their handle back to Windows in their destructors.
IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNCREATE(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

void AfxDetachTemp(CObject* p) {
    // Clears the handle without freeing it. For a CDC this matters because its destructor would
    // otherwise delete a context that belongs to someone else.
    if (auto* g = dynamic_cast<CGdiObject*>(p)) g->m_hObject = nullptr;
    else if (auto* dc = dynamic_cast<CDC*>(p)) dc->m_hDC = dc->m_hAttribDC = nullptr;
    else if (auto* m = dynamic_cast<CMenu*>(p)) m->m_hMenu = nullptr;
    else if (auto* il = dynamic_cast<CImageList*>(p)) il->m_hImageList = nullptr;
}

// ---- CGdiObject
HGDIOBJ CGdiObject::GetSafeHandle() const { return this ? m_hObject : nullptr; }

// Takes ownership and frees the object held before. A null handle is refused first, so a failed
// create call passed straight in returns FALSE and leaves the old object in place.
BOOL CGdiObject::Attach(HGDIOBJ hObject) {
    if (!hObject) return FALSE;
    if (m_hObject) DeleteObject();
    m_hObject = hObject;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject) return FALSE;
    BOOL r = ::DeleteObject(m_hObject); // stock objects ignore this
    m_hObject = nullptr;
    return r;
}

// Finds or makes the wrapper for a handle the caller does not own. The wrapper is temporary, so
// callers should not store the pointer.
template <class T, class H>
static T* TempGdi(H h) {
    if (!h) return nullptr;
    AfxThreadState& ts = AfxGetThreadState();
    auto it = ts.tempGdi.find((HGDIOBJ)h);
    if (it != ts.tempGdi.end()) {
        // The same handle may have been wrapped as another type, such as a plain CGdiObject. The
        // cast then fails, and a new wrapper of the requested type takes over the map entry.
        if (T* t = dynamic_cast<T*>(it->second)) return t;
    }
    T* t = new T;
    t->m_hObject = (HGDIOBJ)h;
    ts.tempGdi[(HGDIOBJ)h] = t;
    ts.AddTemp(t);
    return t;
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ h) { return TempGdi<CGdiObject>(h); }
CPen* CPen::FromHandle(HPEN h) { return TempGdi<CPen>(h); }
CBrush* CBrush::FromHandle(HBRUSH h) { return TempGdi<CBrush>(h); }
CFont* CFont::FromHandle(HFONT h) { return TempGdi<CFont>(h); }
CBitmap* CBitmap::FromHandle(HBITMAP h) { return TempGdi<CBitmap>(h); }
CRgn* CRgn::FromHandle(HRGN h) { return TempGdi<CRgn>(h); }

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap) { return Attach(::CreatePatternBrush((HBITMAP)pBitmap->GetSafeHandle())); }

BOOL CFont::CreatePointFontIndirect(const LOGFONTA* lpLogFont, CDC* pDC) {
    // Without a context the screen's resolution is used; this borrowed context must be released
    // once the conversion is done.
    HDC hDC = pDC ? pDC->m_hDC : ::GetDC(nullptr);
    LOGFONTA lf = *lpLogFont;
    // lfHeight holds tenths of a point: convert to logical units of the context.
    POINT pt = {0, ::MulDiv(::GetDeviceCaps(hDC, LOGPIXELSY), lf.lfHeight, 720)};
    ::DPtoLP(hDC, &pt, 1);
    // Converting the origin as well cancels any shifted origin. At 96 dpi, 120 tenths of a point
    // give 96 * 120 / 720 = 16 pixels; with the viewport origin at y = 100 the points become -84
    // and -100, and their difference is still 16.
    POINT ptOrg = {0, 0};
    ::DPtoLP(hDC, &ptOrg, 1);
    // A negative height asks for the character height without internal leading, which is what a
    // point size means.
    lf.lfHeight = -abs(pt.y - ptOrg.y);
    if (!pDC) ::ReleaseDC(nullptr, hDC);
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreatePointFont(int nPointSize, LPCSTR lpszFaceName, CDC* pDC) {
    LOGFONTA lf {};
    lf.lfCharSet = DEFAULT_CHARSET;
    // Still in tenths of a point, so 120 means 12 points; CreatePointFontIndirect converts it.
    lf.lfHeight = nPointSize;
    // Longer names are cut to 31 characters plus the terminator.
    lstrcpynA(lf.lfFaceName, lpszFaceName, LF_FACESIZE);
    return CreatePointFontIndirect(&lf, pDC);
}

BOOL CBitmap::LoadBitmap(LPCSTR lpszResourceName) {
    HBITMAP h = ::LoadBitmapA(AfxFindResourceHandle(lpszResourceName, (LPCSTR)RT_BITMAP), lpszResourceName);
    return Attach(h);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
    // The format follows the bitmap selected in the context, so a fresh memory context, which
    // holds a monochrome one, yields a monochrome bitmap.
    return Attach(::CreateCompatibleBitmap(pDC->GetSafeHdc(), nWidth, nHeight));
}

CSize CBitmap::GetBitmapDimension() const {
    // These are the dimensions assigned with SetBitmapDimensionEx, not the pixel size; they stay 0
    // by 0 if none were set.
    SIZE s {};
    ::GetBitmapDimensionEx((HBITMAP)m_hObject, &s);
    return CSize(s);
}

// ---- CDC
CDC::~CDC() {
    // Contexts obtained from BeginPaint, GetDC or GetWindowDC must be detached before this runs,
    // as they are released differently.
    if (m_hDC) ::DeleteDC(m_hDC);
}

HDC CDC::GetSafeHdc() const { return this ? m_hDC : nullptr; }

BOOL CDC::Attach(HDC hDC) {
    // Unlike CGdiObject::Attach, a context already held is not replaced; it has to be detached or
    // deleted first.
    if (!hDC || m_hDC) return FALSE;
    m_hDC = m_hAttribDC = hDC;
    return TRUE;
}

HDC CDC::Detach() {
    HDC h = m_hDC;
    m_hDC = m_hAttribDC = nullptr;
    return h;
}

BOOL CDC::DeleteDC() {
    if (!m_hDC) return FALSE;
    // Detaching first clears both handles, so the destructor does not delete the context a second
    // time.
    BOOL r = ::DeleteDC(Detach());
    return r;
}

CDC* CDC::FromHandle(HDC hDC) {
    if (!hDC) return nullptr;
    AfxThreadState& ts = AfxGetThreadState();
    auto it = ts.tempDC.find(hDC);
    // Repeated calls for one handle share a wrapper for as long as it stays in the map.
    if (it != ts.tempDC.end()) return it->second;
    CDC* dc = new CDC;
    dc->m_hDC = dc->m_hAttribDC = hDC;
    ts.tempDC[hDC] = dc;
    ts.AddTemp(dc);
    return dc;
}

CWnd* CDC::GetWindow() const { return CWnd::FromHandle(::WindowFromDC(m_hDC)); }

// The returned pen is the one selected before. Select it back before the new pen is deleted,
// because GDI objects must not be deleted while selected into a context.
CPen* CDC::SelectObject(CPen* pPen) { return CPen::FromHandle((HPEN)::SelectObject(m_hDC, pPen->GetSafeHandle())); }
CBrush* CDC::SelectObject(CBrush* pBrush) { return CBrush::FromHandle((HBRUSH)::SelectObject(m_hDC, pBrush->GetSafeHandle())); }
CFont* CDC::SelectObject(CFont* pFont) { return CFont::FromHandle((HFONT)::SelectObject(m_hDC, pFont->GetSafeHandle())); }
CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
    return CBitmap::FromHandle((HBITMAP)::SelectObject(m_hDC, pBitmap->GetSafeHandle()));
}
CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
    return CGdiObject::FromHandle(::SelectObject(m_hDC, pObject->GetSafeHandle()));
}
CGdiObject* CDC::SelectStockObject(int nIndex) {
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(nIndex)));
}

CPoint CDC::SetViewportOrg(int x, int y) {
    // Zeroed, so a failed call returns (0, 0) instead of random values; the other origin and
    // position functions do the same.
    POINT p {};
    ::SetViewportOrgEx(m_hDC, x, y, &p);
    return CPoint(p);
}
CPoint CDC::GetViewportOrg() const {
    POINT p {};
    ::GetViewportOrgEx(m_hDC, &p);
    return CPoint(p);
}
CPoint CDC::SetWindowOrg(int x, int y) {
    POINT p {};
    ::SetWindowOrgEx(m_hDC, x, y, &p);
    return CPoint(p);
}
CPoint CDC::GetWindowOrg() const {
    POINT p {};
    ::GetWindowOrgEx(m_hDC, &p);
    return CPoint(p);
}
CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight) {
    POINT p {};
    ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &p);
    return CPoint(p);
}
CPoint CDC::MoveTo(int x, int y) {
    POINT p {};
    ::MoveToEx(m_hDC, x, y, &p);
    return CPoint(p);
}
CPoint CDC::GetCurrentPosition() const {
    POINT p {};
    ::GetCurrentPositionEx(m_hDC, &p);
    return CPoint(p);
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
    // Drawing an empty string with ETO_OPAQUE fills the rectangle with the background colour and
    // needs no brush. The old colour is put back so later text is not affected.
    COLORREF old = ::SetBkColor(m_hDC, clr);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
    RECT r = {x, y, x + cx, y + cy};
    FillSolidRect(&r, clr);
}

// Draws a one-pixel frame inside the rectangle. With x = 10 and cx = 20, the top edge covers 10 to
// 28, and the right edge starts at 30 with width -1, which is column 29. The top right and bottom
// left corners therefore take the second colour.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight) {
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
    FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft, clrBottomRight);
}

BOOL CDC::TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                         int nSrcWidth, int nSrcHeight, UINT clrTransparent) {
    return ::TransparentBlt(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, nSrcWidth,
                            nSrcHeight, clrTransparent);
}

BOOL CDC::AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, BLENDFUNCTION blend) {
    return ::AlphaBlend(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, nSrcWidth, nSrcHeight,
                        blend);
}

BOOL CDC::TextOut(int x, int y, const CString& str) { return ::TextOutA(m_hDC, x, y, str, str.GetLength()); }

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths) {
    return ::ExtTextOutA(m_hDC, x, y, nOptions, lpRect, str, (UINT)str.GetLength(), lpDxWidths);
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat) {
    return ::DrawTextA(m_hDC, str, str.GetLength(), lpRect, nFormat);
}

CSize CDC::GetTextExtent(LPCSTR lpszString, int nCount) const {
    SIZE s {};
    ::GetTextExtentPoint32A(m_hAttribDC ? m_hAttribDC : m_hDC, lpszString, nCount, &s);
    return CSize(s);
}

CSize CDC::GetTextExtent(const CString& str) const { return GetTextExtent(str, str.GetLength()); }

// ---- window device contexts
CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd()) { Attach(::BeginPaint(m_hWnd, &m_ps)); }
CPaintDC::~CPaintDC() {
    ::EndPaint(m_hWnd, &m_ps);
    // The handle is cleared after EndPaint has released it, so the base destructor does not try to
    // delete it.
    Detach();
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd()) { Attach(::GetDC(m_hWnd)); }
// Detach hands over the handle and empties the object, so the context is released once here and
// the base destructor finds nothing to delete.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd()) { Attach(::GetWindowDC(m_hWnd)); }
CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }
