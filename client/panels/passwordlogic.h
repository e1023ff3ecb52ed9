// The rules of the lock page and the main program's password form, apart from their windows:
// where the lock page's controls go, whether a typed password unlocks, and the checks a new
// password passes before it is hashed and sent.
#pragma once
#include <string>

#include "afxgeom.h"

struct SLockLayout {
    CRect notice, label, edit, button;
};
SLockLayout LockLayout(int width, int height);

enum UNLOCK_RESULT { UNLOCK_EMPTY, UNLOCK_WRONG, UNLOCK_OK };
// typedDigest is the digest of the trimmed text, storedDigest Trade's login digest; an empty
// stored digest (nobody logged in) unlocks nothing.
UNLOCK_RESULT CheckUnlock(const std::string& trimmedText, const std::string& typedDigest,
                          const std::string& storedDigest);

enum PASSWORD_CHECK {
    PASSWORD_OK,
    PASSWORD_TOO_SHORT,     // MAIN text 10039
    PASSWORD_FUND_FORMAT,   // "资金密码必须是6位的数字."
    PASSWORD_MISMATCH,      // MAIN text 10002
};
// Password type s (0 trade, 1 the second kind, 2 fund); texts already trimmed.
PASSWORD_CHECK CheckNewPassword(int type, const std::string& newPassword, const std::string& repeat);
// The kind ChangePassword sends for type s.
int PasswordKind(int type);

extern const char kFundPasswordMessage[];
