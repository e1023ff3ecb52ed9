// CBaseDrawObj: the base of the chart's drawn objects. An object is not a window: it owns a
// rectangle of its host window, paints into the canvas the host lends, and is handed the host's
// quote packets, keys, mouse events and commands; non-zero answers ask the host to repaint.
#pragma once
#include "chart_canvas.h"
#include "chartresource.h"
#include "yavwin.h"

// A command's update state, as the host's command routing hands it over.
class IChartCmdUI {
public:
    virtual ~IChartCmdUI() {}
    virtual int GetId() const = 0;
    virtual void Enable(int on) = 0;
};

// Shows popup subMenu of menu resource menuId at (x, y), owned by the main window so that a
// chosen command goes there; (x, y) is in owner's client area when client is non-zero, else on
// the screen. The popup's result; -1 without an owner. Replaceable so that tests record it.
typedef int (*ChartMenuTracker)(HWND owner, int x, int y, int menuId, int subMenu, int client);
void SetChartMenuTracker(ChartMenuTracker tracker);
int TrackChartMenu(HWND owner, int x, int y, int menuId, int subMenu, int client = 1);

// Sends a message to a host window (SendMessage on Windows); replaceable for the tests.
typedef LRESULT (*ChartMessageSender)(HWND host, UINT message, WPARAM wParam, LPARAM lParam);
void SetChartMessageSender(ChartMessageSender sender);
LRESULT SendChartHostMessage(HWND host, UINT message, WPARAM wParam, LPARAM lParam);

class CBaseDrawObj {
public:
    CBaseDrawObj() {}
    virtual ~CBaseDrawObj() {}

    // rightMargin: pixels kept free at the right for a value scale.
    virtual void Layout(int rightMargin) = 0;
    virtual void SetRect(int left, int top, int right, int bottom);
    virtual int OnPacket(const void* packet, int length) = 0;
    virtual int HitTest(int x, int y) = 0;
    virtual int Draw(IChartCanvas* dc) = 0;
    virtual int OnKeyDown(int key) = 0;
    // -1 without an owner.
    virtual int ShowContextMenu(HWND owner, int x, int y, int menuId, int subMenu);
    virtual int OnCommand(int id) { return 0; }
    virtual int OnUpdateCmdUI(IChartCmdUI* cmdUI) { return 0; }

    int m_kind = 0;
    RECT m_rect = {0, 0, 0, 0};

private:
    CBaseDrawObj(const CBaseDrawObj&) = delete;
    CBaseDrawObj& operator=(const CBaseDrawObj&) = delete;
};

inline bool PointIn(const RECT& r, int x, int y) { return PointInRect(r, x, y); }
inline RECT MakeRect(int l, int t, int r, int b) { return MakeRectOf(l, t, r, b); }
