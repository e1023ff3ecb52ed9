// Trading sessions of the current symbol, the time-share scales and the K-line value ranges.
#include <cfloat>
#include <cmath>

#include "spotchartmodel.h"

namespace {
// Turns the symbol's session table, the stored minutes and the visible bars into the ranges the
// charts are drawn against. The Compute methods are const and hand results back through pointers;
// the two Recompute methods store them, in tsScale for the time-share chart and in the three panes
// for the K-line chart. After a change to the minutes, previous close, bars or visible window, the
// matching Recompute method has to run before drawing. Zero or missing prices and volumes give
// fixed fallback ranges, which keeps a height to divide by.
bool NearZero(double v) { return v > -1e-8 && v < 1e-8; }
}  // namespace

void CSpotChartModel::GetTradingMinutes(int* periodCount, int* totalMinutes) const {
    *periodCount = 0;
    *totalMinutes = 0;
    if (m_data.symbol.code.IsEmpty()) return;
    const int count = m_data.symbol.segmentCount > 20 ? 20 : m_data.symbol.segmentCount;
    int total = 0;
    for (int i = 0; i < count; ++i) {
        const int a = m_data.symbol.segments[i].second, b = m_data.symbol.segments[i].first;
        // Session times are HHMMSS numbers, so hours and minutes are subtracted separately and
        // seconds are dropped: 93000 to 113000 gives (11 - 9) * 60 + 30 - 30 = 120.
        total += (a / 10000 - b / 10000) * 60 + (a % 10000) / 100 - (b % 10000) / 100;
    }
    *periodCount = count;
    *totalMinutes = total;
}

// A session excludes its opening second and includes its closing one: with 93000 to 113000, 93000
// is outside and 113000 inside. Without a symbol code the count is 0 and the answer is false.
bool CSpotChartModel::IsInTradingSession(int64_t timeOfDay) const {
    int count = 0, total = 0;
    GetTradingMinutes(&count, &total);
    for (int i = 0; i < count; ++i)
        if (m_data.symbol.segments[i].first < timeOfDay && timeOfDay <= m_data.symbol.segments[i].second) return true;
    return false;
}

void CSpotChartModel::ComputeTimeSharePriceScale(float* max, float* min, float* reference) const {
    float hi = 0, lo = 9999999.0f, ref = m_data.quote.prevClose;
    if (m_data.minutes.empty()) {
        if (NearZero(ref)) ref = 5.0f;
        *max = ref * 1.2f;
        *min = ref * 0.8f;
        *reference = ref;
        return;
    }
    // Minutes built without a reference fall back to the previous close, so the scale keeps
    // a centre.
    ref = m_data.minutes.begin()->second.reference;
    if (NearZero(ref)) ref = m_data.quote.prevClose;
    if (NearZero(ref)) ref = 5.0f;
    for (const auto& entry : m_data.minutes) {
        if (entry.second.price > hi) hi = entry.second.price;
        if (entry.second.price < lo) lo = entry.second.price;
    }
    // The high starts at 0, so it is still 0 when no minute has a positive price; the fixed 4 to 6
    // range around 5 then applies.
    if (NearZero(hi)) {
        ref = 5.0f;
        hi = 6.0f;
        lo = 4.0f;
    } else if (hi == lo) {
        hi *= 1.2f;
        lo *= 0.8f;
    } else if (std::fabs(lo - ref) < std::fabs(hi - ref)) {
        // The end nearer the reference is moved out until both lie equally far from it: reference
        // 10, high 10.5 and low 9.8 give a low of 9.5.
        lo = ref - std::fabs(hi - ref);
        // Mirroring a high of more than twice the reference would put the low below zero, so it is
        // held just above.
        if (lo < 1e-8f) lo = 1e-8f;
    } else {
        hi = ref + std::fabs(lo - ref);
    }
    *max = hi;
    *min = lo;
    *reference = ref;
}

void CSpotChartModel::ComputeTimeShareVolumeScale(float* max, float* min) const {
    float largest = 0;
    for (const auto& entry : m_data.minutes)
        if (entry.second.volume > largest) largest = entry.second.volume;
    *min = 0;
    *max = NearZero(largest) ? 10.0f : largest;
}

