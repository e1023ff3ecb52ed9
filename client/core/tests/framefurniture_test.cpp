/*
 * Checks the frame's arithmetic on plain numbers and strings: caption buttons and menus, the
 * full-screen rectangle, bitmap headers and the cutting of the tray tip. Many expected values are
 * written as the sums they come from, so a failure shows which margin or offset moved.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "framefurniture.h"

namespace {

TEST(FrameFurnitureTest, CaptionButtonsAndMenus) {
    // A 1000-pixel window whose client area starts at (8, 38).
    SCaptionLayout l = LayoutFrameCaption(1000, 8, 38, 50, 22, 30, 22, 30, 22, {{60, 24}, {60, 24}, {60, 24}});
    // Results are in client coordinates, that is window x minus 8 and y minus 38. The close button
    // becomes {936, -31, 986, -9}, above the client area.
    EXPECT_EQ(l.close, (SFrameRect{1000 - 6 - 8 - 50, 7 - 38, 1000 - 6 - 8, 7 - 38 + 22}));
    EXPECT_EQ(l.maximize.right, l.close.left);
    EXPECT_EQ(l.minimize.right, l.maximize.left);
    EXPECT_EQ(l.minimize.top, l.close.top);
    ASSERT_EQ(l.menus.size(), 3u);
    EXPECT_EQ(l.menus[0], (SFrameRect{97 - 8, 10 - 38, 97 - 8 + 60, 10 - 38 + 24}));
    // A gap of 5 follows each menu: the first spans 89 to 149, so the second starts at 154.
    EXPECT_EQ(l.menus[1].left, l.menus[0].right + 5);
    EXPECT_EQ(l.menus[2].left, l.menus[1].right + 5);
}

TEST(FrameFurnitureTest, FullScreenLeavesTheBottom40Pixels) {
    SFrameRect window = {-8, -8, 1928, 1048};
    SFrameRect client = {0, 30, 1920, 1040};
    // The checks pin r to {-8, -38, 1928, 1048}: only the top edge moves, by the 30 pixels the
    // client area started below the screen's top.
    SFrameRect r = FullScreenRect(window, client, 1920, 1080);
    // The client area moves by the same amounts as the window.
    EXPECT_EQ(client.left + (r.left - window.left), 0);
    EXPECT_EQ(client.top + (r.top - window.top), 0);
    EXPECT_EQ(client.right + (r.right - window.right), 1920);
    EXPECT_EQ(client.bottom + (r.bottom - window.bottom), 1080 - 40);
}

TEST(FrameFurnitureTest, BitmapHeadersAre54BytesWithoutColourTable) {
    std::string h = BitmapFileHeaders(3, 2, 32, 24);
    ASSERT_EQ(h.size(), 54u);
    EXPECT_EQ(h.substr(0, 2), "BM");
    uint32_t size, offset, infoSize, image;
    uint16_t bits;
    std::memcpy(&size, &h[2], 4);
    std::memcpy(&offset, &h[10], 4);
    std::memcpy(&infoSize, &h[14], 4);
    std::memcpy(&bits, &h[28], 2);
    std::memcpy(&image, &h[34], 4);
    // 54 header bytes plus 24 bytes of pixels, 3 x 2 at 4 bytes each.
    EXPECT_EQ(size, 78u);
    EXPECT_EQ(offset, 54u);
    EXPECT_EQ(infoSize, 40u);
    EXPECT_EQ(bits, 32);
    EXPECT_EQ(image, 24u);
}

TEST(FrameFurnitureTest, TrayTipKeepsWholeCharacters) {
    EXPECT_EQ(TrayTip("YAV"), "YAV");
    std::string title = "a";
    for (int i = 0; i < 80; ++i) title += "\xd2\xf8";  // 161 bytes
    std::string tip = TrayTip(title.c_str());
    EXPECT_EQ(tip.size(), 127u);  // 'a' and 63 characters
    std::string even(200, 'x');
    EXPECT_EQ(TrayTip(even.c_str()).size(), 127u);
    std::string wide;
    for (int i = 0; i < 70; ++i) wide += "\xb0\xd7";
    // 63 pairs make 126 bytes; filling byte 127 would split the next pair.
    EXPECT_EQ(TrayTip(wide.c_str()).size(), 126u);
    EXPECT_EQ(TrayTip(nullptr), "");
}

}  // namespace
