/*
 * Runs the fund dialog from opening to sending. OnInitDialog may end it at once, for a refused
 * account or a bank with its own deposit page; otherwise it lays out the controls for a deposit or
 * a withdrawal. While the user types, the change handlers correct the fields and show the amount
 * in capitals. OnOK then opens a bank page or sends an application. The opener must set
 * depositFlag and withdrawable before DoModal, since the layout is chosen only once.
 */
#include "moneyinoutdlg.h"

#include "bankbrowser.h"
#include "bankurl.h"
#include "dialogtexts.h"
#include "fundinput.h"
#include "fundmenu.h"
#include "fundrequests.h"
#include "tradesession.h"
#include "tradetexttable.h"

namespace trade {

namespace {

// Counted in bytes: a Chinese character takes two in GBK, so 25 of them fill the note.
const size_t kNoteBytes = 50;

// The values are matched by position, so their order must follow the members of SBankCustomer.
SBankCustomer CustomerOf(const SSessionTexts& t) {
    return {t.customerName, t.fundSignCode, t.userId, t.accountType, t.fundSignBank};
}

}  // namespace

BEGIN_MESSAGE_MAP(CMoneyInOutDlg, CDialogEx)
    ON_EN_CHANGE(CMoneyInOutDlg::IDC_AMOUNT, &CMoneyInOutDlg::OnAmountChanged)
    ON_EN_CHANGE(CMoneyInOutDlg::IDC_NOTE, &CMoneyInOutDlg::OnNoteChanged)
END_MESSAGE_MAP()

CMoneyInOutDlg::CMoneyInOutDlg(CWnd* parent) : CDialogEx(IDD, parent) {}

std::string CMoneyInOutDlg::ItemText(int id) const { return DialogItemText(m_hWnd, id); }

BOOL CMoneyInOutDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    ApplyTradeDialogTexts(*this, IDD);
    const CTradeTextTable& t = CTradeTextTable::Instance();
    const SSessionTexts s = CTradeSession::Instance()->Texts();
    const std::string& bank = s.signStatus;

    // Ending the dialog inside OnInitDialog closes it before it is shown. The opener gets IDOK
    // here too, so that result does not prove that a request was sent.
    if (s.signBankText == "FORBIDED") {
        ShowTextBox(m_hWnd, 1241, 2038, MB_OK | MB_ICONINFORMATION);
        EndDialog(IDOK);
        return FALSE;
    }
    // Status "6", "7" and "B" continue to the form. For "6" the bank page comes later, in OnOK,
    // because its address needs the amount.
    if (depositFlag && !s.signBankText.empty() && bank != "6" && bank != "7" && bank != "B") {
        // The bank's own page takes the deposit over.
        OpenBankPage(GetSafeHwnd(), BankDepositUrl(s.signBankText, CustomerOf(s)));
        EndDialog(IDOK);
        return FALSE;
    }

    SetDlgItemText(IDC_CUSTOMER, s.customerName.c_str());
    SetDlgItemText(IDC_PHONE_LABEL, t.GetText(bank == "F" ? 2089 : 2085).c_str());
    // Only deposits with status "9" or "F" show the phone row; "F" also gets a different label.
    const bool phoneRow = depositFlag && (bank == "9" || bank == "F");
    for (int id : {IDC_PHONE_PASSWORD, IDC_PHONE_LABEL}) GetDlgItem(id)->ShowWindow(phoneRow ? SW_SHOW : SW_HIDE);
    // Typed passwords never show, whatever the template says.
    for (int id : {IDC_LOGIN_PASSWORD, IDC_PHONE_PASSWORD}) SendDlgItemMessage(id, EM_SETPASSWORDCHAR, '*', 0);

