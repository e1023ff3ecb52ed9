// What the user learns from a spot-trading or warehouse reply: on success the reply's handler
// runs and the panel that shows its list is told (with a text for the operations the user
// started); on failure the panel waiting for the operation gets the failure text, a fixed
// prefix followed by the session's last error text.
#pragma once
#include <string>

#include "fixcodec.h"

namespace trade {

class CTradeSession;

// One notification: code to the panel at a registry position, with a text (empty: none).
struct SResultNotice {
    int panel = -1;  // -1: nothing is posted
    unsigned code = 0;
    std::string text;
};

// The failure notice of a type: true when the type is one of the handlers' rows (a row may
// post nothing, as 1506). lastError is the session's failure text; entryApplyOperation the
// operation type of the last request 2606.
bool DescribeTradeFailure(int msgType, const std::string& lastError, SResultNotice& out);
bool DescribeWarehouseFailure(int msgType, const std::string& lastError, const std::string& entryApplyOperation,
                              SResultNotice& out);

// Each returns 1 when the type is one of its rows (handled, notice posted), else 0.
int OnTradeSuccess(CTradeSession& s, const FixReply& reply, int msgType);
int OnTradeFailure(int msgType, CTradeSession& s);
int OnWarehouseSuccess(CTradeSession& s, const FixReply& reply, int msgType);
int OnWarehouseFailure(int msgType, CTradeSession& s);

// The dispatcher's entry for the spot and warehouse families: success ("0") runs the
// success pair, anything else the failure pair (the dispatcher has set the last error text
// first). 1 when a handler took the type.
int HandleTradeResult(CTradeSession& s, const std::string& msgType, const FixReply& reply,
                      const std::string& resultCode);

// The type text as a number; 0 unless it is exactly four decimal digits.
int ParseMsgType(const std::string& text);

}  // namespace trade
