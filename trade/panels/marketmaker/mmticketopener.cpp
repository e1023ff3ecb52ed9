#include "mmticketopener.h"

#include <cstdlib>

#include "dlgcloseordermuchinfo.h"
#include "dlgopenordermuchinfo.h"
#include "marketmakerwtqrdlg.h"
#include "mmlistops.h"
#include "tradenotify.h"
#include "tradetexttable.h"

namespace trade {

namespace {

// The docked page lives as long as its window (the panel destroys its children); its symbol
// set-up runs again once the first quotes name the symbols.
class CDockedOpenTicket : public CDlgOpenOrderMuchInfo {
public:
    explicit CDockedOpenTicket(CWnd* parent) : CDlgOpenOrderMuchInfo(parent) {}

protected:
    void PostNcDestroy() override { delete this; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_SYMBOLS_CHANGED) {
            if (!Waiting()) SetSymbol("");
            return 0;
        }
        return CDlgOpenOrderMuchInfo::WindowProc(message, wParam, lParam);
    }
};

// A quick order's window lives until the next quick order or its own close.
class CQuickOrderWindow : public CMarketMakerWtqrDlg {
protected:
    void PostNcDestroy() override { delete this; }
};

std::string Text(int id) { return CTradeTextTable::Instance().GetText(id); }

// The order window's members: a new order (1145) takes only the settings, its title and the
// list it came from; a change or delete (1146) or a close (1147) also the list row's values.
void FillOrderWindow(CMarketMakerWtqrDlg& w, const SMmTicketArgs& a) {
    w.modeName = Text(a.captionTextId);
    w.settingsPath = a.settingsPath;
    w.title = Text(1000);
    w.listKind = a.listKind;
    if (a.captionTextId == 1145) return;
    w.orderNo = atol(a.number.c_str());
    w.sideText = a.side;
    w.SetSymbol(a.code);
    w.quantity = w.rowLots = a.quantityText;
    if (a.captionTextId == 1147) {
        w.stopLoss = a.stopLoss;
        w.takeProfit = a.takeProfit;
        w.positionLots = a.quantity;
        w.pendingPrice = a.price;
        return;
    }
    if (a.listKind == 0) {
        w.pendingPrice = a.price;
        w.positionStop = a.stopLoss2;
        w.positionProfit = a.takeProfit2;
        w.stopLoss = a.stopLoss;
        w.takeProfit = a.takeProfit;
    } else {
        w.orderTypeText = a.orderType;
        w.orderPrice = a.price;
        w.orderStop = a.stopLoss;
        w.orderProfit = a.takeProfit;
    }
    w.remark = a.remark;
    w.marginText = a.marginText;
    if (a.listKind == 2 && a.hasExpiry) {
        const std::time_t at = WtqrExpiryFromText(a.expiry);
        w.expiryOn = at != 0;
        if (at != 0) w.expiry = at;
    }
}

}  // namespace

CWnd* CMmTicketOpener::CreateDockedTicket(CWnd* panel, const std::string& settingsPath) {
    CDockedOpenTicket* t = new CDockedOpenTicket(panel);
    t->settingsPath = settingsPath;
    t->signer = signer_;
    if (!t->Create(CDlgOpenOrderMuchInfo::IDD, panel)) {
        delete t;
        return nullptr;
    }
    return t;
}

void CMmTicketOpener::OpenOrderWindow(CWnd* parent, const SMmTicketArgs& a) {
    if (a.captionTextId != 1145 && a.captionTextId != 1146 && a.captionTextId != 1147) return;
    CMarketMakerWtqrDlg dlg(parent);
    dlg.signer = signer_;
    FillOrderWindow(dlg, a);
    dlg.DoModal();
}

void CMmTicketOpener::OpenCloseTicket(CWnd* parent, const SMmTicketArgs& a) {
    CDlgCloseOrderMuchInfo dlg(parent);
    dlg.signer = signer_;
    dlg.settingsPath = a.settingsPath;
    dlg.symbol = a.code;
    dlg.orderNo = atol(a.number.c_str());
    dlg.details = a.title;
    dlg.sellPosition = a.selling;
    dlg.positionLots = a.quantity;
    dlg.referencePrice = a.price;
    dlg.stopLossText = a.stopLoss;
    dlg.takeProfitText = a.takeProfit;
    dlg.DoModal();
}

void CMmTicketOpener::OpenQuickTicket(const std::string& settingsPath, const CQuickOrderData& order) {
    CloseQuickTicket();
    CQuickOrderWindow* w = new CQuickOrderWindow;
    w->signer = signer_;
    w->modeless = true;
    w->modeName = Text(1145);
    w->settingsPath = settingsPath;
    w->title = Text(1000);
    w->listKind = order.value;
    w->SetSymbol(order.symbol);
    if (!w->Create(CMarketMakerWtqrDlg::IDD, AfxGetMainWnd())) {
        delete w;
        return;
    }
    if (!::IsWindow(w->GetSafeHwnd())) return;  // no symbol to trade: it closed itself
    quick_ = w->GetSafeHwnd();
    w->ShowWindow(SW_SHOW);
    // The quick order's side: its send button takes the focus.
    ::SetFocus(::GetDlgItem(quick_, order.side == 1 ? CMarketMakerWtqrDlg::IDC_SELL : CMarketMakerWtqrDlg::IDC_BUY));
}

void CMmTicketOpener::CloseQuickTicket() {
    if (quick_ && ::IsWindow(quick_)) ::DestroyWindow(quick_);
    quick_ = nullptr;
}

HWND CMmTicketOpener::QuickTicket() const { return quick_ && ::IsWindow(quick_) ? quick_ : nullptr; }

}  // namespace trade
