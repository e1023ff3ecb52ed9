/*
 * Runs a four-state button and derives its picture frame, colours and caption place from the
 * state. Input handlers move the state and report whether a repaint is due; a disabled button
 * ignores them until OnEnable or SyncEnabled revives it.
 */
#include "imagebuttonlogic.h"

bool CTranslucentBtnLogic::OnMouseMove() {
    if (state != IMAGEBTN_NORMAL) return false;
    state = IMAGEBTN_HOT;
    return true;
}

bool CTranslucentBtnLogic::OnMouseLeave() {
    if (state == IMAGEBTN_DISABLED || state == IMAGEBTN_NORMAL) return false;
    state = IMAGEBTN_NORMAL;
    return true;
}

bool CTranslucentBtnLogic::OnLButtonDown() {
    if (state == IMAGEBTN_DISABLED || state == IMAGEBTN_PRESSED) return false;
    state = IMAGEBTN_PRESSED;
    return true;
}

// A release also turns a normal button hot, as when the pointer left during the press.
bool CTranslucentBtnLogic::OnLButtonUp() {
    if (state == IMAGEBTN_DISABLED || state == IMAGEBTN_HOT) return false;
    state = IMAGEBTN_HOT;
    return true;
}

bool CTranslucentBtnLogic::OnSetFocus() { return OnMouseMove(); }

bool CTranslucentBtnLogic::OnKillFocus() {
    if (state != IMAGEBTN_HOT && state != IMAGEBTN_PRESSED) return false;
    state = IMAGEBTN_NORMAL;
    return true;
}

bool CTranslucentBtnLogic::OnEnable(bool enabled) {
    const int before = state;
    state = enabled ? IMAGEBTN_NORMAL : IMAGEBTN_DISABLED;
    return before != state;
}

// Unlike OnEnable, this keeps a hot or pressed state when the window is enabled.
void CTranslucentBtnLogic::SyncEnabled(bool enabled) {
    if (!enabled)
        state = IMAGEBTN_DISABLED;
    else if (state == IMAGEBTN_DISABLED)
        state = IMAGEBTN_NORMAL;
}

bool CTranslucentBtnLogic::SetImageMode(int mode, bool hasFile, int frames, int layout) {
    if (mode > 6) {
        captionMode = 0;
        return false;
    }
    // Without a file the mode still changes, but the frame settings stay.
    captionMode = mode;
    if (!hasFile) return false;
    frameCount = frames;
    frameLayout = layout;
    return true;
}

int CTranslucentBtnLogic::Frame() const {
    int f = state;
    // With two frames, pressed (2) and disabled (3) both show frame 1.
    if (frameCount >= 1 && f > frameCount - 1) f = frameCount - 1;
    return f < 0 ? 0 : f;
}

int CTranslucentBtnLogic::FlatFillColour(bool& inset) const {
    int s = state;
    // A single frame is not clamped here, so all four states keep their own fill; with three,
    // disabled takes the pressed colour 5.
    if (frameCount > 1 && s > frameCount - 1) s = frameCount - 1;
    inset = s != IMAGEBTN_NORMAL;
    static const int colours[4] = {4, 6, 5, 7};
    return colours[s & 3];
}

uint32_t CTranslucentBtnLogic::CaptionColour(uint32_t button8, uint32_t button9, uint32_t button11) const {
    if (state == IMAGEBTN_HOT) return button9;
    if (state == IMAGEBTN_DISABLED) return button11;
    return useOwnColour ? textColour : button8;
}

void CTranslucentBtnLogic::FlatCaptionPos(bool hasImage, int imageWidth, int height, int& x, int& y) const {
    x = hasImage ? imageWidth + 5 : (state == IMAGEBTN_NORMAL ? 0 : 2);
    y = height / 2 - 4 - (state == IMAGEBTN_HOT ? 1 : 0);
}
