// Writes the chart engine's bitmaps: the quote board's 10-pixel arrows, the quote cards' 15-pixel
// arrows (image 0 up, 1 down, on white, the mask colour), the price button and the card
// background picture.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Rgb { uint8_t r, g, b; };

bool WriteBmp(const std::string& path, int w, int h, const std::function<Rgb(int, int)>& pixel) {
    const int stride = (w * 3 + 3) & ~3;
    const uint32_t size = 54 + static_cast<uint32_t>(stride) * h;
    std::vector<uint8_t> out(size, 0);
    auto put32 = [&](int at, uint32_t v) { for (int i = 0; i < 4; ++i) out[at + i] = (v >> (8 * i)) & 0xFF; };
    out[0] = 'B'; out[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(w));
    put32(22, static_cast<uint32_t>(h));
    out[26] = 1;
    out[28] = 24;
    put32(34, size - 54);
    for (int y = 0; y < h; ++y) {
        uint8_t* row = &out[54 + (h - 1 - y) * stride];
        for (int x = 0; x < w; ++x) {
            Rgb c = pixel(x, y);
            row[3 * x] = c.b; row[3 * x + 1] = c.g; row[3 * x + 2] = c.r;
        }
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    return std::fclose(f) == 0 && ok;
}

// Two square images side by side: an upward red triangle, a downward green one, on white.
Rgb Arrow(int x, int y, int size) {
    const Rgb white = {255, 255, 255};
    const int image = x / size, px = x % size;
    const int row = image == 0 ? y : size - 1 - y;  // the point at the top for up, at the bottom for down
    const int half = (row * (size / 2)) / (size - 1);
    const int mid = size / 2;
    if (row < 1 || px < mid - half || px > mid + half - (size % 2 ? 0 : 1)) return white;
    return image == 0 ? Rgb{230, 30, 30} : Rgb{20, 170, 60};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_chart_images folder\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    bool ok = WriteBmp(dir + "board_arrows.bmp", 20, 10, [](int x, int y) { return Arrow(x, y, 10); });
    ok &= WriteBmp(dir + "card_arrows.bmp", 30, 15, [](int x, int y) { return Arrow(x, y, 15); });
    ok &= WriteBmp(dir + "price_button.bmp", 85, 71, [](int x, int y) {
        const uint8_t v = static_cast<uint8_t>(70 + y);
        return (x == 0 || y == 0 || x == 84 || y == 70) ? Rgb{150, 150, 160} : Rgb{v, v, static_cast<uint8_t>(v + 10)};
    });
    ok &= WriteBmp(dir + "board.bmp", 200, 150, [](int x, int y) {
        const uint8_t v = static_cast<uint8_t>(20 + y / 5);
        return Rgb{v, v, static_cast<uint8_t>(v + 18)};
    });
    return ok ? 0 : 1;
}
