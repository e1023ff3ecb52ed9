// Trade's four panels as the exports know them: created once per index by CreateTradePanel,
// registered with the session before their windows exist, created from their dialog template
// as hidden children of the host's window. Each panel's own class implements ITradePanel
// beside its dialog base. The library links the real panels (tradepanelfactory.cpp); the
// exports' tests build a copy of it that links recording stand-ins in their place.
#pragma once
#include "afxwin.h"

#include "tradeexports.h"

enum TRADE_PANEL_TEMPLATE : UINT {
    IDD_TRADE_PANEL_MM = 7008,
    IDD_TRADE_PANEL_SPOT = 7311,
    IDD_TRADE_PANEL_WAREHOUSE = 7049,
    IDD_TRADE_PANEL_FUNDS = 7051,
};

class ITradePanel {
public:
    virtual ~ITradePanel() = default;
    virtual CDialog& Dialog() = 0;
    virtual UINT TemplateId() const = 0;
    // The account's access mask given to InitWnd.
    virtual void SetAccessMask(int mask) = 0;
    // The link went down through UnLink (the dialog panel only).
    virtual void NotifyUnlinked() {}
    // The tab control whose selection GetCurSelTab reports; null when the panel has none.
    virtual HWND TabControl() { return nullptr; }
};

// The template of panel index 0 to 3, or 0.
UINT TradePanelTemplate(int index);
// A new panel object for index 0 to 3 (no window yet), or null.
ITradePanel* CreateTradePanel(int index);
// The commands Trade handles itself instead of the panel; false for every other command.
bool DoMenuCmd(ITradePanel* panel, int command);
