/*
 * Carries out the fund menu's decisions with message boxes and modal dialogs. DoFundMenuCmd builds
 * an adapter on the stack for each command and runs it with account values copied from the
 * session's texts, so those values stay the same while a dialog is open.
 */
#include "fundmenuwnd.h"

#include "afxwin.h"
#include "bankbrowser.h"
#include "fundmenu.h"
#include "moneyinoutdlg.h"
#include "signdlgs.h"
#include "tradesession.h"
#include "tradetexttable.h"

namespace trade {

namespace {

class CFundMenuWindows : public IFundMenuUi {
public:
    explicit CFundMenuWindows(HWND panel) : panel_(panel) {}

    void ShowText(int textId) override { ShowTextBox(panel_, textId, TXT_FUND_BOX_CAPTION); }
    void ShowNotSent() override { ShowNotSentBox(panel_); }
    // The qualifier is needed: inside the class, the plain name would find this member instead of
    // the namespace function.
    int QueryAccount() override { return trade::QueryAccount(*CTradeSession::Instance()); }
    void OpenDeposit() override {
        CMoneyInOutDlg dlg(Owner());
        dlg.depositFlag = 1;
        dlg.DoModal();
    }
    bool ConfirmAgreement(const std::string& file, const std::string& placeholder,
                          const std::string& replacement) override {
        CDlgAgreenment dlg(Owner());
        LoadAgreementText(dlg, file, placeholder, replacement);
        // Leaving the dialog with any result other than IDOK counts as a refusal.
        return dlg.DoModal() == IDOK;
    }
    void OpenSign(bool signUp, const SFundAccount& a) override {
        CDlgSign dlg(Owner());
        dlg.signUp = signUp ? 1 : 0;
        // The customer name fills two fields, while accountName takes the user id, not the account
        // id.
        dlg.userName = a.customerName;
        dlg.cardHolder = a.customerName;
        dlg.accountName = a.userId;
        dlg.DoModal();
    }
    int SendApply(const COutMoneyInOutApply& apply) override { return SendFundApply(apply); }

private:
    // FromHandle may return a temporary object, so the owner is looked up for each dialog and only
    // the handle is kept.
    CWnd* Owner() const { return panel_ ? CWnd::FromHandle(panel_) : nullptr; }
    HWND panel_;
};

}  // namespace

bool DoFundMenuCmd(HWND panel, int command) {
    CFundMenuWindows ui(panel);
    return RunFundMenuCommand(command, FundAccountOf(CTradeSession::Instance()->Texts()), ui);
}

}  // namespace trade