    if (depositFlag) {
        SetDlgItemText(IDC_AMOUNT_LABEL, t.GetText(1192).c_str());
        SetWindowText(t.GetText(1193).c_str());
        for (int id : {IDC_WITHDRAWABLE, IDC_WITHDRAWABLE_LABEL}) GetDlgItem(id)->ShowWindow(SW_HIDE);
        for (int id : {IDC_PASSWORD_LABEL, IDC_LOGIN_PASSWORD, IDC_AMOUNT_LABEL, IDC_AMOUNT, IDC_CAPITALS_LABEL,
                       IDC_CAPITALS, IDC_PHONE_PASSWORD, IDC_PHONE_LABEL, IDC_NOTE_LABEL, IDC_NOTE}) {
            CWnd* w = GetDlgItem(id);
            CRect r;
            // GetWindowRect gives screen coordinates, while a child window is placed in client
            // coordinates, hence the conversion. SWP_NOSIZE makes the two zero sizes have no
            // effect.
            w->GetWindowRect(&r);
            ScreenToClient(&r);
            w->SetWindowPos(nullptr, r.left, r.top - kDepositShift, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        GetDlgItem(IDC_AMOUNT)->SetFocus();
    } else {
        SetDlgItemText(IDC_AMOUNT_LABEL, t.GetText(1189).c_str());
        SetWindowText(t.GetText(1190).c_str());
        SetDlgItemText(IDC_WITHDRAWABLE_LABEL, t.GetText(1191).c_str());
        SetDlgItemText(IDC_WITHDRAWABLE, withdrawable.c_str());
        GetDlgItem(IDC_LOGIN_PASSWORD)->SetFocus();
    }
    // FALSE keeps the focus set above; TRUE would let Windows move it to the first control.
    return FALSE;
}

void CMoneyInOutDlg::WriteBack(int id, const std::string& text) {
    CEdit* edit = static_cast<CEdit*>(GetDlgItem(id));
    edit->SetWindowText(text.c_str());  // runs the change handler again
    // Both positions lie beyond the text, which puts the caret at its end. Without this, replacing
    // the text would send it back to the start while the user types.
    edit->SetSel(0xFFFF, 0xFFFF);
    edit->SendMessage(EM_SCROLLCARET, 0, 0);
    edit->Invalidate();
}

void CMoneyInOutDlg::OnAmountChanged() {
    std::string text = ItemText(IDC_AMOUNT);
    if (FilterAmountText(text)) {
        // Writing the corrected text back calls this handler again, and that inner call updates
        // the capitals, so the outer one returns. This ends only if the filter leaves its own
        // result unchanged.
        WriteBack(IDC_AMOUNT, text);
        return;
    }
    SetDlgItemText(IDC_CAPITALS, FormatAmountInCapitals(AmountValue(text)).c_str());
    GetDlgItem(IDC_CAPITALS)->Invalidate();
}

void CMoneyInOutDlg::OnNoteChanged() {
    std::string text = ItemText(IDC_NOTE);
    if (CutGbkText(text, kNoteBytes)) WriteBack(IDC_NOTE, text);
}

void CMoneyInOutDlg::ForgetPasswords() {
    for (int id : {IDC_LOGIN_PASSWORD, IDC_PHONE_PASSWORD}) SetDlgItemText(id, "");
}

void CMoneyInOutDlg::OnOK() {
    CWnd* ok = GetDlgItem(IDOK);
    if (ok && !ok->IsWindowEnabled()) return;  // a request is already on its way
    const std::string amount = ItemText(IDC_AMOUNT);
    // The tolerance treats rounding remains as zero; 0.01 passes. The passwords are still in place
    // here, so the user can just correct the amount.
    if (AmountValue(amount) <= 1e-8) {
        ShowTextBox(m_hWnd, 1249, 1176);
        return;
    }
    const SSessionTexts s = CTradeSession::Instance()->Texts();
    if (depositFlag && s.signStatus == "6") {
        ForgetPasswords();
        // The bank page needs no password from this form, so the fields are emptied first. If the
        // page does not open, the dialog stays for another try.
        if (OpenBankPage(GetSafeHwnd(), BankDepositOrderUrl(s.signBankText, CustomerOf(s), amount)))
            EndDialog(IDOK);
        return;
    }
    COutMoneyInOutApply apply = MakeMoneyApply(s.accountId, depositFlag != 0, amount,
                                               PasswordDigest(ItemText(IDC_LOGIN_PASSWORD)), ItemText(IDC_NOTE),
                                               ItemText(IDC_PHONE_PASSWORD));
    // The fields are emptied once the application has been built from them and before it is sent.
    // After a failed send the user must type the passwords again.
    ForgetPasswords();
    if (ok) ok->EnableWindow(FALSE);
    // 0 means handed over. OK is disabled before this call, so a second OnOK during it returns at
    // the top.
    const int sent = SendFundApply(apply);
    apply = COutMoneyInOutApply();
    if (sent == 0) {
        EndDialog(IDOK);
        return;
    }
    ShowNotSentBox(m_hWnd);
    if (ok) ok->EnableWindow(TRUE);
}

INT_PTR OpenWithdrawalDialog(CWnd* owner) {
    CMoneyInOutDlg dlg(owner);
    dlg.depositFlag = 0;
    // The amount is worked out from the account text at this moment and does not change while the
    // dialog is open.
    dlg.withdrawable = WithdrawableText(CTradeSession::Instance()->Texts().accountInfoText);
    return dlg.DoModal();
}

}  // namespace trade
