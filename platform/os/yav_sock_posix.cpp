/*
 * Maps the socket calls to POSIX sockets and waits with poll, turning the system's results into
 * small status codes. A failed Connect, Accept, Recv or Send notes in a per-thread flag whether it
 * failed only because it would block. Successful calls leave that flag as it was, so
 * LastWouldBlock has a meaning only right after such a failure. An outgoing link is opened, made
 * non-blocking and connected; WaitConnects then tells how a pending connect ended.
 */
#include "yav_sock.h"

#include <cerrno>
#include <fcntl.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <vector>

#include "yav_sock_inet.h"

namespace yavsock {

namespace {
thread_local bool t_wouldBlock = false;

// Must run straight after the failed call, before anything else can change errno. EINPROGRESS is
// what a non-blocking connect reports once it has started.
void NoteError() { t_wouldBlock = (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINPROGRESS); }

int PollOne(Handle s, short events, int timeoutMs) {
    pollfd p{static_cast<int>(s), events, 0};
    int r;
    // A signal can cut poll short, which says nothing about the socket, so the wait is started
    // again.
    do {
        r = poll(&p, 1, timeoutMs);
    } while (r < 0 && errno == EINTR);
    // A failed poll counts as ready. So do the error and hang-up events that poll reports unasked,
    // since revents is not examined here.
    if (r < 0) return 1;
    return r > 0 ? 1 : 0;
}
}  // namespace

void Startup() {
    // A write to a connection the peer has reset must fail, not end the process; TLS writes
    // go through calls that cannot ask for that per call.
    static bool done = [] {
        // The static's initialiser runs once even when several threads get here together. The
        // setting holds for the whole process.
        signal(SIGPIPE, SIG_IGN);
        return true;
    }();
    (void)done;
}

Handle OpenTcp() {
    // Close-on-exec keeps the descriptor out of programs this process starts; Accept asks for the
    // same.
    int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    return s < 0 ? kNoSocket : s;
}

void Close(Handle s) {
    if (s != kNoSocket) close(static_cast<int>(s));
}

void SetLinkOptions(Handle s, int bufBytes) {
    int fd = static_cast<int>(s);
    linger lg{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &lg, sizeof lg);
    setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &bufBytes, sizeof bufBytes);
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bufBytes, sizeof bufBytes);
}

void SetNoDelay(Handle s) {
    int on = 1;
    setsockopt(static_cast<int>(s), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

void ShutdownSend(Handle s) { shutdown(static_cast<int>(s), SHUT_WR); }

int SetNonBlocking(Handle s) {
    int fd = static_cast<int>(s);
    // The current flags are read first so that the others survive the change.
    int fl = fcntl(fd, F_GETFL, 0);
    if (fl < 0 || fcntl(fd, F_SETFL, fl | O_NONBLOCK) < 0) return -1;
    return 0;
}

int Bind(Handle s, uint32_t addr, uint16_t port) {
    int one = 1;
    // Has to come before bind. It lets a listener take its port again while old connections on it
    // are still in TIME_WAIT.
    setsockopt(static_cast<int>(s), SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in sa = inet::MakeAddr(addr, port);
    return bind(static_cast<int>(s), reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0 ? 0 : -1;
}

int Listen(Handle s, int backlog) { return listen(static_cast<int>(s), backlog) == 0 ? 0 : -1; }

int Connect(Handle s, uint32_t addr, uint16_t port) {
    sockaddr_in sa = inet::MakeAddr(addr, port);
    if (connect(static_cast<int>(s), reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0) return 0;
    NoteError();
    return t_wouldBlock ? 1 : -1;
}

Handle Accept(Handle s, uint32_t* addr, uint16_t* port) {
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    // On Linux the accepted socket does not inherit the listener's non-blocking mode, so the
    // caller sets it with SetNonBlocking.
    int c = accept4(static_cast<int>(s), reinterpret_cast<sockaddr*>(&sa), &len, SOCK_CLOEXEC);
    if (c < 0) {
        NoteError();
        return kNoSocket;
    }
    inet::ReadAddr(0, sa, addr, port);
    return c;
}

int LocalAddr(Handle s, uint32_t* addr, uint16_t* port) {
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    return inet::ReadAddr(getsockname(static_cast<int>(s), reinterpret_cast<sockaddr*>(&sa), &len), sa, addr, port);
}

int PeerAddr(Handle s, uint32_t* addr, uint16_t* port) {
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    return inet::ReadAddr(getpeername(static_cast<int>(s), reinterpret_cast<sockaddr*>(&sa), &len), sa, addr, port);
}

int Recv(Handle s, char* buf, int n) {
    ssize_t r = recv(static_cast<int>(s), buf, static_cast<size_t>(n), 0);
    if (r > 0) return static_cast<int>(r);
    if (r == 0) {
        // The peer has closed the stream. An earlier would-block left in the flag would make this
        // end look temporary.
        t_wouldBlock = false;
        return -1;
    }
    NoteError();
    return t_wouldBlock ? 0 : -1;
}

int Send(Handle s, const char* buf, int n) {
    // A broken connection gives an error here instead of SIGPIPE. Fewer than n bytes may be taken;
    // the caller sends the rest.
    ssize_t r = send(static_cast<int>(s), buf, static_cast<size_t>(n), MSG_NOSIGNAL);
    if (r > 0) return static_cast<int>(r);
    if (r == 0) return 0;
    NoteError();
    return t_wouldBlock ? 0 : -1;
}

bool LastWouldBlock() { return t_wouldBlock; }

int WaitReadable(Handle s, int timeoutMs) { return PollOne(s, POLLIN, timeoutMs); }
int WaitWritable(Handle s, int timeoutMs) { return PollOne(s, POLLOUT, timeoutMs); }

int WaitConnects(const Handle* s, int n, int timeoutMs, int* state) {
    // Sockets past the limit are not watched and their state entries are not written.
    if (n > kMaxWaitSockets) n = kMaxWaitSockets;
    std::vector<pollfd> p(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        p[i] = pollfd{static_cast<int>(s[i]), POLLOUT, 0};
        state[i] = 0;
    }
    int r = poll(p.data(), static_cast<nfds_t>(n), timeoutMs);
    // A time-out and a failed poll look alike: all watched states are 0.
    if (r <= 0) return 0;
    int count = 0;
    for (int i = 0; i < n; ++i) {
        if (!p[i].revents) continue;
        int err = 0;
        socklen_t len = sizeof err;
        // A failed connect also turns the socket writable, so POLLOUT alone proves nothing. A
        // refused one wakes with POLLOUT, SO_ERROR gives ECONNREFUSED and the state becomes -1.
        if (getsockopt(p[i].fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = -1;
        state[i] = (err == 0 && (p[i].revents & POLLOUT) && !(p[i].revents & POLLERR)) ? 1 : -1;
        ++count;
    }
    return count;
}

int WaitAnyReadable(const Handle* s, int n, int timeoutMs, int* ready) {
    if (n > kMaxWaitSockets) n = kMaxWaitSockets;
    std::vector<pollfd> p(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        p[i] = pollfd{static_cast<int>(s[i]), POLLIN, 0};
        ready[i] = 0;
    }
    int r = poll(p.data(), static_cast<nfds_t>(n), timeoutMs);
    if (r <= 0) return 0;
    int count = 0;
    for (int i = 0; i < n; ++i) {
        // Errors and hang-ups count as readable too, so the next Recv reports them.
        if (p[i].revents) {
            ready[i] = 1;
            ++count;
        }
    }
    return count;
}

}  // namespace yavsock
