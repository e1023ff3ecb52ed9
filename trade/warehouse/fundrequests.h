// The fund and signing applications the dialogs send (request 2017), the bank codes of the
// signing dialog, the texts of the application list and the signing agreement file.
#pragma once
#include <string>

#include "fundmessages.h"

namespace trade {

enum FUND_OPERATION { FUND_OP_DEPOSIT = 1, FUND_OP_WITHDRAW = 2, FUND_OP_SIGN_UP = 5, FUND_OP_SIGN_OFF = 6 };
// The record's account-name field: kept with the application, never sent.
enum { F_APPLY_ACCOUNT_NAME = 8 };

// Leading and trailing blanks, tabs and line ends removed (passwords before checking and hashing).
std::string TrimBlanks(const std::string& text);
// The 40 lower-case hexadecimal characters of the SHA-1 of the trimmed password.
std::string PasswordDigest(const std::string& password);

// A deposit or withdrawal: the amount as shown, the login password's digest, the note and the
// telephone-bank password as typed (the bank needs it so); the other texts stay empty.
COutMoneyInOutApply MakeMoneyApply(const std::string& accountId, bool deposit, const std::string& amount,
                                   const std::string& loginDigest, const std::string& note,
                                   const std::string& phonePassword);

// What the signing dialog sends; the document type, card holder, account type and branch are
// shown to the user only.
struct SSignForm {
    std::string accountName;    // the user id, kept but not sent
    std::string fundDigest;     // of the fund password
    std::string idNumber;
    int bankIndex = 0;
    std::string bankAccount;
    std::string phonePassword;  // as typed
};
COutMoneyInOutApply MakeSignApply(const std::string& accountId, bool signUp, const SSignForm& form);
// The plain sign-up or sign-off of banks without the dialog: the account id and the operation.
COutMoneyInOutApply MakeDirectSignApply(const std::string& accountId, bool signUp);

// "ICBC" for 0 ... "SPDB" for 13, in the order of the signing dialog's bank list; else "".
std::string BankCodeByIndex(int index);
const int kSignBankCount = 14;

// Language text ids of an application list row: the operation (0: the cell stays empty) and
// the state (0: empty), sign-up and sign-off rows having states of their own.
int MoneyListOperationTextId(const std::string& operation);
int MoneyListStateTextId(const std::string& operation, const std::string& state);

// Every occurrence of from replaced by to, matched at GBK character boundaries only.
std::string ReplaceGbkText(const std::string& text, const std::string& from, const std::string& to);
// The agreement text of the file: its bytes up to the first zero, the placeholder replaced when
// it and the replacement are both non-empty. False (and empty) when the file cannot be read.
bool LoadAgreementText(const std::string& path, const std::string& placeholder, const std::string& replacement,
                       std::string& text);

}  // namespace trade
