/*
 * Picks four random digits and turns them into a list of coloured pixels. NewCode stores each
 * digit twice, as a glyph index and as text, so the picture and the code string agree. Plan reads
 * only the indices and scales each glyph to double width. It draws from rand() even without noise,
 * so painting advances the sequence that NewCode uses.
 */
#include "identifycodelogic.h"

#include <cstdlib>

const char CIdentifyCodeLogic::kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Row r, column c is character 10 * r + c, and the array index is the digit itself.
const char* const CIdentifyCodeLogic::kGlyphs[10] = {
    "1110000111110111101111011110111101001011110100101111010010111101001011110111101111011110111110000111",
    "1111011111110001111111110111111111011111111101111111110111111111011111111101111111110111111100000111",
    "1110000111110111101111011110111111111011111111011111111011111111011111111011111111011110111100000011",
    "1110000111110111101111011110111111110111111100111111111101111111111011110111101111011110111110000111",
    "1111101111111110111111110011111110101111110110111111011011111100000011111110111111111011111111000011",
    "1100000011110111111111011111111101000111110011101111111110111111111011110111101111011110111110000111",
    "1111000111111011101111011111111101111111110100011111001110111101111011110111101111011110111110000111",
    "1100000011110111011111011101111111101111111110111111110111111111011111111101111111110111111111011111",
    "1110000111110111101111011110111101111011111000011111101101111101111011110111101111011110111110000111",
    "1110001111110111011111011110111101111011110111001111100010111111111011111111101111011101111110001111"};

void CIdentifyCodeLogic::NewCode() {
    for (int k = 0; k < 4; ++k) {
        int index = (std::rand() % 100000) % 10;
        m_digits[k] = index;
        m_code[k] = kAlphabet[index];
    }
    m_code[4] = '\0';
}

std::vector<SCodePixel> CIdentifyCodeLogic::Plan(int width, int height, bool withNoise) const {
    std::vector<SCodePixel> pixels;
    for (int k = 0; k < 4; ++k) {
        int x0 = 6 + 20 * k;
        const char* glyph = kGlyphs[m_digits[k]];
        for (int r = 0; r < 10; ++r) {
            for (int i = 0; i < 20; ++i) {
                if (glyph[10 * r + i / 2] == '0') {
                    int s = i / 11;  // the right half of a glyph sits one pixel lower
                    // With k = 1, r = 2, i = 12 the cell is glyph[26] and s is 1: ink goes to (37,
                    // 9), shadow to (38, 11). Rows run downwards, so later ink covers an earlier
                    // shadow.
                    pixels.push_back({x0 + i - 1, r + s + 6, 0});
                    pixels.push_back({x0 + i, r + s + 8, kShadow});
                } else if (std::rand() % 4 == 0 && withNoise && width > 0 && height > 0) {
                    // The size checks above keep % from dividing by zero.
                    int x = std::rand() % width;
                    pixels.push_back({x, std::rand() % height, 0});
                }
            }
        }
    }
    return pixels;
}

namespace {
PFN_IsClearSwitch& ClearSwitch() {
    static PFN_IsClearSwitch fn = nullptr;
    return fn;
}
}  // namespace

void SetIdentifyCodeClearSwitch(PFN_IsClearSwitch fn) { ClearSwitch() = fn; }
int IdentifyCodeIsClear() { return ClearSwitch() ? ClearSwitch()() : 0; }
