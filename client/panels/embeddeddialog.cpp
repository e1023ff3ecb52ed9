/*
 * Creates embedded pages from their stored template id, keeps dialog keys from closing them, and
 * paints and places them.
 */
#include "embeddeddialog.h"

#include "clientcommon.h"

BOOL CEmbeddedDialog::CreateChild(CWnd* parent, bool show) {
    if (!Create(m_templateId, parent)) return FALSE;
    ShowWindow(show ? SW_SHOW : SW_HIDE);
    return TRUE;
}

BOOL CEmbeddedDialog::PreTranslateMessage(MSG* pMsg) {
    // Swallowed here, before the dialog manager can turn the keys into OK or Cancel.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL EraseWithThemeBackground(CWnd* wnd, CDC* dc) {
    CRect r;
    wnd->GetClientRect(&r);
    const uint32_t argb = CClientCommon::Instance()->GetBackgroundColor();
    // ARGB holds red in bits 16 to 23 but COLORREF holds it lowest, so 0xFF1F2229 is repacked as
    // RGB(31, 34, 41).
    dc->FillSolidRect(&r, RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF));
    return TRUE;
}

void PlaceChild(CWnd& child, const CRect& r) {
    if (IsWnd(child)) child.SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

bool IsWnd(const CWnd& w) { return w.GetSafeHwnd() && ::IsWindow(w.GetSafeHwnd()); }
