#include "sessionhelpers.h"

#include <gtest/gtest.h>

using namespace trade;

TEST(TradeHelpers, PriceText) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {1234.5678, 2, "1234.57"}, {1234.5678, 7, "1235"}, {1234.5678, -1, "1235"}, {1234.5678, 0, "1235"},
        {0.5, 1, "0.5"},           {-0.25, 6, "-0.250000"}, {42949672.95, 2, "42949672.95"},
        {1e300, 2, nullptr},  // long but bounded
    };
    for (const Case& c : cases) {
        std::string s = FormatPriceText(c.value, c.decimals);
        if (c.text) EXPECT_EQ(s, c.text) << c.value << " " << c.decimals;
        else EXPECT_GT(s.size(), 300u);
    }
}

TEST(TradeHelpers, HeapTextIsACopyOrNull) {
    EXPECT_EQ(CopyHeapText(std::string()), nullptr);
    EXPECT_EQ(CopyHeapText(static_cast<const char*>(nullptr)), nullptr);
    std::string src = "下单成功";
    char* p = CopyHeapText(src);
    ASSERT_NE(p, nullptr);
    EXPECT_NE(p, src.c_str());
    EXPECT_EQ(std::string(p), src);
    FreeHeapText(p);
    FreeHeapText(nullptr);
}

TEST(TradeHelpers, OrderStatusTexts) {
    const char* texts[] = {"", "已提交", "成交", "部分成交", "已撤单", "交易所拒绝", "已冻结", "其他"};
    for (int i = 0; i <= 7; ++i) EXPECT_EQ(GetOrderStatusText(i), texts[i]) << i;
    EXPECT_EQ(GetOrderStatusText(8), "");
    EXPECT_EQ(GetOrderStatusText(-1), "");
    EXPECT_EQ(GetOrderStatusTextFromCode("4"), "已撤单");
    EXPECT_EQ(GetOrderStatusTextFromCode("x"), "");
}

TEST(TradeHelpers, IdentityCardNumber) {
    struct Case {
        const char* number;
        int valid;
    } cases[] = {
        {"11010519491231002X", 1},  // check character X
        {"11010519491231002x", 1},
        {"110105194912310020", 0},  // 0 where X is due
        {"440524188001010014", 1},
        {"110105194912310070", 1},
        {"11010519491231007A", 0},  // a letter is not the check digit 0 it would read as
        {"11010519491231007X", 0},  // nor is X where 0 is due
        {"440524188001010015", 0},
        {"1101051949123100X3", 0},  // a letter among the first 17 is not the digit 0
        {"44052418800101001", 0},   // 17 characters
        {"440524880101001", 0},     // 15 characters
        {"", 0},
        {"4405241880010100140", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(IsValidIdCardNumber(c.number), c.valid) << c.number;
}

TEST(TradeHelpers, CodesCompareWithoutLetterCase) {
    EXPECT_TRUE(EqualsNoCaseMb("ag", "AG"));
    EXPECT_FALSE(EqualsNoCaseMb("AG", "AGX"));
    // The trail byte of a double-byte character is not a letter to fold.
    EXPECT_TRUE(EqualsNoCaseMb("\xb0\x41", "\xb0\x41"));
    EXPECT_FALSE(EqualsNoCaseMb("\xb0\x41", "\xb0\x61"));
}
