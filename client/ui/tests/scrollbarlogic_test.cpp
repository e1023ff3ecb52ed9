/*
 * Exercises the scroll bar's geometry and its mouse, wheel and timer handling with no window
 * behind it. The tests size a bar, give it a range through SetScrollInfo, then either read the
 * thumb rectangle or feed in points and timer ids and read back the posts, running timers and
 * capture flag that FakeSink kept. A drag moves the drawn thumb and posts requests, but the
 * position in info stays as the owner set it, so after a release the thumb is expected back at
 * that position.
 */
#include "scrollbarlogic.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

struct Posted {
    bool vertical;
    int code;
    int pos;
    bool operator==(const Posted& o) const { return vertical == o.vertical && code == o.code && pos == o.pos; }
};

struct FakeSink : IScrollBarSink {
    std::vector<Posted> posts;
    // Ids running now, not a history: a stopped id disappears and the interval is dropped, so
    // tests fire OnTimer themselves instead of waiting.
    std::set<int> timers;
    bool captured = false;
    int invalidations = 0;
    void PostScroll(bool vertical, int code, int pos) override { posts.push_back({vertical, code, pos}); }
    void StartTimer(int id, int ms) override { timers.insert(id); }
    void StopTimer(int id) override { timers.erase(id); }
    void Capture() override { captured = true; }
    void ReleaseCapture() override { captured = false; }
    void Invalidate() override { ++invalidations; }
};

// A vertical bar 17 wide and 200 tall with 20-pixel arrows: channel 20..180 (160 pixels).
CUScrollBarLogic VerticalBar(int min, int max, unsigned page, int pos) {
    CUScrollBarLogic bar;
    bar.arrowLength = 20;
    bar.Resize(CRect(0, 0, 17, 200));
    SScrollState s;
    s.min = min;
    s.max = max;
    s.page = page;
    s.pos = pos;
    bar.SetScrollInfo(s, true, nullptr);
    return bar;
}

}  // namespace

TEST(ScrollBarLogic, ScrollInfoIsClampedAndTheThumbFollows) {
    struct Case {
        int min, max;
        unsigned page;
        int pos;
        int wantMin, wantMax;
        unsigned wantPage;
        int wantPos, thumbTop, thumbBottom;
    };
    // The channel starts at 20, so the half-way offset of 71 becomes top 91, and the farthest
    // offset, 160 - 16 = 144, becomes 164. In the last row 0..19 holds 20 positions and the thumb
    // is 160 * 10 / 20 = 80 pixels, 20..100.
    const Case cases[] = {
        // range smaller than the page: page 0, position 0, thumb fills the channel
        {0, 5, 10, 3, 0, 5, 0, 0, 20, 180},
        // min above max: both 0
        {9, 3, 1, 2, 0, 0, 0, 0, 20, 180},
        // 100 rows, 10 a page: thumb 160*10/101 = 15 -> 16 pixels
        {0, 100, 10, 0, 0, 100, 10, 0, 20, 36},
        // position past the end is clamped to max and the thumb sits at the channel end
        {0, 100, 10, 500, 0, 100, 10, 100, 164, 180},
        // half-way: offset 45 * (160 - 16) / 91 = 71
        {0, 100, 10, 45, 0, 100, 10, 45, 91, 107},
        // a page of half the range
        {0, 19, 10, 0, 0, 19, 10, 0, 20, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " page " << c.page << " pos " << c.pos);
        CUScrollBarLogic bar = VerticalBar(c.min, c.max, c.page, c.pos);
        EXPECT_EQ(bar.info.min, c.wantMin);
        EXPECT_EQ(bar.info.max, c.wantMax);
        EXPECT_EQ(bar.info.page, c.wantPage);
        EXPECT_EQ(bar.info.pos, c.wantPos);
        CRect t = bar.GetThumbRect();
        EXPECT_EQ(t.top, c.thumbTop);
        EXPECT_EQ(t.bottom, c.thumbBottom);
        EXPECT_EQ(t.left, 0);
        EXPECT_EQ(t.right, 17);
    }
}

