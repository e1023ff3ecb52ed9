/*
 * Remembers both the ticket and the window it displaced, so Release can undo Take; clearing both
 * afterwards makes a second Release, such as the destructor's after an explicit one, do nothing.
 */
#include "orderticketwnd.h"

#include "tradesession.h"

namespace trade {

void COrderTicketHold::Take(yavos::WindowHandle ticket) {
    const yavos::WindowHandle current = session_.OrderTicketWnd();
    if (current == ticket) return;  // already named: keep what it replaced the first time
    replaced_ = current;
    ticket_ = ticket;
    session_.SetOrderTicketWnd(ticket);
}

void COrderTicketHold::Release() {
    if (!ticket_) return;
    if (session_.OrderTicketWnd() == ticket_)
        session_.SetOrderTicketWnd(replaced_ && yavos::IsWindowAlive(replaced_) ? replaced_ : nullptr);
    ticket_ = replaced_ = nullptr;
}

}  // namespace trade
