/*
 * Decides which query a tab needs, which pages receive a notice and where the tab and pages sit,
 * without touching a window. No state is kept here: whether the bulletins were requested is the
 * caller's flag, passed by reference.
 */
#include "fundshub.h"

#include "tradenotify.h"

namespace trade {

int FundsHubTabQuery(int tab, bool linked, bool& bulletinsAsked) {
    // Tested before the bulletin flag, so a visit while the link is down leaves the flag clear and
    // a later visit still asks.
    if (!linked) return FUNDS_QUERY_NONE;
    switch (tab) {
        case FUNDS_TAB_MONEY_LIST:
            return FUNDS_QUERY_MONEY_LIST;
        case FUNDS_TAB_FUND_LOG:
            return FUNDS_QUERY_FUND_LOG;
        case FUNDS_TAB_BULLETINS:
            if (bulletinsAsked) return FUNDS_QUERY_NONE;
            bulletinsAsked = true;
            return FUNDS_QUERY_BULLETINS;
        default:
            return FUNDS_QUERY_NONE;
    }
}

int FundsHubRefreshQuery(int tab, bool linked) {
    return linked && tab == FUNDS_TAB_FUND_LOG ? FUNDS_QUERY_FUND_LOG : FUNDS_QUERY_NONE;
}

std::vector<SFundsHubForward> FundsHubForwards(unsigned code) {
    switch (code) {
        case WM_FUND_LOG_CHANGED:
            return {{FUNDS_TAB_FUND_LOG, WM_FUND_LOG_CHANGED}};
        case WM_BULLETINS_CHANGED:
        // A pushed bulletin is forwarded as WM_BULLETINS_CHANGED, so the page handles one message
        // for both cases.
        case WM_BULLETIN_PUSHED:
            return {{FUNDS_TAB_BULLETINS, WM_BULLETINS_CHANGED}};
        case WM_MONEY_LIST_CHANGED:
            return {{FUNDS_TAB_MONEY_LIST, WM_MONEY_LIST_CHANGED}};
        case WM_CLEAR_LISTS:
            return {{FUNDS_TAB_MONEY_LIST, WM_CLEAR_LISTS},
                    {FUNDS_TAB_FUND_LOG, WM_CLEAR_LISTS},
                    {FUNDS_TAB_BULLETINS, WM_CLEAR_LISTS}};
        default:
            return {};
    }
}

SHubRect FundsHubTabRect(int width, int height) { return {0, 1, width, 1 + (height - 1)}; }

// Right and bottom are edges, not sizes: a client area of 800 by 600 gives 2, 3, 797, 575, a page
// 795 wide and 572 high.
SHubRect FundsHubPageRect(const SHubRect& c) { return {c.left + 2, c.top + 3, c.right - 3, c.bottom - 25}; }

}  // namespace trade
