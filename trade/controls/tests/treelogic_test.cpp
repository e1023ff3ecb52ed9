#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "spottree_fixture.h"
#include "treelogic.h"

using namespace trade;

namespace {

struct RecordingSink : ITreeSink {
    int repaints = 0, focus = 0;
    bool captured = false;
    std::vector<std::pair<unsigned, int>> posted;
    void Repaint() override { ++repaints; }
    void Capture() override { captured = true; }
    void ReleaseCapture() override { captured = false; }
    void TakeFocus() override { ++focus; }
    void PostToOwner(unsigned m, int w) override { posted.push_back({m, w}); }
};

// Middle of the hit area of the visible row.
int RowY(int row) { return row * 25 + 12; }

}  // namespace

TEST(TreeState, ItemsAndTitles) {
    CTreeState t;
    t.AddItem("none", 0, 0, 0, 0);
    EXPECT_TRUE(t.Items().empty());
    std::string longTitle(60, 'x');
    t.AddItem(longTitle.c_str(), 1, 0, 0, 0);
    EXPECT_EQ(t.GetItemText(1), std::string(49, 'x'));
    std::string chinese;
    for (int i = 0; i < 30; ++i) chinese += "价";  // 60 bytes, 30 characters: kept whole
    t.AddItem(chinese.c_str(), 2, 0, 0, 0);
    EXPECT_EQ(t.GetItemText(2), chinese);
    std::string mixed = "a";
    for (int i = 0; i < 60; ++i) mixed += "价";
    t.AddItem(mixed.c_str(), 3, 0, 0, 0);
    EXPECT_EQ(t.GetItemText(3).size(), 1u + 48 * 2);  // never half a character
    EXPECT_EQ(t.GetItemText(9), "");
}

TEST(TreeState, ReleaseFlipsTheGroupAndPostsItsId) {
    CTreeState t;
    FillSpotTree(t);
    RecordingSink sink;
    t.Layout(160, 600);
    EXPECT_EQ(t.VisibleCount(), 7);
    EXPECT_FALSE(t.BarNeeded());
    EXPECT_EQ(t.Find(103)->rect.top, 75);
    EXPECT_EQ(t.Find(103)->rect.right, 150);
    EXPECT_TRUE(t.Find(104)->rect.Empty());

    t.OnLButtonDown(20, RowY(3), sink);
    EXPECT_EQ(t.mouseState, CTreeState::PRESSED);
    EXPECT_EQ(t.hotItem, 103);
    EXPECT_TRUE(sink.captured);
    t.OnMouseMove(20, RowY(3) + 3, sink);  // still on it
    t.OnLButtonUp(20, RowY(3), sink);
    EXPECT_EQ(t.selectedItem, 103);
    EXPECT_EQ(t.mouseState, CTreeState::HOVER);
    ASSERT_EQ(sink.posted.size(), 1u);
    EXPECT_EQ(sink.posted[0], std::make_pair(0x0111u, 103));
    t.Layout(160, 600);
    EXPECT_EQ(t.VisibleCount(), 13);
    EXPECT_EQ(t.Find(104)->rect.top, 100);
    EXPECT_EQ(t.Find(111)->rect.top, 250);

    // Pressed, then released over another item: that one is not selected, the id sent is the
    // selection's.
    t.OnLButtonDown(20, RowY(0), sink);
    t.OnMouseMove(20, RowY(1), sink);
    EXPECT_EQ(t.hotItem, 100);  // a press keeps its item while the mouse stays on items
    t.OnLButtonUp(20, RowY(1), sink);
    EXPECT_EQ(t.selectedItem, 103);
    EXPECT_EQ(sink.posted.back(), std::make_pair(0x0111u, 103));

    // Off every item while pressed: hover with no hot item; released there nothing is posted.
    size_t before = sink.posted.size();
    t.OnLButtonDown(20, RowY(0), sink);
    t.OnMouseMove(20, RowY(0) + 11, sink);  // into the margin below the hit area
    EXPECT_EQ(t.mouseState, CTreeState::HOVER);
    EXPECT_EQ(t.hotItem, 0);
    t.OnLButtonUp(20, RowY(0) + 11, sink);
    EXPECT_EQ(t.mouseState, CTreeState::IDLE);
    EXPECT_EQ(sink.posted.size(), before);

    t.OnLButtonDblClk(20, RowY(4), sink);
    EXPECT_EQ(t.selectedItem, 104);
    EXPECT_EQ(sink.posted.back(), std::make_pair(WM_TREE_ITEM_DBLCLK, 104));

    // Hovering follows the mouse; leaving the items or the focus clears it.
    t.OnMouseMove(20, RowY(2), sink);
    EXPECT_EQ(t.hotItem, 102);
    EXPECT_EQ(t.mouseState, CTreeState::HOVER);
    t.OnMouseMove(155, RowY(2), sink);  // right of the 150-pixel rows
    EXPECT_EQ(t.hotItem, 0);
    EXPECT_FALSE(sink.captured);
    t.OnMouseMove(20, RowY(2), sink);
    t.OnKillFocus(sink);
    EXPECT_EQ(t.hotItem, 0);
}

TEST(TreeState, ScrollBarWheelAndThumb) {
    CTreeState t;
    FillSpotTree(t);
    RecordingSink sink;
    t.Layout(160, 600);
    t.OnLButtonDown(20, RowY(3), sink);
    t.OnLButtonUp(20, RowY(3), sink);  // 13 visible items
    t.Layout(160, 132);                // 5 rows per page
    ASSERT_TRUE(t.BarNeeded());
    EXPECT_EQ(t.Bar().left, 144);
    EXPECT_EQ(t.RowsPerPage(), 5);
    EXPECT_DOUBLE_EQ(t.Step(), 100.0 / 13);
    EXPECT_EQ(t.ThumbTop(), 16);
    EXPECT_EQ(t.ThumbBottom(), 16 + static_cast<int>(100.0 / 13 * 5));

    for (int i = 0; i < 20; ++i) {
        t.OnMouseWheel(-120, sink);
        t.Layout(160, 132);
    }
    EXPECT_EQ(t.FirstVisible(), 8);  // never past the last page
    EXPECT_EQ(t.Find(116)->rect.top, 100);
    t.OnMouseWheel(120, sink);
    t.Layout(160, 132);
    EXPECT_EQ(t.FirstVisible(), 7);

    t.OnLButtonDown(150, 5, sink);  // top arrow
    t.Layout(160, 132);
    EXPECT_EQ(t.FirstVisible(), 6);
    t.OnLButtonDown(150, 20, sink);  // the track above the thumb
    t.Layout(160, 132);
    EXPECT_EQ(t.FirstVisible(), 5);

    // Dragging the thumb by one step's height scrolls exactly one item.
    int y = (t.ThumbTop() + t.ThumbBottom()) / 2;
    t.OnLButtonDown(150, y, sink);
    EXPECT_TRUE(t.dragging);
    t.OnMouseMove(150, y + 4, sink);  // less than a step
    EXPECT_EQ(t.FirstVisible(), 5);
    t.OnMouseMove(150, y + 8, sink);
    t.Layout(160, 132);
    EXPECT_EQ(t.FirstVisible(), 6);
    t.OnMouseMove(150, y, sink);
    t.Layout(160, 132);
    EXPECT_EQ(t.FirstVisible(), 5);
    t.OnLButtonUp(150, y, sink);
    EXPECT_FALSE(t.dragging);
    EXPECT_FALSE(sink.captured);
}
