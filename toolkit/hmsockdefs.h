// What the socket engine and its owner share: the description of a link, a connection under
// construction, and the numbers of the engine's requests, events, timers and link-down reasons.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "mytoolkit_time.h"
#include "yav_sock.h"

// OpenSSL's own opaque types; the build without TLS never defines them.
typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;
typedef struct x509_st X509;

class CMyBuffer;
// Called with a package once the engine is done with it (written or discarded).
using HMFreeFn = void (*)(CMyBuffer*);

using SHMCertMap = std::map<std::string, std::string>;

enum { LINK_KIND_CONNECTED = 1, LINK_KIND_ACCEPTED = 2 };

struct SHMLinkInfo {
    std::string linkId;
    yavsock::Handle socket = yavsock::kNoSocket;
    int32_t kind = 0;
    std::string peerHost;
    uint16_t peerPort = 0;
    std::string localHost;
    uint16_t localPort = 0;
    int32_t priority = 1;
    SSL_CTX* sslContext = nullptr;
};

enum { CONNECT_STATE_TCP = 0, CONNECT_STATE_TLS_CONNECT = 1, CONNECT_STATE_TLS_ACCEPT = 2 };

struct SHMLinkCtx {
    SHMLinkInfo info;
    SSL* ssl = nullptr;
    SHMTime start{0, 0};
    int32_t state = CONNECT_STATE_TCP;
    SHMLinkInfo listener;
    int32_t done = 0;
    SHMCertMap certInfo;
    // The TCP connect failed; the context waits for its time-out like one that never answers.
    int32_t connectFailed = 0;
};

enum {
    SOCK_EVT_HEARTBEAT_DUE = 102,
    SOCK_EVT_LINK_DOWN = 103,
    SOCK_EVT_RECV_PKG = 104,
    SOCK_EVT_CONNECT_FAILED = 105,
    SOCK_EVT_LINK_UP = 106,
    SOCK_EVT_HANDSHAKE_FAILED = 107,
    SOCK_EVT_SEND_QUEUE_LOW = 108,

    SOCK_REQ_CONNECT = 132,
    SOCK_REQ_ADD_LINK = 134,
    SOCK_REQ_LISTEN = 137,
    SOCK_REQ_TLS_ACCEPT = 138,
    SOCK_REQ_CLOSE_LINK = 139,
    SOCK_REQ_LINK_ENDED = 140,
};

enum {
    SOCK_TIMER_CONNECT_POLL = 133,
    SOCK_TIMER_SEND_CHECK = 170,
    SOCK_TIMER_REAP = 172,
    SOCK_TIMER_RECV_CHECK = 173,
};

enum {
    LINK_DOWN_RECV_TIMEOUT = 1,
    LINK_DOWN_RECV_ERROR = 2,
    LINK_DOWN_SEND_ERROR = 4,
    LINK_DOWN_BAD_PACKAGE = 5,
    LINK_DOWN_CLOSED_HERE = 6,
    LINK_DOWN_NO_REASON = 7,
    LINK_DOWN_INTERNAL = 8,
};

// "%s:P%u" (peer host and port) for a link this side connected, "%s:M%u" (peer host and
// local port) otherwise.
std::string MakeLinkName(const SHMLinkInfo& info);
