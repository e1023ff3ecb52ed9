// The quote library's build of the toolkit: plain links work, and a link that asks for TLS
// fails instead of going out unencrypted.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "log_capture.h"

namespace {

TEST(EngineNoTls, PlainWorksTlsRequestFails) {
    EXPECT_FALSE(ToolkitHasTls());
    std::string err;
    EXPECT_EQ(MakeClientSslContext("ca.pem", "cert.pem", "pw", &err), nullptr);
    EXPECT_FALSE(err.empty());

    TestSock server, client;
    uint16_t port = 0;
    ASSERT_NO_FATAL_FAILURE(StartEchoPair(server, client, &port));
    std::string plain = client.Connect(nullptr, "127.0.0.1", port);
    ASSERT_TRUE(client.WaitEvent(SOCK_EVT_LINK_UP, plain, 3000));
    for (int i = 0; i < 100; ++i) ASSERT_EQ(client.SendBody(plain, std::string(size_t(i * 50), char(i))), 0);
    ASSERT_TRUE(client.WaitUntil([&] { return client.BodyCount(plain) == 100; }, 5000));
    for (int i = 0; i < 100; ++i) EXPECT_EQ(client.Bodies(plain)[size_t(i)], std::string(size_t(i * 50), char(i)));

    LogCapture log;
    int notAContext = 0;  // never looked into: this build has no TLS to hand it to
    std::string tls = client.Connect(reinterpret_cast<SSL_CTX*>(&notAContext), "127.0.0.1", port);
    ASSERT_TRUE(client.WaitEvent(SOCK_EVT_CONNECT_FAILED, tls, 3000));
    EXPECT_EQ(client.Count(SOCK_EVT_LINK_UP, tls), 0);
    EXPECT_NE(log.Joined().find("carries no TLS"), std::string::npos);
}

}  // namespace
