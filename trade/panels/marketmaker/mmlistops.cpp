/*
 * Works out, without touching a window, what the market-maker lists offer and send: menu states,
 * request records, question texts and the double-click command. The request builders start from
 * Base and fill in the fields that set their request apart; nothing here sends them. The one piece
 * of shared state is the ticket opener pointer, stored by SetMmTicketOpener and read by the panel
 * when it creates its docked ticket.
 */
#include "mmlistops.h"

#include "mmticketseam.h"

#include <cstdio>
#include <cstdlib>

namespace trade {

namespace {

COrderMm Base(const std::string& account, const char* flag, const char* type) {
    COrderMm o;
    o.col[COrderMm::F_ACCOUNT] = account;
    o.col[COrderMm::F_FLAG] = flag;
    o.col[COrderMm::F_TYPE] = type;
    o.col[COrderMm::F_OPERATION] = "1";
    return o;
}

}  // namespace

// A command without an entry reads as removed, so a dropped item and an unknown command give the
// same answer.
MENU_ITEM_STATE SMmMenu::State(int command) const {
    for (const SMmMenuItem& i : items)
        if (i.command == command) return i.state;
    return ITEM_REMOVED;
}

SMmMenu MmListMenu(int kind, bool hasRow, const std::string& column12, const SMmMenuSwitches& sw,
                   const ITradeTexts& texts) {
    const bool pending = kind == MM_LIST_PENDING;
    SMmMenu m;
    const int order[] = {ID_MM_NEW_ORDER, ID_MM_CLOSE,     ID_MM_MODIFY,   ID_MM_SET_DEFAULTS,
                         ID_MM_CLOSE_SYMBOL, ID_MM_CLOSE_ALL, ID_MM_DELIVERY};
    for (int c : order) m.items.push_back({c, ITEM_ENABLED});
    auto set = [&](int c, MENU_ITEM_STATE s) {
        for (SMmMenuItem& i : m.items)
            if (i.command == c) i.state = s;
    };
    if (sw.tradeMode == 1) m.modifyTextId = pending ? 1037 : 1036;
    // With no row under the cursor the positions list still offers close-by-symbol and close-all;
    // the pending list greys them in both branches.
    if (!hasRow) {
        set(ID_MM_MODIFY, ITEM_GREYED);
        set(ID_MM_CLOSE, ITEM_GREYED);
        if (pending) {
            set(ID_MM_CLOSE_SYMBOL, ITEM_GREYED);
            set(ID_MM_CLOSE_ALL, ITEM_GREYED);
        }
    } else if (pending) {
        set(ID_MM_CLOSE_SYMBOL, ITEM_GREYED);
        set(ID_MM_CLOSE_ALL, ITEM_GREYED);
        set(ID_MM_CLOSE, ITEM_GREYED);
        if (column12 == texts.GetText(1106) || column12 == texts.GetText(1107)) set(ID_MM_MODIFY, ITEM_GREYED);
    }
    // After an erase the loop steps over the item that moved into the gap, which works because
    // each command occurs once in order.
    auto remove = [&](int c) {
        for (size_t i = 0; i < m.items.size(); ++i)
            if (m.items[i].command == c) m.items.erase(m.items.begin() + static_cast<long>(i));
    };
    if (sw.delivery == 0) remove(ID_MM_DELIVERY);
    if (sw.closeSymbol == 0) remove(ID_MM_CLOSE_SYMBOL);
    if (sw.closeAll == 0) remove(ID_MM_CLOSE_ALL);
    return m;
}

COrderMm DeleteOrderRequest(const std::string& account, const std::string& numberText, const std::string& code,
                            const std::string& quantity) {
    // Order type and trade type are a text of one NUL character: on the wire, empty fields.
    COrderMm o = Base(account, "4", "");
    o.col[COrderMm::F_DOC_TYPE] = "2";
    // The text is normalised through a number: "0012" goes out as "12", while empty, zero,
    // negative or non-numeric text leaves the field as Base made it.
    const long number = atol(numberText.c_str());
    if (number > 0) o.col[COrderMm::F_ORDER_NO] = std::to_string(number);
    o.col[COrderMm::F_SYMBOL] = code;
    o.col[COrderMm::F_LOTS] = quantity;
    return o;
}

// The symbol is the only field set here that CloseAllRequest does not set, so the caller must have
// a real code.
COrderMm CloseBySymbolRequest(const std::string& account, const std::string& code) {
    COrderMm o = Base(account, "9", "2");
    o.col[COrderMm::F_SYMBOL] = code;
    return o;
}

COrderMm CloseAllRequest(const std::string& account) { return Base(account, "9", "2"); }

COrderMm DeliveryRequest(const std::string& account, const std::string& numberText) {
    COrderMm o = Base(account, "1", "3");
    o.col[COrderMm::F_ORDER_NO] = numberText;
    return o;
}

std::string CloseTicketTitle(const SMmRowValues& v, bool withNumberAgain) {
    std::string t = v.number + " " + (v.side == "买" ? "卖出" : "买入") + " " + v.code;
    if (withNumberAgain) t += " " + v.number;
    return t;
}

// Describes the row, not the closing order: "买" gives false although CloseTicketTitle then shows
// "卖出". An empty side gives true.
bool CloseTicketSelling(const std::string& side) { return side != "买"; }

std::string DeliveryQuestion(const SMmRowValues& v, int isSellDelivery, const ITradeTexts& texts, int& refusal) {
    refusal = 0;
    if (isSellDelivery == 0 && v.side == texts.GetText(1033)) {
        refusal = 1253;
        return "";
    }
    return texts.GetText(1250) + " \r\n" + texts.GetText(1217) + ":" + v.number + " \r\n" + texts.GetText(1004) + ":" +
           v.quantity + " \r\n" + texts.GetText(1006) + ":" + v.price;
}

std::string DeleteQuestion(long number, const ITradeTexts& texts) {
    return texts.GetText(2053) + std::to_string(number) + texts.GetText(2054);
}

std::string CloseBySymbolQuestion(const std::string& code, const ITradeTexts& texts) {
    return texts.GetText(1149) + code + texts.GetText(1150);
}

// The totals row has no code, so on the positions list it acts like empty space and opens a new
// order.
int DoubleClickCommand(int kind, bool onRow, bool rowHasCode, int tradeMode) {
    if (!onRow) return ID_MM_NEW_ORDER;
    if (kind == MM_LIST_POSITIONS) return rowHasCode ? ID_MM_CLOSE : ID_MM_NEW_ORDER;
    if (tradeMode == 0) return ID_MM_MODIFY;
    if (tradeMode == 1) return ID_MM_NEW_ORDER;
    return 0;
}

namespace {
IMmTicketOpener* g_ticketOpener = nullptr;
}  // namespace

// Keeps a bare pointer without owning it and returns the previous one, so a caller can put it
// back. The opener must outlive its registration.
IMmTicketOpener* SetMmTicketOpener(IMmTicketOpener* opener) {
    IMmTicketOpener* old = g_ticketOpener;
    g_ticketOpener = opener;
    return old;
}

IMmTicketOpener* MmTicketOpener() { return g_ticketOpener; }

}  // namespace trade
