// The order window's price aids: reference quantities and quantity lists, the deviation
// list, the quantity handlers' button states, the stop-loss/take-profit suggestions, the
// start values of its eight steppers and the hint line. No window is touched here.
#pragma once
#include <string>
#include <vector>

#include "mmticketterms.h"
#include "wtqrrequest.h"

namespace trade {

struct SWtqrQuantities {
    std::string referenceText;  // 7195 "%.02f/%.02f"
    std::vector<std::string> list;  // 7045 and 7083
    std::string quantity, reverseQuantity;  // new-order mode only (changed when set)
    bool quantitySet = false;
};

// funds: 8035 plus the stored market-maker floating total; available: 8035 alone. newOrder:
// the mode is text 1145; pending: the trade type is text 1066. rowQuantity: change and close
// windows add it when no entry equals it. volumeMode and setupVolume: [DEFAULT] VOLUME and
// SETUPVOLUME.
SWtqrQuantities FillQuantityLists(const SMmTerms& t, const SMmQuote& q, const std::string& marginModeText, double funds,
                                  double available, bool newOrder, bool pending, const std::string& rowQuantity,
                                  const std::string& volumeMode, const std::string& setupVolume);

// "0" .. the largest allowed deviation (tag 8075).
std::vector<std::string> DeviationList(int largest);

// The send buttons for quantity q: enabled within m..M.
bool QuantityInRange(const SMmTerms& t, double q);

// The stop-loss and take-profit suggestions (0 when none can be made).
double StopLossSuggestion(const SMmTerms& t, const SMmQuote& q, bool sellSide, double distance);
double TakeProfitSuggestion(const SMmTerms& t, const SMmQuote& q, bool sellSide, double distance);

enum WTQR_STEPPER { WS_PENDING = 7053, WS_STOP = 7046, WS_PROFIT = 7047, WS_POSITION_STOP = 7058,
                    WS_POSITION_PROFIT = 7074, WS_ORDER_PRICE = 7077, WS_ORDER_STOP = 7081, WS_ORDER_PROFIT = 7080 };

struct SStepperInput {
    bool pendingTrade = false;  // the trade type is pending (text 1066)
    bool buyPendingType = true;  // pending type text 1141 or 1142
    bool lowPendingType = true;  // pending type text 1141 or 1144 (the price below the market)
    bool sellSide = false;       // the position's or order's side text is text 1033
    double p0 = 0;               // the pending price, or the order price
};
// A stepper's new text from its edit's: the start value when empty (or not above 1e-8),
// else one step up or down; "" when nothing is written.
std::string StepWtqrPrice(WTQR_STEPPER stepper, const std::string& text, bool up, const SMmTerms& t,
                          const SMmQuote& q, const SStepperInput& in);

struct SHintInput {
    std::string tradeTypeText, pendingType, orderTypeText;  // texts of the window
    bool closeMode = false;
    bool positionRow = false;  // list kind 0
    bool sellSide = false;
    double pendingPrice = 0, orderPrice = 0;
};
std::string PriceHint(const SHintInput& in, const SMmTerms& t, const SMmQuote& q, const TextOf& text);

}  // namespace trade
