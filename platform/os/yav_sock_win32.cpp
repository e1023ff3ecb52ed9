/*
 * Maps the socket calls to WinSock and waits with select, whose large sets are allocated for each
 * wait. FD_SETSIZE fixes the size of fd_set, so it must be defined before the first WinSock header
 * and must not fall below kMaxWaitSockets. A failed Connect, Accept, Recv or Send notes in a
 * per-thread flag whether it would only have blocked, and LastWouldBlock reads it. OpenTcp starts
 * WinSock by itself, so no caller has to do that first.
 */
#include "yav_sock.h"

// One select watches up to 2048 sockets; the default set holds only 64.
#define FD_SETSIZE 2048
#include <winsock2.h>
#include <ws2tcpip.h>

#include "yav_sock_inet.h"

#include <mutex>
#include <new>

namespace yavsock {

namespace {
thread_local bool t_wouldBlock = false;

// WinSock keeps its errors apart from errno, and the next socket call may replace the last one, so
// this runs straight after the failure. A non-blocking connect that has started reports
// WSAEWOULDBLOCK.
void NoteError() {
    int e = WSAGetLastError();
    t_wouldBlock = (e == WSAEWOULDBLOCK || e == WSAEINPROGRESS);
}

SOCKET S(Handle h) { return static_cast<SOCKET>(h); }

// Splits milliseconds into seconds and microseconds: 2500 gives 2 and 500000.
timeval Tv(int ms) {
    timeval tv;
    tv.tv_sec = ms / 1000;
    tv.tv_usec = (ms % 1000) * 1000;
    return tv;
}

// fd_set of 2048 entries is large; keep it off small thread stacks.
struct Sets {
    fd_set a, b;
};
}  // namespace

void Startup() {
    static std::once_flag once;
    // Threads that arrive during the first call wait until WSAStartup has returned, so none goes
    // on too early.
    std::call_once(once, [] {
        WSADATA d;
        WSAStartup(MAKEWORD(2, 2), &d);
    });
}

Handle OpenTcp() {
    Startup();
    SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    // SOCKET is unsigned, so failure is tested against INVALID_SOCKET and not as a negative value.
    return s == INVALID_SOCKET ? kNoSocket : static_cast<Handle>(s);
}

void Close(Handle s) {
    if (s != kNoSocket) closesocket(S(s));
}

void SetLinkOptions(Handle s, int bufBytes) {
    linger lg;
    lg.l_onoff = 1;
    lg.l_linger = 0;
    setsockopt(S(s), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&lg), sizeof lg);
    setsockopt(S(s), SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&bufBytes), sizeof bufBytes);
    setsockopt(S(s), SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&bufBytes), sizeof bufBytes);
}

