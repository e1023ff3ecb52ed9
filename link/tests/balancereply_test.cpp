// The balance server's reply read into server pairs, whatever its length.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "balancereply.h"

namespace {

// Lays out one record by hand, independently of the struct: trade text at 0, its port at 16, quote
// text at 18, its port at 34. Longer texts are cut to 16 bytes and shorter ones stay zero-padded.
std::string Entry(const std::string& trade, int tradePort, const std::string& quote, int quotePort) {
    std::string e(36, '\0');
    memcpy(&e[0], trade.data(), trade.size() < 16 ? trade.size() : 16);
    // Low byte first: 7000 is 0x1B58 and is stored as 0x58, 0x1B.
    e[16] = char(tradePort & 255);
    e[17] = char((tradePort >> 8) & 255);
    memcpy(&e[18], quote.data(), quote.size() < 16 ? quote.size() : 16);
    e[34] = char(quotePort & 255);
    e[35] = char((quotePort >> 8) & 255);
    return e;
}

std::string Entries(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += Entry("10.0.0." + std::to_string(i + 1), 7000 + i, "10.1.0." + std::to_string(i + 1), 9000 + i);
    return s;
}

}  // namespace

TEST(BalanceReply, TakesWholeEntriesUpToFive) {
    // A reply of an unexpected length fills only the entries it really holds.
    struct {
        size_t length;
        int entries;
    } cases[] = {{0, 0}, {35, 0}, {36, 1}, {71, 1}, {72, 2}, {100, 2}, {179, 4}, {180, 5}, {181, 5}, {360, 5}};
    // Ten entries make 360 bytes, so the longest case still lies inside the buffer.
    std::string payload = Entries(10);
    // The lengths sit on both sides of the entry boundaries, such as 35 and 36 or 179 and 180; 360
    // would hold ten entries and shows the cap of five.
    for (const auto& c : cases) {
        SBalanceServerPair pairs[kBalanceMaxPairs];
        // Filled with non-zero bytes, so that an entry the parser failed to clear cannot pass as
        // empty.
        memset(pairs, 0x7F, sizeof pairs);
        ASSERT_EQ(ParseBalanceReply(payload.data(), c.length, pairs), c.entries) << c.length;
        for (int i = 0; i < kBalanceMaxPairs; ++i) {
            if (i < c.entries) {
                EXPECT_EQ(std::string(pairs[i].tradeHost), "10.0.0." + std::to_string(i + 1));
                EXPECT_EQ(pairs[i].tradePort, 7000 + i);
                EXPECT_EQ(std::string(pairs[i].quoteHost), "10.1.0." + std::to_string(i + 1));
                EXPECT_EQ(pairs[i].quotePort, 9000 + i);
            } else {
                EXPECT_STREQ(pairs[i].tradeHost, "") << c.length << " entry " << i;
                EXPECT_STREQ(pairs[i].quoteHost, "");
                EXPECT_EQ(pairs[i].tradePort, 0);
                EXPECT_EQ(pairs[i].quotePort, 0);
            }
        }
    }
}

TEST(BalanceReply, AddressTextsAreBoundedAndPortsAreUnsigned) {
    // 16 characters fill the field with no terminator; the text after it is the port.
    std::string payload = Entry("123.123.123.1234", 0xFFFF, "abcdefghijklmnop", 0x8000) + Entries(1);
    SBalanceServerPair pairs[kBalanceMaxPairs];
    ASSERT_EQ(ParseBalanceReply(payload.data(), payload.size(), pairs), 2);
    EXPECT_EQ(std::string(pairs[0].tradeHost), "123.123.123.1234");
    EXPECT_EQ(std::string(pairs[0].quoteHost), "abcdefghijklmnop");
    // Read as signed words, these two ports would come out as -1 and -32768.
    EXPECT_EQ(pairs[0].tradePort, 65535);
    EXPECT_EQ(pairs[0].quotePort, 32768);
    // The full text fields of the first entry must not shift the second, which starts at byte 36.
    EXPECT_EQ(std::string(pairs[1].quoteHost), "10.1.0.1");
}

TEST(BalanceReply, ReadsTheLengthPrefixedBlock) {
    std::string payload = Entries(2);
    std::string block(4, '\0');
    // Two entries of 36 bytes. With the filler the block holds 272 payload bytes, so a parser that
    // ignored the stated length would return five.
    uint32_t n = 72;
    memcpy(&block[0], &n, 4);
    block += payload + std::string(200, 'x');  // bytes beyond the stated length are not read
    SBalanceServerPair pairs[kBalanceMaxPairs];
    EXPECT_EQ(ParseBalanceReplyBlock(block.data(), pairs), 2);
    EXPECT_EQ(pairs[1].quotePort, 9001);
    EXPECT_EQ(ParseBalanceReplyBlock(nullptr, pairs), 0);
    EXPECT_EQ(ParseBalanceReply(nullptr, 180, pairs), 0);
    // With no output array the call has to return before it clears anything.
    EXPECT_EQ(ParseBalanceReply(payload.data(), 72, nullptr), 0);
}
