/*
 * Shows a document's detail in an HTML view that OnInitDialog creates from a placeholder control.
 */
#include "dlgmoreinfohtml.h"

namespace trade {

BEGIN_MESSAGE_MAP(CDlgMoreInfoHtml, CDialog)
    ON_WM_SIZE()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

BOOL CDlgMoreInfoHtml::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow(GetParent());
    if (html.CreateFromStatic(this, IDC_PLACEHOLDER)) html.Navigate2("about:blank");
    return TRUE;
}

void CDlgMoreInfoHtml::SetDetail(const SDocumentDetail& d) {
    html_ = DocumentDetailHtml(d);
    // Before the view exists the page is only stored in html_, so call this after the window has
    // been created.
    if (html.GetSafeHwnd()) html.SetHtml(html_, FALSE);
}

void CDlgMoreInfoHtml::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    if (HWND h = ::GetDlgItem(m_hWnd, IDC_PLACEHOLDER)) ::MoveWindow(h, 0, 0, cx, cy, TRUE);
}

void CDlgMoreInfoHtml::OnClose() { ShowWindow(SW_HIDE); }

}  // namespace trade
