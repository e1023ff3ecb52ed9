/*
 * Stateless checks for the lock page and password form: they take values, return a layout or a
 * verdict, and leave showing messages to the caller.
 */
#include "passwordlogic.h"

#include <algorithm>
#include <cctype>

const char kFundPasswordMessage[] = "资金密码必须是6位的数字.";

// Centres both rows across; integer division rounds down. For w = 485 and h = 222, x and y are
// both 100, so the button spans 325 to 385.
SLockLayout LockLayout(int w, int h) {
    SLockLayout l;
    const int y = (h - 22) / 2;
    l.notice = CRect((w - 200) / 2, y - 62, (w - 200) / 2 + 200, y - 40);
    const int x = (w - 285) / 2;
    l.label = CRect(x, y, x + 80, y + 22);
    l.edit = CRect(x + 90, y, x + 210, y + 22);
    l.button = CRect(x + 225, y, x + 285, y + 22);
    return l;
}

UNLOCK_RESULT CheckUnlock(const std::string& text, const std::string& typed, const std::string& stored) {
    // Tested first, so empty text gives UNLOCK_EMPTY even when nobody is logged in.
    if (text.empty()) return UNLOCK_EMPTY;
    return !stored.empty() && typed == stored ? UNLOCK_OK : UNLOCK_WRONG;
}

PASSWORD_CHECK CheckNewPassword(int type, const std::string& pw, const std::string& repeat) {
    if (type == 2) {
        // Six digits, also when pasted past the digits-only edit.
        const bool digits = std::all_of(pw.begin(), pw.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (pw.size() != 6 || !digits) return PASSWORD_FUND_FORMAT;
    } else if (pw.size() < 6) {
        return PASSWORD_TOO_SHORT;
    }
    return pw == repeat ? PASSWORD_OK : PASSWORD_MISMATCH;
}

int PasswordKind(int type) { return type == 2 ? 3 : type == 1 ? 2 : 0; }
