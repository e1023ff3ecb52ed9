/*
 * Collects the data of a pick-up intention, checks it and sends it as a new or a changed order.
 * LoadMatch or LoadIntention fills values before the dialog opens; once it is open, ReadControls
 * refreshes values from the controls before they are used. savedInvoice keeps the invoice texts as
 * loaded, so the invoice box can empty the seven fields and bring them back. On OK, CheckPickOrder
 * returns a refusal text or an empty one, and FillPickOrder then builds the request.
 */
#include "dlgpickoper.h"

#include <ctime>

#include "dlgapplyentrancebin.h"
#include "documentrows.h"
#include "sessionhelpers.h"
#include "tradenotify.h"
#include "tradesession.h"
#include "warehouserequests.h"

namespace trade {

// The position links three arrays: index 0 is control 7301, invoiceText[0] and tag 1127 in
// LoadIntention; index 4 is control 7297 and tag 9309. Reorder them together.
const int CDlgPickOper::kInvoiceIds[7] = {7301, 7294, 7295, 7296, 7297, 7298, 7299};

BEGIN_MESSAGE_MAP(CDlgPickOper, CDialog)
    ON_MESSAGE(WM_PAGE_SUCCESS, &CDlgPickOper::OnSuccess)
    ON_MESSAGE(WM_PAGE_FAILURE, &CDlgPickOper::OnFailure)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void CDlgPickOper::OnDestroy() {
    HandBackQueuedResults(*this);
    CDialog::OnDestroy();
}

// Leaves mode as it is and so relies on its initial 0; after LoadMatch on the same object it would
// stay 1.
void CDlgPickOper::LoadIntention(const CResPickOrder& p) {
    auto f = [&p](int tag) -> const std::string& { return FieldByTag(p, tag); };
    values.matchId = f(1259), values.weight = f(1168), values.person = f(1123), values.identity = f(8108);
    values.phone = f(8107), values.address = f(1124), values.postcode = f(1125);
    // Only "0" means no invoice; an empty text ticks the box.
    values.invoice = !EqualsNoCaseMb(f(1126), "0");
    const int tags[7] = {1127, 1128, 1129, 1130, 9309, 9305, 1131};
    for (int i = 0; i < 7; ++i) values.invoiceText[i] = savedInvoice[i] = f(tags[i]);
}

void CDlgPickOper::LoadMatch(const std::string& matchId, const std::string& weight) {
    mode = 1;
    values.matchId = matchId;
    values.weight = weight;
    for (std::string& s : savedInvoice) s.clear();
}

BOOL CDlgPickOper::OnInitDialog() {
    CDialog::OnInitDialog();
    values.start = values.end = std::time(nullptr);
    // Must come before ApplyInvoiceSwitch, which starts by reading the controls: still blank, they
    // would overwrite the loaded values.
    WriteControls();
    ApplyInvoiceSwitch();
    return TRUE;
}

void CDlgPickOper::ReadControls() {
    values.matchId = DlgText(m_hWnd, IDC_MATCH);
    values.weight = DlgText(m_hWnd, IDC_WEIGHT);
    values.person = DlgText(m_hWnd, IDC_PERSON);
    values.identity = DlgText(m_hWnd, IDC_IDENTITY);
    values.phone = DlgText(m_hWnd, IDC_PHONE);
    values.address = DlgText(m_hWnd, IDC_ADDRESS);
    values.postcode = DlgText(m_hWnd, IDC_POSTCODE);
    values.invoice = ::IsDlgButtonChecked(m_hWnd, IDC_INVOICE) == BST_CHECKED;
    for (int i = 0; i < 7; ++i) values.invoiceText[i] = DlgText(m_hWnd, kInvoiceIds[i]);
    values.start = PickerTime(::GetDlgItem(m_hWnd, IDC_START));
    values.end = PickerTime(::GetDlgItem(m_hWnd, IDC_END));
}

void CDlgPickOper::WriteControls() {
    ::SetDlgItemTextA(m_hWnd, IDC_MATCH, values.matchId.c_str());
    ::SetDlgItemTextA(m_hWnd, IDC_WEIGHT, values.weight.c_str());
    ::SetDlgItemTextA(m_hWnd, IDC_PERSON, values.person.c_str());
    ::SetDlgItemTextA(m_hWnd, IDC_IDENTITY, values.identity.c_str());
    ::SetDlgItemTextA(m_hWnd, IDC_PHONE, values.phone.c_str());
    ::SetDlgItemTextA(m_hWnd, IDC_ADDRESS, values.address.c_str());
    ::SetDlgItemTextA(m_hWnd, IDC_POSTCODE, values.postcode.c_str());
    ::CheckDlgButton(m_hWnd, IDC_INVOICE, values.invoice ? BST_CHECKED : BST_UNCHECKED);
    for (int i = 0; i < 7; ++i) ::SetDlgItemTextA(m_hWnd, kInvoiceIds[i], values.invoiceText[i].c_str());
    SetPickerTime(::GetDlgItem(m_hWnd, IDC_START), values.start);
    SetPickerTime(::GetDlgItem(m_hWnd, IDC_END), values.end);
}

void CDlgPickOper::ApplyInvoiceSwitch() {
    // WriteControls rewrites every field, so what the user has typed is read first and survives
    // the switch.
    ReadControls();
    // Ticking the box restores the loaded texts, not those typed since. In new mode savedInvoice
    // is empty, so the fields come back blank.
    for (int i = 0; i < 7; ++i) values.invoiceText[i] = values.invoice ? savedInvoice[i] : std::string();
    WriteControls();
    for (int id : kInvoiceIds) ::EnableWindow(::GetDlgItem(m_hWnd, id), values.invoice);
}

BOOL CDlgPickOper::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_INVOICE && HIWORD(wParam) == BN_CLICKED) {
        ApplyInvoiceSwitch();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CDlgPickOper::OnOK() {
    ReadControls();
    const std::string refusal = CheckPickOrder(values);
    if (!refusal.empty()) {
        AfxMessageBox(refusal.c_str(), MB_OK);
        // The dialog stays open with the entries as typed.
        return;
    }
    CTradeSession& s = *CTradeSession::Instance();
    const CReqPickOrderReq req = FillPickOrder(values, s.AccountId());
    if (mode == 1)
        SendPickOrder(s, req);
    else if (mode == 0)
        SendModifyPickOrder(s, req);
    CDialog::OnOK();
}

LRESULT CDlgPickOper::OnSuccess(WPARAM, LPARAM lParam) {
    ShowFormResult(*this, reinterpret_cast<char*>(lParam));
    EndDialog(IDOK);
    return 0;
}

LRESULT CDlgPickOper::OnFailure(WPARAM, LPARAM lParam) {
    ShowFormResult(*this, reinterpret_cast<char*>(lParam));
    return 0;
}

}  // namespace trade
