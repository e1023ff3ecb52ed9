/*
 * Builds quote packets byte by byte, hands them to ForwardQuoteToTrade with a context's trade
 * table, and checks the lengths and bytes that the fake library recorded. The fake is one shared
 * object, so the test resets it first and clears the recorded lengths between steps.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "clientpublic.h"
#include "core_test_files.h"
#include "fake_trade.h"
#include "tradequote.h"

namespace {

// The count in the header and the number of items appended are separate arguments, so a packet can
// claim more than it carries. Byte k of item i holds k + 10 * i: with 36-byte items, byte 8 of
// item 1 is 18, which makes misplaced copies visible.
std::string Packet(uint16_t type, uint32_t count, size_t itemBytes, size_t items) {
    std::string p(8, '\0');
    std::memcpy(&p[0], &type, 2);
    std::memcpy(&p[4], &count, 4);
    for (size_t i = 0; i < items * itemBytes; ++i) p += static_cast<char>(i % itemBytes + 10 * (i / itemBytes));
    return p;
}

TEST(TradeQuoteTest, PushesAndRefreshRepliesReachTrade) {
    FakeLibraries::Get().Reset();
    std::string folder = TestFolder("TradeQuote");
    CPublic ctx(folder.c_str(), FakeLoader());
    FakeLibraries& f = FakeLibraries::Get();

    std::string refresh = Packet(0x0200, 3, 36, 3);
    ForwardQuoteToTrade(ctx.m_trade, refresh.data(), refresh.size());
    // Three 36-byte items become a single call of 3 * 24 = 72 bytes.
    ASSERT_EQ(f.quoteLengths, std::vector<int>{72});
    const std::string& r = f.quoteBytes[0];
    for (int i = 0; i < 3; ++i) {
        const char* item = refresh.data() + 8 + 36 * i;
        EXPECT_EQ(r.substr(24 * i, 12), std::string(item + 8, 12));
        EXPECT_EQ(r.substr(24 * i + 12, 4), std::string(item + 32, 4));
        EXPECT_EQ(r.substr(24 * i + 16, 8), std::string(item, 8));
    }

    f.quoteLengths.clear();
    std::string push = Packet(0x0B00, 2, 24, 2);
    ForwardQuoteToTrade(ctx.m_trade, push.data(), push.size());
    EXPECT_EQ(f.quoteLengths, (std::vector<int>{24, 24}));

    // A count past the payload takes only the items that are there.
    f.quoteLengths.clear();
    std::string lying = Packet(0x0200, 1000, 36, 2);
    ForwardQuoteToTrade(ctx.m_trade, lying.data(), lying.size());
    std::string lyingPush = Packet(0x0B00, 1000, 24, 1);
    ForwardQuoteToTrade(ctx.m_trade, lyingPush.data(), lyingPush.size());
    std::string other = Packet(0x0600, 1, 24, 1);
    ForwardQuoteToTrade(ctx.m_trade, other.data(), other.size());
    ForwardQuoteToTrade(ctx.m_trade, push.data(), 7);
    // The refresh gives 2 * 24 = 48 and the push 24; type 0x0600 and the 7-byte packet, shorter
    // than a header, add no call.
    EXPECT_EQ(f.quoteLengths, (std::vector<int>{48, 24}));
    RemoveFolder(folder);
}

}  // namespace
