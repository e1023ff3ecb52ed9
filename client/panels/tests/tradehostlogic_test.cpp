/*
 * Feeds hand-built quote packets to RelayQuotes and inspects the byte strings that reach the
 * recording fake's UpdateQuote. Refresh packets (0x0200) are filtered by symbol attribute,
 * repacked from 36 to 24 bytes an item and handed over in one call, while pushes (0x0B00) go out
 * unchanged, one call an item. The fixture reinstalls the fake before each test, so symbols start
 * empty and nothing is filtered until a test lists some.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "recording_trade.h"
#include "tradeapi.h"
#include "tradehostlogic.h"

namespace {

// Header of 8 bytes: type at offset 0, count at 4. The count is written as given, not taken from
// codes, which lets a test claim more items than it supplies.
std::string Packet(uint16_t type, uint32_t count, size_t itemBytes, const std::vector<std::string>& codes) {
    std::string p(8, '\0');
    std::memcpy(&p[0], &type, 2);
    std::memcpy(&p[4], &count, 4);
    for (size_t n = 0; n < codes.size(); ++n) {
        std::string item(itemBytes, '\0');
        // Item n starts at 40 * n, so with the six items used at most, bytes run from 0 to 235
        // without wrapping and a byte copied from the wrong item or offset shows.
        for (size_t i = 0; i < itemBytes; ++i) item[i] = static_cast<char>(i + 40 * n);
        // Only 36-byte items carry a code, zero-padded over bytes 8 to 19; for 24-byte pushes the
        // strings merely set how many items there are.
        if (itemBytes == 36) {
            item.replace(8, 12, std::string(12, '\0'));
            item.replace(8, codes[n].size(), codes[n]);
        }
        p += item;
    }
    return p;
}

class TradeHostRelay : public ::testing::Test {
protected:
    void SetUp() override { rec().Install(api); }
    RecordingTrade& rec() { return RecordingTrade::Get(); }
    STradeApi api;
};

TEST_F(TradeHostRelay, RefreshLeavesOutSpotOnlySymbolsAndMovesTheBytes) {
    rec().symbols = {"AG", "1", "CU", "3", "AU", "2", "ZN", "3", "PB", "33"};
    std::string p = Packet(0x0200, 6, 36, {"AG", "CU", "AU", "ZN", "NEW", "PB"});
    RelayQuotes(api, p.data(), p.size(), 0);
    ASSERT_EQ(rec().quotes.size(), 1u);
    const std::string& r = rec().quotes[0];
    ASSERT_EQ(r.size(), 4u * 24);  // AG, AU, the unknown NEW and PB ("33" is not "3")
    const int kept[] = {0, 2, 4, 5};
    for (int k = 0; k < 4; ++k) {
        const char* item = p.data() + 8 + 36 * kept[k];
        // The relayed item is reordered: the 12-byte code field first, then the 4 bytes from
        // offset 32, then the item's first 8 bytes.
        EXPECT_EQ(r.substr(24 * k, 12), std::string(item + 8, 12));
        EXPECT_EQ(r.substr(24 * k + 12, 4), std::string(item + 32, 4)) << "the last price";
        EXPECT_EQ(r.substr(24 * k + 16, 8), std::string(item, 8));
    }
    EXPECT_EQ(rec().quotePanels, std::vector<int>{0});
}

TEST_F(TradeHostRelay, PushesOneCallPerItemAndCountsAreBoundedByTheLength) {
    std::string push = Packet(0x0B00, 3, 24, {"", "", ""});
    RelayQuotes(api, push.data(), push.size(), 0);
    ASSERT_EQ(rec().quotes.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rec().quotes[i], push.substr(8 + 24 * i, 24));

    rec().quotes.clear();
    std::string lying = Packet(0x0B00, 0x7FFFFFFF, 24, {"", ""});
    // 8 + 2 * 24 - 5 = 51 bytes, and (51 - 8) / 24 leaves one item whatever the count claims.
    RelayQuotes(api, lying.data(), lying.size() - 5, 0);  // truncated: one whole item
    // Claims 1000 items but holds two, so one call of 2 * 24 = 48 bytes is expected.
    std::string lyingRefresh = Packet(0x0200, 1000, 36, {"AG", "AU"});
    RelayQuotes(api, lyingRefresh.data(), lyingRefresh.size(), 0);
    ASSERT_EQ(rec().quotes.size(), 2u);
    EXPECT_EQ(rec().quotes[1].size(), 48u);

    rec().quotes.clear();
    // With every item filtered out, or none present, no call is made at all rather than one with
    // zero length.
    rec().symbols = {"AG", "3"};
    std::string allSkipped = Packet(0x0200, 1, 36, {"AG"});
    RelayQuotes(api, allSkipped.data(), allSkipped.size(), 0);
    std::string empty = Packet(0x0200, 0, 36, {});
    RelayQuotes(api, empty.data(), empty.size(), 0);
    RelayQuotes(api, push.data(), push.size(), 1);  // the spot host relays nothing
    // Seven bytes are less than the 8-byte header, so not even the count can be read.
    RelayQuotes(api, push.data(), 7, 0);
    EXPECT_TRUE(rec().quotes.empty());
}

// A code of eleven characters fills the field up to the decimals byte (its twelfth): the code
// ends there, so a spot-only symbol with such a code is still left out.
TEST_F(TradeHostRelay, ElevenCharacterCodesEndBeforeTheDecimalsByte) {
    rec().symbols = {"ABCDEFGHIJK", "3", "ABCDEFGHIJ", "1"};
    std::string p = Packet(0x0200, 2, 36, {"ABCDEFGHIJK", "ABCDEFGHIJ"});
    // Header 8, item 36 * n, code field at 8, twelfth byte at 11: offsets 27 and 63. Were that
    // byte read as part of the code, the eleven-character one would miss its entry in the
    // spot-only set and be relayed.
    for (int n = 0; n < 2; ++n) p[8 + 36 * n + 8 + 11] = 2;  // two decimals
    RelayQuotes(api, p.data(), p.size(), 0);
    ASSERT_EQ(rec().quotes.size(), 1u);
    const std::string& r = rec().quotes[0];
    ASSERT_EQ(r.size(), 24u);  // only ABCDEFGHIJ is relayed
    // The explicit length of 12 is needed because the literal has a zero inside; the decimals byte
    // travels with the code field.
    EXPECT_EQ(r.substr(0, 12), std::string("ABCDEFGHIJ\0\x02", 12));
}

TEST_F(TradeHostRelay, MoreSymbolsThanTradeListsStayWithinItsBuffer) {
    // One symbol more than the 500 the fake will write, all marked "3", so S500 is the one cut
    // off.
    for (int i = 0; i < 501; ++i) {
        rec().symbols.push_back("S" + std::to_string(i));
        rec().symbols.push_back("3");
    }
    std::set<std::string> spot = SpotOnlyCodes(api);
    EXPECT_EQ(spot.size(), 500u);
    std::string p = Packet(0x0200, 2, 36, {"S0", "S500"});
    RelayQuotes(api, p.data(), p.size(), 0);
    ASSERT_EQ(rec().quotes.size(), 1u);  // S500 was not listed, so it is relayed
    EXPECT_EQ(rec().quotes[0].substr(0, 4), std::string("S500"));
}

}  // namespace
