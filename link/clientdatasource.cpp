/*
 * Puts an exported class whose objects hold no state in front of one process-wide link thread, and
 * runs balance queries on a separate, short-lived one. Link creates g_link; the other calls on the
 * quote link act on it or return early when it is null, and UnLink or the destructor ends it.
 * GetBalanceServer sets no receiver on its own link, which makes the reply go to the queue that it
 * polls.
 */
#include "clientdatasource.h"

#include <cstdio>
#include <vector>

#include "clientcommthread.h"
#include "mytoolkit_time.h"
#include "yav_os.h"
#include "yav_sock.h"

namespace {

// The process's one quote link. Every export runs on the caller's (user-interface) thread.
CClientCommThread* g_link = nullptr;

void EndLink(CClientCommThread* link) {
    link->PostQuit();
    // The thread works on the object until it ends, so the join has to come before the delete.
    link->Join();
    delete link;
}

int64_t NowMs() {
    SHMTime t = GetMonotonicTime();
    return t.seconds * 1000 + t.millis;
}

// Sleeps 'step' ms between tests, at most 'tries' times and no longer than tries * step ms in
// all (a 1 ms sleep lasts far longer on some systems). True as soon as done() holds.
template <typename Done>
bool WaitTries(int tries, int step, Done done) {
    // 800 tries of 10 ms give a limit of 8000 ms. If each sleep really took 16 ms, the clock would
    // stop the loop after about 500 tries instead of letting it run for 12.8 s.
    int64_t deadline = NowMs() + int64_t(tries) * step;
    for (int i = 0; i < tries; ++i) {
        if (done()) return true;
        if (NowMs() >= deadline) break;
        yavos::SleepMs(unsigned(step));
    }
    return false;
}

}  // namespace

CClientDataSource::CClientDataSource() {}

CClientDataSource::CClientDataSource(const CClientDataSource&) {}

CClientDataSource& CClientDataSource::operator=(const CClientDataSource&) { return *this; }

// Destroying any instance, a copy or a temporary included, ends the shared link.
CClientDataSource::~CClientDataSource() { UnLink(); }

int CClientDataSource::Link(const char* host1, int port1, const char* host2, int port2, const char* host3, int port3,
                            const char* host4, int port4, const char* host5, int port5, yavos::WindowHandle window,
                            unsigned message) {
    if (g_link) return 0;
    const char* hosts[5] = {host1, host2, host3, host4, host5};
    const int ports[5] = {port1, port2, port3, port4, port5};
    std::vector<SLinkServer> servers(5);
    for (int i = 0; i < 5; ++i) {
        // A std::string must not be built from a null pointer, so a null host becomes an empty
        // one.
        servers[size_t(i)].host = hosts[i] ? hosts[i] : "";
        servers[size_t(i)].port = ports[i];
    }
    CClientCommThread* link = new CClientCommThread;
    link->SetReceiver(window, message);
    // The thread connects as soon as it starts, so the list and the receiver are set before Start.
    link->SetServers(servers);
    g_link = link;
    link->Start();
    return 1;
}

int CClientDataSource::UnLink() {
    if (g_link) {
        CClientCommThread* link = g_link;
        g_link = nullptr;
        EndLink(link);
    }
    return 0;
}

int CClientDataSource::AskData(const char* bytes, unsigned length) {
    if (!g_link) return 0;
    return g_link->SendRequest(bytes, length);
}

int CClientDataSource::IsOnline() {
    if (!g_link) return 0;
    return g_link->IsOnline();
}

void CClientDataSource::ChangeReceieveWnd(yavos::WindowHandle window, unsigned message) {
    if (g_link) g_link->SetReceiver(window, message);
}

void CClientDataSource::FreeBuffer(char* block) { delete[] block; }

int CClientDataSource::GetBalanceServer(char* host, int port, char kind, char** out) {
    // Cleared first, so that each failing return below leaves null behind.
    if (out) *out = nullptr;
    uint32_t addr = 0;
    if (!host || yavsock::ResolveIPv4(host, &addr) != 0) return 0;
    char dotted[16];
    snprintf(dotted, sizeof dotted, "%u.%u.%u.%u", addr >> 24, (addr >> 16) & 255u, (addr >> 8) & 255u, addr & 255u);

    SQuoteLinkTiming timing = GetQuoteLinkTiming();
    // A link of its own: a quote link that is running goes on undisturbed.
    CClientCommThread* link = new CClientCommThread(timing);
    SLinkServer server;
    server.host = dotted;
    server.port = port;
    link->SetServers(std::vector<SLinkServer>(1, server));
    if (link->Start() != 0) {
        delete link;
        return 0;
    }
    // A failed attempt does not end the wait: the reconnect timer goes on trying the single server
    // until the time is up.
    if (!WaitTries(timing.linkWaitTries, timing.linkWaitStepMs,
                   [&] { return link->IsRunning() && link->IsOnline() == 1; })) {
        EndLink(link);
        return 0;
    }
    const char request[2] = {1, kind};
    link->SendRequest(request, sizeof request);
    char* reply = nullptr;
    int empty = 0;
    int64_t deadline = NowMs() + int64_t(timing.replyPolls) * timing.replyPollStepMs;
    for (;;) {
        yavos::SleepMs(unsigned(timing.replyPollStepMs));
        // The queue is read before the link is tested, so a reply that came just before the link
        // dropped is still returned.
        reply = link->PopReply();
        if (reply || link->IsOnline() != 1) break;
        // The poll count or the clock ends the wait, whichever comes first; sleeps longer than
        // asked for would otherwise stretch 10001 polls far beyond 10 s.
        if (++empty >= timing.replyPolls || NowMs() >= deadline) break;
    }
    // A popped reply is no longer in the queue, so deleting the link does not free it.
    EndLink(link);
    if (!reply) return 0;
    if (out)
        *out = reply;
    else
        delete[] reply;
    return 1;
}
