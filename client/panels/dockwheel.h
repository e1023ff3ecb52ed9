// The docking quote list's mouse wheel: a page of rows per notch, the scroll position kept
// within 0 .. range - step.
#pragma once

struct SBoardScroll {
    int firstRow;   // first visible row
    int pageRows;   // rows per page
    int rowCount;
    int pos;        // scroll position
    int range;      // scroll range
    int style;      // 0x4000: the step is a whole page
};

// delta as WM_MOUSEWHEEL gives it (towards the user below 0).
void WheelStep(SBoardScroll& b, int delta);
