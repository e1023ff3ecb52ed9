/*
 * Turns each push into records and stores them in the session for the windows to read. Single
 * records are overwritten field by field, row pushes replace their whole list, and transfer forms
 * alone are appended.
 */
#include "mmpush.h"

#include "replyrows.h"
#include "tradesession.h"

namespace trade {

namespace {

// Overwrite: every field emptied, then set from its tag's first value when present.
template <class Record>
void Overwrite(Record& rec, const FixReply& reply) {
    // A field is emptied even when its tag is missing, so nothing of the previous push stays; a
    // tag of 0 marks a column that is not read.
    for (size_t k = 0; k < Record::kColumns; ++k) {
        rec.col[k].clear();
        if (Record::kTags[k] > 0 && reply.Has(Record::kTags[k])) rec.col[k].assign(reply.View(Record::kTags[k], 0));
    }
}

}  // namespace

void ParsePreTradeData(CTradeSession& s, const FixReply& reply) {
    s.preTradeData.Update([&](CPreTradeData& r) {
        Overwrite(r, reply);
        return 0;
    });
}

void ParsePush1024(CTradeSession& s, const FixReply& reply) {
    s.push1024Record.Update([&](SPush1024Record& r) {
        Overwrite(r, reply);
        return 0;
    });
}

void ParsePush1022(CTradeSession& s, const FixReply& reply) { s.push1022Rows.Replace(ReadRecords<SPush1022Row>(reply)); }
void ParseOrderPush(CTradeSession& s, const FixReply& reply) { s.pushedOrders.Replace(ReadRecords<COrder>(reply)); }
void ParseTurnOverPush(CTradeSession& s, const FixReply& reply) {
    s.turnOvers.Replace(ReadRecords<COrderTurnOver>(reply));
}
void ParseProductInfoPush(CTradeSession& s, const FixReply& reply) {
    s.productInfos.Replace(ReadRecords<CProductInfo>(reply));
}
void ParseSwingOrderPush(CTradeSession& s, const FixReply& reply) {
    s.swingOrders.Replace(ReadRecords<CSwingOrder>(reply));
}

void ParseTransferFormPush(CTradeSession& s, const FixReply& reply) {
    // Parsed before Update, so the callback only moves finished rows; a push without rows leaves
    // the list as it is.
    std::vector<CTransferFormOders> rows = ReadRecords<CTransferFormOders>(reply);
    s.transferForms.Update([&](std::vector<CTransferFormOders>& list) {
        for (CTransferFormOders& r : rows) list.push_back(std::move(r));
        return 0;
    });
}

}  // namespace trade
