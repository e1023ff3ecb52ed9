#include "basedrawobj.h"

int PlatformTrackChartMenu(HWND owner, int x, int y, int menuId, int subMenu, int client);

namespace {
ChartMenuTracker g_tracker = nullptr;
}

void SetChartMenuTracker(ChartMenuTracker tracker) { g_tracker = tracker; }

int TrackChartMenu(HWND owner, int x, int y, int menuId, int subMenu, int client) {
    if (!owner) return -1;
    if (g_tracker) return g_tracker(owner, x, y, menuId, subMenu, client);
    return PlatformTrackChartMenu(owner, x, y, menuId, subMenu, client);
}

void CBaseDrawObj::SetRect(int left, int top, int right, int bottom) {
    m_rect = MakeRect(left, top, right, bottom);
    Layout(50);
}

int CBaseDrawObj::ShowContextMenu(HWND owner, int x, int y, int menuId, int subMenu) {
    return TrackChartMenu(owner, x, y, menuId, subMenu);
}
