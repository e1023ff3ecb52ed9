/*
 * Keeps the state of a two-level item tree with its own scroll bar, apart from any window. Layout
 * decides which items show and gives them rectangles; the mouse handlers test points against those
 * rectangles and change the selection, group state or scroll position. Handlers never lay out
 * themselves, so Layout has to run again before the next hit test or paint. Capture, repainting
 * and messages to the owner go through the sink passed to each handler.
 */
#include "treelogic.h"

#include <algorithm>

#include "gbktext.h"

namespace trade {

void CTreeState::AddItem(const char* text, int id, int image, int groupState, int parentId) {
    // Id 0 means no item in hotItem and no parent in parentId, so it cannot name an item.
    if (id <= 0) return;
    STreeItem item;
    item.id = id;
    item.text = (const char*)GbkLeft(text ? text : "", kMaxTitleChars);
    item.image = image;
    item.groupState = groupState;
    item.parentId = parentId;
    items_.push_back(item);
}

const STreeItem* CTreeState::Find(int id) const {
    // With duplicate ids the one added first is found.
    for (const STreeItem& it : items_)
        if (it.id == id) return &it;
    return nullptr;
}

std::string CTreeState::GetItemText(int id) const {
    const STreeItem* it = Find(id);
    return it ? it->text : std::string();
}

void CTreeState::Layout(int width, int height) {
    const int rowHeight = kRowHeight + 2 * kMargin;
    std::vector<bool> hidden(items_.size(), false);
    visibleCount_ = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        // The parent is searched among earlier items only, so a group must be added before its
        // children; otherwise they stay visible. Only the direct parent's state counts, and 2
        // means collapsed.
        for (size_t g = 0; g < i && items_[i].parentId; ++g)
            if (items_[g].id == items_[i].parentId) {
                hidden[i] = items_[g].groupState == 2;
                break;
            }
        if (!hidden[i]) ++visibleCount_;
    }
    // Whole rows only: with 25-pixel rows a height of 132 gives 5.
    rowsPerPage_ = height / rowHeight;
    if (rowsPerPage_ < visibleCount_) {
        bar_ = {width - kBarWidth, 0, width, height};
        const int track = height - 2 * kBarWidth;
        // The track is what remains between the two arrows. With 13 visible items and a track of
        // 100 pixels, one item is worth about 7.69 pixels.
        step_ = static_cast<double>(track) / visibleCount_;
        // Collapsing a group or enlarging the window can leave the old position beyond the last
        // page. With 13 items and 5 rows the maximum is 8.
        firstVisible_ = std::max(0, std::min(firstVisible_, visibleCount_ - rowsPerPage_));
        thumbTop_ = static_cast<int>(firstVisible_ * step_ + kBarWidth);
        thumbBottom_ = static_cast<int>(thumbTop_ + step_ * rowsPerPage_);
    } else {
        bar_ = {};
        firstVisible_ = 0;
        thumbTop_ = thumbBottom_ = 0;
        step_ = 0;
    }
    int skipped = 0, row = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        // Hidden and scrolled-off items keep an empty rectangle, which HitItem skips.
        items_[i].rect = {};
        if (hidden[i]) continue;
        if (skipped < firstVisible_) {
            ++skipped;
            continue;
        }
        items_[i].rect = {0, row * rowHeight, std::min(kRowWidth, width), row * rowHeight + rowHeight};
        ++row;
    }
}

STreeItem* CTreeState::HitItem(int x, int y) {
    for (STreeItem& it : items_) {
        if (it.rect.Empty()) continue;
        // The margins above and below a title belong to the row but do not react to the mouse.
        STreeRect hit{it.rect.left, it.rect.top + kMargin, it.rect.right, it.rect.bottom - kMargin};
        if (hit.Contains(x, y)) return &it;
    }
    return nullptr;
}

// Moves one item whatever the size of delta; the thumb follows at the next Layout.
void CTreeState::ScrollBy(int delta) {
    if (delta < 0 && firstVisible_ > 0) --firstVisible_;
    if (delta > 0 && CanScrollDown()) ++firstVisible_;
}

