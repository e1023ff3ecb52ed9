// IPv4 address conversions both socket halves use, with the system's socket headers.
// The Win32 half defines FD_SETSIZE before it includes this.
#pragma once

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

#include <cstdint>

namespace yavsock::inet {

inline sockaddr_in MakeAddr(uint32_t addr, uint16_t port) {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(addr);
    sa.sin_port = htons(port);
    return sa;
}

// r is the status of the call that filled sa; the outputs are left alone when it failed.
inline int ReadAddr(int r, const sockaddr_in& sa, uint32_t* addr, uint16_t* port) {
    if (r != 0) return -1;
    if (addr) *addr = ntohl(sa.sin_addr.s_addr);
    if (port) *port = ntohs(sa.sin_port);
    return 0;
}

}  // namespace yavsock::inet
