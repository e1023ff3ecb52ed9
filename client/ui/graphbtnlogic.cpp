/*
 * Holds the button's items and turns mouse points into hover and click reports. A setter fills the
 * items, a layout writes their rectangles, and HitTest reads them. A click runs through three
 * handlers: a move sets hoveredId, a press on an item sets pressed, and the release posts only on
 * the hovered item with pressed still set. Effects on the window go through the sink passed in.
 */
#include "graphbtnlogic.h"

void CGraphBtnLogic::SetItems(int newMode, const SGraphBtnItem* nine, const char* text) {
    mode = newMode;
    items.clear();
    caption = text ? text : "";
    // A non-null array must hold at least nine items; null leaves the list empty. The hover state
    // is not reset.
    for (int i = 0; i < 9 && nine; ++i) items.push_back(nine[i]);
}

void CGraphBtnLogic::SetCardItems(const SGraphBtnItem* nine, const char* text) { SetItems(GRAPHBTN_CARD, nine, text); }
void CGraphBtnLogic::SetStripItems(const SGraphBtnItem* nine, const char* text) { SetItems(GRAPHBTN_STRIP, nine, text); }

CString CGraphBtnLogic::GetCardPriceText() const {
    if (mode != GRAPHBTN_CARD || items.size() < 9) return CString();
    // Taken by position, not by id: the fourth item handed in.
    return items[3].text;
}

void CGraphBtnLogic::LayoutCard(int width, int height) {
    // At a width of 210, half is 100: the left box spans 5 to 103 and the right one 107 to 205.
    const int A = width - 10, half = A / 2, L = 5, R = half + 7;
    // Top of the bottom row, 88 once the title (id 1) has been met, so the title must come first
    // in the list. The price boxes then span 31 to 111, without a title 1 to 81.
    int B = 58;
    for (SGraphBtnItem& it : items) {
        switch (it.id) {
        case 1:
            it.rect = CRect(L, 3, L + A, 33);
            B += 30;
            break;
        case 2: it.rect = CRect(L, B - 57, half + 3, B + 23); break;
        case 3: it.rect = CRect(R, B - 57, R + half - 2, B + 23); break;
        case 4: it.rect = CRect(L, B - 33, half + 3, B - 13); break;
        case 5: it.rect = CRect(R, B - 33, R + half - 2, B - 13); break;
        case 6: it.rect = CRect(L, B, 65, B + 17); break;
        case 7: it.rect = CRect(55, B, half - 7, B + 17); break;
        case 8: it.rect = CRect(R, B, R + 60, B + 17); break;
        case 9: it.rect = CRect(A - half + 57, B, A - 5, B + 17); break;
        default: break;
        }
    }
}

void CGraphBtnLogic::LayoutStrip(int width, int height) {
    if (items.empty()) return;
    const int n = (int)items.size(), IW = (width - 5) / n, IH = height - 6;
    // At a width of 905 with nine items IW is 100: the cells run 5 to 100, 105 to 200 and so on, 5
    // pixels apart.
    for (int i = 0; i < n; ++i) items[i].rect = CRect(5 + i * IW, 3, (i + 1) * IW, 3 + IH);
}

const SCardItemStyle& CGraphBtnLogic::CardStyle(int id) {
    static const SCardItemStyle styles[10] = {
        {0, 15, 0, false, 0, 0, 0, 0, 0},    // not a card item
        {4, 18, 1, false, 0, 0, 0, 0, 0},    // title
        {5, 15, 0, true, 11, 6, 9, 12, 10},  // left price box
        {7, 15, 0, true, 11, 8, 9, 12, 10},  // right price box
        {0, 18, 1, false, 0, 0, 0, 0, 0},    // left price
        {0, 18, 1, false, 0, 0, 0, 0, 0},    // right price
        {13, 15, 0, false, 0, 0, 0, 0, 0},   // first bottom label
        {14, 15, 2, false, 0, 0, 0, 0, 0},   // first bottom value
        {15, 15, 0, false, 0, 0, 0, 0, 0},   // second bottom label
        {16, 15, 2, false, 0, 0, 0, 0, 0},   // second bottom value
    };
    return styles[id >= 1 && id <= 9 ? id : 0];
}

void CGraphBtnLogic::SplitStripText(const CString& text, CString& label, CString& value) {
    int pos = text.Find("\r\n");
    label = pos < 0 ? CString() : text.Left(pos);
    // Without a separator pos is -1, so the value starts at 1. The start is capped at the length,
    // so a text ending in the separator gives an empty value.
    value = text.Mid(pos + 2 < text.GetLength() ? pos + 2 : text.GetLength());
}

int CGraphBtnLogic::HitTest(CPoint pt) const {
    for (const SGraphBtnItem& it : items) {
        CRect r = it.rect;
        // A fraction of 0.25 on a box 80 high leaves the bottom 20 pixels live. Where items
        // overlap, the first in the list wins.
        r.top = r.bottom - (int)((r.bottom - r.top) * it.hitFraction);
        if (pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom) return it.id;
    }
    return 0;
}

void CGraphBtnLogic::OnMouseMove(CPoint pt, IGraphBtnSink& sink) {
    sink.TakeFocus();
    const int before = hoveredId;
    hoveredId = HitTest(pt);
    sink.TrackLeave();
    if (!hoveredId) {
        if (before) sink.Invalidate();
        hoveredId = lastHoveredId = pressed = 0;
    } else if (hoveredId != lastHoveredId) {
        // Reaching another item drops a press begun elsewhere, so dragging from one item to the
        // next does not click.
        pressed = 0;
        lastHoveredId = hoveredId;
        sink.Invalidate();
        sink.PostToParent(WM_GRAPHBTN_HOVER, 0, false);
    }
}

void CGraphBtnLogic::OnLButtonDown(CPoint pt, IGraphBtnSink& sink) {
    if (HitTest(pt)) {
        pressed = 1;
        sink.Invalidate();
    } else {
        pressed = 0;
    }
}

void CGraphBtnLogic::OnLButtonUp(CPoint pt, IGraphBtnSink& sink) {
    int hit = HitTest(pt);
    if (hit && hit == hoveredId && pressed) sink.PostToParent(WM_GRAPHBTN_CLICK, hit, true);
    pressed = 0;
    sink.Invalidate();
}

void CGraphBtnLogic::OnMouseLeave(IGraphBtnSink& sink) {
    sink.PostToParent(WM_GRAPHBTN_LEAVE, 0, false);
    pressed = hoveredId = lastHoveredId = 0;
    sink.Invalidate();
}

// No hit test here, so the id may be 0. pressed stays unset, so the second release of a double
// click posts no further click.
void CGraphBtnLogic::OnLButtonDblClk(IGraphBtnSink& sink) { sink.PostToParent(WM_GRAPHBTN_DBLCLICK, hoveredId, true); }
