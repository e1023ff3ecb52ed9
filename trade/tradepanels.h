// Trade's four panels as the exports know them: created once per index by CreateTradePanel,
// registered with the session before their windows exist, created from their dialog template
// as hidden children of the host's window. Each panel's own class implements ITradePanel
// beside its dialog base; an index whose panel is not built yet gets a placeholder.
#pragma once
#include "afxwin.h"

#include <string>
#include <vector>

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

// Stands in for a panel not yet built: an empty child dialog that records what it is sent.
class CTradePanelPlaceholder : public CDialog, public ITradePanel {
public:
    // Answered with the placeholder itself (tests read its records in-process).
    static const UINT WM_PLACEHOLDER_LOG = WM_APP + 0x3F0;
    struct SRecord {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        trade::CQuickOrderData order;  // a copy of the record of WM_QUICK_ORDER
    };

    explicit CTradePanelPlaceholder(UINT templateId) : m_templateId(templateId) {}
    CDialog& Dialog() override { return *this; }
    UINT TemplateId() const override { return m_templateId; }
    void SetAccessMask(int mask) override { m_accessMask = mask; }
    int AccessMask() const { return m_accessMask; }
    const std::vector<SRecord>& Records() const { return m_records; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override {}

private:
    UINT m_templateId;
    int m_accessMask = 0;
    std::vector<SRecord> m_records;
};
