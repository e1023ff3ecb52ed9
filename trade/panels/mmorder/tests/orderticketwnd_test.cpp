// The session's order-ticket window as tickets take it and give it back (natively, where the
// messaging seam records).
#include "orderticketwnd.h"

#include <gtest/gtest.h>

#include <memory>

#include "tradesession.h"
#include "yav_msg_sink.h"

using namespace trade;

// The docked open ticket keeps its results and quotes when a close ticket or the order window
// comes and goes, in any order.
TEST(MmTicketWindow, ATicketGivesBackTheSlotItTook) {
    CTradeSession s;
    yavos::RecordingWindow openWnd, closeWnd, orderWnd;
    COrderTicketHold open(s);
    open.Take(openWnd.Handle());
    {
        COrderTicketHold close(s);
        close.Take(closeWnd.Handle());
        EXPECT_EQ(s.OrderTicketWnd(), closeWnd.Handle());
    }
    EXPECT_EQ(s.OrderTicketWnd(), openWnd.Handle());

    // Closed out of order: the order window took the slot after the close ticket.
    auto close = std::make_unique<COrderTicketHold>(s);
    close->Take(closeWnd.Handle());
    COrderTicketHold order(s);
    order.Take(orderWnd.Handle());
    close.reset();
    EXPECT_EQ(s.OrderTicketWnd(), orderWnd.Handle());
    order.Release();
    EXPECT_EQ(s.OrderTicketWnd(), closeWnd.Handle());  // the window it replaced is still there

    // A replaced window that is gone is not put back.
    s.SetOrderTicketWnd(nullptr);
    COrderTicketHold again(s);
    {
        yavos::RecordingWindow gone;
        COrderTicketHold first(s);
        first.Take(gone.Handle());
        again.Take(closeWnd.Handle());
    }
    again.Release();
    EXPECT_EQ(s.OrderTicketWnd(), nullptr);
}
