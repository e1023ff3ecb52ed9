/*
 * Asks for a weight, plus the collecting person's data when the mode is neither 0 nor 2, and
 * closes with IDOK only once the input passes its check.
 */
#include "dlginputctrl.h"

#include "warehouseforms.h"
#include "warehouseops.h"

namespace trade {

namespace {
std::string Text(HWND dlg, int id) {
    char buf[512] = {};
    ::GetDlgItemTextA(dlg, id, buf, sizeof buf);
    return buf;
}
}  // namespace

BOOL CDlgInputCtrl::OnInitDialog() {
    CDialog::OnInitDialog();
    ::SetDlgItemTextA(m_hWnd, IDC_WEIGHT_LABEL, WeightInputLabel(mode));
    const bool person = mode != 0 && mode != 2;
    for (int id : {7188, int(IDC_NAME), 7304, int(IDC_IDENTITY), 7265, int(IDC_PHONE)})
        ::ShowWindow(::GetDlgItem(m_hWnd, id), person ? SW_SHOW : SW_HIDE);
    return TRUE;
}

void CDlgInputCtrl::OnOK() {
    weight = Text(m_hWnd, IDC_WEIGHT);
    person = Text(m_hWnd, IDC_NAME);
    identity = Text(m_hWnd, IDC_IDENTITY);
    phone = Text(m_hWnd, IDC_PHONE);
    const std::string refusal = CheckWeightInput(mode, weight, identity);
    // A refusal leaves the dialog open for correction. The members already hold the refused texts
    // by then, so the opener should use them only after IDOK.
    if (!refusal.empty()) {
        AfxMessageBox(refusal.c_str(), MB_OK);
        return;
    }
    if (mode == 1) {
        person = TrimText(person);
        identity = TrimText(identity);
        phone = TrimText(phone);
    }
    CDialog::OnOK();
}

}  // namespace trade
