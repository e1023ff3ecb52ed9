// Hands a list of chart shapes to GDI+ (Windows only).
#pragma once
#include "afxwin.h"

#include <gdiplus.h>

#include "spotchartdrawlist.h"

// Draws every shape in order; texts in the generic sans-serif family at their point size.
void RenderChartShapes(Gdiplus::Graphics& g, const CChartDrawList& list);
// The width of a text in that font, fractional part dropped; 0 for an empty text.
int MeasureChartText(const CString& text, int points);
