// The trade server's switches for the venue's control port: faults sent at once, and the
// listening socket closed and opened again.
#include "trade_server.h"

#include "yav_os.h"
#include "yav_sock.h"

namespace venue {

void CVenueTradeServer::SendFaultNow(VENUE_FAULT fault) {
    switch (fault) {
    case VENUE_FAULT_MALFORMED: SendMalformedBody(); return;
    case VENUE_FAULT_OVERSIZE: SendOversize(); return;
    case VENUE_FAULT_GARBAGE: SendGarbage(); return;
    default: break;
    }
    // A message of a type no client acts on, so that only the fault tells.
    FaultToEveryLink(Framed(BuildMessage("9999", Account().sessionId, {})), fault);
}

void CVenueTradeServer::CloseListener() {
    std::string id;
    {
        std::lock_guard<std::mutex> g(listenMu_);
        id.swap(listenerId_);
    }
    if (id.empty()) return;
    CloseLink(id);
    // The engine closes it on its own thread: wait (boundedly) until the port is free, which
    // a bind to it tells without connecting.
    for (int i = 0; i < 200; ++i) {
        const yavsock::Handle probe = yavsock::OpenTcp();
        if (probe == yavsock::kNoSocket) return;
        const bool free = yavsock::Bind(probe, 0x7F000001u, port_) == 0;
        yavsock::Close(probe);
        if (free) return;
        yavos::SleepMs(10);
    }
}

uint16_t CVenueTradeServer::ReopenListener() {
    std::lock_guard<std::mutex> g(listenMu_);
    if (!listenerId_.empty()) return port_;
    uint16_t port = 0;
    const std::string id = Listen(tls_, "127.0.0.1", port_, &port);
    if (id.empty()) return 0;
    listenerId_ = id;
    return port;
}

}  // namespace venue
