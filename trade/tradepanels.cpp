#include "tradepanels.h"

#include "dlgbinmanage.h"
#include "dlgspottradeex.h"
#include "fundinfodlg.h"
#include "fundmenu.h"
#include "fundmenuwnd.h"
#include "mmmaindlg.h"
#include "mmticketopener.h"
#include "passwordchange.h"
#include "sessionhelpers.h"
#include "tradeapp.h"
#include "tradenotify.h"

namespace {

// The spot-trading panel as the exports hold it.
class CSpotTradePanel : public trade::CDlgSpotTradeEx, public ITradePanel {
public:
    CSpotTradePanel() { ticket.showBoard = GetTradeApp().Options().isNeed1T5 != 0; }
    CDialog& Dialog() override { return *this; }
    UINT TemplateId() const override { return IDD_TRADE_PANEL_SPOT; }
    void SetAccessMask(int mask) override { accessMask = mask; }
};

// The panel's lists open the market-maker tickets, which sign with the link's signer.
trade::IMmTicketOpener& MmTickets() {
    static trade::CMmTicketOpener opener(&GetTradeApp().Link().Signer());
    return opener;
}

// The market-maker panel as the exports hold it.
class CMmTradePanel : public trade::CMmMainDlg, public ITradePanel {
public:
    CMmTradePanel() {
        trade::SetMmTicketOpener(&MmTickets());
        isSellDelivery = GetTradeApp().Options().isSellDelivery;
        showCost = GetTradeApp().Options().showCost;
    }
    CDialog& Dialog() override { return *this; }
    UINT TemplateId() const override { return IDD_TRADE_PANEL_MM; }
    void SetAccessMask(int) override {}
    void NotifyUnlinked() override { trade::CMmMainDlg::NotifyUnlinked(); }
    HWND TabControl() override { return tab.GetSafeHwnd(); }
};

// The funds hub as the exports hold it.
class CFundsPanel : public trade::CDlgFundInfo, public ITradePanel {
public:
    CDialog& Dialog() override { return *this; }
    UINT TemplateId() const override { return IDD_TRADE_PANEL_FUNDS; }
    void SetAccessMask(int mask) override { accessMask = mask; }
};

// The password page's changes go out through the library's link, as the export's do.
bool ChangePasswordThroughLink(const trade::SPasswordChange& c) {
    CTradeApp& app = GetTradeApp();
    return trade::IsOnline(app.LinkState()) && app.Link().ChangePassword(c.kind, c.oldDigest, c.newDigest);
}

// The warehouse panel as the exports hold it.
class CWarehousePanel : public trade::CDlgBinManage, public ITradePanel {
public:
    CDialog& Dialog() override { return *this; }
    UINT TemplateId() const override { return IDD_TRADE_PANEL_WAREHOUSE; }
    void SetAccessMask(int) override {}
    HWND TabControl() override { return tab.GetSafeHwnd(); }
};

}  // namespace

UINT TradePanelTemplate(int index) {
    static const UINT kTemplates[trade::TRADE_PANEL_COUNT] = {IDD_TRADE_PANEL_MM, IDD_TRADE_PANEL_SPOT,
                                                               IDD_TRADE_PANEL_WAREHOUSE, IDD_TRADE_PANEL_FUNDS};
    return trade::IsPanelIndex(index) ? kTemplates[index] : 0;
}

ITradePanel* CreateTradePanel(int index) {
    UINT id = TradePanelTemplate(index);
    // The exports' own tests watch what reaches each index through the recording stand-ins.
    const bool standIns = ::GetEnvironmentVariableA("YAV_TRADE_STANDIN_PANELS", nullptr, 0) != 0;
    if (index == trade::PANEL_SPOT && !standIns) {
        trade::SetPasswordChangeSender(ChangePasswordThroughLink);
        return new CSpotTradePanel();
    }
    if (index == trade::PANEL_MM && !standIns) return new CMmTradePanel();
    if (index == trade::PANEL_FUNDS && !standIns) return new CFundsPanel();
    if (index == trade::PANEL_WAREHOUSE && !standIns) return new CWarehousePanel();
    return id ? new CTradePanelPlaceholder(id) : nullptr;
}

bool DoMenuCmd(ITradePanel* panel, int command) {
    trade::SetFundRequestSigner(&GetTradeApp().Link().Signer());
    return trade::DoFundMenuCmd(panel ? panel->Dialog().GetSafeHwnd() : nullptr, command);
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
