// The state and mouse logic of the image scroll bar, apart from its window: geometry of the
// arrows, channel and thumb, the owner's scroll info, and what each press, move, release,
// timer tick and wheel step reports to the owner.
#pragma once
#include "afxgeom.h"

// The standard scroll codes, as the owner's WM_VSCROLL / WM_HSCROLL handler reads them.
enum SCROLL_CODE {
    SCROLL_LINEUP = 0,
    SCROLL_LINEDOWN = 1,
    SCROLL_PAGEUP = 2,
    SCROLL_PAGEDOWN = 3,
    SCROLL_THUMBPOSITION = 4,
    SCROLL_THUMBTRACK = 5,
    SCROLL_TOP = 6,
    SCROLL_BOTTOM = 7,
    SCROLL_ENDSCROLL = 8,
};

struct SScrollState {
    int min = 0;
    int max = 0;
    unsigned page = 0;
    int pos = 1;
    int trackPos = 0;
};

// What the logic asks of its window.
class IScrollBarSink {
public:
    virtual ~IScrollBarSink() {}
    // vertical: WM_VSCROLL, else WM_HSCROLL; pos goes in the high word.
    virtual void PostScroll(bool vertical, int code, int pos) = 0;
    virtual void StartTimer(int id, int ms) = 0;
    virtual void StopTimer(int id) = 0;
    virtual void Capture() = 0;
    virtual void ReleaseCapture() = 0;
    virtual void Invalidate() = 0;
};

class CUScrollBarLogic {
public:
    enum { kRepeatDelayTimer = 5, kDelayMs = 500, kRepeatMs = 80, kMinThumb = 16, kMinChannel = 8 };

    int direction = 1;  // 1 vertical, 0 horizontal, anything else draws and hits nothing
    SScrollState info;
    int arrowLength = 40;
    int thumbLength = 0;
    int thumbOffset = 0;
    int channelLength = 0;
    int grabOffset = 0;
    CPoint lastMouse;
    bool firstPressed = false, secondPressed = false, dragging = false;
    bool channelBeforePressed = false, channelAfterPressed = false;
    bool firstHot = false, secondHot = false, thumbHot = false;
    CRect client;

    // Client rectangle changed: the channel takes what the arrows leave.
    void Resize(const CRect& clientRect);
    // Applies every field with the bar's clamping rules; with repaint the thumb follows.
    void SetScrollInfo(const SScrollState& s, bool repaint, IScrollBarSink* sink);
    // From the scroll info (code other than 3) or, for a drag (code 3), the track position
    // from the thumb offset.
    void RecalcThumb(int code);

    CRect FirstArrowRect() const;
    CRect SecondArrowRect() const;
    CRect GetChannelRect();
    CRect GetThumbRect();

    void OnLButtonDown(CPoint pt, IScrollBarSink& sink);
    void OnMouseMove(CPoint pt, bool leftDown, IScrollBarSink& sink);
    void OnLButtonUp(CPoint pt, IScrollBarSink& sink);
    void OnTimer(int id, IScrollBarSink& sink);
    void OnMouseWheel(int delta, IScrollBarSink& sink);

    bool Vertical() const { return direction == 1; }

private:
    int Along(CPoint pt) const { return Vertical() ? pt.y : pt.x; }
    int Start(const CRect& r) const { return Vertical() ? r.top : r.left; }
    int End(const CRect& r) const { return Vertical() ? r.bottom : r.right; }
    int FirstArrowCode();
    int SecondArrowCode();
    int PageBeforeCode();
    bool PressInProgress() const { return firstPressed || secondPressed || dragging || channelBeforePressed || channelAfterPressed; }
};
