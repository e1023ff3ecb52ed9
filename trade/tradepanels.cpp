/*
 * Maps a panel index to its dialog template and runs menu commands for a panel, setting the link's
 * signer for fund requests before each command.
 */
#include "tradepanels.h"

#include "fundmenu.h"
#include "fundmenuwnd.h"
#include "tradeapp.h"

UINT TradePanelTemplate(int index) {
    // Entries must stay in panel index order.
    static const UINT kTemplates[trade::TRADE_PANEL_COUNT] = {IDD_TRADE_PANEL_MM, IDD_TRADE_PANEL_SPOT,
                                                               IDD_TRADE_PANEL_WAREHOUSE, IDD_TRADE_PANEL_FUNDS};
    return trade::IsPanelIndex(index) ? kTemplates[index] : 0;
}

bool DoMenuCmd(ITradePanel* panel, int command) {
    trade::SetFundRequestSigner(&GetTradeApp().Link().Signer());
    return trade::DoFundMenuCmd(panel ? panel->Dialog().GetSafeHwnd() : nullptr, command);
}
