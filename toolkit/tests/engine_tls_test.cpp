// TLS on a link: echo over TLS with the peer's certificate fields, every way a TLS link can
// fail (never falling back to plain TCP), the client context and the certificate queries.
#include <gtest/gtest.h>

#include <openssl/ssl.h>

#include "engine_fixture.h"
#include "log_capture.h"
#include "test_pki.h"

namespace {

// One TestPki, built on first use and shared by the Tls tests, so the CA, the certificates and the
// pass phrase they use belong together.
const TestPki& Pki() {
    static TestPki pki;
    return pki;
}

struct Tls : ::testing::Test {
    // A fatal failure in SetUp makes gtest skip the test body, so no test here runs on a PKI that
    // was not built.
    void SetUp() override { ASSERT_TRUE(Pki().ok); }
    // The caller owns the context and frees it with FreeSslContext. A failure is recorded but not
    // fatal, because ASSERT cannot be used in a function that returns a value; callers therefore
    // check for null themselves.
    SSL_CTX* Client(const std::string& ca) {
        std::string err;
        SSL_CTX* c = MakeClientSslContext(ca.c_str(), Pki().clientFile.c_str(), Pki().password.c_str(), &err);
        EXPECT_NE(c, nullptr) << err;
        return c;
    }
};

TEST_F(Tls, EchoAndPeerCertificate) {
    SSL_CTX* serverCtx = Pki().ServerContext();
    SSL_CTX* clientCtx = Client(Pki().caFile);
    // Must be fatal: a null context means plain TCP to Listen and Connect, so going on would test
    // an unencrypted link.
    ASSERT_TRUE(serverCtx && clientCtx);
    {
        TestSock server(100), client(100);
        uint16_t port = 0;
        ASSERT_NO_FATAL_FAILURE(StartEchoPair(server, client, &port, serverCtx));
        const int kLinks = 4, kPkgs = 200;
        std::vector<std::string> ids;
        for (int i = 0; i < kLinks; ++i) ids.push_back(client.Connect(clientCtx, "127.0.0.1", port));
        // Every handshake must be finished before the client context is released below.
        for (const std::string& id : ids) ASSERT_TRUE(client.WaitEvent(SOCK_EVT_LINK_UP, id, 8000)) << id;
        // The context may go while links still use it.
        FreeSslContext(clientCtx);
        // In OpenSSL each SSL object holds its own reference to its context, so the call above
        // gives up only the test's reference.
        clientCtx = nullptr;

        // The sizes straddle 2048 and exceed the 16384 bytes one TLS record can carry, so 16385
        // needs at least two. The first byte is link * 17 + seq * 3 modulo 256: link 1, package 2
        // has 2047 bytes starting at 23. Within a link this byte repeats only after 256 packages,
        // more than kPkgs, so a lost or swapped package shows up.
        auto body = [](int link, int seq) {
            static const int sizes[] = {1, 64, 2047, 2048, 5000, 10240, 16385, 40000};
            std::string b(size_t(sizes[seq % 8]), '\0');
            for (size_t k = 0; k < b.size(); ++k) b[k] = char((link * 17 + seq * 3 + int(k)) & 0xFF);
            return b;
        };
        // Package q goes to all the links before q + 1 goes to any, which keeps the four encrypted
        // streams busy together.
        for (int q = 0; q < kPkgs; ++q)
            for (int i = 0; i < kLinks; ++i) ASSERT_EQ(client.SendBody(ids[size_t(i)], body(i, q)), 0);
        for (int i = 0; i < kLinks; ++i)
            ASSERT_TRUE(client.WaitUntil([&] { return client.BodyCount(ids[size_t(i)]) >= size_t(kPkgs); }, 15000))
                << client.BodyCount(ids[size_t(i)]);
        for (int i = 0; i < kLinks; ++i) {
            std::vector<std::string> got = client.Bodies(ids[size_t(i)]);
            for (int q = 0; q < kPkgs; ++q) ASSERT_EQ(got[size_t(q)], body(i, q)) << i << "/" << q;
        }
        // Each side's map describes the other side's certificate. The server seeing the client's
        // subject also proves that the client presented its certificate.
        SHMCertMap c = client.Certs();
        EXPECT_EQ(c["CertSubject"], "/O=YAV Test/CN=yav-test-server");
        EXPECT_EQ(c["CertIssuer"], "/O=YAV Test/CN=yav-test-ca");
        EXPECT_EQ(c["CertExtOid"], "HELLO-EXT");
        EXPECT_EQ(c["CertExpired"], "20491231");
        SHMCertMap s = server.Certs();
        EXPECT_EQ(s["CertSubject"], "/O=YAV Test/CN=yav-test-client");
        EXPECT_EQ(s["CertExtOid"], "");  // no such extension: still all four keys
        EXPECT_EQ(s.size(), 4u);
        EXPECT_EQ(client.Count(SOCK_EVT_LINK_DOWN), 0);
    }
    // Freed only after the block above has destroyed both sockets.
    FreeSslContext(serverCtx);
}

// Index of the first event of the type for the link, or -1.
int IndexOf(const std::vector<SEvent>& ev, int type, const std::string& id) {
    for (size_t i = 0; i < ev.size(); ++i)
        if (ev[i].type == type && ev[i].linkId == id) return int(i);
    return -1;
}

TEST_F(Tls, FailedHandshakesNeverFallBackToPlain) {
    // This context trusts a different CA, so the server's certificate cannot be verified with it.
    SSL_CTX* wrongCa = Client(Pki().otherCaFile);
    SSL_CTX* rightCa = Client(Pki().caFile);
    SSL_CTX* serverCtx = Pki().ServerContext();
    ASSERT_TRUE(wrongCa && rightCa && serverCtx);
    {
        TestSock tlsServer(100), plainServer(100), client(100);
        tlsServer.echo = plainServer.echo = true;
        tlsServer.StartOrDie();
        plainServer.StartOrDie();
        client.StartOrDie();
        uint16_t tlsPort = 0, plainPort = 0, silentPort = 0;
        // Port 0 lets the system choose a free port, which comes back in tlsPort; an empty id
        // would mean that listening failed.
        ASSERT_NE(tlsServer.Listen(serverCtx, "127.0.0.1", 0, &tlsPort), "");
        ASSERT_NE(plainServer.Listen(nullptr, "127.0.0.1", 0, &plainPort), "");
        RawPeer silent;  // accepts TCP and never answers the handshake
        ASSERT_TRUE(silent.Listen(&silentPort));

        LogCapture log;
        std::string untrusted = client.Connect(wrongCa, "127.0.0.1", tlsPort);
        std::string toPlain = client.Connect(rightCa, "127.0.0.1", plainPort);
        // Started just before the silent connect, the one that has to sit out the whole time-out,
        // so the 900 ms check below measures that wait.
        auto t0 = std::chrono::steady_clock::now();
        std::string toSilent = client.Connect(rightCa, "127.0.0.1", silentPort);
        // TCP is up at this point, so what fails later is the handshake and not the connect.
        ASSERT_TRUE(silent.AcceptWithin(3000));
        std::string plainToTls = client.Connect(nullptr, "127.0.0.1", tlsPort);

        for (const std::string& id : {untrusted, toPlain, toSilent})
            ASSERT_TRUE(client.WaitEvent(SOCK_EVT_CONNECT_FAILED, id, 5000)) << id;
        auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
        EXPECT_GE(ms, 900);  // the handshake time-out, a tenth of 10 s here
        // One copy is enough: the connect failures have all arrived, and each handshake failure
        // must come before its own, so a missing one is a real error.
        std::vector<SEvent> ev = client.Events();
        for (const std::string& id : {untrusted, toPlain, toSilent}) {
            SCOPED_TRACE(id);
            EXPECT_EQ(IndexOf(ev, SOCK_EVT_LINK_UP, id), -1);
            int hs = IndexOf(ev, SOCK_EVT_HANDSHAKE_FAILED, id), cf = IndexOf(ev, SOCK_EVT_CONNECT_FAILED, id);
            // A step after the first failed, or the handshake timed out: both events, in order.
            EXPECT_GE(hs, 0);
            // With hs at -1 this comparison would still pass, which is why its presence is checked
            // separately.
            EXPECT_LT(hs, cf);
            EXPECT_EQ(client.IsLinkUp(id), 0);
        }
        EXPECT_NE(log.Joined().find("TrySSLConnect[127.0.0.1,"), std::string::npos);
        // A plain client at a TLS listener: the server's accept handshake fails.
        EXPECT_TRUE(tlsServer.WaitEvent(SOCK_EVT_HANDSHAKE_FAILED, "", 5000));
        // A plain client has no handshake to fail. Its link is up as soon as TCP connects, so the
        // end is reported as a link down, not as a failed connect.
        EXPECT_TRUE(client.WaitEvent(SOCK_EVT_LINK_DOWN, plainToTls, 5000));
        EXPECT_EQ(tlsServer.BodyCount(""), 0u);
        EXPECT_EQ(log.Joined().find(Pki().password), std::string::npos);
    }
    FreeSslContext(wrongCa);
    FreeSslContext(rightCa);
    FreeSslContext(serverCtx);
}

// A client that connects to a TLS listener and never sends its hello: it holds nothing up
// (a good client gets through meanwhile) and its link ends after the handshake time-out.
TEST_F(Tls, ClientThatNeverSendsItsHelloIsDropped) {
    SSL_CTX* serverCtx = Pki().ServerContext();
    SSL_CTX* clientCtx = Client(Pki().caFile);
    ASSERT_TRUE(serverCtx && clientCtx);
    {
        TestSock server(100), client(100);
        uint16_t port = 0;
        ASSERT_NO_FATAL_FAILURE(StartEchoPair(server, client, &port, serverCtx));
        RawPeer silent;
        // Connects before the good client, so the server already has an unanswered handshake
        // pending when that one arrives.
        ASSERT_TRUE(silent.Connect(port));
        std::string good = client.Connect(clientCtx, "127.0.0.1", port);
        ASSERT_TRUE(client.WaitEvent(SOCK_EVT_LINK_UP, good, 8000));
        ASSERT_EQ(client.SendBody(good, "still served"), 0);
        ASSERT_TRUE(client.WaitUntil([&] { return client.BodyCount(good) == 1; }, 5000));
        // The empty id matches any link, as the test never learns the server's id for the silent
        // one.
        EXPECT_TRUE(server.WaitEvent(SOCK_EVT_HANDSHAKE_FAILED, "", 5000));
        // ReadFor gives -1 when the connection has ended and 0 when it is merely quiet.
        EXPECT_EQ(silent.ReadFor(3000, nullptr), -1);  // and its connection is closed
        EXPECT_EQ(client.Count(SOCK_EVT_LINK_DOWN), 0);
    }
    FreeSslContext(clientCtx);
    FreeSslContext(serverCtx);
}

TEST_F(Tls, ClientContextSetUp) {
    // Each failing row changes one input of the complete row. step is how the error text must
    // begin, naming the stage that failed. The last row passes the CA file as the client file,
    // which has a certificate but no private key.
    struct Case {
        const char* name;
        std::string ca, cert, password;
        bool ok;
        const char* step;
    } cases[] = {
        {"complete", Pki().caFile, Pki().clientFile, Pki().password, true, ""},
        {"wrong pass phrase", Pki().caFile, Pki().clientFile, "not-the-" + Pki().password, false, "private key"},
        {"empty pass phrase", Pki().caFile, Pki().clientFile, "", false, "private key"},
        {"missing CA file", Pki().dir + "/none.pem", Pki().clientFile, Pki().password, false, "CA file"},
        {"certificate without its key", Pki().caFile, Pki().caFile, Pki().password, false, "private key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        std::string err;
        SSL_CTX* ctx = MakeClientSslContext(c.ca.c_str(), c.cert.c_str(), c.password.c_str(), &err);
        EXPECT_EQ(ctx != nullptr, c.ok) << err;
        if (ctx) {
            EXPECT_EQ(SSL_CTX_get_verify_mode(ctx), SSL_VERIFY_PEER);
            EXPECT_EQ(SSL_CTX_get_verify_depth(ctx), 4);
            // Masked because OpenSSL may set further options by default; only those in SSL_OP_ALL
            // must all be present.
            EXPECT_EQ(SSL_CTX_get_options(ctx) & SSL_OP_ALL, static_cast<uint64_t>(SSL_OP_ALL));
        } else {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            EXPECT_EQ(err.rfind(c.step, 0), 0u) << err;
        }
        // The pass phrase appears in no error text and no log line.
        if (!c.password.empty()) {
            // An empty string is found at position 0 of any text, hence the guard around these
            // checks.
            EXPECT_EQ(err.find(c.password), std::string::npos);
            EXPECT_EQ(log.Joined().find(c.password), std::string::npos);
        }
        // Also reached with null in the failing rows, so FreeSslContext has to accept it.
        FreeSslContext(ctx);
    }
}

TEST(CertQuery, ExpiryDateAndPrivateExtension) {
    // Two-digit years follow the X.509 rule: 50 to 99 mean 19xx and 00 to 49 mean 20xx, so 500101
    // gives 19500101 and 000229 gives 20000229. A null ext makes a certificate without the
    // extension.
    struct Case {
        const char* notAfter;
        const char* ext;
        bool utf8;
        const char* date;
        int extResult;
        const char* extText;
    } cases[] = {
        {"491231235959Z", "ABC-123", false, "20491231", 0, "ABC-123"},
        {"500101000000Z", nullptr, false, "19500101", -1, "unchanged"},
        {"000229120000Z", "X", false, "20000229", 0, "X"},
        {"20510203000000Z", "Y", false, "20510203", 0, "Y"},  // four-digit year, taken as it stands
        {"491231235959Z", "NOT PRINTABLE\xE2\x82\xAC", true, "20491231", -1, "unchanged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notAfter);
        X509* x = MakeQueryCert(c.notAfter, c.ext, c.utf8);
        ASSERT_NE(x, nullptr);
        std::string date;
        CertNotAfterDate(x, &date);
        EXPECT_EQ(date, c.date);
        // Filled beforehand to show that a failed lookup, -1, leaves the caller's string alone.
        std::string text = "unchanged";
        EXPECT_EQ(GetCertExtText(x, &text), c.extResult);
        EXPECT_EQ(text, c.extText);
        std::string subject, issuer, ext;
        GetCertNames(x, &subject, &issuer, &ext);
        EXPECT_EQ(subject, "/O=YAV Test/CN=yav-query");
        EXPECT_EQ(issuer, subject);
        FreeCert(x);
    }
    // Unlike the extension lookup, the date query clears its output when there is no certificate.
    std::string none = "x";
    CertNotAfterDate(nullptr, &none);
    EXPECT_EQ(none, "");
    SHMCertMap m;
    // No certificate adds no keys at all, whereas one that merely lacks the extension still fills
    // in the map.
    FillPeerCertInfo(nullptr, &m);
    EXPECT_TRUE(m.empty());
}

}  // namespace
