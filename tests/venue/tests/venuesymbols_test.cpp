// The venue's symbol list: the shipped file, malformed lines, and the 2016 rows built from it.
#include <gtest/gtest.h>

#include "trade_server.h"
#include "venuesymbols.h"

using namespace venue;

TEST(VenueSymbols, ShippedListAndItsRows) {
    std::vector<SVenueSymbol> s;
    std::string err;
    ASSERT_TRUE(ReadSymbolFile(YAV_VENUE_SYMBOL_FILE, s, &err)) << err;
    ASSERT_GE(s.size(), 2u);
    EXPECT_EQ(s[0].code, "AG");
    EXPECT_EQ(s[0].name, "白银");
    EXPECT_EQ(s[1].priceUnit, "0.01");
    EXPECT_EQ(s[1].decimals, 2);

    TradeFields f = CVenueTradeServer::MmSymbolFields({s[0], s[1]});
    ASSERT_GE(f.size(), 2u);
    EXPECT_EQ(f[1], (std::pair<int, std::string>{9003, "2"}));
    // Each row gives the symbol's place in the price list, from 1 in the list's order: without
    // it the client takes the symbol for untradable.
    std::vector<std::string> codes, positions;
    for (const auto& kv : f) {
        if (kv.first == 55) codes.push_back(kv.second);
        if (kv.first == 8138) positions.push_back(kv.second);
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"AG", "AU"}));
    EXPECT_EQ(positions, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(CVenueTradeServer::MmSymbolFields({}), (TradeFields{{9001, "0"}, {9003, "0"}}));

    // Both kinds of metal are shipped; only the tradable ones are market-maker symbols.
    size_t untradable = 0;
    for (const SVenueSymbol& x : s) untradable += !x.tradable;
    ASSERT_GE(untradable, 1u);
    ASSERT_LT(untradable, s.size());
    f = CVenueTradeServer::MmSymbolFields(s);
    EXPECT_EQ(f[1], (std::pair<int, std::string>{9003, std::to_string(s.size() - untradable)}));
    for (const SVenueSymbol& x : s) {
        size_t rows = 0;
        for (const auto& kv : f) rows += kv.first == 55 && kv.second == x.code;
        EXPECT_EQ(rows, x.tradable ? 1u : 0u) << x.code;
    }
    EXPECT_FALSE(ReadSymbolFile("/no/such/symbols.txt", s, &err));
}

TEST(VenueSymbols, MalformedLinesAreRefusedWithTheirNumber) {
    struct { const char* text; bool ok; size_t count; } cases[] = {
        {"", true, 0},
        {"# only a comment\n\n", true, 0},
        {" AG , 白银 , 0 , 1 , 3 , 6 \r\n", true, 1},
        {"AG,白银,0,1,3\n", false, 0},          // a field missing
        {"AG,白银,0,1,3,6,0\n", true, 1},       // quoted, not tradable
        {"AG,白银,0,1,3,6,1\n", true, 1},
        {"AG,白银,0,1,3,6,7\n", false, 0},      // tradable is 0 or 1
        {"AG,白银,0,1,3,6,1,1\n", false, 0},    // one too many
        {",白银,0,1,3,6\n", false, 0},          // no code
        {"AG,白银,x,1,3,6\n", false, 0},
        {"AG,白银,0,0,3,6\n", false, 0},        // the unit must be positive
        {"AG,白银,0,1e,3,6\n", false, 0},
        {"AG,白银,9,1,3,6\n", false, 0},
        {"AG,白银,0,1,99999999999,6\n", false, 0},
    };
    for (const auto& c : cases) {
        std::vector<SVenueSymbol> s(1);
        std::string err;
        EXPECT_EQ(ParseSymbolText(c.text, s, &err), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(s.size(), c.count) << c.text;
        } else {
            EXPECT_EQ(err.compare(0, 7, "line 1:"), 0) << err;
            EXPECT_EQ(s.size(), 1u);  // the list is left as it was
        }
    }
}
