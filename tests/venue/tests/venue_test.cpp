// The venue's options, from the command line and from a config file.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "venue.h"

TEST(VenueOptions, CommandLineAndConfigFileSetTheSameThings) {
    std::string path = ::testing::TempDir() + "venue_options.conf";
    {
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
    ASSERT_TRUE(ParseVenueArgs({"--config", path, "--pairs", "2", "--push-ms=250", "--push-hex", "0102",
                                "--balance-fault", "stall", "--no-balance"},
                               &c, &error))
        << error;
    EXPECT_EQ(c.balancePort, 7000);
    EXPECT_EQ(c.quotePorts, (std::vector<int>{7001, 7002}));
    EXPECT_EQ(c.replies.at(0x1000), std::string("\x00\x10\x01\x00", 4));
    EXPECT_EQ(c.quoteFault, VENUE_FAULT_CORRUPT);
    EXPECT_EQ(c.quoteFaultCount, 3);
    EXPECT_EQ(c.balanceFault, VENUE_FAULT_STALL);
    EXPECT_EQ(c.balanceFaultCount, -1);
    EXPECT_EQ(c.pairCount, 2);
    EXPECT_EQ(c.pushMs, 250);
    EXPECT_EQ(c.pushPayload, "\x01\x02");
    EXPECT_FALSE(c.balance);
    remove(path.c_str());
}

TEST(VenueOptions, RefusesWhatItCannotUse) {
    const std::vector<std::vector<std::string>> bad = {
        {"--quote-port", "70000"}, {"--pairs", "3"},          {"--fault", "explode"},
        {"--reply", "12=zz"},      {"--push-hex", "123"},     {"--unknown", "1"},
        {"--balance-port"},        {"quote-port", "1"},       {"--config", "/no/such/file"},
        {"--chart-quotes", "yes"},
    };
    for (const auto& args : bad) {
        SVenueConfig c;
        std::string error;
        EXPECT_FALSE(ParseVenueArgs(args, &c, &error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(VenueOptions, PortLinesNameEveryServer) {
    SVenueConfig c;
    c.quotePorts = {0, 0};
    CVenue venue;
    std::string error;
    ASSERT_TRUE(venue.Start(c, &error)) << error;
    std::string lines = venue.PortLines();
    EXPECT_NE(lines.find("YAV_VENUE_BALANCE_PORT=" + std::to_string(venue.Balance()->Port()) + "\n"), std::string::npos);
    EXPECT_NE(lines.find("YAV_VENUE_QUOTE_PORTS=" + std::to_string(venue.Quote(0)->Port()) + "," +
                         std::to_string(venue.Quote(1)->Port()) + "\n"),
              std::string::npos);
}
