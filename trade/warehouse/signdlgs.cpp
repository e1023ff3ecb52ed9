/*
 * Runs the bank signing dialog and the agreement dialog shown before it. The caller sets the
 * public fields before the dialog opens, OnInitDialog copies them into the controls, and OnConfirm
 * collects the inputs into a form, turns it into an apply request and sends it. The dialog closes
 * only when the send reports success. The agreement text is read from the folder of the module
 * that holds this code.
 */
#include "signdlgs.h"

#include "bankbrowser.h"
#include "fundmenu.h"
#include "fundrequests.h"
#include "tradesession.h"
#include "tradetexttable.h"

namespace trade {

namespace {

const char* const kDocumentTypes[] = {"个人身份证", "组织机构代码证", "护照", "营业执照", "军人身份证", "其他 "};
// OnConfirm sends the position picked in this list as bankIndex, so reordering the names changes
// what a request means.
const char* const kBanks[kSignBankCount] = {"中国工商银行", "中国农业银行", "中国银行",   "中国建设银行", "交通银行",
                                            "招商银行",     "中信银行",     "平安银行",   "华夏银行",     "中国邮储银行",
                                            "兴业银行",     "光大银行",     "中国民生银行", "浦发银行"};
const char* const kAccountTypes[] = {"个人借记卡账户", "个人贷记卡账户", "单位结算账户"};
const int kIdNumberLimit = 18;

template <size_t N>
void FillList(CWnd& dlg, int id, const char* const (&items)[N]) {
    for (const char* item : items) dlg.SendDlgItemMessage(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    dlg.SendDlgItemMessage(id, CB_SETCURSEL, 0, 0);
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgSign, CDialog)
    ON_BN_CLICKED(CDlgSign::IDC_CONFIRM, &CDlgSign::OnConfirm)
END_MESSAGE_MAP()

CDlgSign::CDlgSign(CWnd* parent) : CDialog(IDD, parent) {}

std::string CDlgSign::ItemText(int id) const { return DialogItemText(m_hWnd, id); }

BOOL CDlgSign::OnInitDialog() {
    CDialog::OnInitDialog();
    const CTradeTextTable& t = CTradeTextTable::Instance();
    FillList(*this, IDC_DOCUMENT_TYPE, kDocumentTypes);
    FillList(*this, IDC_BANK, kBanks);
    FillList(*this, IDC_ACCOUNT_TYPE, kAccountTypes);
    SetDlgItemText(IDC_USER_NAME, userName.c_str());
    SetDlgItemText(IDC_ACCOUNT_NAME, accountName.c_str());
    SetDlgItemText(IDC_CARD_HOLDER, cardHolder.c_str());
    SendDlgItemMessage(IDC_ID_NUMBER, EM_LIMITTEXT, kIdNumberLimit, 0);
    for (int id : {IDC_FUND_PASSWORD, IDC_PHONE_PASSWORD}) SendDlgItemMessage(id, EM_SETPASSWORDCHAR, '*', 0);

    const std::string caption = t.GetText(signUp ? 1245 : 1246);
    SetWindowText(caption.c_str());
    SetDlgItemText(IDC_CONFIRM, caption.c_str());
    // The sign status decides the phone row: "9" and "F" show it, with label text 2089 for "F" and
    // 2085 otherwise; any other status hides it.
    const std::string bank = CTradeSession::Instance()->Texts().signStatus;
    SetDlgItemText(IDC_PHONE_LABEL, t.GetText(bank == "F" ? 2089 : 2085).c_str());
    const bool phoneRow = bank == "9" || bank == "F";
    for (int id : {IDC_PHONE_LABEL, IDC_PHONE_PASSWORD}) GetDlgItem(id)->ShowWindow(phoneRow ? SW_SHOW : SW_HIDE);
    return TRUE;
}

void CDlgSign::OnConfirm() {
    CWnd* confirm = GetDlgItem(IDC_CONFIRM);
    // A click message can still arrive while the button is disabled during a send, and must not
    // send twice.
    if (!confirm->IsWindowEnabled()) return;
    SSignForm form;
    form.accountName = accountName;
    form.fundDigest = PasswordDigest(ItemText(IDC_FUND_PASSWORD));
    // Cuts the text again to 18 bytes, since EM_LIMITTEXT restrains typing but not text set by a
    // program.
    form.idNumber = ItemText(IDC_ID_NUMBER).substr(0, kIdNumberLimit);
    form.bankIndex = static_cast<int>(SendDlgItemMessage(IDC_BANK, CB_GETCURSEL, 0, 0));
    form.bankAccount = ItemText(IDC_BANK_ACCOUNT);
    // A hidden row sends nothing, whatever it held.
    if (GetDlgItem(IDC_PHONE_PASSWORD)->IsWindowVisible()) form.phonePassword = ItemText(IDC_PHONE_PASSWORD);
    COutMoneyInOutApply apply = MakeSignApply(CTradeSession::Instance()->AccountId(), signUp != 0, form);
    // The form and both password fields are emptied once the request is built, so after a failed
    // send the user has to type the passwords again.
    form = SSignForm();
    for (int id : {IDC_FUND_PASSWORD, IDC_PHONE_PASSWORD}) SetDlgItemText(id, "");
    confirm->EnableWindow(FALSE);
    const int sent = SendFundApply(apply);
    apply = COutMoneyInOutApply();
    // Zero means sent; any other result tells the user and enables the button for another try.
    if (sent == 0) {
        EndDialog(IDOK);
        return;
    }
    ShowNotSentBox(m_hWnd);
    confirm->EnableWindow(TRUE);
}

BOOL CDlgAgreenment::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_TEXT, agreementText.c_str());
    return TRUE;
}

std::string GetModuleDirectory() {
    // Looking the module up by the address of this function finds the library itself and not the
    // host program. The unchanged reference count means there is no handle to free.
    HMODULE module = nullptr;
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCSTR>(&GetModuleDirectory), &module);
    char path[MAX_PATH] = {};
    const DWORD n = ::GetModuleFileNameA(module, path, MAX_PATH);
    // A result of MAX_PATH means the path was cut off and 0 means failure; both give an empty
    // folder.
    std::string folder(path, n < MAX_PATH ? n : 0);
    const size_t slash = folder.find_last_of("\\/");
    // The slash is kept so that a file name can be appended directly: "C:\a\b.dll" gives "C:\a\".
    return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

void LoadAgreementText(CDlgAgreenment& dlg, const std::string& file, const std::string& placeholder,
                       const std::string& replacement) {
    LoadAgreementText(GetModuleDirectory() + file, placeholder, replacement, dlg.agreementText);
}

}  // namespace trade
