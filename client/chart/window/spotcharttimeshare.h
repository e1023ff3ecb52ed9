// The time-share chart, large (the time-share view) and small (the side panel's "图" tab):
// price and volume grids with their scales and trading-time labels, the minute points' screen
// coordinates, the price, average and volume lines, and the read-out under the mouse.
#pragma once
#include <vector>

#include "spotchartdrawlist.h"
#include "spotchartkline.h"
#include "spotchartmodel.h"

// The labels under the half-hour lines i = 1 .. T / 30 - 1 of the volume grid; where one trading
// session ends and another starts the label reads "end/start".
std::vector<CString> TimeShareHalfHourLabels(const SCatalogItem& symbol, int totalMinutes);

// Each returns the grid rectangle (left, top, right, last grid line), or the area within the
// margins unchanged when that is empty.
CRect DrawTimeSharePriceGrid(CChartDrawList& out, const CSpotChartModel& chart, bool smallChart, const CRect& area);
CRect DrawTimeShareVolumeGrid(CChartDrawList& out, const CSpotChartModel& chart, bool smallChart, const CRect& area);

// Screen coordinates of every minute from the price grid and the volume grid's top and bottom;
// nothing for a symbol without trading minutes, and then the lines draw nothing either.
void LayoutTimeSharePoints(CSpotChartModel& chart, const CRect& price, int volumeTop, int volumeBottom);
void DrawTimeShareLines(CChartDrawList& out, const CSpotChartModel& chart, int volumeBottom);

// The minute under x in the large chart's volume grid; all zero when there is none.
SMinutePoint MinuteAtX(const CSpotChartModel& chart, int x);
std::vector<SReadoutRow> TimeShareDataWindowRows(const SMinutePoint& minute, int decimals);
void DrawTimeShareReadout(CChartDrawList& out, const CSpotChartModel& chart, bool crossHairOn, POINT mouse);
