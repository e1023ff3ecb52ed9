/*
 * Validates a delivery declaration and lays it out as the request's columns. The input must pass
 * the check with result 0 before the request is filled, since the filling tests nothing itself.
 * The receipt filter works ahead of both, giving the ids a seller may choose from.
 */
#include "deliveryapply.h"

#include <cctype>

#include "documentrows.h"

namespace trade {

bool QuantitySortsAfterZero(const std::string& quantity) {
    // Letter case folded byte by byte, as the multibyte comparison does for this one-byte "0".
    const std::string zero = "0";
    for (size_t i = 0; i < quantity.size() && i < zero.size(); ++i) {
        // Only the first byte is ever compared, as zero is one byte long: "5" wins at once, "-1"
        // loses because '-' (45) is below '0' (48), and "0.5" ties here and passes by its length,
        // 3 against 1.
        const int a = std::tolower(static_cast<unsigned char>(quantity[i])), b = zero[i];
        if (a != b) return a > b;
    }
    return quantity.size() > zero.size();
}

int CheckDeliveryApply(const SDeliveryApplyInput& in, std::string& text) {
    text.clear();
    if (in.symbol.empty()) return 1;
    if (!QuantitySortsAfterZero(in.quantity)) {
        text = "请输入交收数量!";
        return 2;
    }
    if (!in.buy && in.receipt.empty()) {
        text = "请输入仓单ID!";
        return 3;
    }
    return 0;
}

std::vector<std::string> DeclarableReceipts(const std::vector<CResCangOrder>& receipts) {
    std::vector<std::string> ids;
    for (const CResCangOrder& r : receipts)
        if (FieldByTag(r, 1163) == "2") ids.push_back(FieldByTag(r, 1160));
    return ids;
}

CBidDeliveryOrderReq FillDeliveryOrder(const SDeliveryApplyInput& in, const std::string& account) {
    using R = CBidDeliveryOrderReq;
    R r;
    r.col[R::F_ACCOUNT] = account;
    r.col[R::F_SYMBOL] = in.symbol;
    r.col[R::F_QUANTITY] = in.quantity;
    r.col[R::F_SIDE] = in.buy ? "b" : "s";
    r.col[R::F_ORDER_TYPE] = in.autoCancel ? "1" : "0";
    r.col[R::F_FLAG] = "1";
    r.col[R::F_OPERATION] = "1";
    r.col[R::F_KIND] = "3";
    r.col[R::F_DELIVERY_KIND] = "1";
    r.col[R::F_RECEIPT] = in.receipt;
    return r;
}

}  // namespace trade
