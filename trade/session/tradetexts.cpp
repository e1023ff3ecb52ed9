/*
 * Looks up session texts by numeric id, with a built-in table behind the same interface, and words
 * a failed reply from them.
 */
#include "tradetexts.h"

#include <cstdlib>

namespace trade {

std::string CTradeTextMap::GetText(int id) const {
    auto it = texts_.find(id);
    return it == texts_.end() ? std::string() : it->second;
}

const CTradeTextMap& DefaultTradeTexts() {
    // C++11 lets one thread run this initialiser, and the const table is then read without a lock.
    static const CTradeTextMap table = [] {
        CTradeTextMap t;
        t.Set(TXT_ERROR_MESSAGE, "错误信息");
        t.Set(TXT_NO_ACCOUNT, "无法取得有效的账户信息，请重新登录！");
        t.Set(TXT_ERROR_CODE, "错误代码");
        t.Set(TXT_ORDER_STATUS, "订单状态：");
        t.Set(TXT_ORDER_NUMBER, "订单号：");
        t.Set(TXT_PASSWORD_CHANGED, "密码修改成功！");
        t.Set(TXT_ORDER_NOTICE, "订单已成交，订单号：");
        t.Set(TXT_BANK_SIGNED, "银行签约成功！");
        t.Set(TXT_BANK_UNSIGNED, "银行解约成功！");
        return t;
    }();
    return table;
}

std::string BuildLastErrorText(const ITradeTexts& texts, const std::string& resultCode,
                               const std::string& serverText) {
    std::string reason = serverText;
    // With the default table, code "1133" and no server text take text 1133 as the reason; a code
    // without digits becomes id 0, which finds nothing.
    if (reason.empty()) reason = texts.GetText(static_cast<int>(atol(resultCode.c_str())));
    return texts.GetText(TXT_ERROR_CODE) + "=" + resultCode + "," + texts.GetText(TXT_ERROR_MESSAGE) + ":" + reason;
}

}  // namespace trade
