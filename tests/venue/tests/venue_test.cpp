// The venue's options, from the command line and from a config file; the quote login's
// answer; the update server over its switches.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "venue.h"

TEST(VenueOptions, CommandLineAndConfigFileSetTheSameThings) {
    std::string path = ::testing::TempDir() + "venue_options.conf";
    {
        // The inner block closes the stream, so the text is on disk before the parser opens the
        // file. Its lines mix the forms accepted: with an equals sign, with a space only, with a
        // trailing remark, and blank.
        std::ofstream f(path);
        f << "# a demo venue\n"
             "balance-port = 7000\n"
             "quote-port 7001\n"
             "quote-port=7002   # a second quote server\n"
             "reply = 0x1000=00 10 01 00\n"
             "\n"
             "fault = corrupt:3\n";
    }
    SVenueConfig c;
    std::string error;
    // File and command line fill one config. An option takes its value as the next argument or
    // after an equals sign, and --no-balance takes none.
    ASSERT_TRUE(ParseVenueArgs({"--config", path, "--pairs", "2", "--push-ms=250", "--push-hex", "0102",
                                "--balance-fault", "stall", "--no-balance"},
                               &c, &error))
        << error;
    EXPECT_EQ(c.balancePort, 7000);
    // A repeated quote-port adds a server instead of replacing the one before.
    EXPECT_EQ(c.quotePorts, (std::vector<int>{7001, 7002}));
    // The explicit length keeps the leading NUL in the expected bytes.
    EXPECT_EQ(c.replies.at(0x1000), std::string("\x00\x10\x01\x00", 4));
    EXPECT_EQ(c.quoteFault, VENUE_FAULT_CORRUPT);
    // The number after the colon is the fault's count; a fault named without one, like stall
    // below, gets -1.
    EXPECT_EQ(c.quoteFaultCount, 3);
    EXPECT_EQ(c.balanceFault, VENUE_FAULT_STALL);
    EXPECT_EQ(c.balanceFaultCount, -1);
    EXPECT_EQ(c.pairCount, 2);
    EXPECT_EQ(c.pushMs, 250);
    EXPECT_EQ(c.pushPayload, "\x01\x02");
    // The switch wins although the file has set a balance port.
    EXPECT_FALSE(c.balance);
    remove(path.c_str());
}

