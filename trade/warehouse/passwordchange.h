// The password page's rules: the two password types with their labels and the kind request
// 1003 carries, the checks of a new password, and the digests that leave (never a password).
#pragma once
#include <functional>
#include <string>

namespace trade {

enum PASSWORD_TYPE { PASSWORD_TYPE_TRADE = 0, PASSWORD_TYPE_FUND = 1 };

struct SPasswordTypeTexts {
    const char* entry;    // in the type list
    const char* current;  // the three labels
    const char* fresh;
    const char* repeat;
    int kind;             // of request 1003
};
// Type 0 or 1 (any other index reads as 0).
const SPasswordTypeTexts& PasswordTypeTexts(int type);

extern const char kPasswordBoxCaption[];
extern const char kPasswordTooShortText[];
extern const char kFundPasswordNotSixDigitsText[];
extern const char kPasswordMismatchText[];
// Shown when the change cannot go out (the trade link is down).
extern const char kPasswordNotSentText[];

struct SPasswordChange {
    int kind = 0;
    std::string oldDigest;
    std::string newDigest;
};

// Checks the typed texts (trimmed first) in the page's order; null when the change may go,
// with the request in change, else the refusal text. The current password is not checked:
// an empty one goes as the digest of "". A fund password must be six digits.
const char* CheckPasswordChange(int type, const std::string& current, const std::string& fresh,
                                const std::string& repeat, SPasswordChange& change);

// Where a checked change goes: the library's link (its ChangePassword keeps a trade
// password's digest pending until the server confirms). False when nothing was sent.
using PasswordChangeSender = std::function<bool(const SPasswordChange&)>;
void SetPasswordChangeSender(PasswordChangeSender sender);
bool SendPasswordChange(const SPasswordChange& change);

}  // namespace trade
