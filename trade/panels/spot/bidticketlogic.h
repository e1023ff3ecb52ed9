// The bid order ticket's rules without its window: the symbol's trading parameters, the six
// checks before an order goes out, the price and quantity arrows, the price the board picks
// and the request record the ticket fills.
#pragma once
#include <string>

#include "spotrequests.h"

namespace trade {

class CTradeSession;

// What the ticket reads of a spot symbol, copied under the map's lock.
struct SBidSymbolParams {
    std::string code, name;
    std::string minText, stepText;   // tags 8069 and 8072 as stored
    double priceStep = 0;            // 8068
    double minQuantity = 0, maxQuantity = 0, quantityStep = 0;  // 8069, 8070, 8072
    double live[3] = {0, 0, 0};
    int liveDecimals = 2;
};
// False when the code is empty or the map lacks it.
bool LookupBidSymbol(const CTradeSession& s, const std::string& code, SBidSymbolParams& out);
// Stores the decimals of the live quote as the symbol's live decimal count.
void StoreLiveDecimals(CTradeSession& s, const std::string& code, int decimals);

struct SBidTicketFields {
    std::string symbolText, tradeTypeText, priceText, quantityText;
    bool buy = true;         // 7202 checked
    bool open = true;        // 7204 checked
    bool closeToday = true;  // 7082 checked (it always is)
};

enum BID_CHECK {
    BID_CHECK_OK,
    BID_CHECK_NO_SYMBOL,      // "请选择商品代码!"
    BID_CHECK_NO_TRADE_TYPE,  // "请选择交易类型!"
    BID_CHECK_NO_PRICE,       // "请输入委托价格!"
    BID_CHECK_UNKNOWN,        // "无此交易商品!"
    BID_CHECK_NO_QUANTITY,    // "请输入委托数量!"
    BID_CHECK_STEP,           // the quantity is off the minimum by something not a multiple of the step
    BID_CHECK_ZERO_STEP,      // a step that rounds to 0.00 can divide nothing: refused like a bad step
    // After the six: what goes out as price and quantity must be a positive number as typed
    // (whole text, finite), or the venue would be sent "44=-5" or "38=abc".
    BID_CHECK_BAD_PRICE,      // "委托价格必须是大于0的数字!"
    BID_CHECK_BAD_QUANTITY,   // "委托数量必须是大于0的数字!"
};
// True when the whole text (blanks around it allowed) is a finite number above 0.
bool IsPositiveNumberText(const std::string& text);
// The first failing check; found tells whether the symbol text names a known symbol.
BID_CHECK CheckBidOrder(const SBidTicketFields& f, bool found, const SBidSymbolParams& p);
// The message of checks 1 to 5 and of the number checks (a plain box); empty for the others.
const char* BidCheckText(BID_CHECK c);
// The step message (text 1164 and the stored minimum and step) shown under caption 1176.
std::string BidStepMessage(const std::string& text1164, const SBidSymbolParams& p);

// The arrows: iDelta < 0 is the up arrow, > 0 the down arrow, 0 no change.
double PriceAfterArrow(double price, double step, int iDelta);
double QuantityAfterArrow(double quantity, const SBidSymbolParams& p, int iDelta);
// The price the board picked: integer part and fraction in units of 0.00001.
double BoardPickedPrice(long whole, long fraction);
// "%.2f", as the ticket shows quantities.
std::string QuantityText(double q);

// The order type: "1" to open, "4" to close today's position, else "5".
const char* BidOrderKind(const SBidTicketFields& f);
void FillBidOrderReq(CBidOrderReq& req, const std::string& accountId, const SBidTicketFields& f,
                     const std::string& code);

// Whatever the code field holds, the 11-byte buffer WM_SPOT_SELECT_SYMBOL carries: the code
// cut to 10 bytes, zero-padded.
void SpotSelectBuffer(const std::string& code, char out[11]);

}  // namespace trade