TEST(ScrollBarLogic, ShortChannelShowsNoThumbAndIgnoresChannelPresses) {
    CUScrollBarLogic bar;
    bar.arrowLength = 20;
    bar.Resize(CRect(0, 0, 17, 47));  // channel 7 pixels
    SScrollState s;
    s.max = 100;
    s.page = 10;
    bar.SetScrollInfo(s, true, nullptr);
    EXPECT_TRUE(bar.GetThumbRect().IsRectEmpty());
    FakeSink sink;
    // Between the arrows the channel covers y 20..27, so 23 is a real channel press, ignored
    // because 7 pixels leave no room for a thumb.
    bar.OnLButtonDown(CPoint(5, 23), sink);
    EXPECT_TRUE(sink.posts.empty());
    EXPECT_TRUE(sink.timers.empty());
    // An invalid direction has no arrows, channel or thumb.
    CUScrollBarLogic odd;
    odd.direction = 2;
    odd.Resize(CRect(0, 0, 17, 200));
    EXPECT_TRUE(odd.FirstArrowRect().IsRectEmpty());
    EXPECT_TRUE(odd.GetChannelRect().IsRectEmpty());
}

TEST(ScrollBarLogic, ArrowsPostLineOrEndCodesAndRepeatOnlyWhileHot) {
    CUScrollBarLogic bar = VerticalBar(0, 100, 10, 0);
    FakeSink sink;
    bar.OnLButtonDown(CPoint(5, 5), sink);  // up arrow with the thumb at the top
    ASSERT_EQ(sink.posts.size(), 1u);
    // At the very start the up arrow posts SCROLL_TOP in place of a line step.
    EXPECT_EQ(sink.posts[0], (Posted{true, SCROLL_TOP, 0}));
    EXPECT_EQ(sink.timers, std::set<int>{5});
    sink.posts.clear();

    bar.OnLButtonUp(CPoint(5, 5), sink);
    bar.OnLButtonDown(CPoint(5, 195), sink);  // down arrow
    EXPECT_EQ(sink.posts.back(), (Posted{true, SCROLL_LINEDOWN, 0}));
    // Puts the pointer on the down arrow, which marks it hot; the repeat below posts only while
    // that flag holds.
    bar.OnMouseMove(CPoint(5, 195), true, sink);
    EXPECT_TRUE(bar.secondHot);
    bar.OnTimer(5, sink);  // the half-second delay has passed
    // Timer 5 is gone and 2 has taken over: the first covers the delay, the second the repeats.
    EXPECT_EQ(sink.timers, std::set<int>{2});
    // Drops whatever the delay timer may have posted, so the next check sees timer 2 alone.
    sink.posts.clear();
    bar.OnTimer(2, sink);
    EXPECT_EQ(sink.posts, (std::vector<Posted>{{true, SCROLL_LINEDOWN, 0}}));
    bar.OnMouseMove(CPoint(5, 100), true, sink);  // off the arrow: no repeat
    EXPECT_FALSE(bar.secondHot);
    sink.posts.clear();
    bar.OnTimer(2, sink);
    EXPECT_TRUE(sink.posts.empty());
    bar.OnLButtonUp(CPoint(5, 100), sink);
    EXPECT_EQ(sink.posts, (std::vector<Posted>{{true, SCROLL_ENDSCROLL, 0}}));
    EXPECT_TRUE(sink.timers.empty());
}

