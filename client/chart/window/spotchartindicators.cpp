// The three indicator panes of the K-line view, computed through Formula over the bars held.
#include <cstring>
#include <limits>
#include <vector>

#include "historyunit.h"
#include "spotchartmodel.h"

namespace {
// Formula counts units in a short: more bars than it can count are left without values.
constexpr size_t kMaxUnits = 32767;

// The negated test sends NaN to 0 along with zero and negatives. Both ends are cut off because
// converting a double outside the target's range is undefined.
uint32_t SaturatedU32(double value) {
    if (!(value > 0)) return 0;
    if (value >= 4294967295.0) return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(value);
}

// The pattern is a NaN, which compares unequal even to itself, so the bits are compared instead.
bool IsMissing(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits == 0xFFFFFF7Fu;
}
}  // namespace

SHistoryUnit CSpotChartModel::MakeHistoryUnit(const SKLineBar& bar) {
    SHistoryUnit unit{};
    // Keeps month to minute: 20240315093000 leaves 315093000 after the modulo and 3150930 after
    // the division, which fits 32 bits.
    unit.time = static_cast<uint32_t>((bar.time % 10000000000LL) / 100);
    unit.open = bar.open;
    unit.high = bar.high;
    unit.low = bar.low;
    unit.close = bar.close;
    unit.volume = SaturatedU32(bar.volume);
    unit.amount = SaturatedU32(bar.amount);
    return unit;
}

void CSpotChartModel::CalcIndicatorPanes() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    std::vector<SHistoryUnit> units;
    units.reserve(m_data.bars.size());
    std::vector<SKLineBar*> bars;
    bars.reserve(m_data.bars.size());
    // Old values are dropped from every bar first, so bars that get no new ones don't keep those
    // of an earlier indicator. The units and bar pointers share one index.
    for (auto& entry : m_data.bars) {
        SKLineBar& bar = entry.second;
        bar.lineValues.clear();
        units.push_back(MakeHistoryUnit(bar));
        bars.push_back(&bar);
    }
    if (m_data.paneNames.size() != 3) return;

    // The newest bars win: with 40000 bars, first is 7233 and count 32767, and the oldest 7233
    // stay without values.
    const size_t first = units.size() > kMaxUnits ? units.size() - kMaxUnits : 0;
    const size_t count = units.size() - first;
    for (int i = 0; i < 3; ++i) {
        const CString name = m_data.paneNames[i];
        SIndicatorPane& pane = m_data.Pane(name);
        pane.title = name;
        if (!m_formula.Calc(0, name, units.data() + first, static_cast<short>(count))) continue;
        pane.lineCount = m_formula.GetOutVarSize();
        pane.paramCount = m_formula.GetRegParSize();
        if (pane.lineCount > 5) return;
        const int lines = pane.lineCount < 0 ? 0 : pane.lineCount;

        float largest = 0;
        for (int u = 0; u < lines; ++u) {
            const float* series = m_formula[u];
            for (size_t j = 0; series != nullptr && j < count; ++j)
                if (!IsMissing(series[j]) && series[j] > largest) largest = series[j];
        }
        // One divisor serves all lines of the pane so that they stay comparable: a peak of
        // 25000000 is stored as 2500. Missing points are left out of the peak and stored undivided
        // as kNoLineValue.
        const float divisor = largest > 1000000.0f ? 10000.0f : 1.0f;
        for (int u = 0; u < lines; ++u) {
            const float* series = m_formula[u];
            for (size_t j = 0; j < count; ++j) {
                std::vector<float>& values = bars[first + j]->lineValues[name];
                values.resize(5, 0.0f);
                values[u] = (series == nullptr || IsMissing(series[j])) ? kNoLineValue : series[j] / divisor;
            }
            const int property = m_formula.GetOutVarProperty(u);
            pane.lineStyles[u] = property == 0x120 ? 4 : property == 0x121 ? 1 : property == 0x122 ? 2 : 0;
            const char* word = m_formula.GetOutVarWord(u);
            pane.lineNames[u] = word != nullptr ? word : "";
        }

        // Parameters 12, 26 and 9 of a pane named MACD give "MACD[12,26,9]". Only the first five
        // are stored, but the title lists them all.
        CString title = name + "[";
        for (int k = 0; k < pane.paramCount; ++k) {
            const int value = static_cast<int>(m_formula.GetRegParFloat(k));
            if (k < 5) pane.params[k] = value;
            CString part;
            part.Format(k + 1 < pane.paramCount ? "%d," : "%d", value);
            title += part;
        }
        pane.title = title + "]";
    }
}
