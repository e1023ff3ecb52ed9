#include "dockwheel.h"

void WheelStep(SBoardScroll& b, int delta) {
    const int n = b.pageRows;
    const int d = b.style == 0x4000 ? n : n - 1;
    if (delta / 120 < 0) {
        if (b.firstRow + n - 1 <= b.rowCount) {
            b.firstRow += n - 1;
            // Past the range the position stops at its last step, where the rows now are.
            b.pos += d;
            if (b.pos > b.range - d) b.pos = b.range - d;
            if (b.pos < 0) b.pos = 0;
        }
    } else if (b.firstRow > 0) {
        b.firstRow -= n - 1;
        if (b.firstRow < 0) b.firstRow = 0;
        b.pos -= d;
        if (b.pos < 0) b.pos = 0;
    }
}
