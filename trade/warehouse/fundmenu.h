// The four fund commands the main program runs inside Trade (withdraw, deposit, bank sign-up
// and sign-off): which of them the account may run, and which dialog or request follows,
// decided from the bank code and the signing flag of the login. The windows are behind IFundMenuUi.
#pragma once
#include <string>

#include "fundmessages.h"

namespace trade {

struct SSessionTexts;

enum FUND_MENU_COMMAND {
    CMD_FUND_WITHDRAW = 25089,
    CMD_FUND_DEPOSIT = 25090,
    CMD_BANK_SIGN_UP = 25097,
    CMD_BANK_SIGN_OFF = 25104,
};

enum FUND_MENU_TEXT {
    TXT_FUND_BOX_CAPTION = 1176,
    TXT_FUND_ALREADY_SIGNED = 1243,
    TXT_FUND_NOT_SIGNED = 1244,
};

// Shown when a fund or signing request could not go out (the link is down, or signing it failed).
extern const char kFundRequestNotSentText[];

// The account values the commands read.
struct SFundAccount {
    std::string bankCode;      // 8135
    std::string signFlag;      // 8140: "1" signed
    std::string customerName;  // 9103
    std::string userId;
    std::string accountId;
};
SFundAccount FundAccountOf(const SSessionTexts& texts);

class IFundMenuUi {
public:
    virtual ~IFundMenuUi() = default;
    // A message box with that language text, caption text 1176.
    virtual void ShowText(int textId) = 0;
    // A box saying the request did not go out.
    virtual void ShowNotSent() = 0;
    // The account query (2057); 0 when it went out.
    virtual int QueryAccount() = 0;
    // The fund application dialog in deposit mode.
    virtual void OpenDeposit() = 0;
    // The agreement dialog with the text of that file beside the library; true when accepted.
    virtual bool ConfirmAgreement(const std::string& file, const std::string& placeholder,
                                  const std::string& replacement) = 0;
    // The signing dialog.
    virtual void OpenSign(bool signUp, const SFundAccount& account) = 0;
    // Request 2017; 0 when it went out.
    virtual int SendApply(const COutMoneyInOutApply& apply) = 0;
};

class IRequestSigner;
// The signer of fund and signing requests (the link's, when certificate signing is on).
void SetFundRequestSigner(IRequestSigner* signer);
// Request 2017 on the process-wide session; 0 when it went out (non-zero: link down or
// signing refused).
int SendFundApply(const COutMoneyInOutApply& apply);

// True for the four commands (whatever the outcome), false for every other one.
bool RunFundMenuCommand(int command, const SFundAccount& account, IFundMenuUi& ui);

}  // namespace trade
