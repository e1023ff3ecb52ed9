// Without windows there is no menu to show and no host to tell.
#include "priceinfoobj.h"
#include "yavwin.h"

int PlatformTrackChartMenu(HWND, int, int, int, int, int) { return 0; }
LRESULT PlatformSendHostMessage(HWND, UINT, WPARAM, LPARAM) { return 0; }

// The design size of the price button bitmap.
SIZE ChartBitmapSize(int) {
    SIZE s;
    s.cx = 85;
    s.cy = 71;
    return s;
}
