/*
 * Holds the rules of the caption buttons and the dialog frame without calling the window system.
 * Mouse events change a button's state, and effects such as capture, redraw and commands go out
 * through the sink, menus through their own interface. The buttons share s_capture, which names
 * the one that last took the capture. Layout, hit testing and sizing are plain functions of their
 * arguments.
 */
#include "wdialoglogic.h"

namespace {

// Right and bottom edges are outside, so touching buttons can't both be hit: a rectangle from 0 to
// 50 holds 49 but not 50.
bool Holds(const CRect& r, CPoint p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// These equal the Windows hit-test codes, as the result is returned straight from WM_NCHITTEST.
const int HIT_CLIENT = 1, HIT_CAPTION = 2, HIT_MINBUTTON = 8, HIT_MAXBUTTON = 9, HIT_CLOSE = 20;

}  // namespace

CWndLessButtonLogic* CWndLessButtonLogic::s_capture = nullptr;

CWndLessButtonLogic::~CWndLessButtonLogic() {
    if (s_capture == this) s_capture = nullptr;
    delete menu;
}

void CWndLessButtonLogic::SetPopMenu(IWndLessPopMenu* m) {
    // The button owns its menu; setting the same one again must not delete it.
    if (menu != m) delete menu;
    menu = m;
}

void CWndLessButtonLogic::AddPopMenuItem(const char* text, int commandId) {
    if (menu && commandId > 0 && text && *text) menu->AddItem(text, commandId);
}

bool CWndLessButtonLogic::KeepsMenu(CPoint pt, int slack) const {
    // Shifting the rectangle down bridges the gap to the menu: y from -30 to -8 with a slack of 10
    // becomes -20 to 2.
    CRect below = rect;
    below.OffsetRect(0, slack);
    return Holds(below, pt) || (menu && menu->Contains(pt));
}

void CWndLessButtonLogic::HideMenuUnlessKept(CPoint pt, int slack) {
    if (menu && !KeepsMenu(pt, slack)) menu->Hide();
}

void CWndLessButtonLogic::OnMouseMove(CPoint pt, IWndLessButtonSink& sink) {
    if (!id || state == WNDLESS_DISABLED) return;
    const bool inside = Holds(rect, pt);
    // Dragging off a pressed button keeps the press alive, so coming back shows it pressed again.
    if (pressed) {
        state = inside ? WNDLESS_PRESSED : WNDLESS_HOT;
        if (inside) sink.Capture();
        sink.Redraw();
        return;
    }
    if (inside && state != WNDLESS_HOT) {
        // Without the capture, the pointer could leave unnoticed and the button would stay
        // highlighted.
        sink.Capture();
        s_capture = this;
        state = WNDLESS_HOT;
        sink.Redraw();
        if (menu) menu->PlaceAndShow(rect);
    } else if (inside) {
        if (menu && !menu->IsVisible()) menu->Show();
    } else if (state == WNDLESS_HOT) {
        // Another button may have taken the capture meanwhile; then it is not this one's to
        // release.
        if (s_capture == this) {
            sink.ReleaseCapture();
            s_capture = nullptr;
        }
        state = WNDLESS_NORMAL;
        sink.Redraw();
        HideMenuUnlessKept(pt, 10);
    } else {
        HideMenuUnlessKept(pt, 15);
    }
}

void CWndLessButtonLogic::OnButtonDown(CPoint pt, IWndLessButtonSink& sink) {
    if (!id || state == WNDLESS_DISABLED) return;
    if (!Holds(rect, pt)) {
        if (menu && !menu->Contains(pt)) menu->Hide();
        return;
    }
    pressed = true;
    sink.Capture();
    s_capture = this;
    state = WNDLESS_PRESSED;
    sink.Redraw();
}

void CWndLessButtonLogic::OnButtonUp(CPoint pt, IWndLessButtonSink& sink) {
    // A release counts only after a press on this button; letting go outside it cancels the click.
    if (!id || state == WNDLESS_DISABLED || !pressed) return;
    pressed = false;
    if (Holds(rect, pt)) {
        state = WNDLESS_HOT;
        sink.Redraw();
        // The upper half of a command's wParam is a notification code, so the id is cut to 16
        // bits.
        sink.PostCommand(id & 0xFFFF);
        sink.ReleaseCapture();
    } else {
        if (s_capture == this) {
            sink.ReleaseCapture();
            s_capture = nullptr;
        }
        state = WNDLESS_NORMAL;
        sink.Redraw();
    }
}

void CWndLessButtonLogic::OnCaptureLost() {
    if (s_capture != this) return;
    state = WNDLESS_NORMAL;
    s_capture = nullptr;
}

void CWndLessButtonLogic::OnDestroy() {
    if (s_capture == this) s_capture = nullptr;
    state = WNDLESS_NORMAL;
}

uint32_t CWndLessButtonLogic::GlyphColour(int state, int look) {
    switch (state) {
    case WNDLESS_DISABLED: return 0x00A8A8A8;
    case WNDLESS_HOT: return 0x001212FF;
    case WNDLESS_PRESSED: return 0x000000FF;
    default: return look == 100 ? 0x00F4F4F4 : 0x004A4742;
    }
}

bool SRestoreButtonState::OnSize(int type, const char*& tooltip) {
    auto swap = [this] {
        int t = id;
        id = alternateId;
        alternateId = t;
    };
    // Types 2, 1 and 0 are maximised, minimised and restored. Ids swap only on leaving or
    // regaining the normal state: from 65498, maximising gives 65497, minimising then keeps it,
    // and restoring brings 65498 back.
    if (type == 2 && !maximized) {
        if (!minimized) swap();
        maximized = true;
        minimized = false;
        tooltip = "还原";
        return true;
    }
    if (type == 1 && !minimized) {
        if (!maximized) swap();
        minimized = true;
        maximized = false;
        tooltip = "还原";
        return true;
    }
    if (type == 0 && (minimized || maximized)) {
        swap();
        minimized = maximized = false;
        tooltip = "最小化";
        return true;
    }
    return false;
}

SCaptionButtonRects LayoutCaptionButtons(int flags, int windowWidth, int top, const CSize& closeSize, const CSize& minSize,
                                         const CSize& helpSize, const CSize& settingsSize, const CRect& backRect,
                                         CPoint windowOrigin) {
    SCaptionButtonRects r;
    // Buttons are placed from right to left, and an absent one takes no room. At width 600, a
    // close button of 50 spans 545 to 595, minimise of 27 spans 513 to 540, and help of 27 spans
    // 443 to 470.
    int prevLeft = windowWidth;
    if (WantsClose(flags)) {
        const int right = windowWidth - 5;
        r.close = CRect(right - closeSize.cx, top, right, top + closeSize.cy);
        prevLeft = r.close.left;
    }
    if (WantsMinimize(flags)) {
        const int right = prevLeft - 5;
        r.minimize = CRect(right - minSize.cx, top, right, top + minSize.cy);
        prevLeft = r.minimize.left;
    }
    if (flags & WCAP_HELP) {
        const int right = prevLeft - 43;
        r.help = CRect(right - helpSize.cx, top + 1, right, top + 1 + helpSize.cy);
        prevLeft = r.help.left;
    }
    if (flags & WCAP_SETTINGS) {
        r.settings = CRect(prevLeft - settingsSize.cx, top, prevLeft, top + settingsSize.cy);
        prevLeft = r.settings.left;
    }
    if (flags & WCAP_BACK) {
        r.back = backRect;
        r.back.OffsetRect(windowOrigin.x, windowOrigin.y);
    }
    return r;
}

int DialogHitTest(int standardResult, CPoint pt, const CRect& windowRect, const CRect& borders, int captionHeight,
                  const CRect& clientScreenRect) {
    CRect caption(windowRect.left + borders.left, windowRect.top + borders.top, windowRect.right - borders.right,
                  windowRect.top + borders.top + captionHeight);
    // Calling the body a caption lets Windows drag the window by it. This precedes the standard
    // result, so a sizing edge overlapping the strip drags too.
    if (Holds(caption, pt) || Holds(clientScreenRect, pt)) return HIT_CAPTION;
    // Windows would otherwise start its own handling of these buttons.
    if (standardResult == HIT_MINBUTTON || standardResult == HIT_MAXBUTTON || standardResult == HIT_CLOSE) return HIT_CAPTION;
    if (standardResult == HIT_CLIENT) return HIT_CAPTION;
    return standardResult;
}

CSize SizeForMode(int mode, int value, CSize imageSize) {
    switch (mode) {
    case 0: return CSize(0, 0);
    case 1: return CSize(900, 550);
    case 2: return imageSize;
    // Here the mode itself is the width: 800 and 600 give 800 x 600.
    default: return CSize(mode, value);
    }
}
