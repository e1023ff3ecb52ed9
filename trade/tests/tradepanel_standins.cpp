#include "tradepanel_standins.h"

#include "sessionhelpers.h"
#include "tradenotify.h"

// The test copy of the library: every index gets a stand-in on its panel's template.
ITradePanel* CreateTradePanel(int index) {
    const UINT id = TradePanelTemplate(index);
    return id ? new CTradePanelPlaceholder(id) : nullptr;
}

LRESULT CTradePanelPlaceholder::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PLACEHOLDER_LOG) return reinterpret_cast<LRESULT>(this);
    // The host's and the session's messages; the window's own traffic is not kept.
    if (message >= WM_USER) {
        SRecord r{message, wParam, lParam, {}};
        if (message == trade::WM_QUICK_ORDER && lParam) r.order = *reinterpret_cast<const trade::CQuickOrderData*>(lParam);
        m_records.push_back(r);
        if (message == trade::WM_TRADE_RESPONSE) {
            trade::FreeHeapText(reinterpret_cast<char*>(lParam));
            m_records.back().lParam = 0;
        }
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