void CSpotChartModel::RecomputeTimeShareScale() {
    STimeShareScale& s = m_data.tsScale;
    ComputeTimeSharePriceScale(&s.priceMax, &s.priceMin, &s.reference);
    ComputeTimeShareVolumeScale(&s.volumeMax, &s.volumeMin);
}

// Starts at firstBarTime, or at the earliest bar when that time is not stored. The count is the
// smaller of visibleBars and the bars left from there, so callers may step the iterator that many
// times without passing the end.
std::map<int64_t, SKLineBar>::const_iterator CSpotChartModel::FirstVisibleBar(int* count) const {
    auto first = m_data.bars.find(m_data.firstBarTime);
    if (first == m_data.bars.end()) first = m_data.bars.begin();
    int n = 0;
    for (auto it = first; it != m_data.bars.end() && n < m_data.visibleBars; ++it) ++n;
    *count = n;
    return first;
}

void CSpotChartModel::ComputePriceRange(float* max, float* min) const {
    int count = 0;
    auto it = FirstVisibleBar(&count);
    if (count == 0) {
        float price = m_data.quote.prevClose;
        if (NearZero(price)) price = 5.0f;
        *max = price * 1.2f;
        *min = price * 0.8f;
        return;
    }
    float hi = 0, lo = 9999999.0f;
    for (int i = 0; i < count; ++i, ++it) {
        if (it->second.high > hi) hi = it->second.high;
        if (it->second.low < lo) lo = it->second.low;
    }
    // Unlike the time-share scale, this range is not centred on a reference; only zero or flat
    // prices are widened.
    if (NearZero(hi)) {
        hi = 6.0f;
        lo = 4.0f;
    } else if (hi == lo) {
        hi *= 1.2f;
        lo *= 0.8f;
    }
    *max = hi;
    *min = lo;
}

void CSpotChartModel::ComputeVolumeRange(float* max, float* min) const {
    int count = 0;
    auto it = FirstVisibleBar(&count);
    float largest = 0;
    for (int i = 0; i < count; ++i, ++it)
        if (it->second.volume > largest) largest = it->second.volume;
    *min = 0;
    *max = NearZero(largest) ? 10.0f : largest;
}

void CSpotChartModel::ComputeIndicatorRange(float* max, float* min) const {
    *max = kNoLineValue;
    *min = kNoLineValue;
    // The early returns leave both ends at kNoLineValue, which tells an unusable pane from one
    // that merely has no values yet.
    if (m_data.paneNames.size() != 3) return;
    const CString& name = m_data.paneNames[2];
    auto pane = m_data.panes.find(name);
    if (pane == m_data.panes.end() || pane->second.lineCount < 1 || pane->second.lineCount > 5) return;
    int count = 0;
    auto it = FirstVisibleBar(&count);
    // Indicator values can be negative, so the search starts from the float limits and not from 0
    // as for prices.
    float hi = -FLT_MAX, lo = FLT_MAX;
    bool found = false;
    for (int i = 0; i < count; ++i, ++it) {
        auto values = it->second.lineValues.find(name);
        if (values == it->second.lineValues.end()) continue;
        for (int u = 0; u < pane->second.lineCount && u < static_cast<int>(values->second.size()); ++u) {
            const float v = values->second[u];
            // The marker for a missing value must not enter the range, or it would stretch the
            // scale.
            if (v == kNoLineValue) continue;
            found = true;
            if (v > hi) hi = v;
            if (v < lo) lo = v;
        }
    }
    if (!found || std::isnan(hi) || std::isnan(lo)) {
        hi = 10.0f;
        lo = -10.0f;
    }
    *max = hi;
    *min = lo;
}

void CSpotChartModel::RecomputePaneRanges() {
    // The position in paneNames decides the role: 0 price, 1 volume, 2 indicator. With any other
    // number of names the stored ranges stay as they were.
    if (m_data.paneNames.size() != 3) return;
    SIndicatorPane& price = m_data.Pane(m_data.paneNames[0]);
    ComputePriceRange(&price.valueMax, &price.valueMin);
    SIndicatorPane& volume = m_data.Pane(m_data.paneNames[1]);
    ComputeVolumeRange(&volume.valueMax, &volume.valueMin);
    float hi = 0, lo = 0;
    ComputeIndicatorRange(&hi, &lo);
    SIndicatorPane& indicator = m_data.Pane(m_data.paneNames[2]);
    indicator.valueMax = hi;
    indicator.valueMin = lo;
}
