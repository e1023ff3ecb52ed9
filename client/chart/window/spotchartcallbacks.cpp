// Drawing-tool coordinate callbacks of the spot chart.
#include "spotchartcallbacks.h"

#include "spotchartkline.h"

namespace spotcb {
namespace {

DataLocator g_locator = nullptr;

// Asks the locator anew on each call, so no callback keeps a pointer to a chart that may since
// have gone. Null covers both a locator not yet installed and one that finds no chart.
const SSpotChartData* Data() { return g_locator ? g_locator() : nullptr; }

struct SPricePane {
    CRect rect;
    float max = 0, min = 0;
};

// The price pane, all zero unless there are exactly three pane names.
SPricePane PricePane(const SSpotChartData& d) {
    SPricePane p;
    // The first name is taken as the price pane only when there are three names. Otherwise the
    // callers work with an empty rectangle and a zero value range.
    if (d.paneNames.size() != 3) return p;
    auto it = d.panes.find(d.paneNames[0]);
    if (it == d.panes.end()) return p;
    p.rect = it->second.rect;
    p.max = it->second.valueMax;
    p.min = it->second.valueMin;
    return p;
}

}  // namespace

void SetDataLocator(DataLocator locator) { g_locator = locator; }

int GetYFromValue(double value) {
    const SSpotChartData* d = Data();
    if (!d) return 0;
    const SPricePane p = PricePane(*d);
    return ValueToY(value, p.rect, p.max, p.min);
}

int GetXFromTime(int64_t time) {
    const SSpotChartData* d = Data();
    if (!d) return 0;
    auto it = d->barIndexByTime.find(time);
    // The time must equal a stored bar time exactly; a time between two bars gives 0.
    if (it == d->barIndexByTime.end()) return 0;
    const SPricePane p = PricePane(*d);
    // Gives the left edge of the bar's slot: index 10 with a bar width of 8 and a pane starting at
    // 50 gives 130. GetTimeFromX divides the same way to get back to 10.
    return static_cast<int>(static_cast<unsigned>(it->second) * d->barWidth + p.rect.left);
}

double GetValueFromY(int y) {
    const SSpotChartData* d = Data();
    if (!d) return 0.0;
    const SPricePane p = PricePane(*d);
    // The height test keeps the division below from dividing by zero when there is no price pane.
    if (y < p.rect.top || y > p.rect.bottom || p.rect.Height() == 0) return 0.0;
    // Values grow upwards while y grows downwards, hence the distance from the bottom. For a pane
    // from y 20 to 220 showing 100 to 200, y = 120 gives 100 + 100 / 200 * 100 = 150.
    return static_cast<float>(p.min + static_cast<float>(p.rect.bottom - y) / p.rect.Height() * (p.max - p.min));
}

int64_t* GetTimeFromX(int64_t* result, int x) {
    *result = 0;
    const SSpotChartData* d = Data();
    if (!d) return result;
    const SPricePane p = PricePane(*d);
    if (x < p.rect.left || x > p.rect.right || d->visibleBars <= 0 || d->firstBarTime == 0 || d->bars.empty())
        return result;
    int position = static_cast<int>((x - p.rect.left) / d->barWidth);
    // A point to the right of the last bar but still inside the pane counts as the last bar: with
    // 50 visible bars, position 62 becomes 49. The next test then keeps the index within the slot
    // array.
    if (position > d->visibleBars - 1) position = d->visibleBars - 1;
    if (position < 0 || position >= d->barSlotCapacity || !d->barSlots) return result;
    // The slot's time is looked up among the bars, so a slot whose bar is no longer there leaves
    // the result at 0.
    auto it = d->bars.find(d->barSlots[position].time);
    if (it != d->bars.end()) *result = it->first;
    return result;
}

double GetUnitLength() {
    const SSpotChartData* d = Data();
    return d ? d->barWidth : 0.0;
}

void GetKLineRect(void* rect) {
    RECT* out = static_cast<RECT*>(rect);
    *out = RECT{0, 0, 0, 0};
    if (const SSpotChartData* d = Data()) *out = PricePane(*d).rect;
}

int GetHighLowFromTime(const int64_t* time, double* high, double* low) {
    *high = 0;
    *low = 0;
    const SSpotChartData* d = Data();
    if (!d) return 0;
    // Exact match only. The return value is 0 whether or not a bar is found, so an unknown time
    // shows only in high and low staying 0.
    auto it = d->bars.find(*time);
    if (it != d->bars.end()) {
        *high = it->second.high;
        *low = it->second.low;
    }
    return 0;
}

void GetCloseFromXSgmt(const int*, const int*, void*) {}

int GetHighLowFromXSgmt(int, int, void*, void*) { return 0; }

// Each setter is tested separately, so one that is null is skipped and the others are still bound.
void BindCallbacks(const SGraphoroApi& api) {
    if (api.SetCallbakGetYFromValue) api.SetCallbakGetYFromValue(GetYFromValue);
    if (api.SetCallbakGetXFromTime) api.SetCallbakGetXFromTime(GetXFromTime);
    if (api.SetCallbakGetValueFromY) api.SetCallbakGetValueFromY(GetValueFromY);
    if (api.SetCallbakGetTimeFromX) api.SetCallbakGetTimeFromX(GetTimeFromX);
    if (api.SetCallbakGetUnitLength) api.SetCallbakGetUnitLength(GetUnitLength);
    if (api.SetCallbakGetKLineRect) api.SetCallbakGetKLineRect(GetKLineRect);
    if (api.SetCallbakGetHighLowFromTime) api.SetCallbakGetHighLowFromTime(GetHighLowFromTime);
    if (api.SetCallbakGetCloseFromXSgmt) api.SetCallbakGetCloseFromXSgmt(GetCloseFromXSgmt);
    if (api.SetCallbakGetHighLowFromXSgmt) api.SetCallbakGetHighLowFromXSgmt(GetHighLowFromXSgmt);
}

}  // namespace spotcb
