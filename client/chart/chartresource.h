#pragma once
// Resource ids of the chart engine, shared by its resource script and its code. The chart is
// compiled into programs that have menus and bitmaps of their own: an id here must not be one of
// theirs, or the chart loads the program's resource in place of its own.
#define IDR_CHART_MENU 1201
