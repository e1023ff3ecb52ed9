// The metals page's geometry: the page's board and Trade host, the board's list and pack, the
// 11-pixel bars with their hide arrows, their hover and drag edges, and the quote-card grid with
// its wheel. The dialogs apply the results.
#pragma once
#include <vector>

#include "afxgeom.h"
#include "afxstr.h"

enum { kBarSize = 11 };

// Collapse state s after WM_TOGGLE_PANE with pane code p: from 0 to p; another p back to 0;
// the same p leaves it.
int TogglePane(int state, int pane);
// Applies the toggle to state; true when it changed (the caller lays out again).
inline bool ApplyTogglePane(int& state, int pane) {
    const int next = TogglePane(state, pane);
    if (next == state) return false;
    state = next;
    return true;
}
// A size set back by WM_REFRESH_MAIN: half the client size, truncated.
inline int HalfSize(int client) { return static_cast<int>(client * 0.5); }

// Page: board on top (fills in state 1, 11 high in state 2), Trade host below.
struct SMetalsPageLayout {
    CRect board, host;
};
SMetalsPageLayout MetalsPageLayout(int w, int h, int boardHeight, int state);
// A size the system size loop left after a drag (the board's height in the page, the list's
// width in the board): kept inside the room it has, and never smaller than the bar that holds
// its arrows, so the pane below or beside keeps a size of zero or more.
int DraggedSize(int dragged, int room);
// Board: list on the left (11 wide in state 1, full width in state 2), pack to its right, the
// bottom bar free.
struct SPriceBoardLayout {
    CRect list, pack;
};
SPriceBoardLayout PriceBoardLayout(int w, int h, int listWidth, int state);

// Hide arrows. Board, bottom bar: extend (pane code 1) and collapse (2), either side of the centre.
void BoardArrows(const CRect& client, CRect& extend, CRect& collapse);
// List, right bar: collapse (pane code 1) above the centre, expand (2) below.
void ListArrows(const CRect& client, CRect& collapse, CRect& expand);

// Hover: the arrow drawn hot (its pane code, 0 none) and whether the point is on the drag edge.
// Points, arrows and window are in screen coordinates.
struct SBarHit {
    int hot = 0;
    bool edge = false;
};
SBarHit BoardBarHit(POINT p, const CRect& extend, const CRect& collapse, const CRect& window);
SBarHit ListBarHit(POINT p, const CRect& collapse, const CRect& expand, const CRect& window);
// A click (client point): the pane code of the arrow under it, 0 for none.
int ArrowPaneCode(POINT p, const CRect& code1, const CRect& code2);

// Children of the frames: rectangles as (x, y, x + cx, y + cy).
CRect PriceListControlRect(int cx, int cy);   // the list control beside the right bar
CRect SpotListControlRect(int cx, int cy);    // the spot table's list control
CRect PackChildRect(int cx, int cy);          // the card pane or chart pane in the pack

// Quote cards: 300x120, columns of width/305 (at least 1), 310 apart from x 10, rows 130 apart
// from y 10. The content height counts a partly filled last row.
struct SCardGrid {
    std::vector<CRect> cards;
    int contentHeight = 0;
};
SCardGrid CardGridLayout(int clientWidth, int count);
// Scroll range of the hidden bar: maximum and page.
struct SCardScroll {
    int max, page;
};
SCardScroll CardScrollRange(int paneHeight, int contentHeight);
// Wheel by 10 pixels: up toward min; down toward max only while the thumb ends above the
// bottom of its channel.
int CardWheelPosition(int pos, int delta, int min, int max, bool thumbAtBottom);
// The grid after a resize and after a scroll.
CRect CardGridRectAfterSize(int cx, int cy);
CRect CardGridRectAfterWheel(int w, int h, int pos);

// Colour of a card's sell and buy values: fund colour 2 when the new sell value is above the
// one shown, 3 below, 5 when equal or none is shown yet. Both are compared as displayed.
int CardCompareColour(const CString& newSell, const CString& shown);
// The quick order side of a double click on a card line: sell line (item 2) sells (1), buy
// line (3) buys (0), any other line -1 (nothing happens).
int CardOrderSide(int itemId);

// The nine texts of a card.
struct SCardItem {
    int id;
    CString text;
};
void BuildCardItems(const char* code, const char* name, const CString& sell, const CString& buy, const CString& high,
                    const CString& low, SCardItem out[9]);
