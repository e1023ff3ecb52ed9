// The spot panel's dispatch without its window: which page each trade notification reaches
// and in what order around the message box, which page each function of the tree shows, and
// where the panel's controls go.
#pragma once
#include <string>
#include <vector>

#include "tradenotify.h"

namespace trade {

// The spot panel's own messages beside the session's and the exports' (the alerts page's
// WM_QUOTES_UPDATED is the session's, tradenotify.h).
enum SPOT_PANEL_MSG : unsigned {
    WM_DELIVERY_DECLARE_SPOT = 1248,  // 1 from the host's toolbar, 2 from the positions page
    WM_SPOT_SELECT_SYMBOL = 4542,  // sent to the chart: 0, an 11-byte code the receiver only reads
    WM_SWITCH_TICKET = 4538,       // lParam 1: the subscription ticket, else the bid ticket
    WM_HOST_QUOTE_CHANGED = 4543,  // the chart refreshed the quote channel's buffer
};

enum SPOT_PAGE {
    SPOT_TICKET, SPOT_ASK_TICKET, SPOT_ORDERS, SPOT_DEALS, SPOT_DELIVERY, SPOT_POSITIONS, SPOT_SYMBOLS,
    SPOT_ALERTS, SPOT_POSITION_HISTORY, SPOT_ACCOUNT_HISTORY, SPOT_ASK_RECORDS, SPOT_ASK_SYMBOLS, SPOT_PASSWORD,
    SPOT_PAGE_COUNT, SPOT_NO_PAGE = -1
};

// What the hub does with the pages and the user.
class ISpotHubTarget {
public:
    virtual ~ISpotHubTarget() = default;
    // False when the page has no window; nothing is posted then.
    virtual bool PostToPage(SPOT_PAGE page, unsigned msg, unsigned wParam, char* text) = 0;
    // The information box captioned text 2038; returns once the user closed it.
    virtual void ShowInformation(const std::string& text) = 0;
};

// Handles one WM_TRADE_RESPONSE: code and its heap text (or null), which is either handed to
// the delivery page (1156, 1165, 1166) or freed here exactly once.
void DispatchTradeResponse(ISpotHubTarget& target, unsigned code, char* text);

// The page a tree function shows (100 to 116); SPOT_NO_PAGE for the groups and unknown ids.
SPOT_PAGE PageOfFunction(int id);
// The pages ShowFunctionPage shows and hides (neither the account history nor the
// subscription ticket).
bool IsFunctionPage(SPOT_PAGE page);

struct SRectI {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const SRectI& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};
struct SSpotLayout {
    SRectI tree;
    SRectI buttons[7];  // 7008, 7006, 7330, 7331, 7332, 7333, 7334
    SRectI caption;     // 7343
    SRectI minimise, maximise, close;  // 7338, 7340, 7342
    SRectI pages;       // empty when it has no area
    bool movePages = false;
};
SSpotLayout LayoutSpotPanel(int l, int t, int r, int b);

// The maximise caption button's host command (3 to maximise, 2 to restore) and the flag after
// the click.
int MaximiseCommand(bool& maximised);

}  // namespace trade
