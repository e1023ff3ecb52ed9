// Without windows there is no menu to show.
#include "yavwin.h"

int PlatformTrackChartMenu(HWND, int, int, int, int, int) { return 0; }
