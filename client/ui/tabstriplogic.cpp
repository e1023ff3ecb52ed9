/*
 * Keeps the strip's tabs as heap records, places them in rectangles and turns mouse positions into
 * a state, a hot tab and a selected tab. LayoutTabs has to run before a click can land, because
 * HitTest reads only the stored rectangles. The mouse handlers update the shared state and tell
 * the window through the sink what to capture, repaint or post; the paint functions derive colours
 * and frames from that same state.
 */
#include "tabstriplogic.h"

#include <algorithm>

#include "gbktext.h"

void CTabStripLogic::FreeImage(void* image) const {
    if (image && imageDeleter) imageDeleter(image);
}

void CTabStripLogic::AddTab(int id, const char* text) { AddImageTabCell(id, text, nullptr, 0, 0, 0); }

void CTabStripLogic::AddImageTabCell(int id, const char* text, void* image, int width, int height, int frameCount) {
    // Id 0 is HitTest's answer for a miss, so only positive ids are accepted; the refused image is
    // freed because the caller has already given it up.
    if (id <= 0) {
        FreeImage(image);
        return;
    }
    STabItem* t = new STabItem;
    t->id = id;
    t->text = GbkLeft(text ? text : "", kMaxTextChars);
    t->image = image;
    if (image) {
        t->imageWidth = width;
        t->imageHeight = height;
    }
    t->frameCount = frameCount < 0 ? 0 : frameCount;
    tabs.push_back(t);
}

void CTabStripLogic::SetTabs(int count, const STabItem* items) {
    state = TABSTRIP_IDLE;
    // The old records go before the copies are made, so items must not point at this strip's own
    // tabs. Each copy carries the image pointer, which makes the strip its owner.
    DeleteAllTabs();
    layout = 0;
    for (int i = 0; i < count && items; ++i) {
        STabItem* t = new STabItem(items[i]);
        t->text = GbkLeft(items[i].text, kMaxTextChars);
        tabs.push_back(t);
    }
}

void CTabStripLogic::DeleteAllTabs() {
    for (STabItem* t : tabs) {
        FreeImage(t->image);
        delete t;
    }
    tabs.clear();
}

void CTabStripLogic::SetTabCommandEnabled(int id, int flag) {
    if (STabItem* t = FindTab(id)) t->commandFlag = flag;
}

STabItem* CTabStripLogic::FindTab(int id) const {
    for (STabItem* t : tabs)
        if (t->id == id) return t;
    return nullptr;
}

void CTabStripLogic::LayoutTabs(const CRect& client) {
    if (layout == 0) {
        int slot = 0;
        for (STabItem* t : tabs) {
            if (!t->visible) {
                // An empty rectangle holds no point, so HitTest passes over a hidden tab.
                t->rect.SetRectEmpty();
                if (!hiddenTakeNoSlot) ++slot;
                continue;
            }
            int h, w;
            if (t->image) {
                // With margin 5, an image 96 wide and 24 high gives a tab 24 wide and 34 high, so
                // slot 1 spans y 34 to 68 below the client's top. The width is a quarter whatever
                // frameCount says.
                h = t->imageHeight + 2 * margin;
                w = t->imageWidth / 4;
            } else {
                h = tabHeight + 2 * margin;
                w = std::min(tabWidth, client.Width());
            }
            int top = client.top + h * slot;
            t->rect = CRect(client.left, top, client.left + w, top + h);
            ++slot;
        }
    } else if (layout == 1) {
        int slot = 0;
        for (STabItem* t : tabs) {
            int w = tabWidth, h = tabHeight;
            if (t->image) {
                w = t->imageWidth / (t->frameCount > 0 ? t->frameCount : 1);
                h = t->imageHeight;
            }
            // The margin is not added to the height here, yet HitTest still trims it: height 30
            // and margin 2 answer from y 2 to 27.
            t->rect = CRect(client.left + w * slot, client.top, client.left + w * slot + w, client.top + h);
            ++slot;
        }
    }
}

int CTabStripLogic::HitTest(CPoint pt, ITabStripSink* sink) {
    for (STabItem* t : tabs) {
        CRect r = t->rect;
        r.top += margin;
        r.bottom -= margin;
        if (pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom) {
            if (sink) sink->InvalidateRect(r);
            return t->id;
        }
    }
    return 0;
}

