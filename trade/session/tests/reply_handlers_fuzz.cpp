// Any message the server sends, whatever its type, goes through every reply and push handler
// of the session: none may read outside the message, loop on a forged count or leave a list
// in a state a later handler trips over.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fixcodec.h"
#include "fundmessages.h"
#include "mmorders.h"
#include "mmpush.h"
#include "resulttexts.h"
#include "spotlists.h"
#include "tradesession.h"
#include "tradetexts.h"
#include "warehousereplies.h"

using namespace trade;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FixReply reply;
    std::string err;
    if (ParseFixMessage(reinterpret_cast<const char*>(data), size, reply, err) != 0) return 0;
    CTradeSession s;
    ParseMmSymbols(s, reply);
    for (auto f : {ParseSpotSymbols, ParseBidOrders, ParseSpotDeals, ParseSpotPositions, ParsePositionHistory,
                   ParseBidOrderReply, ParseDeliveryOrderReply, OnBidCancelReply, OnDeliveryUpdateReply,
                   ReplaceSpotLists, ParseMmOrders, ParseMmOrderReply, ParseOrderHistory, ApplyMmOrderRows,
                   ParseFunds, ParseFundLog, ParseMoneyApplyResult, ParseMoneyInOutList, ParseBulletinContent,
                   ParseAccountInfo, ParsePreTradeData, ParsePush1022, ParsePush1024, ParseOrderPush,
                   ParseTurnOverPush, ParseProductInfoPush, ParseTransferFormPush, ParseSwingOrderPush,
                   ParseWarehouses, ParseSymbolGroups, ParseSymbolGroupAttributes, ReplaceEntryBins,
                   ReplaceEntryApplies, ReplaceOutBins, ReplaceReceipts, ReplacePickOrders, ReplaceDeliveries,
                   ReplaceReceiptToEntryOrders, MergeEntryBins, MergeEntryApplies, MergeOutBins, MergeReceipts,
                   MergePickOrders, MergeDeliveries, MergeReceiptToEntryOrders, AppendEntryApplyHistory})
        f(s, reply);
    ParseBulletins(s, reply, false);
    ParseBulletins(s, reply, true);
    OnFundSignPush(s, reply, DefaultTradeTexts());
    std::string type, code;
    GetField(reply, FIX_TAG_MSG_TYPE, type);
    GetField(reply, FIX_TAG_RESULT, code);
    s.SetLastError(BuildLastErrorText(DefaultTradeTexts(), code, ""));
    HandleTradeResult(s, type, reply, code);
    s.LogoutCleanup();
    return 0;
}
