/*
 * Pure geometry and small rules for the metals page: collapse states and dragged sizes go in,
 * rectangles and pane codes come out. A click goes through ArrowPaneCode to TogglePane, whose new
 * state the two page layouts read. The card functions lay out the grid, scroll it and fill each
 * card, and share the item ids set in BuildCardItems.
 */
#include "marketlayout.h"

#include <algorithm>
#include <cstdlib>

// Leaving one collapsed state for the other takes two clicks: from state 2, code 1 first restores
// the split (0), and a second code 1 gives state 1.
int TogglePane(int state, int pane) {
    if (state == 0) return pane;
    return pane != state ? 0 : state;
}

SMetalsPageLayout MetalsPageLayout(int w, int h, int boardHeight, int state) {
    // Board and host share the edge b, so state 1 leaves the host zero height and state 2 leaves
    // the board only its bar.
    const int b = state == 1 ? h : (state == 2 ? kBarSize : boardHeight);
    SMetalsPageLayout l;
    l.host = CRect(0, b, w, h);
    l.board = CRect(0, 0, w, b);
    return l;
}

int DraggedSize(int dragged, int room) {
    // The room limit comes first, so the bar size has the last word: in a room of 600, 900 becomes
    // 600 and 4 becomes 11.
    if (dragged > room) dragged = room;
    return dragged < kBarSize ? kBarSize : dragged;
}

SPriceBoardLayout PriceBoardLayout(int w, int h, int listWidth, int state) {
    const int lw = state == 1 ? kBarSize : (state == 2 ? w : listWidth);
    SPriceBoardLayout l;
    l.list = CRect(0, 0, lw, h - kBarSize);
    l.pack = CRect(lw, 0, w, h - kBarSize);
    return l;
}

void BoardArrows(const CRect& client, CRect& extend, CRect& collapse) {
    const int c = client.left + client.Width() / 2;
    extend = CRect(c - 46, client.bottom - 10, c - 4, client.bottom - 1);
    collapse = CRect(c + 4, client.bottom - 10, c + 46, client.bottom - 1);
}

void ListArrows(const CRect& client, CRect& collapse, CRect& expand) {
    const int x0 = client.right - 10;
    const int c = client.top + (client.bottom - client.top) / 2;
    collapse = CRect(x0, c - 46, client.right - 1, c - 4);
    expand = CRect(x0, c + 4, client.right - 1, c + 46);
}

namespace {

// The first arrow is tested first; the drag edge counts only off both arrows.
SBarHit ArrowHit(POINT p, const CRect& first, int firstCode, const CRect& second, int secondCode, bool onEdge) {
    SBarHit hit;
    if (first.PtInRect(p))
        hit.hot = firstCode;
    else if (second.PtInRect(p))
        hit.hot = secondCode;
    else
        hit.edge = onEdge;
    return hit;
}

}  // namespace

SBarHit BoardBarHit(POINT p, const CRect& extend, const CRect& collapse, const CRect& window) {
    // Collapse carries code 2 here but 1 in ListBarHit. The edge test is one-sided, so a point
    // below the window also counts as on the edge.
    return ArrowHit(p, collapse, 2, extend, 1, p.y >= window.bottom - 13);
}

SBarHit ListBarHit(POINT p, const CRect& collapse, const CRect& expand, const CRect& window) {
    return ArrowHit(p, collapse, 1, expand, 2, p.x >= window.right - kBarSize);
}

int ArrowPaneCode(POINT p, const CRect& code1, const CRect& code2) {
    if (code1.PtInRect(p)) return 1;
    if (code2.PtInRect(p)) return 2;
    return 0;
}

// For cx = 300 the control spans 2 to 287, two pixels short of the bar that starts at 289.
CRect PriceListControlRect(int cx, int cy) { return CRect(2, 2, 2 + cx - kBarSize - 4, 2 + cy - 4); }
CRect SpotListControlRect(int cx, int cy) { return CRect(2, 2, 2 + cx - 4, 2 + cy - 9); }
CRect PackChildRect(int cx, int cy) { return CRect(2, 2, 2 + cx - 4, 2 + cy - 4); }

SCardGrid CardGridLayout(int clientWidth, int count) {
    SCardGrid grid;
    // Width 640 gives two columns, at x 10 and 320; a pane under 305 wide still gets one, which
    // also keeps the modulo below from dividing by zero.
    const int columns = std::max(1, clientWidth / 305);
    int y = 10;
    for (int k = 0; k < count; ++k) {
        const int column = k % columns;
        grid.cards.push_back(CRect(column * 310 + 10, y, column * 310 + 310, y + 120));
        if (column == columns - 1) y += 130;
    }
    // y has moved on only past full rows. Five cards in two columns leave y at 270, and the odd
    // card's row makes it 400; four cards stay at 270.
    grid.contentHeight = y + (count % columns != 0 ? 130 : 0);
    return grid;
}

SCardScroll CardScrollRange(int paneHeight, int contentHeight) {
    // Content shorter than the pane gives a maximum equal to the page, leaving nothing to scroll.
    return SCardScroll{std::max(paneHeight, contentHeight), paneHeight};
}

int CardWheelPosition(int pos, int delta, int min, int max, bool thumbAtBottom) {
    // Only the sign of delta counts, so a fast spin in one message still moves 10 pixels.
    if (delta > 0) return std::max(min, pos - 10);
    if (delta < 0 && !thumbAtBottom) return std::min(max, pos + 10);
    return pos;
}

CRect CardGridRectAfterSize(int cx, int cy) { return CRect(0, 0, cx - 20, cy); }
CRect CardGridRectAfterWheel(int w, int h, int pos) { return CRect(0, -pos, w - 22, h); }

int CardCompareColour(const CString& newSell, const CString& shown) {
    // Tested before parsing, since strtod would read an empty text as 0 and colour the first quote
    // as a rise.
    if (shown.IsEmpty()) return 5;
    const double now = std::strtod(newSell, nullptr), before = std::strtod(shown, nullptr);
    return now > before ? 2 : (now < before ? 3 : 5);
}

int CardOrderSide(int itemId) {
    // The ids are those BuildCardItems gives the two label lines; the values beside them, ids 4
    // and 5, do not trade.
    if (itemId == 2) return 1;
    if (itemId == 3) return 0;
    return -1;
}

void BuildCardItems(const char* code, const char* name, const CString& sell, const CString& buy, const CString& high,
                    const CString& low, SCardItem out[9]) {
    CString title;
    title.Format("%s-", code ? code : "");
    title += name ? name : "";
    const CString texts[9] = {title, "卖:", "买:", sell, buy, "最高价:", high, "最低价:", low};
    // Ids count from 1 in array order, so reordering the texts would change what CardOrderSide
    // matches.
    for (int i = 0; i < 9; ++i) out[i] = SCardItem{i + 1, texts[i]};
}
