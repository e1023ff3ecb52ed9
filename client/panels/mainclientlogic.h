// The main client page apart from its window: which market tabs the account sees, where every
// child goes, and the nine items of the funds strip built from Trade's account summary.
#pragma once
#include <cstdint>

#include "afxgeom.h"
#include "afxstr.h"

#include "panelmsg.h"

enum MAINTAB { MAINTAB_METALS = 1235, MAINTAB_SPOT = 1236, MAINTAB_WAREHOUSE = 1237, MAINTAB_FUNDS = 1238 };

// Which of the four tabs show, which is current, and whether the strip itself shows.
struct SMainTabs {
    bool shown[4] = {false, false, false, true};  // 1235 .. 1238
    int current = MAINTAB_FUNDS;
    bool stripShown = true;
};

// The tabs an access mask gives. The funds tab and the strip come back whenever the mask is
// not exactly 0x1000, so a later login with wider rights shows them again.
SMainTabs TabsForMask(int mask);

struct SMainLayout {
    CRect fundsStrip, toolbar, tabStrip, statusBar, pages;
};

// Client width w and bottom b; fundsPos 1 puts the strip at the bottom; the left margin drops
// only when the strip exists and the mask is exactly 0x1000.
SMainLayout MainClientLayout(int w, int b, int fundsPos, bool tabStripExists, int accessMask);

// Trade's account summary: nine values and a flag.
#pragma pack(push, 1)
struct SAccountRiskRecord {
    double value[9];
    int32_t flag;
    int32_t reserved;
};
#pragma pack(pop)
static_assert(sizeof(SAccountRiskRecord) == 80, "the summary record is 80 bytes");

// One strip item: its text "label\r\nvalue" and, when it has its own colour, the number of the
// fund colour (skin attribute 4) it takes; -1 draws in the strip's default colours.
struct SFundsItemText {
    CString text;
    int fundColour = -1;
};

// Labels are TRADE language texts, looked up through the given function.
void BuildFundsItems(const SAccountRiskRecord& r, CString (*tradeText)(int id), SFundsItemText out[9]);

// The ARGB colour an item with its own colour is drawn in: fund colour n (counted from 0) of the
// skin in force. A colour that would vanish into the strip's background (fund colour 1) gives
// way to the strip's label colour (fund colour 4): the snow skin's neutral colour is its
// background's white, and the middle risk level and a zero value must still read.
uint32_t FundsItemColour(int fundColour);
