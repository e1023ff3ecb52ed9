// Where the warehouse hub sends each trade notification: the page posts it makes, and which of
// them carries the text. Codes routed nowhere show the text in the hub's own box.
#pragma once
#include <vector>

namespace trade {

enum { WAREHOUSE_PAGES = 8, WAREHOUSE_TABS = 7 };

struct SHubPost {
    int page;
    unsigned message;
    unsigned wParam;
    bool withText;  // the notification's text travels with this post (at most one does)
};

// The posts of one code; empty: the hub shows a non-empty text itself.
std::vector<SHubPost> RouteHubCode(unsigned code);

// The page a tab shows (the seventh tab shows page 7; page 6 has no tab).
int HubTabPage(int tab);
const char* HubTabText(int tab);

}  // namespace trade
