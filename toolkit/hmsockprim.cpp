/*
 * Turns dotted IPv4 texts and port numbers into non-blocking TCP sockets for the engine, and reads
 * a socket's addresses back out as texts. Both open functions parse their addresses with
 * MakeSockAddr, set the output to kNoSocket first and store the handle only after the last step
 * that can fail, so a failed call has already closed its own socket. A connect may still be under
 * way on return. Each readiness wait is bounded by kLinkWaitMs.
 */
#include "hmsockprim.h"

#include <cstdio>

std::string MakeLinkName(const SHMLinkInfo& info) {
    char buf[96];
    if (info.kind == LINK_KIND_CONNECTED)
        snprintf(buf, sizeof buf, "%s:P%u", info.peerHost.c_str(), static_cast<unsigned>(info.peerPort));
    else
        snprintf(buf, sizeof buf, "%s:M%u", info.peerHost.c_str(), static_cast<unsigned>(info.localPort));
    return buf;
}

bool MakeSockAddr(const char* text, uint32_t* addr) {
    if (!text || !*text) {
        *addr = 0;
        return true;
    }
    uint32_t value = 0;
    const char* p = text;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (*p != '.') return false;
            ++p;
        }
        int digits = 0;
        unsigned byte = 0;
        while (*p >= '0' && *p <= '9') {
            byte = byte * 10 + unsigned(*p - '0');
            // Checked at every digit, so byte cannot overflow: "256" fails at its third digit,
            // "0001" at its fourth.
            if (++digits > 3 || byte > 255) return false;
            ++p;
        }
        if (digits == 0) return false;
        value = (value << 8) | byte;
    }
    // Text after the fourth part is refused, and *addr keeps its old value on every failure.
    if (*p) return false;
    *addr = value;
    return true;
}

std::string AddrText(uint32_t a) {
    char buf[16];
    snprintf(buf, sizeof buf, "%d.%d.%d.%d", int(a >> 24), int((a >> 16) & 255), int((a >> 8) & 255), int(a & 255));
    return buf;
}

int OpenConnectSocket(yavsock::Handle* out, const char* peerHost, uint16_t peerPort, const char* localHost,
                      uint16_t localPort) {
    *out = yavsock::kNoSocket;
    uint32_t peer = 0;
    // A host name is never resolved; a wildcard peer is no peer at all.
    if (!peerHost || !*peerHost || !MakeSockAddr(peerHost, &peer)) return 2;
    yavsock::Handle s = yavsock::OpenTcp();
    if (s == yavsock::kNoSocket) return 2;
    yavsock::SetLinkOptions(s, kLinkSockBufBytes);
    if (localHost && std::string(localHost).size() >= 7) {
        uint32_t local = 0;
        if (!MakeSockAddr(localHost, &local) || yavsock::Bind(s, local, localPort) != 0) {
            yavsock::Close(s);
            return 2;
        }
    }
    // Must come before Connect, which would otherwise block until the peer answers.
    if (yavsock::SetNonBlocking(s) != 0) {
        yavsock::Close(s);
        return 2;
    }
    int r = yavsock::Connect(s, peer, peerPort);
    if (r < 0) {
        yavsock::Close(s);
        return 2;
    }
    *out = s;
    return r == 0 ? 0 : 1;
}

int OpenListenSocket(yavsock::Handle* out, const char* localHost, uint16_t localPort, uint16_t* boundPort) {
    *out = yavsock::kNoSocket;
    uint32_t local = 0;
    if (!MakeSockAddr(localHost, &local)) return -1;
    yavsock::Handle s = yavsock::OpenTcp();
    if (s == yavsock::kNoSocket) return -1;
    if (yavsock::Bind(s, local, localPort) != 0 || yavsock::Listen(s, 256) != 0 ||
        yavsock::SetNonBlocking(s) != 0) {
        yavsock::Close(s);
        return -1;
    }
    // Asks the socket itself, because binding port 0 lets the system pick the port.
    if (boundPort) yavsock::LocalAddr(s, nullptr, boundPort);
    *out = s;
    return 0;
}

void GetSockAddrTexts(uint16_t* peerPort, std::string* localText, yavsock::Handle s, std::string* peerText,
                      uint16_t* localPort) {
    uint32_t a = 0;
    uint16_t p = 0;
    if ((localText || localPort) && yavsock::LocalAddr(s, &a, &p) == 0) {
        if (localText) *localText = AddrText(a);
        if (localPort) *localPort = p;
    }
    if ((peerText || peerPort) && yavsock::PeerAddr(s, &a, &p) == 0) {
        if (peerText) *peerText = AddrText(a);
        if (peerPort) *peerPort = p;
    }
}

int WaitReadable(yavsock::Handle s) { return yavsock::WaitReadable(s, kLinkWaitMs); }
int WaitWritable(yavsock::Handle s) { return yavsock::WaitWritable(s, kLinkWaitMs); }
