// The chart pane (kind 10, group 1) as the process context reaches it beyond its messages. A
// header of its own: the chart window includes it without the context's symbol record.
#pragma once
#include "yav_msg.h"

// What the context asks of the chart pane (kind 10, group 1) beyond its messages: the chart
// window installs it when its pane is made; without it the pane is treated as unknown.
class IChartPaneAccess {
public:
    virtual ~IChartPaneAccess() {}
    // The code the pane shows (at most 11 bytes, NUL-terminated) and its view mode (16 or 32).
    virtual void CurrentCode(yavos::WindowHandle pane, char code[12]) = 0;
    virtual int Mode(yavos::WindowHandle pane) = 0;
    // Switches the pane to the K-line view of its symbol.
    virtual void SelectHistory(yavos::WindowHandle pane) = 0;
    // The K-line view's selected indicator pane takes the formula.
    virtual void SetPaneIndicator(yavos::WindowHandle pane, const char* name) = 0;
    virtual void Repaint(yavos::WindowHandle pane) = 0;
};
void SetChartPaneAccess(IChartPaneAccess* access);
IChartPaneAccess* ChartPaneAccess();
