#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "identifycodelogic.h"

namespace {

TEST(IdentifyCodeTest, CodesAreFourDigitsFromTheGenerator) {
    std::srand(7);
    CIdentifyCodeLogic code;
    for (int round = 0; round < 50; ++round) {
        code.NewCode();
        ASSERT_EQ(std::strlen(code.Code()), 4u);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(code.Code()[k], '0' + code.Digit(k));
    }
    std::srand(11);
    code.NewCode();
    std::string first = code.Code();
    std::srand(11);
    code.NewCode();
    EXPECT_EQ(first, code.Code());
}

TEST(IdentifyCodeTest, GlyphInkShadowAndNoiseLieWhereExpected) {
    CIdentifyCodeLogic code;
    for (int k = 0; k < 4; ++k) {
        int ink = 0, shadow = 0;
        int x0 = 6 + 20 * k;
        for (const SCodePixel& p : code.Plan(90, 24, false)) {
            if (p.x < x0 - 1 || p.x > x0 + 19) continue;
            if (p.colour == 0) {
                EXPECT_GE(p.y, 6);
                EXPECT_LE(p.y, 16);
                ++ink;
            } else {
                EXPECT_EQ(p.colour, 0xD3ECFAu);  // the light beige RGB(0xFA, 0xEC, 0xD3)
                EXPECT_GE(p.y, 8);
                EXPECT_LE(p.y, 18);
                ++shadow;
            }
        }
        EXPECT_GT(ink, 0);
        EXPECT_GT(shadow, 0);
    }
    // Without noise every pixel belongs to a glyph; with it about a quarter of the background
    // cells add a dot somewhere in the control.
    size_t clean = code.Plan(90, 24, false).size();
    std::srand(3);
    std::vector<SCodePixel> noisy = code.Plan(90, 24, true);
    size_t background = 4 * 200 - clean / 2;  // pixel columns that fall on background cells
    EXPECT_GT(noisy.size(), clean + background / 8);
    EXPECT_LT(noisy.size(), clean + background / 2);
    for (const SCodePixel& p : noisy) {
        EXPECT_GE(p.x, 0);
        EXPECT_LT(p.x, 90);
        EXPECT_LT(p.y, 24);
    }
}

}  // namespace
