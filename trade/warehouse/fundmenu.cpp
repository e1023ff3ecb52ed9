/*
 * Turns a fund command into its next step: a message, a dialog, an account query or a request sent
 * at once. RunFundMenuCommand decides from the signing flag and bank code and acts through the
 * IFundMenuUi it is given, touching no window or session itself. SendFundApply passes a finished
 * record to the process-wide session together with the signer stored here.
 */
#include "fundmenu.h"

#include "fundrequests.h"
#include "tradesession.h"

namespace trade {

const char kFundRequestNotSentText[] = "申请没有发出：与交易服务器的连接不可用，请稍后再试。";

namespace {
// Not owned, and null until SetFundRequestSigner is called; a stored signer must outlive the sends
// that use it.
IRequestSigner* g_signer = nullptr;
}  // namespace

void SetFundRequestSigner(IRequestSigner* signer) { g_signer = signer; }

int SendFundApply(const COutMoneyInOutApply& apply) {
    return SendMoneyInOutApply(*CTradeSession::Instance(), apply, g_signer);
}

SFundAccount FundAccountOf(const SSessionTexts& t) {
    return {t.signStatus, t.fundSignStatus, t.customerName, t.userId, t.accountId};
}

namespace {

bool Signed(const SFundAccount& a) { return a.signFlag == "1"; }
bool SignsForTransfers(const SFundAccount& a) { return a.bankCode == "7" || a.bankCode == "B"; }
// Wider than SignsForTransfers, which governs sign-off: bank code 9 signs up through the dialog
// but signs off by a direct request.
bool SignsThroughDialog(const std::string& code) {
    return code == "7" || code == "B" || code == "9" || code == "8" || code == "F";
}

void SendDirect(const SFundAccount& a, bool signUp, IFundMenuUi& ui) {
    if (ui.SendApply(MakeDirectSignApply(a.accountId, signUp)) != 0) ui.ShowNotSent();
}

}  // namespace

bool RunFundMenuCommand(int command, const SFundAccount& a, IFundMenuUi& ui) {
    switch (command) {
        case CMD_FUND_WITHDRAW:
        case CMD_FUND_DEPOSIT:
            if (!Signed(a) && SignsForTransfers(a)) {
                ui.ShowText(TXT_FUND_NOT_SIGNED);
            } else if (command == CMD_FUND_DEPOSIT) {
                ui.OpenDeposit();
            } else if (ui.QueryAccount() != 0) {
                // A withdrawal opens no dialog at this point; it sends the account query and
                // reports only a failure to send.
                ui.ShowNotSent();
            }
            return true;
        case CMD_BANK_SIGN_UP:
            if (Signed(a)) {
                ui.ShowText(TXT_FUND_ALREADY_SIGNED);
                return true;
            }
            // Declining the agreement ends the command with nothing sent, yet returns true because
            // the command was recognised.
            if (a.bankCode == "9" && !ui.ConfirmAgreement("SignWarn.txt", "$$name$$", a.customerName)) return true;
            if (a.bankCode == "F" && !ui.ConfirmAgreement("SignWarnAbc.txt", "", "")) return true;
            if (!SignsThroughDialog(a.bankCode))
                SendDirect(a, true, ui);
            else
                ui.OpenSign(true, a);
            return true;
        case CMD_BANK_SIGN_OFF:
            if (!Signed(a))
                ui.ShowText(TXT_FUND_NOT_SIGNED);
            else if (!SignsForTransfers(a))
                SendDirect(a, false, ui);
            else
                ui.OpenSign(false, a);
            return true;
        default:
            return false;
    }
}

}  // namespace trade