void SetNoDelay(Handle s) {
    BOOL on = TRUE;
    setsockopt(S(s), IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
}

void ShutdownSend(Handle s) { shutdown(S(s), SD_SEND); }

int SetNonBlocking(Handle s) {
    u_long on = 1;
    return ioctlsocket(S(s), FIONBIO, &on) == 0 ? 0 : -1;
}

int Bind(Handle s, uint32_t addr, uint16_t port) {
    sockaddr_in sa = inet::MakeAddr(addr, port);
    return bind(S(s), reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0 ? 0 : -1;
}

int Listen(Handle s, int backlog) { return listen(S(s), backlog) == 0 ? 0 : -1; }

int Connect(Handle s, uint32_t addr, uint16_t port) {
    sockaddr_in sa = inet::MakeAddr(addr, port);
    if (connect(S(s), reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0) return 0;
    NoteError();
    return t_wouldBlock ? 1 : -1;
}

Handle Accept(Handle s, uint32_t* addr, uint16_t* port) {
    sockaddr_in sa{};
    int len = sizeof sa;
    SOCKET c = accept(S(s), reinterpret_cast<sockaddr*>(&sa), &len);
    if (c == INVALID_SOCKET) {
        NoteError();
        return kNoSocket;
    }
    inet::ReadAddr(0, sa, addr, port);
    return static_cast<Handle>(c);
}

int LocalAddr(Handle s, uint32_t* addr, uint16_t* port) {
    sockaddr_in sa{};
    int len = sizeof sa;
    return inet::ReadAddr(getsockname(S(s), reinterpret_cast<sockaddr*>(&sa), &len), sa, addr, port);
}

int PeerAddr(Handle s, uint32_t* addr, uint16_t* port) {
    sockaddr_in sa{};
    int len = sizeof sa;
    return inet::ReadAddr(getpeername(S(s), reinterpret_cast<sockaddr*>(&sa), &len), sa, addr, port);
}

int Recv(Handle s, char* buf, int n) {
    int r = recv(S(s), buf, n, 0);
    if (r > 0) return r;
    if (r == 0) {
        // The peer has closed the stream; clearing the flag keeps an older would-block from making
        // this look temporary.
        t_wouldBlock = false;
        return -1;
    }
    NoteError();
    return t_wouldBlock ? 0 : -1;
}

int Send(Handle s, const char* buf, int n) {
    // WinSock raises no signal on a broken connection, so no flag is needed. Fewer than n bytes
    // may be taken, and the caller sends the rest.
    int r = send(S(s), buf, n, 0);
    if (r > 0) return r;
    if (r == 0) return 0;
    NoteError();
    return t_wouldBlock ? 0 : -1;
}

bool LastWouldBlock() { return t_wouldBlock; }

static int WaitOne(Handle s, bool write, int timeoutMs) {
    Sets* sets = new (std::nothrow) Sets;
    // Without memory the socket is reported ready, so the caller goes on to the read or write,
    // which gives the real state.
    if (!sets) return 1;
    FD_ZERO(&sets->a);
    FD_ZERO(&sets->b);
    FD_SET(S(s), &sets->a);
    // Windows reports a failed connect in the exception set, not as writable, so watching it ends
    // the wait in that case too.
    FD_SET(S(s), &sets->b);
    timeval tv = Tv(timeoutMs);
    // The first argument is ignored on Windows.
    int r = write ? select(0, nullptr, &sets->a, &sets->b, &tv) : select(0, &sets->a, nullptr, &sets->b, &tv);
    delete sets;
    if (r < 0) return 1;
    return r > 0 ? 1 : 0;
}

int WaitReadable(Handle s, int timeoutMs) { return WaitOne(s, false, timeoutMs); }
int WaitWritable(Handle s, int timeoutMs) { return WaitOne(s, true, timeoutMs); }

int WaitConnects(const Handle* s, int n, int timeoutMs, int* state) {
    if (n > kMaxWaitSockets) n = kMaxWaitSockets;
    for (int i = 0; i < n; ++i) state[i] = 0;
    // WinSock's select fails when it is given no sockets, so an empty list returns at once without
    // waiting.
    if (n <= 0) return 0;
    Sets* sets = new (std::nothrow) Sets;
    // Returning 0 here leaves all states at 0, so the connects still count as pending.
    if (!sets) return 0;
    // Connected sockets turn writable, failed ones show in the exception set. The two sets are
    // asked one after the other, each socket once per call: Wine's server aborts now and then
    // when one wait that names a socket twice ends by its time-out while the socket has events.
    FD_ZERO(&sets->a);
    FD_ZERO(&sets->b);
    for (int i = 0; i < n; ++i) {
        // A Windows fd_set is a list of handles, so its limit is on their number, not on their
        // values.
        FD_SET(S(s[i]), &sets->a);
        FD_SET(S(s[i]), &sets->b);
    }
    timeval tv = Tv(timeoutMs);
    const int written = select(0, nullptr, &sets->a, nullptr, &tv);
    // The second look does not wait, so the call as a whole keeps to timeoutMs.
    timeval now = Tv(0);
    const int failed = select(0, nullptr, nullptr, &sets->b, &now);
    int count = 0;
    for (int i = 0; i < n; ++i) {
        // select leaves only the sockets with events in a set, and the counts guard against
        // reading a set after an error. Failure is tested first, so it wins if a socket is in
        // both. With s[0] writable, s[1] silent and s[2] failed, the states are 1, 0 and -1 and
        // the result is 2.
        if (failed > 0 && FD_ISSET(S(s[i]), &sets->b)) {
            state[i] = -1;
            ++count;
        } else if (written > 0 && FD_ISSET(S(s[i]), &sets->a)) {
            state[i] = 1;
            ++count;
        }
    }
    delete sets;
    return count;
}

int WaitAnyReadable(const Handle* s, int n, int timeoutMs, int* ready) {
    if (n > kMaxWaitSockets) n = kMaxWaitSockets;
    for (int i = 0; i < n; ++i) ready[i] = 0;
    if (n <= 0) return 0;
    Sets* sets = new (std::nothrow) Sets;
    if (!sets) return 0;
    FD_ZERO(&sets->a);
    for (int i = 0; i < n; ++i) FD_SET(S(s[i]), &sets->a);
    timeval tv = Tv(timeoutMs);
    // A close by the peer also makes a socket readable, so the next Recv reports it.
    int r = select(0, &sets->a, nullptr, nullptr, &tv);
    int count = 0;
    // After a time-out or an error the ready entries stay 0.
    if (r > 0) {
        for (int i = 0; i < n; ++i) {
            if (FD_ISSET(S(s[i]), &sets->a)) {
                ready[i] = 1;
                ++count;
            }
        }
    }
    delete sets;
    return count;
}

}  // namespace yavsock
