// The market-maker order record as the two tickets fill it, the rows of the confirmation they
// show first, and the notice composed from the session's last order result.
#pragma once
#include <string>

#include "mmorders.h"
#include "mmticketterms.h"

namespace trade {

// The open ticket's inputs at the moment of sending.
struct SOpenTicketOrder {
    std::string account, symbol, lots;
    std::string price;  // the price edit's text (empty at market)
    std::string stopLoss, takeProfit, deviation;
    bool limit = false, buy = true;
    bool stopLossOn = false, takeProfitOn = false, deviationOn = false;
    bool confirmed = false;        // a confirmation was shown (and accepted)
    std::string confirmedPrice;    // the price text it showed
    int defaultOrderDate = 0;      // [SYSTEM] DEFAULTORDERDATE
};

// The close ticket's inputs. selling: for a market close the closing deal sells, for a limit
// close the position is a sell position.
struct SCloseTicketOrder {
    std::string account, symbol, lots;
    long orderNo = 0;
    std::string stopLoss, takeProfit, deviation, reverseLots;
    bool limit = false, selling = false;
    bool stopLossOn = false, takeProfitOn = false, deviationOn = false, reverseOn = false;
    int defaultOrderDate = 0;
};

// The checks before an order is filled: 0 when it may go, else the id of the refusing text
// (1148 no symbol, 1163 no lots, 1164 lots off the step, 1170 stop-loss and take-profit on
// the wrong sides of a market order, 1171 no limit price). noLotsText is text 1064, which
// some lists show in place of lots.
int OpenOrderRefusal(const SOpenTicketOrder& in, const SMmTerms& t, const std::string& noLotsText);
int CloseOrderRefusal(const SCloseTicketOrder& in, const SMmTerms& t, const std::string& noLotsText);

// The close ticket's document: a market close of a buy position sells (the details say
// "卖出"), of a sell position buys; a limit close names the position's own side. The selling
// flag follows, and with it the relation signs of the stop-loss and take-profit references.
struct SCloseDocument {
    std::string details;
    bool selling = false;
    const char* stopSign = "<";
    const char* profitSign = ">";
};
SCloseDocument CloseDocumentChange(const std::string& details, bool sellPosition, bool limit);

COrderMm FillOpenOrder(const SOpenTicketOrder& in, const SMmTerms& t, const SMmQuote& q);
COrderMm FillCloseOrder(const SCloseTicketOrder& in, const SMmTerms& t, const SMmQuote& q);

// The seven rows of the confirmation, in the dialog's order.
struct SOrderCheckRows {
    std::string symbol, quantity, type, price, takeProfit, stopLoss, margin;
};
SOrderCheckRows OpenOrderCheck(const SOpenTicketOrder& in, const SMmTerms& t, const SMmQuote& q);
// The close ticket shows the displayed price (P-B when selling, else P-A) and no stop rows.
SOrderCheckRows CloseOrderCheck(const SCloseTicketOrder& in, const SMmTerms& t, const SMmQuote& q);

// "" when the result carries no order number (empty or "0"): nothing is shown then.
std::string ComposeOrderNotice(const COrderRes& result, int decimals, const std::string& text1177,
                               const std::string& text1005, const std::string& text1099);

}  // namespace trade
