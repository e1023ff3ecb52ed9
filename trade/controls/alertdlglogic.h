// What the alert settings dialog offers and how it picks a stored value: its list items, the
// symbols of the panel's map (copied under the map's lock) and the platform combo box's rule
// for selecting by text (the first item that begins with the text, case aside).
#pragma once
#include <string>
#include <vector>

#include "alertfile.h"
#include "tradetexts.h"

namespace trade {

class CTradeSession;

// In the order they are added (the condition box sorts them itself).
std::vector<std::string> AlertConditionItems(const ITradeTexts& t);
std::vector<std::string> AlertHoldTimeItems(const ITradeTexts& t);
std::vector<std::string> AlertRepeatItems();

// The symbol codes the dialog offers: file 0 the market-maker map, file 1 the spot map, others
// none; each map is copied under its lock.
std::vector<std::string> AlertSymbolCodes(CTradeSession& session, int fileNumber);

// The index of the first item, in list order, that begins with text without regard to case
// (double-byte characters compared whole); -1 for none or an empty text.
int FindItemByPrefix(const std::vector<std::string>& items, const std::string& text);

enum ALERT_INPUT_RESULT { ALERT_INPUT_OK = 0, ALERT_INPUT_NO_SYMBOL, ALERT_INPUT_BAD_PRICE, ALERT_INPUT_BAD_REPEAT };
// Checks what the dialog is about to save and fills the record (TIMES stays 0); price is the
// number the price box held.
ALERT_INPUT_RESULT BuildAlertRecord(int enabled, const std::string& alertType, const std::string& symbol, double price,
                                    const std::string& exec, const std::string& holdTime,
                                    const std::string& condition, const std::string& repeat, CAlertSetup& out);

}  // namespace trade
