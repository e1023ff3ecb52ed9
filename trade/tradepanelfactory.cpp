// The four real panels the shipped library creates (a test build links stand-ins instead).
#include "tradepanels.h"

#include "dlgbinmanage.h"
#include "dlgspottradeex.h"
#include "fundinfodlg.h"
#include "fundmenu.h"
#include "fundmenuwnd.h"
#include "mmmaindlg.h"
#include "mmticketopener.h"
#include "passwordchange.h"
#include "tradeapp.h"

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

ITradePanel* CreateTradePanel(int index) {
    switch (index) {
    case trade::PANEL_SPOT:
        trade::SetPasswordChangeSender(ChangePasswordThroughLink);
        return new CSpotTradePanel();
    case trade::PANEL_MM: return new CMmTradePanel();
    case trade::PANEL_FUNDS: return new CFundsPanel();
    case trade::PANEL_WAREHOUSE: return new CWarehousePanel();
    default: return nullptr;
    }
}
