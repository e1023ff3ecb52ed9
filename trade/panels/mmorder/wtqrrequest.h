// The market-maker order window's requests: what each of its seven send buttons checks,
// which codes it sends, the quote and price-range checks, the confirmation's rows with the
// margin estimate, the expiry, and the filled request record. No window is touched here.
#pragma once
#include <ctime>
#include <functional>
#include <string>

#include "mmorderfill.h"

namespace trade {

enum WTQR_BUTTON { WB_SELL = 7006, WB_BUY = 7008, WB_PENDING = 7009, WB_CLOSE = 7010, WB_STOPS = 7013,
                   WB_CHANGE = 7147, WB_DELETE = 7148 };

// The window's members as the last read of its controls left them.
struct SWtqrMembers {
    std::string account, symbol, quantity, remark, sideText, pendingType, modeName;
    std::string stopLoss, takeProfit;              // 7048, 7049
    std::string pendingPrice;                      // 7055 (a close window: the row's price)
    std::string positionStop, positionProfit;      // 7057, 7073
    std::string orderPrice, orderStop, orderProfit;  // 7076, 7078, 7079
    std::string listedOrderPrice;                  // the pending order's price as its list showed it
    std::string deviation, reverseQuantity;
    std::string marginModeText;                    // tag 8103 as it stands
    long orderNo = 0;
    bool deviationOn = false, expiryOn = false, reverseOn = false;
    std::time_t expiry = 0;  // local calendar time
    int defaultOrderDate = 0;
};

// Fields 2, 3, 9, 13 and 17 of a request: order flag, order type, document type, trade type, side.
struct SWtqrCodes {
    std::string flag, type, document, trade, side;
};

using TextOf = std::function<std::string(int)>;

// The pending type's trade type and side: 1141 "3"/"b", 1142 "4"/"b", 1143 "5"/"s", else "6"/"s".
void PendingTypeCodes(const std::string& pendingType, const TextOf& text, std::string& trade, std::string& side);
SWtqrCodes WtqrButtonCodes(WTQR_BUTTON button, const SWtqrMembers& m, const TextOf& text);

// A refusal: the message and its caption; empty text with silent set means "do nothing".
struct SWtqrRefusal {
    std::string text, caption;
    bool silent = false;
    bool Refused() const { return silent || !text.empty(); }
};
// The button's own check before anything else.
SWtqrRefusal WtqrPreCheck(WTQR_BUTTON button, const SWtqrMembers& m, const TextOf& text);

// The client quote Q: P-A for a market buy (trade "1", type "1") and for the close of a sell
// position (trade "2", type "2"), P-B otherwise.
std::string WtqrQuoteText(const SWtqrCodes& c, const SMmTerms& t, const SMmQuote& q);

// Symbol, quantity, lot step (with the minimum and step texts) and the price ranges, in order.
SWtqrRefusal WtqrSendRefusal(const SWtqrCodes& c, const SWtqrMembers& m, const SMmTerms& t, const SMmQuote& q,
                             const std::string& minText, const std::string& stepText, const TextOf& text);

// The margin text of a new order (mode text 1145) at that price; "" in other windows.
std::string ComputeTicketMargin(const std::string& price, const SWtqrMembers& m, const SMmTerms& t, const TextOf& text);

// The confirmation's rows. A close names its closing direction: "买入" for a sell position.
// A delete sends no side or price, yet names the side and price of the order it deletes, so
// that the trader sees which order goes.
SOrderCheckRows WtqrConfirmRows(const SWtqrCodes& c, const SWtqrMembers& m, const SMmTerms& t, const SMmQuote& q,
                                const TextOf& text);

// The expiry field: "" when not sent; refused (text 1172) when less than 600 s ahead of now.
bool WtqrExpiryText(const SWtqrCodes& c, const SWtqrMembers& m, std::time_t now, std::string& out);

COrderMm FillWtqrOrder(const SWtqrCodes& c, const SWtqrMembers& m, const SMmTerms& t, const SMmQuote& q,
                       const std::string& expiryText);

}  // namespace trade
