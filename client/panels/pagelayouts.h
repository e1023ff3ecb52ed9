// Where the children of the spot page, the web pane, the status bar and the top toolbar go, and
// the small rules those windows follow; their windows only apply the results.
#pragma once
#include "afxgeom.h"
#include "afxstr.h"

// Spot page: the chart above a lower area holding Trade's spot panel (the host) or the web pane.
struct SSpotPageLayout {
    CRect chart, host, web;
    bool chartShown = true;
    bool hostShown = false;  // which of host and web shows, when both are windows
    bool webShown = false;
    bool pickLower = true;   // false: both lower children are hidden (modes 1 and 4)
};
SSpotPageLayout SpotPageLayout(int mode, int paneFlag, int w, int h);
// After the user dragged the chart to client height c.
SSpotPageLayout SpotPageAfterDrag(int c, int w, int h);
// Commands of 26368-30208 the page hands to the chart; the others of the range do nothing.
bool IsSpotChartCommand(int id);

// Web pane: the browser and its three 16x16 buttons (minimise, maximise, close).
struct SWebPaneLayout {
    CRect browser, minimise, maximise, close;
};
SWebPaneLayout WebPaneLayout(const CRect& client);
// The WM_SPOT_PAGE parameters of a web pane button, or false for another id.
bool WebPaneButtonPage(int id, int& mode, int& flag);

// Status bar: contact, trade link, quote link and user labels.
struct SStatusLayout {
    CRect contact, tradeLink, quoteLink, user;
};
SStatusLayout StatusBarLayout(const CRect& client);
// "<10032><user id> <10036><info 0> [<10042><info 1>]"; mainText looks up MAIN texts.
CString StatusUserText(CString (*mainText)(int id), const CString& userId, const char* info0, const char* info1);
// The toolbar's account text: the first two parts only.
CString ToolbarAccountText(CString (*mainText)(int id), const CString& userId, const char* info0);

// Top toolbar: ten buttons (calculator, delivery, withdraw, deposit, password, boss key,
// refresh, full screen, mall, user) and the account label.
enum { TOOLBAR_BUTTONS = 10 };
extern const int kToolbarIds[TOOLBAR_BUTTONS];
struct SToolbarLayout {
    CRect rect[TOOLBAR_BUTTONS];
    bool placed[TOOLBAR_BUTTONS] = {};
    bool shown[TOOLBAR_BUTTONS] = {};
    CRect label;
};
SToolbarLayout ToolbarLayout(int right, bool deliveryVisible, bool showMall);
// The fund buttons and menu items need a logged-in user whose bank code starts with one of these.
bool BankAllowsFunds(char first);
