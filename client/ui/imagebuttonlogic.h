// The image button's states and the choices its painting makes, and the transparent label's
// busy dots, progress bar and text placement, apart from their windows.
#pragma once
#include <cstdint>

enum IMAGEBTN_STATE { IMAGEBTN_NORMAL = 0, IMAGEBTN_HOT = 1, IMAGEBTN_PRESSED = 2, IMAGEBTN_DISABLED = 3 };

class CTranslucentBtnLogic {
public:
    int state = IMAGEBTN_NORMAL;
    int frameCount = 4;
    int captionMode = 0;
    int frameLayout = 1;  // 1 side by side, 2 stacked
    bool useOwnColour = false;
    uint32_t textColour = 0xFF0F0FFF;

    // Each returns true when the state changed (the button repaints).
    bool OnMouseMove();
    bool OnMouseLeave();
    bool OnLButtonDown();
    bool OnLButtonUp();
    bool OnSetFocus();
    bool OnKillFocus();
    bool OnEnable(bool enabled);
    // Painting brings a disabled window to state 3 and an enabled one back from 3 to 0.
    void SyncEnabled(bool enabled);

    // Mode above 6: mode 0 and nothing else changes; false when the file is to be left alone.
    bool SetImageMode(int mode, bool hasFile, int frames, int layout);

    int Frame() const;
    // Flat fill of mode 5: colour number of the button record, and whether it is inset by 2.
    int FlatFillColour(bool& inset) const;
    // Caption colour from the button record's colours 8, 9 and 11 or the own colour.
    uint32_t CaptionColour(uint32_t button8, uint32_t button9, uint32_t button11) const;
    // Caption position in mode 5.
    void FlatCaptionPos(bool hasImage, int imageWidth, int height, int& x, int& y) const;
};

struct STransparentStatLogic {
    // Grey level of busy dot k (0-7).
    static int BusyDotLevel(int tick, int k) { return 255 - (31 * (tick + k)) % 255; }
    static int BusyDotX(int right, int k) { return right - 35 - 12 * k; }
    static int BusyDotY(int height) { return (height - 20) / 2 + 20; }
    static int ProgressWidth(int width, int percent) {
        if (percent >= 100) return width;
        if (percent <= 0) return 0;
        return width * percent / 100;
    }
    // Where the text starts: after the status dot in mode 5, after the image otherwise.
    static int TextX(int displayMode, bool hasImage, int imageWidth) {
        if (displayMode == 5) return 21;
        return hasImage ? imageWidth + 1 : 0;
    }
    static uint32_t StatusDotColour(int status) { return status ? 0xFF00FF00u : 0xFFFF0000u; }
};
