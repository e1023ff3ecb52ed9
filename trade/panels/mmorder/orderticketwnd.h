// A ticket's hold on the session's order-ticket window, to which the market-maker panel
// forwards order results and quote blocks. Tickets come and go in any order (the docked open
// ticket, a modal close ticket, the order window): a ticket gives the slot up only while it
// still names that ticket, and then hands it back to the window it replaced when that is
// still a window, so the docked ticket keeps receiving its results and quotes.
#pragma once
#include "yav_msg.h"

namespace trade {

class CTradeSession;

class COrderTicketHold {
public:
    explicit COrderTicketHold(CTradeSession& session) : session_(session) {}
    ~COrderTicketHold() { Release(); }
    COrderTicketHold(const COrderTicketHold&) = delete;
    COrderTicketHold& operator=(const COrderTicketHold&) = delete;

    // UI thread, as every ticket lives there.
    void Take(yavos::WindowHandle ticket);
    void Release();

private:
    CTradeSession& session_;
    yavos::WindowHandle ticket_ = nullptr;
    yavos::WindowHandle replaced_ = nullptr;
};

}  // namespace trade
