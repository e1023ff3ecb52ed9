// The order operations of the market-maker lists without their windows: the context menu's
// rules, what each command opens or asks, and the requests the lists send directly.
#pragma once
#include <string>
#include <vector>

#include "mmlistrows.h"
#include "mmorders.h"
#include "tradetexts.h"

namespace trade {

enum MM_LIST_COMMAND {
    ID_MM_NEW_ORDER = 32800, ID_MM_SET_DEFAULTS = 32805, ID_MM_CLOSE = 32813, ID_MM_MODIFY = 32814,
    ID_MM_CLOSE_SYMBOL = 32821, ID_MM_CLOSE_ALL = 32822, ID_MM_DELIVERY = 32824,
};

// Menu 7013's items as the right click leaves them.
enum MENU_ITEM_STATE { ITEM_ENABLED, ITEM_GREYED, ITEM_REMOVED };
struct SMmMenuItem {
    int command;
    MENU_ITEM_STATE state;
};
struct SMmMenu {
    std::vector<SMmMenuItem> items;  // every item of the popup, in its order
    int modifyTextId = 0;            // 1036 or 1037 in place of "修改或删除订单" (TRADEMODE 1)
    MENU_ITEM_STATE State(int command) const;
};
struct SMmMenuSwitches {
    int tradeMode = 0, delivery = 1, closeSymbol = 1, closeAll = 1;
};
// kind: 0 positions, 2 pending; hasRow: a row under the cursor; column12 its column 12.
SMmMenu MmListMenu(int kind, bool hasRow, const std::string& column12, const SMmMenuSwitches& sw,
                   const ITradeTexts& texts);

// The requests sent without a window; every one carries the account.
COrderMm DeleteOrderRequest(const std::string& account, const std::string& numberText, const std::string& code,
                            const std::string& quantity);
COrderMm CloseBySymbolRequest(const std::string& account, const std::string& code);
COrderMm CloseAllRequest(const std::string& account);
COrderMm DeliveryRequest(const std::string& account, const std::string& numberText);

// The values of a row the operations hand on (all empty for a row without a symbol code,
// the totals row).
struct SMmRowValues {
    std::string number, side, quantity, code, price;
    bool hasCode = false;
};

// The close ticket's title: number, the closing side ("卖出" for a buy row), the code, and
// for the close command the number again.
std::string CloseTicketTitle(const SMmRowValues& v, bool withNumberAgain);
// The close ticket's flag: 1 when the row is not a buy row.
bool CloseTicketSelling(const std::string& side);

// The delivery confirmation, or the refusal text id 1253 (returned in refusal) for a sell row
// while ISSELLDELIVERY is 0.
std::string DeliveryQuestion(const SMmRowValues& v, int isSellDelivery, const ITradeTexts& texts, int& refusal);
std::string DeleteQuestion(long number, const ITradeTexts& texts);
std::string CloseBySymbolQuestion(const std::string& code, const ITradeTexts& texts);

// What a double click does: a command of the menu, or 0.
int DoubleClickCommand(int kind, bool onRow, bool rowHasCode, int tradeMode);

}  // namespace trade
