// The engine through CHMBaseSockIf on loopback: link ids, the life of a link, many links
// echoing at once, send results and queue limits, and shutting down with links open.
#include <gtest/gtest.h>

#include <cstring>

#include "engine_fixture.h"

namespace {

TEST(EngineLinkId, CounterBytesLeastSignificantFirst) {
    struct Case {
        int before;
        const char* id;
    } cases[] = {{0, "01000000"}, {1, "02000000"}, {255, "00010000"}, {0x12345677, "78563412"}, {-2, "FFFFFFFF"}};
    for (const Case& c : cases) {
        TestSock s;
        s.SetCounter(c.before);
        EXPECT_EQ(s.MakeLinkId(), c.id) << c.before;
    }
    // Two owners count on their own.
    TestSock a, b;
    EXPECT_EQ(a.MakeLinkId(), "01000000");
    EXPECT_EQ(a.MakeLinkId(), "02000000");
    EXPECT_EQ(b.MakeLinkId(), "01000000");
}

TEST(EngineLife, NothingWorksBeforeTheThreadRuns) {
    TestSock s;
    EXPECT_EQ(s.Connect(nullptr, "127.0.0.1", 1), "");
    CMyBuffer* b = new CMyBuffer;
    b->Append("x", 1);
    EXPECT_EQ(s.Send("01000000", b, CMyBuffer::Delete, 1, 1, 3), -10);  // freed by the refusal
    s.CloseLink("01000000");
    EXPECT_EQ(s.IsLinkUp("01000000"), 0);
    EXPECT_TRUE(s.Events().empty());
}

TEST(EngineLife, FailedAndCancelledConnects) {
    TestSock s(100);  // a 1 s connect time-out
    s.StartOrDie();
    // A port nobody listens on: reported only by the time-out, and nothing before it.
    RawPeer probe;
    uint16_t deadPort = 0;
    ASSERT_TRUE(probe.Listen(&deadPort));
    probe.Close();
    auto t0 = std::chrono::steady_clock::now();
    std::string refused = s.Connect(nullptr, "127.0.0.1", deadPort);
    EXPECT_EQ(refused, "01000000");
    EXPECT_EQ(s.IsLinkUp(refused), 0);
    ASSERT_TRUE(s.WaitEvent(SOCK_EVT_CONNECT_FAILED, refused, 5000));
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_GE(ms, 900);
    EXPECT_EQ(s.Count(SOCK_EVT_LINK_UP), 0);

    // A host name is never resolved: it fails at once.
    std::string named = s.Connect(nullptr, "localhost", deadPort);
    EXPECT_TRUE(s.WaitEvent(SOCK_EVT_CONNECT_FAILED, named, 500));

    // Closing a pending connect cancels it; closing an unknown id does nothing.
    std::string pending = s.Connect(nullptr, "127.0.0.1", deadPort);
    s.CloseLink(pending);
    s.CloseLink("7F000000");
    EXPECT_TRUE(s.WaitEvent(SOCK_EVT_CONNECT_FAILED, pending, 800));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(s.Count(SOCK_EVT_CONNECT_FAILED, pending), 1);
    EXPECT_EQ(s.Count(SOCK_EVT_CONNECT_FAILED), 3);
}

// Several hundred packages each way on many links at once, sizes across the fixed receive
// buffer and the write chunk, checked byte for byte and in order.
TEST(EngineEcho, ManyLinksByteForByte) {
    TestSock server, client;
    uint16_t port = 0;
    ASSERT_NO_FATAL_FAILURE(StartEchoPair(server, client, &port));
    const int kLinks = 16, kPkgs = 300;
    std::vector<std::string> ids;
    for (int i = 0; i < kLinks; ++i) ids.push_back(client.Connect(nullptr, "127.0.0.1", port));
    for (const std::string& id : ids) ASSERT_TRUE(client.WaitEvent(SOCK_EVT_LINK_UP, id, 5000)) << id;
    for (const std::string& id : ids) EXPECT_EQ(client.IsLinkUp(id), 1);

    auto body = [](int link, int seq) {
        static const int sizes[] = {0, 1, 100, 2035, 2036, 2037, 4096, 10228, 10229, 30000};
        std::string b(size_t(sizes[seq % 10]), '\0');
        for (size_t k = 0; k < b.size(); ++k) b[k] = char((link * 31 + seq * 7 + int(k)) & 0xFF);
        return b;
    };
    std::vector<std::thread> senders;
    for (int i = 0; i < kLinks; ++i)
        senders.emplace_back([&, i] {
            for (int q = 0; q < kPkgs; ++q) EXPECT_EQ(client.SendBody(ids[size_t(i)], body(i, q)), 0);
        });
    for (std::thread& t : senders) t.join();
    for (int i = 0; i < kLinks; ++i)
        ASSERT_TRUE(client.WaitUntil([&] { return client.BodyCount(ids[size_t(i)]) >= size_t(kPkgs); }, 20000))
            << "link " << i << " got " << client.BodyCount(ids[size_t(i)]);
    for (int i = 0; i < kLinks; ++i) {
        std::vector<std::string> got = client.Bodies(ids[size_t(i)]);
        ASSERT_EQ(got.size(), size_t(kPkgs));
        for (int q = 0; q < kPkgs; ++q) ASSERT_EQ(got[size_t(q)], body(i, q)) << "link " << i << " pkg " << q;
    }
    EXPECT_EQ(client.Count(SOCK_EVT_LINK_DOWN), 0);

    // Closing here ends the link with reason 6; the peer sees the reset as a read error.
    client.CloseLink(ids[0]);
    SEvent down;
    ASSERT_TRUE(client.WaitEvent(SOCK_EVT_LINK_DOWN, ids[0], 3000, &down));
    EXPECT_EQ(down.reason, LINK_DOWN_CLOSED_HERE);
    EXPECT_EQ(client.IsLinkUp(ids[0]), 0);
    ASSERT_TRUE(server.WaitEvent(SOCK_EVT_LINK_DOWN, "", 3000, &down));
    EXPECT_EQ(down.reason, LINK_DOWN_RECV_ERROR);
    EXPECT_EQ(client.SendBody(ids[0], "late"), -1);
}

// Packages freed by any thread, and by the calling thread alone (refusals free synchronously).
std::atomic<int> g_freed{0};
thread_local int t_freedHere = 0;

TEST(EngineSend, ResultsAndQueueLimits) {
    static int made;
    made = 0;
    g_freed = 0;
    std::atomic<int>& freed = g_freed;
    {
    TestSock s;
    s.StartOrDie();
    RawPeer peer;  // accepts and never reads
    uint16_t port = 0;
    ASSERT_TRUE(peer.Listen(&port));
    std::string id = s.Connect(nullptr, "127.0.0.1", port);
    ASSERT_TRUE(peer.AcceptWithin(3000));
    ASSERT_TRUE(s.WaitEvent(SOCK_EVT_LINK_UP, id, 3000));

    HMFreeFn counting = [](CMyBuffer* b) {
        ++g_freed;
        ++t_freedHere;
        CMyBuffer::Delete(b);
    };
    auto pkg = [](int n) {
        ++made;
        CMyBuffer* b = new CMyBuffer;
        std::string body(size_t(n), 'q');
        MakePkg(b, body.data(), n);
        return b;
    };
    EXPECT_EQ(s.Send(id, nullptr, counting, 1, 1, 3), -1);
    EXPECT_EQ(freed.load(), 0);
    CMyBuffer* empty = new CMyBuffer;
    ++made;
    EXPECT_EQ(s.Send(id, empty, counting, 1, 1, 3), -1);
    EXPECT_EQ(freed.load(), 1);
    EXPECT_EQ(s.Send("7F000000", pkg(10), counting, 1, 1, 3), -1);
    EXPECT_EQ(freed.load(), 2);
    CMyBuffer* kept = pkg(10);
    EXPECT_EQ(s.Send("7F000000", kept, counting, 1, 0, 3), -1);  // not freed without freeOnFailure
    EXPECT_EQ(freed.load(), 2);
    CMyBuffer::Delete(kept);
    ++freed;

    // The per-link limit refuses unforced packages once the peer stops reading; forced ones
    // still go in.
    {
        CHMAutoLock g(&s.Engine()->linkLock);
        s.Engine()->FindLink(id)->SendThread()->linkQueueLimit.Set(300000);
    }
    int refusedAt = -1;
    for (int i = 0; i < 2000 && refusedAt < 0; ++i) {
        int freedBefore = t_freedHere;
        int r = s.Send(id, pkg(8192), counting, 0, 1, 3);
        if (r == 1) {
            refusedAt = i;
            EXPECT_EQ(t_freedHere, freedBefore + 1);  // a refused package goes to its free function
        } else {
            ASSERT_EQ(r, 0);
        }
    }
    ASSERT_GT(refusedAt, 0) << "the queue limit never refused";
    EXPECT_EQ(s.Send(id, pkg(8192), counting, 1, 1, 3), 0);

    // The engine-wide limit for unforced sends.
    s.Engine()->sendLimitMB.Set(0);
    EXPECT_EQ(s.Send(id, pkg(10), counting, 0, 1, 3), 1);
    EXPECT_EQ(s.Send(id, pkg(10), counting, 1, 1, 3), 0);

    }
    // Packages still queued when the engine goes have gone to their free functions.
    EXPECT_EQ(freed.load(), made);
}

TEST(EngineSend, IdleLinkReportsRoomAndHeartbeats) {
    TestSock s(100);  // heartbeat after 1.5 s
    s.heartbeat = true;
    s.StartOrDie();
    RawPeer peer;
    uint16_t port = 0;
    ASSERT_TRUE(peer.Listen(&port));
    std::string id = s.Connect(nullptr, "127.0.0.1", port);
    ASSERT_TRUE(peer.AcceptWithin(3000));
    ASSERT_TRUE(s.WaitEvent(SOCK_EVT_LINK_UP, id, 3000));
    std::string got;
    // Keep the link from timing out by sending the engine heartbeats of our own.
    std::string hb;
    CMyBuffer* h = MakeHeartbeatPkg(nullptr);
    hb.assign(h->read, size_t(h->Used()));
    CMyBuffer::Delete(h);
    for (int i = 0; i < 5; ++i) {
        peer.SendAll(hb);
        ASSERT_EQ(peer.ReadFor(800, &got), 0);
    }
    // About 4 s idle: a heartbeat every 1.5 s, about two room notices a second.
    EXPECT_GE(got.size(), 2 * hb.size());
    EXPECT_EQ(got.substr(0, hb.size()), hb);
    EXPECT_EQ(got.size() % hb.size(), 0u);
    EXPECT_GE(s.QueueLowCount(), 5);
    EXPECT_EQ(s.Count(SOCK_EVT_LINK_DOWN), 0);
}

TEST(EngineShutdown, LinksOpenNoThreadLeft) {
    int before = CMyThread::GetLiveThreadCount();
    {
        TestSock server, client;
        uint16_t port = 0;
        ASSERT_NO_FATAL_FAILURE(StartEchoPair(server, client, &port));
        std::vector<std::string> ids;
        for (int i = 0; i < 6; ++i) ids.push_back(client.Connect(nullptr, "127.0.0.1", port));
        for (const std::string& id : ids) ASSERT_TRUE(client.WaitEvent(SOCK_EVT_LINK_UP, id, 5000));
        // Traffic in flight while everything stops.
        for (const std::string& id : ids)
            for (int q = 0; q < 50; ++q) client.SendBody(id, std::string(5000, char('a' + q % 26)));
        auto t0 = std::chrono::steady_clock::now();
        client.StopAndJoin();
        server.StopAndJoin();
        auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
        EXPECT_LT(ms, 5000);
        EXPECT_EQ(client.IsLinkUp(ids[0]), 0);
        EXPECT_EQ(client.Connect(nullptr, "127.0.0.1", port), "");
        EXPECT_EQ(client.SendBody(ids[0], "x"), -10);
    }
    EXPECT_EQ(CMyThread::GetLiveThreadCount(), before);
}

}  // namespace
