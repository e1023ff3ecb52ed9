// The verification code's logic: drawing four digits and where each glyph puts its ink,
// shadow and noise, so the picture's painting and its tests share one plan.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

struct SCodePixel {
    int x, y;
    uint32_t colour;  // COLORREF
};

class CIdentifyCodeLogic {
public:
    static const char kAlphabet[];           // "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    static const char* const kGlyphs[10];    // 10 x 10 grids, '0' ink, '1' background
    static constexpr uint32_t kShadow = 0xD3ECFA; // the COLORREF handed to SetPixel: RGB(0xFA, 0xEC, 0xD3), a light beige

    CIdentifyCodeLogic() { NewCode(); }
    // Four digits from rand(); the code text follows them.
    void NewCode();
    const char* Code() const { return m_code; }
    int Digit(int k) const { return m_digits[k]; }
    // Every pixel of the picture in painting order, for a client area of width x height; noise
    // dots only when withNoise (rand() decides where, as it does on the screen).
    std::vector<SCodePixel> Plan(int width, int height, bool withNoise) const;

private:
    char m_code[8] = {};
    int m_digits[4] = {};
};

// The context's [DEFAULT] ISCLEAR: non-zero draws no noise. A hook until the context exists.
typedef int (*PFN_IsClearSwitch)();
void SetIdentifyCodeClearSwitch(PFN_IsClearSwitch fn);
int IdentifyCodeIsClear();
