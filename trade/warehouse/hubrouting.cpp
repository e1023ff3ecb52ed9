/*
 * Maps a notification code to the posts a hub has to make, and a tab number to its page and
 * caption. The functions only compute values: they send nothing and keep no changing state, so the
 * caller carries out the posts in the returned order. Tabs and pages are numbered separately and
 * differ at the last tab.
 */
#include "hubrouting.h"

#include "tradenotify.h"

namespace trade {

std::vector<SHubPost> RouteHubCode(unsigned code) {
    switch (code) {
    case WM_ENTRY_BINS_CHANGED: return {{0, WM_PAGE_SUCCESS, code, true}};
    case WM_ENTRY_APPLIES_CHANGED:
        // Two pages get the same notice, but only the first carries the text, so the user does not
        // see it twice.
        return {{1, WM_PAGE_SUCCESS, code, true}, {2, WM_PAGE_SUCCESS, code, false}};
    case WM_OUT_BINS_CHANGED: return {{3, WM_PAGE_SUCCESS, code, true}};
    case WM_RECEIPTS_CHANGED: return {{4, WM_PAGE_SUCCESS, code, true}};
    case WM_PICKUPS_CHANGED: return {{5, WM_PAGE_SUCCESS, code, true}};
    case WM_DELIVERIES_CHANGED: return {{6, WM_PAGE_SUCCESS, code, true}};
    case WM_RECEIPT_TO_ENTRY_CHANGED: return {{7, WM_PAGE_SUCCESS, code, true}};
    case WM_ENTRY_APPLY_FAILED:
        return {{1, WM_PAGE_FAILURE, code, true}, {2, WM_PAGE_FAILURE, code, false}};
    case WM_ENTRY_TO_OUT_FAILED:
    case WM_ENTRY_TO_RECEIPT_FAILED: return {{0, WM_PAGE_FAILURE, code, true}};
    case WM_RECEIPT_OPER_FAILED: return {{4, WM_PAGE_FAILURE, code, true}};
    case WM_RECEIPT_TO_ENTRY_FAILED: return {{7, WM_PAGE_FAILURE, code, true}};
    case WM_PICKUP_FAILED: return {{5, WM_PAGE_FAILURE, code, true}};
    case WM_ENTRY_APPLY_SUBMITTED:
        // One code becomes three posts. The wParam is replaced by the matching "changed" code, so
        // the pages see an ordinary change notice.
        return {{0, WM_PAGE_SUCCESS, WM_ENTRY_BINS_CHANGED, true},
                {1, WM_PAGE_SUCCESS, WM_ENTRY_APPLIES_CHANGED, false},
                {2, WM_PAGE_SUCCESS, WM_ENTRY_APPLIES_CHANGED, false}};
    case WM_CLEAR_LISTS:
    case WM_WAREHOUSES_CHANGED: {
        std::vector<SHubPost> all;
        // A broadcast: the code itself is the message, wParam is 0 and no post has text. It covers
        // page 6 too, although no tab leads there.
        for (int p = 0; p < WAREHOUSE_PAGES; ++p) all.push_back({p, code, 0, false});
        return all;
    }
    case WM_ENTRY_APPLY_HISTORY: return {{1, WM_PAGE_SUCCESS, code, true}};
    default: return {};
    }
}

int HubTabPage(int tab) {
    // -1 means no such tab, so callers must check before using it as an index.
    if (tab < 0 || tab >= WAREHOUSE_TABS) return -1;
    return tab == 6 ? 7 : tab;
}

const char* HubTabText(int tab) {
    static const char* const kTexts[WAREHOUSE_TABS] = {"入库单", "入库申请单", "入库通知单", "出库单",
                                                       "仓单", "提货意向单", "仓单转入库单"};
    // An unknown tab gives an empty string, not a null pointer.
    return tab >= 0 && tab < WAREHOUSE_TABS ? kTexts[tab] : "";
}

}  // namespace trade
