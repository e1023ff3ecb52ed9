/*
 * Runs a loopback listener on its own thread, serving one connection at a time. The constructor
 * publishes the port before starting the thread; the destructor raises the stop flag, joins, and
 * only then closes the listener the thread was using.
 */
#include <winsock2.h>

#include "garbageserver.h"

namespace e2e {

CGarbageServer::CGarbageServer() {
    WSADATA wsa;
    ::WSAStartup(MAKEWORD(2, 2), &wsa);
    const SOCKET listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (listener == INVALID_SOCKET) return;
    listener_ = listener;
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
    int len = sizeof a;
    // Port 0 lets the system pick a free one, which getsockname reads back. On failure port_ stays
    // 0 and no thread starts.
    if (::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listener, 4) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        return;
    port_ = ::ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

CGarbageServer::~CGarbageServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ != INVALID_SOCKET) ::closesocket(static_cast<SOCKET>(listener_));
}

void CGarbageServer::Serve() {
    const SOCKET listener = static_cast<SOCKET>(listener_);
    while (!stop_) {
        fd_set ready;
        FD_ZERO(&ready);
        FD_SET(listener, &ready);
        // Waking every 100 ms lets the loop notice stop_ without a connection.
        timeval wait = {0, 100000};
        if (::select(0, &ready, nullptr, nullptr, &wait) <= 0) continue;
        SOCKET s = ::accept(listener, nullptr, nullptr);
        if (s == INVALID_SOCKET) continue;
        // The request is read (within a bound), then answered with noise.
        DWORD bound = 2000;
        ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&bound), sizeof bound);
        char request[2048];
        ::recv(s, request, sizeof request, 0);
        char noise[512];
        // The low byte is kept: 0xFF, 0xF8, 0xF1, wrapping from 0x03 to 0xFC at i = 37.
        for (size_t i = 0; i < sizeof noise; ++i) noise[i] = static_cast<char>(0xFF - 7 * i);
        ::send(s, noise, sizeof noise, 0);
        ::shutdown(s, SD_BOTH);
        ::closesocket(s);
        answered_.fetch_add(1);
    }
}

}  // namespace e2e
