/*
 * Checks the lock page's placement and unlock verdicts, then the new-password rules and the kind
 * number for each form type, through plain function calls.
 */
#include <gtest/gtest.h>

#include "passwordlogic.h"

namespace {

TEST(LockPage, LayoutAndUnlock) {
    // The row takes 80 + 10 + 120 + 15 + 60 = 285, the whole width, and starts at (100 - 22) / 2 =
    // 39; the notice top is 39 - 62 = -23, so a low page is not clamped to zero.
    SLockLayout l = LockLayout(285, 100);
    EXPECT_EQ(l.label, CRect(0, 39, 80, 61));
    EXPECT_EQ(l.edit, CRect(90, 39, 210, 61));
    EXPECT_EQ(l.button, CRect(225, 39, 285, 61));
    EXPECT_EQ(l.notice, CRect(42, -23, 242, -1));
    SLockLayout wide = LockLayout(1001, 601);
    EXPECT_EQ(wide.label.left, 358);
    EXPECT_EQ(wide.notice.top, 289 - 62);

    EXPECT_EQ(CheckUnlock("", "", "abc"), UNLOCK_EMPTY);
    EXPECT_EQ(CheckUnlock("pw", "abc", "abc"), UNLOCK_OK);
    EXPECT_EQ(CheckUnlock("pw", "abd", "abc"), UNLOCK_WRONG);
    EXPECT_EQ(CheckUnlock("pw", "", ""), UNLOCK_WRONG) << "nobody logged in";
}

TEST(PasswordForm, ChecksInOrderAndKinds) {
    // Rows that fail on length or format repeat the same password, so a mismatch cannot explain
    // their result.
    const struct {
        int type;
        const char *pw, *repeat;
        PASSWORD_CHECK want;
    } cases[] = {
        {0, "12345", "12345", PASSWORD_TOO_SHORT},  {1, "abcde", "abcde", PASSWORD_TOO_SHORT},
        {2, "12345", "12345", PASSWORD_FUND_FORMAT}, {2, "1234567", "1234567", PASSWORD_FUND_FORMAT},
        {2, "12a456", "12a456", PASSWORD_FUND_FORMAT}, {2, "123456", "123457", PASSWORD_MISMATCH},
        {2, "123456", "123456", PASSWORD_OK},        {0, "secret1", "secret2", PASSWORD_MISMATCH},
        {0, "secret1", "secret1", PASSWORD_OK},      {1, "abcdefgh", "abcdefgh", PASSWORD_OK},
    };
    for (const auto& c : cases) EXPECT_EQ(CheckNewPassword(c.type, c.pw, c.repeat), c.want) << c.type << " " << c.pw;
    EXPECT_EQ(PasswordKind(0), 0);
    EXPECT_EQ(PasswordKind(1), 2);
    EXPECT_EQ(PasswordKind(2), 3);
}

}  // namespace