TEST(VenueOptions, RefusesWhatItCannotUse) {
    // Among these are a port above 65535, hex with a wrong letter or an odd number of digits, an
    // option without its value, a name without its dashes, an account without a colon and files
    // that do not exist.
    const std::vector<std::vector<std::string>> bad = {
        {"--quote-port", "70000"}, {"--pairs", "3"},          {"--fault", "explode"},
        {"--reply", "12=zz"},      {"--push-hex", "123"},     {"--unknown", "1"},
        {"--balance-port"},        {"quote-port", "1"},       {"--config", "/no/such/file"},
        {"--chart-quotes", "yes"}, {"--account", "nopassword"}, {"--update-fault", "slow"},
        {"--update-manifest", "/no/such/file"}, {"--trade-port", "-1"},
    };
    for (const auto& args : bad) {
        // Config and message are new for each case, so a non-empty message can only come from the
        // arguments just refused.
        SVenueConfig c;
        std::string error;
        EXPECT_FALSE(ParseVenueArgs(args, &c, &error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(VenueOptions, PortLinesNameEveryServer) {
    SVenueConfig c;
    // Port 0 lets the system choose, so the expected lines are built from the ports the servers
    // report after the start.
    c.quotePorts = {0, 0};
    CVenue venue;
    std::string error;
    ASSERT_TRUE(venue.Start(c, &error)) << error;
    std::string lines = venue.PortLines();
    // The newline is part of the search, so a port that merely begins with the same digits does
    // not match.
    EXPECT_NE(lines.find("YAV_VENUE_BALANCE_PORT=" + std::to_string(venue.Balance()->Port()) + "\n"), std::string::npos);
    EXPECT_NE(lines.find("YAV_VENUE_QUOTE_PORTS=" + std::to_string(venue.Quote(0)->Port()) + "," +
                         std::to_string(venue.Quote(1)->Port()) + "\n"),
              std::string::npos);
}

TEST(VenueOptions, TradeAndUpdateServers) {
    SVenueConfig c;
    std::string error;
    // The account is split at its first colon only, which leaves the password free to contain one:
    // pw:x. Port 0 still turns the trade server on.
    ASSERT_TRUE(ParseVenueArgs({"--trade-port", "0", "--account", "trader01:pw:x", "--access", "1234",
                                "--refuse-quote-login", "账户停用", "--update-port", "0", "--update-path", "/u/list.xml",
                                "--update-fault", "nolength"},
                               &c, &error))
        << error;
    EXPECT_TRUE(c.tradeServer);
    EXPECT_EQ(c.accountId, "trader01");
    EXPECT_EQ(c.accountPassword, "pw:x");
    EXPECT_EQ(c.accessText, "1234");
    EXPECT_TRUE(c.refuseQuoteLogin);
    EXPECT_EQ(c.quoteRefusalText, "账户停用");
    EXPECT_EQ(c.updatePort, 0);
    EXPECT_EQ(c.updatePath, "/u/list.xml");
    EXPECT_EQ(c.updateFault, UPDATE_FAULT_NO_LENGTH);
}

TEST(VenueQuoteLogin, AcceptedOrRefusedWithTheText) {
    std::string request("\x00\x8b\x07\x00\x69\x00\x00\x00", 8);
    // The header gives a body length of 0x69, which is 105; with the 8 header bytes that makes
    // 113.
    request.resize(113);
    std::string ok = CVenue::QuoteLoginReply(request, true, "");
    ASSERT_EQ(ok.size(), 13u);
    // The first four bytes, type and serial, come back unchanged so that the client can match the
    // answer to its request.
    EXPECT_EQ(ok.substr(0, 4), request.substr(0, 4));
    EXPECT_EQ(ok[8], '1');
    std::string no = CVenue::QuoteLoginReply(request, false, "refused");
    EXPECT_EQ(no[8], '0');
    // A refusal's text starts after the 13 bytes an acceptance has, and ends with a NUL: seven
    // letters and one more byte.
    EXPECT_EQ(no.substr(13), std::string("refused\0", 8));
}

namespace {

// One GET over loopback; everything the server sent until it closed (or 2 s of silence).
std::string Get(uint16_t port, const std::string& path) {
    // Returns an empty string both when the connection fails and when the server stays silent, so
    // the caller needs another sign to tell these apart.
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    timeval wait = {2, 0};
    // Without the timeout, recv would wait forever on a server that stalls and keeps the link
    // open.
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    std::string out;
    if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
        // The path goes in as given, so a target without its leading slash reaches the server that
        // way.
        std::string req = "GET " + path + " HTTP/1.1\r\nHost: x\r\n\r\n";
        send(s, req.data(), req.size(), 0);
        char buf[65536];
        ssize_t n;
        while ((n = recv(s, buf, sizeof buf, 0)) > 0) out.append(buf, static_cast<size_t>(n));
    }
    close(s);
    return out;
}

}  // namespace

TEST(VenueUpdateServer, AnswersTheManifestAndMisbehavesOnItsSwitches) {
    const std::string manifest = "<Product></Product>";
    // One row per behaviour. The status is only the start of the first line, and an empty one
    // means that no byte may arrive.
    struct Case {
        UPDATE_FAULT fault;
        const char* path;
        const char* status;
        bool length;
        std::string body;
    } cases[] = {
        {UPDATE_FAULT_NONE, "/update.xml", "HTTP/1.1 200 OK", true, manifest},
        {UPDATE_FAULT_NONE, "update.xml", "HTTP/1.1 200 OK", true, manifest},
        {UPDATE_FAULT_NONE, "/other.xml", "HTTP/1.1 404", true, "not found"},
        {UPDATE_FAULT_404, "/update.xml", "HTTP/1.1 404", true, "not found"},
        {UPDATE_FAULT_NO_LENGTH, "/update.xml", "HTTP/1.1 200 OK", false, manifest},
        {UPDATE_FAULT_OVERSIZE, "/update.xml", "HTTP/1.1 200 OK", true, std::string(CUpdateServer::kOversizeBytes, 'x')},
        {UPDATE_FAULT_STALL, "/update.xml", "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " fault " + std::to_string(c.fault));
        // A new server for each case keeps its list of request lines down to one.
        CUpdateServer server;
        server.SetManifest("/update.xml", manifest);
        server.SetFault(c.fault);
        uint16_t port = server.Open(0);
        ASSERT_NE(port, 0);
        std::string got = Get(port, c.path);
        // An empty status matches anything here; the else branch below does the real check for it.
        EXPECT_EQ(got.compare(0, strlen(c.status), c.status), 0) << got.substr(0, 40);
        size_t headEnd = got.find("\r\n\r\n");
        if (*c.status) {
            // This has to stop the test: with npos, headEnd + 4 would wrap round and take the body
            // from the wrong place.
            ASSERT_NE(headEnd, std::string::npos);
            // Only the head is searched, so text in the body cannot count as the header.
            EXPECT_EQ(got.substr(0, headEnd).find("Content-Length:") != std::string::npos, c.length);
            EXPECT_EQ(got.substr(headEnd + 4), c.body);
        } else {
            EXPECT_EQ(got, "");
        }
        // The request line is recorded even when the server stalls, which shows that the empty
        // answer was silence and not a failed connection.
        ASSERT_EQ(server.RequestLines().size(), 1u);
        EXPECT_EQ(server.RequestLines()[0], std::string("GET ") + c.path + " HTTP/1.1");
    }
}

// A test steers the running venue through its control file: the quote links drop, the file
// goes, and what the venue does not understand is reported.
TEST(VenueControl, DropsTheQuoteLinksOnRequest) {
    SVenueConfig c;
    c.balance = false;
    CVenue venue;
    std::string error;
    ASSERT_TRUE(venue.Start(c, &error)) << error;
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(venue.Quote(0)->Port());
    ASSERT_EQ(connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    // connect can return before the server has taken the link into its count, so this polls for up
    // to 500 times 10 ms, five seconds.
    for (int i = 0; i < 500 && venue.Quote(0)->LinkCount() == 0; ++i) usleep(10000);
    ASSERT_EQ(venue.Quote(0)->LinkCount(), 1);
    const std::string path = ::testing::TempDir() + "venue_control";
    // The temporary stream closes at the end of this statement, so the venue reads a complete
    // file.
    std::ofstream(path) << "drop-quote-links\nexplode\n";
    // Only the line it does not understand is returned; the known command before it is still
    // carried out.
    EXPECT_EQ(venue.RunControlFile(path), std::vector<std::string>{"explode"});
    // The file is gone after one run, so its commands are not repeated at the next.
    EXPECT_FALSE(std::ifstream(path).good());
    timeval wait = {5, 0};
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    char b[64];
    ssize_t n;
    // Reads away whatever was sent before the link dropped, until recv reports the end or an
    // error.
    while ((n = recv(s, b, sizeof b, 0)) > 0) {
    }
    // Zero is an orderly close and a reset is accepted too; EAGAIN or EWOULDBLOCK would mean that
    // five seconds passed with the link still open.
    EXPECT_TRUE(n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) << errno;  // closed by the venue, not silent
    close(s);
    EXPECT_TRUE(venue.RunControlFile(path).empty());  // no file: nothing to do
}
