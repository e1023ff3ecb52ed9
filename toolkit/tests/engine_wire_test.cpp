// What a peer can put on the wire: malformed frames, packages cut across reads, the largest
// package, a silent peer. The engine accepts; a raw socket plays the peer.
#include <gtest/gtest.h>

#include <cstring>

#include "engine_fixture.h"
#include "log_capture.h"

namespace {

std::string Header(uint32_t bodyLength, uint32_t checksum = 0) {
    unsigned char h[12] = {1, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        h[4 + i] = static_cast<unsigned char>(bodyLength >> (24 - 8 * i));
        h[8 + i] = static_cast<unsigned char>(checksum >> (24 - 8 * i));
    }
    return std::string(reinterpret_cast<char*>(h), 12);
}

// An accepting owner and a raw peer connected to it.
struct Conn {
    TestSock server{100};
    RawPeer peer;
    std::string id;
    bool Open() {
        server.recordBodies = true;
        server.StartOrDie();
        uint16_t port = 0;
        if (server.Listen(nullptr, "127.0.0.1", 0, &port).empty() || !peer.Connect(port)) return false;
        id = server.WaitAccepted(3000);
        return !id.empty();
    }
    int DownReason(int ms) {
        SEvent e;
        return server.WaitEvent(SOCK_EVT_LINK_DOWN, id, ms, &e) ? e.reason : 0;
    }
};

struct Wire : ::testing::Test, Conn {
    void SetUp() override { ASSERT_TRUE(Open()); }
};

TEST(WireMalformed, EndsTheLinkOrDropsThePackage) {
    struct Case {
        const char* name;
        std::string bytes;
        bool closeAfter;
        int reason;       // 0: the link stays up
        int delivered;    // whole, valid packages
        int badChecksum;  // packages the owner had to drop
        const char* log;
    };
    std::string good = Framed("hello world");
    std::string badSum = good;
    badSum[8] = char(badSum[8] ^ 0x5A);
    const Case cases[] = {
        {"text instead of frames", "GET / HTTP/1.0\r\nHost: x\r\n\r\n", false, LINK_DOWN_BAD_PACKAGE, 0, 0,
         "protocol is error."},
        {"negative length", Header(0xFFFFFFFFu), false, LINK_DOWN_BAD_PACKAGE, 0, 0, "protocol is error."},
        {"length at the limit", Header(0x500000 - 12), false, LINK_DOWN_BAD_PACKAGE, 0, 0, "protocol is error."},
        // Packages cut in the pass that finds the garbage are not delivered.
        {"good then garbage at once", good + std::string(12, '\xFF'), false, LINK_DOWN_BAD_PACKAGE, 0, 0, nullptr},
        {"wrong checksum, then a good one", badSum + good, false, 0, 1, 1, nullptr},
        {"truncated package, then close", good.substr(0, good.size() - 3), true, LINK_DOWN_RECV_ERROR, 0, 0,
         nullptr},
        {"half a header, then close", good.substr(0, 6), true, LINK_DOWN_RECV_ERROR, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Conn k;
        ASSERT_TRUE(k.Open());
        ASSERT_TRUE(k.peer.SendAll(c.bytes));
        if (c.closeAfter) k.peer.Close();
        EXPECT_EQ(k.DownReason(c.reason ? 3000 : 400), c.reason);
        EXPECT_EQ(int(k.server.BodyCount(k.id)), c.delivered);
        int bad = 0;
        for (const SEvent& e : k.server.Events())
            if (e.type == SOCK_EVT_RECV_PKG && e.reason != 0) ++bad;
        EXPECT_EQ(bad, c.badChecksum);
        if (c.log)
            EXPECT_NE(log.Joined().find(std::string("Link down with[127.0.0.1]: ") + c.log), std::string::npos);
        // Closing resets: the peer sees its connection end.
        if (c.reason && !c.closeAfter) EXPECT_EQ(k.peer.ReadFor(1000, nullptr), -1);
    }
}

TEST_F(Wire, PackagesCutAcrossReads) {
    std::string small1 = Framed("first"), small2 = Framed(std::string(300, 's'));
    std::string large(5000, '\0');
    for (size_t i = 0; i < large.size(); ++i) large[i] = char(i * 13);
    std::string big = Framed(large);
    // Several in one write, a large one followed by a small one in the same write.
    ASSERT_TRUE(peer.SendAll(small1 + small2 + big + small1));
    ASSERT_TRUE(server.WaitUntil([&] { return server.BodyCount(id) == 4; }, 3000));
    // One package in 7-byte pieces.
    std::string split = Framed(std::string(3000, 'z'));
    for (size_t off = 0; off < split.size(); off += 7) {
        ASSERT_TRUE(peer.SendAll(split.substr(off, 7)));
        if (off % 700 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(server.WaitUntil([&] { return server.BodyCount(id) == 5; }, 3000));
    std::vector<std::string> got = server.Bodies(id);
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0], "first");
    EXPECT_EQ(got[1], std::string(300, 's'));
    EXPECT_EQ(got[2], large);
    EXPECT_EQ(got[3], "first");
    EXPECT_EQ(got[4], std::string(3000, 'z'));
    EXPECT_EQ(server.Count(SOCK_EVT_LINK_DOWN), 0);
}

// The engine's own limit (the owner reports lengths without a cap of its own).
TEST(WireLimit, LargestPackageAndOneByteMore) {
    for (int total : {0x500000 - 1, 0x500000}) {
        SCOPED_TRACE(total);
        LogCapture log;
        TestSock server(100);
        server.uncappedLength = true;
        server.StartOrDie();
        uint16_t port = 0;
        ASSERT_NE(server.Listen(nullptr, "127.0.0.1", 0, &port), "");
        RawPeer peer;
        ASSERT_TRUE(peer.Connect(port));
        std::string id = server.WaitAccepted(3000);
        std::string body(size_t(total - 12), '\0');
        for (size_t i = 0; i < body.size(); ++i) body[i] = char(i * 7 + i / 4096);
        peer.SendAll(Framed(body));
        if (total < 0x500000) {
            ASSERT_TRUE(server.WaitUntil([&] { return server.BodyCount(id) == 1; }, 30000));
            EXPECT_TRUE(server.Bodies(id)[0] == body);
        } else {
            SEvent e;
            ASSERT_TRUE(server.WaitEvent(SOCK_EVT_LINK_DOWN, id, 5000, &e));
            EXPECT_EQ(e.reason, LINK_DOWN_BAD_PACKAGE);
            EXPECT_NE(log.Joined().find("Link down with[127.0.0.1]: Pkg is too big."), std::string::npos);
            EXPECT_EQ(server.BodyCount(id), 0u);
        }
    }
}

// A peer that connects and then says nothing: heartbeats go out after the idle time, and the
// link ends after the receive time-out (time scaled to a tenth).
TEST_F(Wire, SilentPeerGetsHeartbeatsThenTimesOut) {
    LogCapture log;
    server.heartbeat = true;
    auto t0 = std::chrono::steady_clock::now();
    std::string got;
    SEvent down;
    int r = peer.ReadFor(6500, &got);
    ASSERT_TRUE(server.WaitEvent(SOCK_EVT_LINK_DOWN, id, 100, &down));
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    (void)ms;
    EXPECT_EQ(down.reason, LINK_DOWN_RECV_TIMEOUT);
    EXPECT_EQ(r, -1);
    std::string hb;
    CMyBuffer* h = MakeHeartbeatPkg(nullptr);
    hb.assign(h->read, size_t(h->Used()));
    CMyBuffer::Delete(h);
    // 3.5 s of silence: a heartbeat after 1.5 s (a second one, at 3 s, may be lost with the
    // reset that ends the link), each a whole frame.
    ASSERT_GE(got.size(), hb.size());
    EXPECT_EQ(got.substr(0, hb.size()), hb);
    EXPECT_EQ(got.size() % hb.size(), 0u);
    EXPECT_NE(log.Joined().find("Link down with[127.0.0.1]: Recv timeout."), std::string::npos);
}

// A peer that keeps a package incomplete by sending a few bytes at a time holds the link up
// past every receive time-out: the link ends as silent once a whole time-out (3.5 s here)
// brought fewer than 2,048 bytes of it. A large package on a slow line still completes.
TEST(WireTrickle, IncompletePackageEndsOnlyWhenItBarelyMoves) {
    struct Case {
        const char* name;
        size_t body, piece;  // the package's body, sent in pieces every 250 ms
        int reason;          // 0: delivered and the link stays up
    };
    const Case cases[] = {
        {"a byte at a time", 4000, 1, LINK_DOWN_RECV_TIMEOUT},
        {"large package on a slow line", 24000, 800, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Conn k;
        ASSERT_TRUE(k.Open());
        std::string bytes = Framed(std::string(c.body, 'q'));
        SEvent down;
        bool isDown = false;
        for (size_t off = 0; off < bytes.size() && !isDown; off += c.piece) {
            ASSERT_TRUE(k.peer.SendAll(bytes.substr(off, c.piece)));
            // paced by the wait for the link's end
            isDown = k.server.WaitEvent(SOCK_EVT_LINK_DOWN, k.id, 250, &down);
        }
        if (c.reason) {
            if (!isDown) {
                ASSERT_TRUE(k.server.WaitEvent(SOCK_EVT_LINK_DOWN, k.id, 8000, &down));
            }
            EXPECT_EQ(down.reason, c.reason);
            EXPECT_EQ(k.server.BodyCount(k.id), 0u);
            EXPECT_NE(log.Joined().find("Recv timeout: package incomplete."), std::string::npos);
        } else {
            EXPECT_FALSE(isDown);
            ASSERT_TRUE(k.server.WaitUntil([&] { return k.server.BodyCount(k.id) == 1; }, 3000));
            EXPECT_EQ(k.server.Count(SOCK_EVT_LINK_DOWN), 0);
        }
    }
}

// A framing that asks for more than the large buffer it set up.
class LyingSock : public TestSock {
public:
    int VGetOnePkgLen(const char*, int available, SHMLinkInfo*) override { return available < 3000 ? 5000 : 6000; }
};

TEST(WireCut, GrowingLengthIsAnInternalError) {
    LyingSock owner;
    SHMLinkCtx ctx;
    ctx.info.linkId = "01000000";
    ctx.info.peerHost = "127.0.0.1";
    CHMMtSockOneLinkThrd link(owner.Engine(), &ctx);
    std::vector<CMyBuffer*> out;
    std::string bytes(2000, 'x');
    link.FeedForTest(bytes.data(), 2000);
    EXPECT_EQ(link.CutPackages(out), 0);  // 5000 wanted: collected in a buffer of that size
    link.FeedForTest(bytes.data(), 2000);
    EXPECT_EQ(link.CutPackages(out), -2);  // now 6000
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(link.IsAlive());
    EXPECT_EQ(link.reason.Get(), LINK_DOWN_INTERNAL);
}

}  // namespace
