/*
 * Holds the spot panel's decisions apart from its windows: where a trade response goes, which page
 * belongs to a tree function, and the rectangles for a given client area. The dispatcher reaches
 * pages and the message box only through ISpotHubTarget, and every path through it either frees
 * the text once or hands it to the delivery page.
 */
#include "spothub.h"

#include "sessionhelpers.h"
#include "tradenotify.h"

namespace trade {

namespace {

const SPOT_PAGE kListPages[] = {SPOT_ORDERS, SPOT_DEALS, SPOT_POSITIONS, SPOT_DELIVERY};
const SPOT_PAGE kLogoutPages[] = {SPOT_ASK_TICKET, SPOT_TICKET,   SPOT_ORDERS,           SPOT_DEALS,
                                  SPOT_DELIVERY,   SPOT_POSITIONS, SPOT_SYMBOLS,         SPOT_ALERTS,
                                  SPOT_POSITION_HISTORY, SPOT_ACCOUNT_HISTORY, SPOT_ASK_RECORDS, SPOT_ASK_SYMBOLS};

}  // namespace

void DispatchTradeResponse(ISpotHubTarget& target, unsigned code, char* text) {
    // Copied first because the box appears after the heap text has been freed.
    const std::string copy = text ? text : "";
    auto show = [&] {
        if (!copy.empty()) target.ShowInformation(copy);
    };
    // The original code travels in wParam, so the delivery page can still tell apart
    // WM_DELIVERIES_CHANGED and 1166, which both reach it as WM_PAGE_SUCCESS.
    auto handOn = [&](unsigned msg) {
        // The delivery page frees the text; a page without a window leaves it to us.
        if (!target.PostToPage(SPOT_DELIVERY, msg, code, text)) FreeHeapText(text);
    };
    switch (code) {
    case WM_PAGE_SUCCESS:
        for (SPOT_PAGE p : kListPages) target.PostToPage(p, WM_PAGE_SUCCESS, 0, nullptr);
        // With a text, the ticket hears of the success only after the user has closed the box.
        // Without one, the lists refresh and the ticket gets no message.
        if (!copy.empty()) {
            FreeHeapText(text);
            show();
            target.PostToPage(SPOT_TICKET, WM_PAGE_SUCCESS, 0, nullptr);
            return;
        }
        break;
    case WM_FUND_LOG_CHANGED: target.PostToPage(SPOT_ACCOUNT_HISTORY, WM_FUND_LOG_CHANGED, 0, nullptr); break;
    case WM_ORDER_HISTORY_CHANGED: target.PostToPage(SPOT_POSITION_HISTORY, WM_PAGE_SUCCESS, 0, nullptr); break;
    case WM_SYMBOLS_CHANGED:
        target.PostToPage(SPOT_SYMBOLS, WM_SYMBOLS_CHANGED, 0, nullptr);
        target.PostToPage(SPOT_TICKET, WM_SYMBOLS_CHANGED, 0, nullptr);
        break;
    case WM_PAGE_FAILURE:
        // Posted before the box, unlike a success, so the ticket can handle the failure while the
        // modal box is still open.
        target.PostToPage(SPOT_TICKET, WM_PAGE_FAILURE, 0, nullptr);
        FreeHeapText(text);
        show();
        return;
    case WM_DELIVERIES_CHANGED: handOn(WM_PAGE_SUCCESS); return;
    case WM_DELIVERY_ORDER_FAILED: handOn(WM_PAGE_FAILURE); return;
    case 1166: handOn(WM_PAGE_SUCCESS); return;
    case WM_CLEAR_LISTS:
        for (SPOT_PAGE p : kLogoutPages) target.PostToPage(p, WM_CLEAR_LISTS, 0, nullptr);
        break;
    default:
        FreeHeapText(text);
        show();
        return;
    }
    FreeHeapText(text);
}

SPOT_PAGE PageOfFunction(int id) {
    switch (id) {
    case 100: case 101: return SPOT_TICKET;
    case 102: case 105: return SPOT_ORDERS;
    case 104: return SPOT_POSITIONS;
    case 106: return SPOT_DEALS;
    case 107: return SPOT_DELIVERY;
    case 108: return SPOT_POSITION_HISTORY;
    case 109: return SPOT_SYMBOLS;
    case 111: return SPOT_ALERTS;
    case 113: return SPOT_ASK_SYMBOLS;
    case 114: return SPOT_ASK_RECORDS;
    case 116: return SPOT_PASSWORD;
    default: return SPOT_NO_PAGE;
    }
}

bool IsFunctionPage(SPOT_PAGE page) {
    return page >= 0 && page < SPOT_PAGE_COUNT && page != SPOT_ACCOUNT_HISTORY && page != SPOT_ASK_TICKET;
}

// For a client area of 800 by 600 at the origin, the seven buttons start at x 185 to 395, the
// caption spans 440 to 540, and the pages get 610 by 562 at (185, 32).
SSpotLayout LayoutSpotPanel(int l, int t, int r, int b) {
    SSpotLayout o;
    const int w = r - l;
    o.tree = {l, t, 180, b - t};
    for (int i = 0; i < 7; ++i) o.buttons[i] = {l + 185 + 35 * i, t + 6, 30, 20};
    o.caption = {l + 180 + (w - 280) / 2, t + 6, (w - 80) / 2 - (w - 280) / 2, 20};
    o.close = {r - 21, t + 6, 16, 16};
    o.maximise = {r - 42, t + 6, 16, 16};
    o.minimise = {r - 63, t + 6, 16, 16};
    o.pages = {l + 185, t + 32, (r - 5) - (l + 185), (b - 6) - (t + 32)};
    o.movePages = o.pages.w > 0 && o.pages.h > 0;
    return o;
}

int MaximiseCommand(bool& maximised) {
    const int command = maximised ? 2 : 3;
    maximised = !maximised;
    return command;
}

}  // namespace trade
