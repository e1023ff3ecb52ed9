// Socket calls that read the same on both systems.
#include "yav_sock.h"

#include "yav_sock_inet.h"

namespace yavsock {

int ResolveIPv4(const char* name, uint32_t* addr) {
    if (!name || !*name || !addr) return -1;
    Startup();
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type keeps the list from repeating an address for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &list) != 0 || !list) return -1;
    int r = -1;
    for (addrinfo* a = list; a; a = a->ai_next) {
        if (a->ai_family != AF_INET || !a->ai_addr) continue;
        *addr = ntohl(reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr.s_addr);
        r = 0;
        break;
    }
    freeaddrinfo(list);
    return r;
}

}  // namespace yavsock
