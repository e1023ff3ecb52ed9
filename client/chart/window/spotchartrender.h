// Hands a list of chart shapes to GDI+ (Windows only).
#pragma once
#include "afxwin.h"

#include <gdiplus.h>

#include "spotchartdrawlist.h"

// Draws every shape in order; texts in the chart font at their point size, at the top of
// their box.
void RenderChartShapes(Gdiplus::Graphics& g, const CChartDrawList& list);