TEST(ScrollBarLogic, ChannelPressesPageTowardsThePointAndRepeatWhileThePointIsThere) {
    CUScrollBarLogic bar = VerticalBar(0, 100, 10, 45);  // thumb 91..107
    FakeSink sink;
    // Below the thumb's end at 107, so the page goes down; y 40 further on lies above its top at
    // 91 and pages up.
    bar.OnLButtonDown(CPoint(5, 150), sink);
    EXPECT_EQ(sink.posts.back(), (Posted{true, SCROLL_PAGEDOWN, 0}));
    bar.OnTimer(5, sink);
    EXPECT_EQ(sink.timers, std::set<int>{4});
    sink.posts.clear();
    // The position was not changed after the first page, so the thumb still ends at 107 and the
    // point at 150 remains beyond it; another page is due.
    bar.OnTimer(4, sink);
    EXPECT_EQ(sink.posts.size(), 1u);
    bar.OnLButtonUp(CPoint(5, 150), sink);

    sink.posts.clear();
    bar.OnLButtonDown(CPoint(5, 40), sink);
    EXPECT_EQ(sink.posts.back(), (Posted{true, SCROLL_PAGEUP, 0}));
}

TEST(ScrollBarLogic, DraggingTheThumbTracksAndStopsAtBothEnds) {
    CUScrollBarLogic bar = VerticalBar(0, 100, 10, 45);  // thumb 91..107
    FakeSink sink;
    bar.OnLButtonDown(CPoint(5, 95), sink);
    EXPECT_EQ(sink.posts.back(), (Posted{true, SCROLL_THUMBTRACK, 45}));
    EXPECT_TRUE(bar.dragging);

    bar.OnMouseMove(CPoint(5, 1000), true, sink);  // far past the end
    // The farthest offset is the channel less the thumb, 144 pixels, and it maps to the last
    // position that still shows a full page, 100 - 10 + 1 = 91.
    EXPECT_EQ(bar.thumbOffset, 160 - 16);
    EXPECT_EQ(sink.posts.back(), (Posted{true, SCROLL_THUMBTRACK, 91}));  // max - page + 1
    size_t n = sink.posts.size();
    bar.OnMouseMove(CPoint(5, 1200), true, sink);  // thumb cannot move further: nothing posted
    EXPECT_EQ(sink.posts.size(), n);

    bar.OnMouseMove(CPoint(5, -500), true, sink);
    EXPECT_EQ(bar.thumbOffset, 0);
    EXPECT_EQ(sink.posts.back(), (Posted{true, SCROLL_THUMBTRACK, 0}));
    sink.posts.clear();
    bar.OnLButtonUp(CPoint(5, -500), sink);
    // The final position matches info, still 45, and not the last track message of 0;
    // SCROLL_ENDSCROLL follows it.
    EXPECT_EQ(sink.posts, (std::vector<Posted>{{true, SCROLL_THUMBPOSITION, 45}, {true, SCROLL_ENDSCROLL, 0}}));
    EXPECT_FALSE(sink.captured);
    // Without a new position from the owner the thumb returns to where the info puts it.
    EXPECT_EQ(bar.GetThumbRect().top, 91);
}

TEST(ScrollBarLogic, HorizontalBarUsesHorizontalMessagesButTheWheelSpeaksVertically) {
    CUScrollBarLogic bar;
    bar.direction = 0;
    bar.arrowLength = 20;
    bar.Resize(CRect(0, 0, 300, 17));
    SScrollState s;
    s.max = 1000;
    s.page = 100;
    s.pos = 300;
    bar.SetScrollInfo(s, true, nullptr);
    FakeSink sink;
    bar.OnLButtonDown(CPoint(290, 5), sink);
    EXPECT_EQ(sink.posts.back(), (Posted{false, SCROLL_LINEDOWN, 0}));
    bar.OnLButtonUp(CPoint(290, 5), sink);
    sink.posts.clear();
    // One notch is 120, and a positive delta means a line up. The posts carry vertical true
    // although the bar lies flat, so an owner receives them as vertical scrolling.
    bar.OnMouseWheel(120, sink);
    bar.OnMouseWheel(-120, sink);
    EXPECT_EQ(sink.posts, (std::vector<Posted>{{true, SCROLL_LINEUP, 0}, {true, SCROLL_LINEDOWN, 0}}));
}
