// The nine coordinate callbacks that the drawing tools (Graphoro) use while the spot chart is
// the bound chart. They keep no state: each asks the locator for the registered spot chart's
// data and reads the price pane and the bar slots that the last K-line paint left. Without a
// registered chart every one answers its neutral value (0, 0.0, an empty rectangle).
#pragma once
#include <cstdint>

#include "graphoroapi.h"
#include "spotchartdata.h"

namespace spotcb {

// The registered spot chart's data, or null. The dialog installs its registry lookup.
using DataLocator = const SSpotChartData* (*)();
void SetDataLocator(DataLocator locator);

int GetYFromValue(double value);
int GetXFromTime(int64_t time);
double GetValueFromY(int y);
int64_t* GetTimeFromX(int64_t* result, int x);
double GetUnitLength();
void GetKLineRect(void* rect);  // RECT*
int GetHighLowFromTime(const int64_t* time, double* high, double* low);
void GetCloseFromXSgmt(const int* x1, const int* x2, void* points);
int GetHighLowFromXSgmt(int x1, int x2, void* high, void* low);

// Hands the nine callbacks to every bound setter, in the setters' order.
void BindCallbacks(const SGraphoroApi& api);

}  // namespace spotcb