void CTabStripLogic::OnLButtonDown(CPoint pt, ITabStripSink& sink) {
    if (state == TABSTRIP_DISABLED) return;
    int id = HitTest(pt, &sink);
    if (!id) return;
    pressed = 1;
    // Capture brings the button-up here even when the mouse is released outside the window.
    sink.Capture();
    state = TABSTRIP_PRESSED;
    hotId = id;
    sink.Invalidate();
}

void CTabStripLogic::OnMouseMove(CPoint pt, ITabStripSink& sink) {
    if (state == TABSTRIP_DISABLED) return;
    int id = HitTest(pt, &sink);
    bool changed = false;
    // While pressed, leaving the tabs gives TABSTRIP_HOT with hotId 0, so no tab looks hot, and
    // coming back onto a tab makes that one pressed. Sliding straight from one tab to the next
    // keeps the first as hotId.
    if (pressed) {
        if (id && state != TABSTRIP_PRESSED) {
            sink.Capture();
            hotId = id;
            state = TABSTRIP_PRESSED;
            changed = true;
        } else if (!id && state != TABSTRIP_HOT) {
            hotId = 0;
            state = TABSTRIP_HOT;
            changed = true;
        }
    } else if (id) {
        if (!(state == TABSTRIP_HOT && hotId == id)) {
            // Without capture the moves would stop at the window's edge and the tab would stay
            // hot.
            sink.Capture();
            hotId = id;
            state = TABSTRIP_HOT;
            changed = true;
        }
    } else if (state == TABSTRIP_HOT) {
        sink.ReleaseCapture();
        hotId = 0;
        state = TABSTRIP_IDLE;
        changed = true;
    }
    if (changed) sink.Invalidate();
}

void CTabStripLogic::OnLButtonUp(CPoint pt, ITabStripSink& sink) {
    if (state == TABSTRIP_DISABLED || !pressed) return;
    pressed = 0;
    int id = HitTest(pt, &sink);
    if (id) {
        if (id == hotId) selectedId = id;
        // Capture is kept after a hit, so OnMouseMove can notice the mouse leaving and release it
        // then.
        state = TABSTRIP_HOT;
        hotId = id;
        sink.Invalidate();
        STabItem* selected = FindTab(selectedId);
        sink.PostCommand(selectedId, selected && selected->commandFlag);
    } else {
        if (sink.HasCapture()) sink.ReleaseCapture();
        hotId = 0;
        state = TABSTRIP_IDLE;
        sink.Invalidate();
    }
}

void CTabStripLogic::OnKillFocus(ITabStripSink& sink) {
    hotId = 0;
    sink.Invalidate();
}

STabSkinPaint CTabStripLogic::SkinPaintFor(const STabItem& tab) const {
    if (state == TABSTRIP_DISABLED) return {7, 0, false};
    const bool hot = tab.id == hotId && hotId != 0, selected = tab.id == selectedId && selectedId != 0;
    if (hot && selected) return {6, 9, false};
    if (hot) return {state == TABSTRIP_PRESSED ? 6 : 5, 9, false};
    if (selected) return {6, 10, false};
    return {4, 8, true};
}

STabLightPaint CTabStripLogic::LightPaintFor(const STabItem& tab) const {
    // A tab with commandFlag 0 is greyed like a disabled strip, but HitTest still finds it and its
    // clicks still reach the parent.
    if (state == TABSTRIP_DISABLED || !tab.commandFlag) return {0xFFE6EAED, 0xFF9E9E9E};
    const bool hot = tab.id == hotId && hotId != 0, selected = tab.id == selectedId && selectedId != 0;
    if (hot && selected) return {0xFF5C66F9, 0xFFFFFFFF};
    if (hot) {
        static const uint32_t fills[4] = {0xFFC6E5FA, 0xFF5C66F9, 0xFFFFEED8, 0xFF7A7276};
        return {fills[state & 3], state == TABSTRIP_PRESSED ? 0xFFF4F4F4u : 0xFF1620BDu};
    }
    if (selected) return {0xFF5C66F9, 0xFFF4F4F4};
    return {0xFFE6EAED, 0xFF020202};
}

int CTabStripLogic::LightImageFrame(const STabItem& tab) const {
    if (state != TABSTRIP_DISABLED && tab.commandFlag) {
        // The state values double as frame numbers: 1 pressed, 2 hot; a selected tab shares the
        // pressed frame.
        if (tab.id == hotId && hotId != 0) return state;
        if (tab.id == selectedId && selectedId != 0) return 1;
        return 0;
    }
    return state;
}
