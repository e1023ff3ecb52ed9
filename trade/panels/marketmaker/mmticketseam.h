// The market-maker order windows the panel and its lists open (the order window, the close
// ticket, the docked open ticket), reached through one opener so the lists do not depend on
// how those windows are built. Until an opener is installed nothing opens; tests install a
// recorder.
#pragma once
#include <string>

#include "tradeexports.h"

class CWnd;

namespace trade {

// What a list hands the order window (caption 1146 change or delete, 1147 close, 1145 new)
// or the close ticket.
struct SMmTicketArgs {
    int captionTextId = 0;
    std::string settingsPath;
    int listKind = 0;
    std::string number, side, code, quantityText;
    double quantity = 0;
    std::string orderType, price, stopLoss, takeProfit, stopLoss2, takeProfit2;
    std::string marginText, remark, expiry;
    bool hasExpiry = false;
    std::string title;  // the close ticket's
    bool selling = false;
};

class IMmTicketOpener {
public:
    virtual ~IMmTicketOpener() = default;
    // Modal, parented to the list; they end before the call returns.
    virtual void OpenOrderWindow(CWnd* parent, const SMmTicketArgs& args) = 0;
    virtual void OpenCloseTicket(CWnd* parent, const SMmTicketArgs& args) = 0;
    // The modeless order window of a quick order (the previous one is destroyed first), and its
    // end with the list that opened it.
    virtual void OpenQuickTicket(const std::string& settingsPath, const CQuickOrderData& order) = 0;
    virtual void CloseQuickTicket() = 0;
    // The open-order ticket docked at the panel's right edge, created hidden; null when none.
    virtual CWnd* CreateDockedTicket(CWnd* panel, const std::string& settingsPath) = 0;
};

// The process's opener (null until installed); returns the one it replaced.
IMmTicketOpener* SetMmTicketOpener(IMmTicketOpener* opener);
IMmTicketOpener* MmTicketOpener();

}  // namespace trade
