// The portable part of the function tree CTreeY: items and groups, layout in 25-pixel rows,
// the tree's own scroll bar, and the mouse state machine. The window reaches the screen and
// its owner only through the sink.
#pragma once
#include <string>
#include <vector>

namespace trade {

const unsigned WM_TREE_ITEM_DBLCLK = 1126;

struct STreeRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

struct STreeItem {
    int id = 0;
    std::string text;  // GBK, at most 49 characters
    STreeRect rect;
    int image = 0;
    int groupState = 0;  // 0 plain, 1 expanded group, 2 collapsed group
    int parentId = 0;
};

class ITreeSink {
public:
    virtual ~ITreeSink() = default;
    virtual void Repaint() = 0;
    virtual void Capture() = 0;
    virtual void ReleaseCapture() = 0;
    virtual void TakeFocus() = 0;
    virtual void PostToOwner(unsigned message, int wParam) = 0;
};

class CTreeState {
public:
    enum { IDLE = 0, PRESSED = 1, HOVER = 2 };
    static constexpr int kMaxTitleChars = 49;
    static constexpr int kChildIndent = 15;

    // Nothing for id <= 0; a longer title is cut at 49 characters, never inside one.
    void AddItem(const char* text, int id, int image, int groupState, int parentId);
    std::string GetItemText(int id) const;
    const STreeItem* Find(int id) const;
    const std::vector<STreeItem>& Items() const { return items_; }

    // Places the items in a client area of that size (origin 0, 0); run before every paint.
    void Layout(int width, int height);
    bool BarNeeded() const { return !bar_.Empty(); }
    const STreeRect& Bar() const { return bar_; }
    int ThumbTop() const { return thumbTop_; }
    int ThumbBottom() const { return thumbBottom_; }
    int FirstVisible() const { return firstVisible_; }
    int VisibleCount() const { return visibleCount_; }
    int RowsPerPage() const { return rowsPerPage_; }
    double Step() const { return step_; }

    void OnLButtonDown(int x, int y, ITreeSink& sink);
    void OnMouseMove(int x, int y, ITreeSink& sink);
    void OnLButtonUp(int x, int y, ITreeSink& sink);
    void OnLButtonDblClk(int x, int y, ITreeSink& sink);
    void OnMouseWheel(int delta, ITreeSink& sink);
    void OnKillFocus(ITreeSink& sink);

    int mouseState = IDLE;
    int hotItem = 0;
    int selectedItem = 0;  // the owner also sets it
    int pressed = 0;
    bool dragging = false;

    static constexpr int kRowHeight = 15, kMargin = 5, kRowWidth = 150, kBarWidth = 16;

private:
    STreeItem* HitItem(int x, int y);
    bool CanScrollDown() const { return visibleCount_ - firstVisible_ >= rowsPerPage_; }
    void ScrollBy(int delta);

    std::vector<STreeItem> items_;
    STreeRect bar_;
    int firstVisible_ = 0;
    int rowsPerPage_ = 0;
    int visibleCount_ = 0;
    int thumbTop_ = 0, thumbBottom_ = 0;
    double step_ = 0;
    int dragX_ = 0, dragY_ = 0;
};

}  // namespace trade
