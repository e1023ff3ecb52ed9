/*
 * Shows the session's current bulletin text in a modal dialog: the opener copies it in before
 * DoModal, because OnInitDialog sanitises and renders it once, at creation.
 */
#include "declarecontentdlg.h"

#include "dialogtexts.h"
#include "htmlsanitizer.h"
#include "tradesession.h"

namespace trade {

BOOL CDeclareContentDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ApplyTradeDialogTexts(*this, IDD);
    html.CreateFromStatic(this, IDC_PLACEHOLDER);
    html.SetHtml(SanitizeBulletinHtml(bulletinText), TRUE);
    return TRUE;
}

INT_PTR OpenBulletinContent(CWnd* owner) {
    CDeclareContentDlg dlg(owner);
    dlg.bulletinText = CTradeSession::Instance()->Texts().bulletinText;
    return dlg.DoModal();
}

}  // namespace trade
