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
    std::vector<std::string> codes;
    for (const auto& kv : f)
        if (kv.first == 55) codes.push_back(kv.second);
    EXPECT_EQ(codes, (std::vector<std::string>{"AG", "AU"}));
    EXPECT_EQ(CVenueTradeServer::MmSymbolFields({}), (TradeFields{{9001, "0"}, {9003, "0"}}));
    EXPECT_FALSE(ReadSymbolFile("/no/such/symbols.txt", s, &err));
}

TEST(VenueSymbols, MalformedLinesAreRefusedWithTheirNumber) {
    struct { const char* text; bool ok; size_t count; } cases[] = {
        {"", true, 0},
        {"# only a comment\n\n", true, 0},
        {" AG , 白银 , 0 , 1 , 3 , 6 \r\n", true, 1},
        {"AG,白银,0,1,3\n", false, 0},          // a field missing
        {"AG,白银,0,1,3,6,7\n", false, 0},      // one too many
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
