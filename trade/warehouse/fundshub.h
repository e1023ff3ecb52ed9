// The funds hub's rules: which query a tab asks for when it comes to the front, which page a
// trade notice goes to, and where the pages stand inside the tab control.
#pragma once
#include <vector>

namespace trade {

enum FUNDS_HUB_TAB { FUNDS_TAB_MONEY_LIST = 0, FUNDS_TAB_FUND_LOG = 1, FUNDS_TAB_BULLETINS = 2, FUNDS_TAB_COUNT = 3 };
enum FUNDS_HUB_QUERY { FUNDS_QUERY_NONE = 0, FUNDS_QUERY_MONEY_LIST = 2019, FUNDS_QUERY_FUND_LOG = 2007,
                       FUNDS_QUERY_BULLETINS = 2051 };
const unsigned WM_REFRESH_FUND_FLOW = 1251;

// The query of the tab-change step: the list of the current tab when linked; the bulletin
// titles only once in the hub's life (bulletinsAsked is set then).
int FundsHubTabQuery(int tab, bool linked, bool& bulletinsAsked);
// WM_REFRESH_FUND_FLOW: the fund log, only while its tab is in front and the link is up.
int FundsHubRefreshQuery(int tab, bool linked);

struct SFundsHubForward {
    int page;
    unsigned message;
};
// The posts a WM_TRADE_RESPONSE code makes, in page order (none for other codes).
std::vector<SFundsHubForward> FundsHubForwards(unsigned code);

struct SHubRect {
    int left, top, right, bottom;
};
// Rectangles as left, top, right, bottom. The tab control stands at (0, 1) with the hub's
// width and its height less 1; the pages fill the tab control's client rectangle less 2 left,
// 3 top, 3 right and 25 bottom, where the tab strip is.
SHubRect FundsHubTabRect(int width, int height);
SHubRect FundsHubPageRect(const SHubRect& tabClient);

}  // namespace trade
