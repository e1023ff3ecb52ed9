/*
 * Turns the typed password texts into a change request that carries digests, and hands that
 * request to a replaceable sender. CheckPasswordChange either fills the request or returns the
 * text that refuses it; SendPasswordChange then passes it to the function held by Sender(), so
 * nothing goes out until SetPasswordChangeSender has installed one.
 */
#include "passwordchange.h"

#include "fundrequests.h"

namespace trade {

const char kPasswordBoxCaption[] = "系统提示";
const char kPasswordTooShortText[] = "新密码不能低于6位.";
const char kFundPasswordNotSixDigitsText[] = "资金密码必须是6位的数字.";
const char kPasswordMismatchText[] = "您2次输入的密码不一致，请检查后重新输入!";
const char kPasswordNotSentText[] = "与交易服务器的连接不可用，密码没有修改，请稍后再试。";

const SPasswordTypeTexts& PasswordTypeTexts(int type) {
    static const SPasswordTypeTexts kTypes[2] = {
        {"交易密码", "当前交易密码:", "新交易密码:", "确认新交易密码:", 0},
        {"资金密码", "当前资金密码:", "新资金密码:", "确认新资金密码:", 3},
    };
    return kTypes[type == PASSWORD_TYPE_FUND ? 1 : 0];
}

namespace {
bool SixDigits(const std::string& s) {
    if (s.size() != 6) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}
}  // namespace

const char* CheckPasswordChange(int type, const std::string& current, const std::string& fresh,
                                const std::string& repeat, SPasswordChange& change) {
    const std::string newText = TrimBlanks(fresh);
    // The length counts bytes after trimming: " 12345 " leaves 5 and is refused.
    if (type != PASSWORD_TYPE_FUND && newText.size() < 6) return kPasswordTooShortText;
    if (type == PASSWORD_TYPE_FUND && !SixDigits(newText)) return kFundPasswordNotSixDigitsText;
    if (newText != TrimBlanks(repeat)) return kPasswordMismatchText;
    change.kind = PasswordTypeTexts(type).kind;
    // The request is written only after all checks pass, so a refusal leaves change as the caller
    // had it.
    change.oldDigest = PasswordDigest(current);
    change.newDigest = PasswordDigest(newText);
    return nullptr;
}

namespace {
PasswordChangeSender& Sender() {
    static PasswordChangeSender sender;
    return sender;
}
}  // namespace

void SetPasswordChangeSender(PasswordChangeSender sender) { Sender() = std::move(sender); }

// The first test matters because calling an empty std::function throws; with no sender the result
// is false.
bool SendPasswordChange(const SPasswordChange& change) { return Sender() && Sender()(change); }

}  // namespace trade
