/*
 * Passes chart messages and popup menus to replaceable hooks, or to the platform functions while
 * no hook is set, and gives drawn objects their rectangle. The hooks are shared by all chart
 * objects, and setting null brings the platform function back. The null window check comes first,
 * so no hook is called without a window.
 */
#include "basedrawobj.h"

int PlatformTrackChartMenu(HWND owner, int x, int y, int menuId, int subMenu, int client);

LRESULT PlatformSendHostMessage(HWND host, UINT message, WPARAM wParam, LPARAM lParam);

namespace {
ChartMenuTracker g_tracker = nullptr;
ChartMessageSender g_sender = nullptr;
}

void SetChartMessageSender(ChartMessageSender sender) { g_sender = sender; }

LRESULT SendChartHostMessage(HWND host, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!host) return 0;
    if (g_sender) return g_sender(host, message, wParam, lParam);
    return PlatformSendHostMessage(host, message, wParam, lParam);
}

void SetChartMenuTracker(ChartMenuTracker tracker) { g_tracker = tracker; }

int TrackChartMenu(HWND owner, int x, int y, int menuId, int subMenu, int client) {
    if (!owner) return -1;
    if (g_tracker) return g_tracker(owner, x, y, menuId, subMenu, client);
    return PlatformTrackChartMenu(owner, x, y, menuId, subMenu, client);
}

void CBaseDrawObj::SetRect(int left, int top, int right, int bottom) {
    // Stored before Layout, because overrides may read m_rect.
    m_rect = MakeRect(left, top, right, bottom);
    Layout(50);
}

int CBaseDrawObj::ShowContextMenu(HWND owner, int x, int y, int menuId, int subMenu) {
    return TrackChartMenu(owner, x, y, menuId, subMenu);
}
