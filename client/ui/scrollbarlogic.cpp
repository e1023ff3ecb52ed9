/*
 * Runs a drawn scroll bar: it keeps range, page and position, places arrows, channel and thumb,
 * and turns mouse and timer input into scroll messages for the sink. Messages only request a
 * scroll; info.pos changes when SetScrollInfo is called, and RecalcThumb turns it into a thumb
 * offset. A drag works the other way, from offset to info.trackPos. Press flags and hot flags are
 * shared by the mouse handlers and OnTimer, which uses them to repeat or pause.
 */
#include "scrollbarlogic.h"

#include <algorithm>

namespace {

bool Holds(const CRect& r, CPoint p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

void CUScrollBarLogic::Resize(const CRect& clientRect) {
    client = clientRect;
    int length = Vertical() ? client.Height() : client.Width();
    // A client of 100 with arrows of 17 leaves 66; one shorter than both arrows leaves 0, never a
    // negative length.
    channelLength = std::max(length, 2 * arrowLength) - 2 * arrowLength;
    RecalcThumb(0);
}

void CUScrollBarLogic::SetScrollInfo(const SScrollState& s, bool repaint, IScrollBarSink* sink) {
    SScrollState n = s;
    if (n.min > n.max) n.min = n.max = 0;
    // A page larger than max - min means everything fits: range 0 to 99 with page 100 becomes page
    // 0, which puts the position at 0 and lets the thumb fill the channel.
    if ((long long)n.page > (long long)n.max - n.min) n.page = 0;
    if (n.page == 0)
        n.pos = 0;
    else if (n.pos < n.min)
        n.pos = n.min;
    else if (n.pos >= n.max)
        n.pos = n.max;
    if (n.trackPos < n.min)
        n.trackPos = n.min;
    else if (n.trackPos >= n.max)
        n.trackPos = n.max;
    info = n;
    // Without repaint the new values are stored, but the thumb keeps its old geometry until the
    // next recalculation.
    if (repaint) {
        RecalcThumb(0);
        if (sink) sink->Invalidate();
    }
}

void CUScrollBarLogic::RecalcThumb(int code) {
    const long long min = info.min, max = info.max, page = info.page;
    // Code 3 is the drag direction: thumbOffset gives trackPos, capped at max - page + 1, the last
    // position that shows a full page. info.pos is left alone.
    if (code == 3) {
        long long raw = 0;
        if (channelLength != thumbLength) raw = (max + min - page + 1) * thumbOffset / (channelLength - thumbLength);
        info.trackPos = raw <= min ? (int)min : (int)std::min(raw, max - page + 1);
        return;
    }
    if ((unsigned)(info.max - info.min) > 0x7FFFFFFEu) return;
    // For range 0 to 99, page 50 and channel 200 the thumb is 100, unless kMinThumb is larger;
    // position 25 then gives offset 25 * 100 / 50 = 50.
    long long len = page * channelLength / (max - min + 1);
    if (len == 0 && page == 0)
        len = channelLength;
    else if (len < kMinThumb)
        len = kMinThumb;
    thumbLength = (int)len;
    const long long denominator = max + min - page + 1;
    if (info.pos <= min || denominator == 0)
        thumbOffset = 0;
    else if (info.pos > max - page + 1)
        thumbOffset = channelLength - thumbLength;
    else
        thumbOffset = (int)(info.pos * (channelLength - thumbLength) / denominator);
    // The minimum length can exceed a short channel and make the travel negative.
    if (thumbOffset < 0) thumbOffset = 0;
}

CRect CUScrollBarLogic::FirstArrowRect() const {
    CRect r = client;
    if (direction == 1)
        r.bottom = r.top + arrowLength;
    else if (direction == 0)
        r.right = r.left + arrowLength;
    else
        r.SetRectEmpty();
    return r;
}

CRect CUScrollBarLogic::SecondArrowRect() const {
    CRect r = client;
    if (direction == 1)
        r.top = r.bottom - arrowLength;
    else if (direction == 0)
        r.left = r.right - arrowLength;
    else
        r.SetRectEmpty();
    return r;
}

CRect CUScrollBarLogic::GetChannelRect() {
    CRect r = client;
    if (direction == 1) {
        r.top += arrowLength;
        r.bottom -= arrowLength;
        if (r.bottom < r.top) r.bottom = r.top;
        channelLength = r.Height();
    } else if (direction == 0) {
        r.left += arrowLength;
        r.right -= arrowLength;
        if (r.right < r.left) r.right = r.left;
        channelLength = r.Width();
    } else {
        r.SetRectEmpty();
    }
    return r;
}

CRect CUScrollBarLogic::GetThumbRect() {
    CRect channel = GetChannelRect();
    CRect t;
    // An empty result means there is no thumb to grab, and presses on the channel are then ignored
    // too.
    if (channel.IsRectEmpty() || channelLength < kMinChannel || thumbLength == 0) return t;
    t = channel;
    if (thumbLength < channelLength) {
        int start = std::min(Start(channel) + thumbOffset, End(channel));
        int end = std::min(start + thumbLength, End(channel));
        if (Vertical()) {
            t.top = start;
            t.bottom = end;
        } else {
            t.left = start;
            t.right = end;
        }
    } else {
        thumbLength = channelLength;
    }
    return t;
}

// A thumb touching the start of the channel asks for the start itself. With a long range, rounding
// can put it there while info.pos is still above min, and SCROLL_TOP closes that gap.
int CUScrollBarLogic::FirstArrowCode() {
    CRect t = GetThumbRect(), c = GetChannelRect();
    return !t.IsRectEmpty() && Start(t) == Start(c) ? SCROLL_TOP : SCROLL_LINEUP;
}

int CUScrollBarLogic::SecondArrowCode() {
    CRect t = GetThumbRect(), c = GetChannelRect();
    return !t.IsRectEmpty() && End(t) == End(c) ? SCROLL_BOTTOM : SCROLL_LINEDOWN;
}

int CUScrollBarLogic::PageBeforeCode() {
    if (!Vertical()) return SCROLL_PAGEUP;
    CRect t = GetThumbRect(), c = GetChannelRect();
    return Start(t) == Start(c) ? SCROLL_TOP : SCROLL_PAGEUP;
}

void CUScrollBarLogic::OnLButtonDown(CPoint pt, IScrollBarSink& sink) {
    lastMouse = pt;
    CRect thumb = GetThumbRect();
    if (Holds(FirstArrowRect(), pt)) {
        // One delay precedes the repeats; OnTimer swaps this timer for the repeat that matches the
        // pressed part.
        sink.StartTimer(kRepeatDelayTimer, kDelayMs);
        sink.PostScroll(Vertical(), FirstArrowCode(), 0);
        firstPressed = true;
    } else if (Holds(SecondArrowRect(), pt)) {
        sink.StartTimer(kRepeatDelayTimer, kDelayMs);
        sink.PostScroll(Vertical(), SecondArrowCode(), 0);
        secondPressed = true;
    } else if (Holds(thumb, pt)) {
        info.trackPos = info.pos;
        // The pointer's distance into the thumb: pressed at 67 on a thumb starting at 60 it is 7,
        // and a move to 80 shifts the thumb by 80 - 7 - 60 = 13, without a jump.
        grabOffset = Along(pt) - Start(thumb);
        sink.PostScroll(Vertical(), SCROLL_THUMBTRACK, info.trackPos);
        dragging = true;
    } else if (!thumb.IsRectEmpty() && Holds(GetChannelRect(), pt)) {
        sink.StartTimer(kRepeatDelayTimer, kDelayMs);
        if (Along(pt) < Start(thumb)) {
            sink.PostScroll(Vertical(), PageBeforeCode(), 0);
            channelBeforePressed = true;
        } else {
            sink.PostScroll(Vertical(), SCROLL_PAGEDOWN, 0);
            channelAfterPressed = true;
        }
    }
    sink.Invalidate();
}

void CUScrollBarLogic::OnMouseMove(CPoint pt, bool leftDown, IScrollBarSink& sink) {
    // Capture is taken on mere hovering, so the bar hears of the pointer leaving and can drop its
    // highlight.
    if (Holds(client, pt))
        sink.Capture();
    else if (!PressInProgress())
        sink.ReleaseCapture();

    const bool before[3] = {firstHot, secondHot, thumbHot};
    CRect thumb = GetThumbRect();
    const bool onFirst = Holds(FirstArrowRect(), pt), onSecond = Holds(SecondArrowRect(), pt), onThumb = Holds(thumb, pt);
    // A held arrow or channel keeps the other arrow from turning hot. Sliding back onto a held
    // arrow makes it hot again, which resumes its repeat.
    const bool channelPress = channelBeforePressed || channelAfterPressed;
    if (dragging) {
        firstHot = secondHot = false;
        thumbHot = true;
    } else if (onFirst && !secondPressed && !channelPress) {
        firstHot = true;
        secondHot = thumbHot = false;
    } else if (onSecond && !firstPressed && !channelPress) {
        secondHot = true;
        firstHot = thumbHot = false;
    } else if (onThumb && !PressInProgress()) {
        thumbHot = true;
        firstHot = secondHot = false;
    } else {
        firstHot = secondHot = thumbHot = false;
        if (!onThumb && Holds(GetChannelRect(), pt)) lastMouse = pt;
    }

    if (dragging && leftDown && !thumb.IsRectEmpty()) {
        int offset = thumbOffset + (Along(pt) - grabOffset - Start(thumb));
        offset = std::max(0, std::min(offset, channelLength - thumbLength));
        if (offset != thumbOffset) {
            thumbOffset = offset;
            sink.Invalidate();
            // Must run before the post, which sends the trackPos it computes.
            RecalcThumb(3);
            sink.PostScroll(Vertical(), SCROLL_THUMBTRACK, info.trackPos);
        }
    }
    if (before[0] != firstHot || before[1] != secondHot || before[2] != thumbHot) sink.Invalidate();
}

void CUScrollBarLogic::OnLButtonUp(CPoint pt, IScrollBarSink& sink) {
    // Reports info.pos, not the dragged trackPos; RecalcThumb(0) below likewise puts the thumb
    // back to info.pos, so an owner that ignored the tracking sees it return.
    if (dragging) sink.PostScroll(Vertical(), SCROLL_THUMBPOSITION, info.pos);
    sink.PostScroll(Vertical(), SCROLL_ENDSCROLL, 0);
    firstPressed = secondPressed = dragging = channelBeforePressed = channelAfterPressed = false;
    if (!Holds(client, pt)) {
        firstHot = secondHot = thumbHot = false;
        sink.ReleaseCapture();
    }
    for (int id = 5; id >= 1; --id) sink.StopTimer(id);
    RecalcThumb(0);
    sink.Invalidate();
}

void CUScrollBarLogic::OnTimer(int id, IScrollBarSink& sink) {
    switch (id) {
    case kRepeatDelayTimer:
        sink.StopTimer(kRepeatDelayTimer);
        if (firstPressed) sink.StartTimer(1, kRepeatMs);
        if (secondPressed) sink.StartTimer(2, kRepeatMs);
        if (channelBeforePressed) sink.StartTimer(3, kRepeatMs);
        if (channelAfterPressed) sink.StartTimer(4, kRepeatMs);
        break;
    case 1:
        if (firstHot) sink.PostScroll(Vertical(), FirstArrowCode(), 0);
        break;
    case 2:
        if (secondHot) sink.PostScroll(Vertical(), SecondArrowCode(), 0);
        break;
    case 3: {
        CRect t = GetThumbRect();
        // Paging stops once the thumb reaches the pointer; the timer keeps running, so moving
        // further along the channel starts it again.
        if (!t.IsRectEmpty() && Along(lastMouse) < Start(t)) sink.PostScroll(Vertical(), PageBeforeCode(), 0);
        break;
    }
    case 4: {
        CRect t = GetThumbRect();
        if (!t.IsRectEmpty() && Along(lastMouse) >= End(t)) sink.PostScroll(Vertical(), SCROLL_PAGEDOWN, 0);
        break;
    }
    default:
        break;
    }
}

// One step is posted per call whatever the size of delta; zero posts none.
void CUScrollBarLogic::OnMouseWheel(int delta, IScrollBarSink& sink) {
    // A horizontal bar reports the wheel with the vertical message and codes too.
    if (delta > 0)
        sink.PostScroll(true, FirstArrowCode(), 0);
    else if (delta < 0)
        sink.PostScroll(true, SecondArrowCode(), 0);
    sink.Invalidate();
}
