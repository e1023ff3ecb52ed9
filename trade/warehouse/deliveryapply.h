// The delivery declaration's rules: its three checks in their order and request 1503.
#pragma once
#include <string>
#include <vector>

#include "spotrequests.h"
#include "warehouserecords.h"

namespace trade {

struct SDeliveryApplyInput {
    std::string symbol, quantity, receipt;
    bool buy = true;
    bool autoCancel = false;  // unfilled declarations are cancelled before the central matching
};

// The first failing check: 1 for the symbol (text 1148 of the text table), else the fixed
// text; 0 and empty when all pass.
int CheckDeliveryApply(const SDeliveryApplyInput& in, std::string& text);
// The quantity passes only when it sorts after "0" ("00", "0.5", "5" do; "", "0", "-1", " 5"
// do not).
bool QuantitySortsAfterZero(const std::string& quantity);
// The receipt ids a seller can declare against: those of receipts in state "2" exactly.
std::vector<std::string> DeclarableReceipts(const std::vector<CResCangOrder>& receipts);
CBidDeliveryOrderReq FillDeliveryOrder(const SDeliveryApplyInput& in, const std::string& account);

}  // namespace trade
