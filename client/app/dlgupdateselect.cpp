/*
 * Offers the keys of the server map in a combo box and keeps the text shown there when OK is
 * pressed.
 */
#include "dlgupdateselect.h"

BOOL CDlgUpdateSelect::OnInitDialog() {
    CDialog::OnInitDialog();
    for (const auto& s : m_servers) SendDlgItemMessage(IDC_UPDATE_SERVERS, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.first.c_str()));
    // Preselects the first entry; with no servers this selects nothing.
    SendDlgItemMessage(IDC_UPDATE_SERVERS, CB_SETCURSEL, 0, 0);
    return TRUE;
}

void CDlgUpdateSelect::OnOK() {
    CString text;
    GetDlgItemText(IDC_UPDATE_SERVERS, text);
    m_chosen = static_cast<LPCSTR>(text);
    CDialog::OnOK();
}
