/*
 * Turns the access mask, client size and account record into tabs, rectangles and strip texts
 * without touching a window. The exact mask 0x1000 matters twice: TabsForMask hides the tab strip
 * for it and MainClientLayout gives its margin to the pages.
 */
#include "mainclientlogic.h"

#include <algorithm>
#include <cstdlib>

#include "skinattribute.h"

SMainTabs TabsForMask(int mask) {
    SMainTabs t;
    // The last right that applies wins: metals before spot before warehouse before funds.
    if (mask & 0x10) t.shown[2] = true, t.current = MAINTAB_WAREHOUSE;
    if (mask & 0x100) t.shown[1] = true, t.current = MAINTAB_SPOT;
    if (mask & 0x1000) t.shown[0] = true, t.current = MAINTAB_METALS;
    // An exact comparison, not a bit test: 0x1000 leaves the metals tab alone, while 0x1100 keeps
    // funds and the strip, with metals current.
    if (mask == 0x1000) {
        t.shown[3] = false;
        t.stripShown = false;
    }
    return t;
}

SMainLayout MainClientLayout(int w, int b, int fundsPos, bool tabStripExists, int accessMask) {
    SMainLayout l;
    const int W = std::max(w, 1080);
    const bool bottom = fundsPos == 1;
    // With b = 800 a bottom strip takes 720 to 770, between pages ending at 720 and the status bar
    // at 770. At the top it takes 40 to 90 and the pages run from 90 to 770.
    l.fundsStrip = CRect(0, bottom ? b - 80 : 40, W, (bottom ? b - 80 : 40) + 50);
    l.toolbar = CRect(0, 0, w, 40);
    const int tabTop = bottom ? 40 : 90;
    l.tabStrip = CRect(0, tabTop, 22, tabTop + 500);
    l.statusBar = CRect(0, b - 30, w, b);
    const int margin = (tabStripExists && accessMask == 0x1000) ? 0 : 22;
    l.pages = CRect(margin, tabTop, w, bottom ? b - 80 : b - 30);
    return l;
}

void BuildFundsItems(const SAccountRiskRecord& r, CString (*tradeText)(int id), SFundsItemText out[9]) {
    static const int kLabels[9] = {1221, 1224, 1223, 1222, 1048, 1049, 1047, 1225, 1273};
    for (int i = 0; i < 9; ++i) {
        out[i] = SFundsItemText();
        CString label = tradeText(kLabels[i]);
        const double v = r.value[i];
        if (i == 7) {
            if (v <= 0.000001)
                out[i].text.Format("%s\r\n-.-%%", (const char*)label);
            else
                out[i].text.Format("%s\r\n%.02f%%", (const char*)label, v * 100);
        } else if (i == 8) {
            // Only exact 2 and 1 pick their own text and colour; any other value falls to 1228 and
            // colour 3.
            int text = v == 2 ? 1226 : v == 1 ? 1227 : 1228;
            out[i].text.Format("%s\r\n%s", (const char*)label, (const char*)tradeText(text));
            out[i].fundColour = v == 2 ? 2 : v == 1 ? 5 : 3;
        } else {
            out[i].text.Format("%s\r\n%.02f", (const char*)label, v);
            // The sign picks the colour; zero gives 4 for item 1 and 5 for item 2.
            if (i == 1 || i == 2) out[i].fundColour = v > 0 ? 2 : v < 0 ? 3 : (i == 1 ? 4 : 5);
        }
    }
}

namespace {
// Channels this close to the background leave a text unreadable on it.
bool TooCloseToRead(uint32_t a, uint32_t b) {
    // One channel 40 or more apart is enough to read: white on 0xE0E0E0 differs by 31 in each and
    // counts as too close.
    for (int shift : {16, 8, 0})
        if (std::abs((int)((a >> shift) & 0xFF) - (int)((b >> shift) & 0xFF)) >= 40) return false;
    return true;
}
}  // namespace

uint32_t FundsItemColour(int fundColour) {
    const uint32_t colour = SkinColourFrom0(SKIN_ATTR_FUND, fundColour);
    if (TooCloseToRead(colour, SkinColourFrom0(SKIN_ATTR_FUND, 1))) return SkinColourFrom0(SKIN_ATTR_FUND, 4);
    return colour;
}