void CTreeState::OnLButtonDown(int x, int y, ITreeSink& sink) {
    sink.TakeFocus();
    if (bar_.Contains(x, y)) {
        // The arrows need no case of their own: the top one lies above the thumb and the bottom
        // one below it, so both act like the track.
        if (y < thumbTop_)
            ScrollBy(-1);
        else if (y > thumbBottom_)
            ScrollBy(1);
        else {
            dragging = true;
            dragX_ = x;
            dragY_ = y;
            sink.Capture();
        }
        sink.Repaint();
        return;
    }
    if (STreeItem* it = HitItem(x, y)) {
        pressed = 1;
        sink.Capture();
        mouseState = PRESSED;
        hotItem = it->id;
        sink.Repaint();
    }
}

void CTreeState::OnMouseMove(int x, int y, ITreeSink& sink) {
    if (dragging) {
        // The distance is measured from the last step, not from the start of the drag. Each move
        // scrolls one item at most, after which the anchor moves to the current point.
        if (dragY_ - y >= step_ && step_ > 0) {
            if (firstVisible_ > 0) --firstVisible_;
            dragX_ = x;
            dragY_ = y;
        } else if (y - dragY_ >= step_ && step_ > 0) {
            ScrollBy(1);
            dragX_ = x;
            dragY_ = y;
        }
        sink.Repaint();
        return;
    }
    STreeItem* it = HitItem(x, y);
    // While the button is down, sliding from item to item keeps the pressed one hot. Leaving all
    // items drops it, and coming back presses whichever item is entered.
    if (pressed) {
        if (!it) {
            if (mouseState != HOVER || hotItem != 0) {
                mouseState = HOVER;
                hotItem = 0;
                sink.Repaint();
            }
        } else if (mouseState != PRESSED) {
            sink.Capture();
            hotItem = it->id;
            mouseState = PRESSED;
            sink.Repaint();
        }
        return;
    }
    if (!it) {
        if (mouseState == HOVER) {
            // Hovering holds the capture so that moves outside the window still arrive and can end
            // it here.
            sink.ReleaseCapture();
            hotItem = 0;
            mouseState = IDLE;
            sink.Repaint();
        }
    } else if (it->id != hotItem) {
        sink.Capture();
        hotItem = it->id;
        mouseState = HOVER;
        sink.Repaint();
    }
}

void CTreeState::OnLButtonUp(int x, int y, ITreeSink& sink) {
    if (dragging) {
        dragging = false;
        sink.ReleaseCapture();
    }
    if (!pressed) return;
    pressed = 0;
    if (STreeItem* it = HitItem(x, y)) {
        // Must come before hotItem is overwritten below: an item is selected only if it is still
        // the hot one on release.
        if (it->id == hotItem) selectedItem = it->id;
        mouseState = HOVER;
        hotItem = it->id;
        // Swaps 1 and 2, expanded and collapsed; items with state 0 are no groups and stay
        // unchanged.
        if (it->groupState == 1 || it->groupState == 2) it->groupState = 3 - it->groupState;
        sink.Repaint();
        // Sends the selection, not the item under the mouse, so releasing over a different item
        // repeats the previous id.
        sink.PostToOwner(0x0111 /* WM_COMMAND */, selectedItem);
    } else {
        sink.ReleaseCapture();
        hotItem = 0;
        mouseState = IDLE;
        sink.Repaint();
    }
}

void CTreeState::OnLButtonDblClk(int x, int y, ITreeSink& sink) {
    dragging = false;
    // The button-up that follows a double click then finds nothing pressed and posts no further
    // command.
    pressed = 0;
    if (STreeItem* it = HitItem(x, y)) {
        selectedItem = it->id;
        mouseState = HOVER;
        hotItem = it->id;
        sink.Repaint();
        sink.PostToOwner(WM_TREE_ITEM_DBLCLK, it->id);
    } else {
        sink.ReleaseCapture();
        hotItem = 0;
        mouseState = IDLE;
        sink.Repaint();
    }
}

void CTreeState::OnMouseWheel(int delta, ITreeSink& sink) {
    // One item per wheel message, however large the delta; 0 counts as downwards.
    ScrollBy(delta <= 0 ? 1 : -1);
    sink.Repaint();
}

void CTreeState::OnKillFocus(ITreeSink& sink) {
    hotItem = 0;
    sink.Repaint();
}

}  // namespace trade
