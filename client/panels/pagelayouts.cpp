/*
 * Computes child rectangles and visibility for the spot page, web pane, status bar and toolbar,
 * plus the texts and id tests those windows use. Nothing here keeps state: callers pass in sizes
 * and flags and apply the returned structures.
 */
#include "pagelayouts.h"

SSpotPageLayout SpotPageLayout(int mode, int paneFlag, int w, int h) {
    SSpotPageLayout l;
    // The chart fills the page; host and web get zero height at the bottom edge and both shown
    // flags stay false.
    if (mode == 1 || mode == 4) {
        l.chart = CRect(0, 0, w, h);
        l.host = l.web = CRect(0, h, w, h);
        l.pickLower = false;
        return l;
    }
    if (mode == 2) {
        l.chart = CRect(0, 0, w, 0);
        l.chartShown = false;
        l.host = l.web = CRect(0, 0, w, h);
    } else {
        // An odd height gives the spare pixel to the lower area: 601 splits into 300 and 301.
        l.chart = CRect(0, 0, w, h / 2);
        l.host = l.web = CRect(0, h / 2, w, h);
    }
    l.hostShown = paneFlag == 0;
    l.webShown = paneFlag != 0;
    return l;
}

SSpotPageLayout SpotPageAfterDrag(int c, int w, int h) {
    SSpotPageLayout l;
    l.chart = CRect(0, 0, w, c);
    l.host = l.web = CRect(0, c, w, h);
    return l;
}

bool IsSpotChartCommand(int id) {
    return (id >= 26385 && id <= 26390) || (id >= 26393 && id <= 26395) || (id >= 29983 && id <= 30032);
}

SWebPaneLayout WebPaneLayout(const CRect& c) {
    SWebPaneLayout l;
    // The sums come to c.right - 5 and c.bottom - 5, leaving 30 pixels on top for the buttons.
    l.browser = CRect(c.left + 5, c.top + 30, c.left + 5 + c.Width() - 10, c.top + 30 + c.Height() - 35);
    l.close = CRect(c.right - 21, c.top + 6, c.right - 5, c.top + 22);
    l.maximise = CRect(c.right - 42, c.top + 6, c.right - 26, c.top + 22);
    l.minimise = CRect(c.right - 63, c.top + 6, c.right - 47, c.top + 22);
    return l;
}

bool WebPaneButtonPage(int id, int& mode, int& flag) {
    // flag is written even for an unknown id, while mode is then left as it was.
    flag = 2;
    switch (id) {
    case 7338: mode = 1; return true;
    case 7340: mode = 2; return true;
    case 7342: mode = 4; return true;
    default: return false;
    }
}

SStatusLayout StatusBarLayout(const CRect& c) {
    SStatusLayout l;
    const int y = c.top + 8;
    l.contact = CRect(c.left + 16, y, c.left + 316, y + 20);
    l.tradeLink = CRect(c.right - 95, y, c.right - 5, y + 20);
    l.quoteLink = CRect(c.right - 185, y, c.right - 95, y + 20);
    // A bar narrower than 501 pixels leaves the user label no width.
    const int right = c.right - 185 > c.left + 316 ? c.right - 185 : c.left + 316;
    l.user = CRect(c.left + 316, y, right, y + 20);
    return l;
}

CString ToolbarAccountText(CString (*mainText)(int id), const CString& userId, const char* info0) {
    CString id = userId;
    id.Trim();
    return mainText(10032) + id + " " + mainText(10036) + CString(info0 ? info0 : "");
}

CString StatusUserText(CString (*mainText)(int id), const CString& userId, const char* info0, const char* info1) {
    CString t = ToolbarAccountText(mainText, userId, info0) + " ";
    // Without info1 the text still ends in the space added above.
    if (info1 && *info1) t += mainText(10042) + CString(info1);
    return t;
}

// ToolbarLayout addresses these by position (1 delivery, 8 mall, 9 user), so the order must stay
// in step with it.
const int kToolbarIds[TOOLBAR_BUTTONS] = {30470, 1077, 25089, 25090, 24584, 30469, 30981, 30977, 1102, 1091};

SToolbarLayout ToolbarLayout(int right, bool deliveryVisible, bool showMall) {
    SToolbarLayout l;
    const int A = right - 301;
    l.rect[9] = CRect(A, 7, A + 300, 43);  // the user button, always hidden
    l.label = CRect(A, 7, A + 300, 43);
    auto place = [&](int i, int x) {
        l.rect[i] = CRect(x, 7, x + 100, 43);
        l.placed[i] = true;
        // A button that would run under the account label is placed but not shown. With right =
        // 1024, A is 723: without delivery button 7 ends at 714 and shows, with it the button ends
        // at 816 and hides.
        l.shown[i] = x + 100 <= A;
    };
    place(0, 2);
    int x = 104;
    // x advances only when delivery is placed, so the later buttons close the gap without it.
    if (deliveryVisible) place(1, x), x += 102;
    for (int i = 2; i <= 7; ++i) place(i, x), x += 102;
    if (showMall) place(8, x);
    return l;
}

bool BankAllowsFunds(char c) {
    // The match is case-sensitive, and the terminating zero of an empty code gives false.
    switch (c) {
    case '1': case '4': case '7': case '8': case '9': case 'A': case 'B': case 'C': case 'E': case 'F': case 'G':
        return true;
    default:
        return false;
    }
}
