#include "mmticketopener.h"

#include <cstdlib>

#include "dlgcloseordermuchinfo.h"
#include "dlgopenordermuchinfo.h"
#include "mmlistops.h"
#include "tradenotify.h"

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

}  // namespace

CWnd* CMmTicketOpener::CreateDockedTicket(CWnd* panel, const std::string& settingsPath) {
    CDockedOpenTicket* t = new CDockedOpenTicket(panel);
    t->settingsPath = settingsPath;
    t->signer = signer_;
    if (!t->Create(CDlgOpenOrderMuchInfo::IDD, panel)) {
        delete t;
        return nullptr;
    }
    docked_ = t->GetSafeHwnd();
    return t;
}

bool CMmTicketOpener::ShowDocked(const std::string& code) {
    if (!docked_ || !::IsWindow(docked_)) return false;
    auto* t = static_cast<CDlgOpenOrderMuchInfo*>(CWnd::FromHandlePermanent(docked_));
    if (!t) return false;
    if (!t->Waiting()) t->SetSymbol(code);
    t->ShowWindow(SW_SHOW);
    // The panel gives the page its width back at its next layout.
    if (HWND panel = ::GetParent(docked_)) {
        RECT rc;
        ::GetClientRect(panel, &rc);
        ::SendMessageA(panel, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right - rc.left, rc.bottom - rc.top));
    }
    ::SetFocus(docked_);
    return true;
}

void CMmTicketOpener::OpenOrderWindow(CWnd* parent, const SMmTicketArgs& a) {
    // A close (1147) is the close ticket's market document; a new order the docked page. The
    // pending order's change or delete window is not among these tickets.
    if (a.captionTextId == 1147) {
        SMmRowValues row;
        row.number = a.number;
        row.side = a.side;
        row.code = a.code;
        SMmTicketArgs close = a;
        close.title = CloseTicketTitle(row, true);
        close.selling = CloseTicketSelling(a.side);
        OpenCloseTicket(parent, close);
    } else if (a.captionTextId == 1145) {
        ShowDocked(a.code);
    }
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

void CMmTicketOpener::OpenQuickTicket(const std::string&, const CQuickOrderData& order) { ShowDocked(order.symbol); }

// The quick order shares the docked page, which goes with its panel.
void CMmTicketOpener::CloseQuickTicket() {}

}  // namespace trade
