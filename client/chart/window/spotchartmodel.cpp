/*
 * Sets up the chart's store and holds the helpers that move quotes between wire units, the quote
 * card and the channel lent to the order ticket. Incoming depth is scaled into the card by
 * FillCardLevels; CardChannelBlock turns the card into a channel block, and RefreshChannel copies
 * a block out and notifies the receiver. Symbols are compared and requested through the same
 * market conversion, so replies can be matched to the current symbol.
 */
#include "spotchartmodel.h"

#include <cmath>
#include <cstring>

namespace {
// The formula engine refuses to calculate while no data callback is registered; the chart
// hands it the bars itself, so the callback has nothing to answer.
int32_t NoFormulaData(SCodeInfo, DATA_TYPE, void*, short) { return 0; }
}  // namespace

// The host is kept by reference and has to outlive the model.
CSpotChartModel::CSpotChartModel(ISpotChartHost& host) : m_quoteChannel(new CSpotQuoteDate), host_(host) {
    m_formula.RegisterDataIO(NoFormulaData);
    m_data.paneNames.clear();
    m_data.indicatorTabs.clear();
    m_data.ResetChartData();
    m_symbolList.ResetSymbolList();
}

double CSpotChartModel::Scale() const { return std::pow(10.0, m_data.symbol.decimals); }

double CSpotChartModel::Unit() const {
    return m_data.symbol.volumeUnit == 0 ? 1.0 : static_cast<double>(m_data.symbol.volumeUnit);
}

// The market byte is sign-extended to 16 bits, as in SymbolKey: 0x85 becomes 0xFF85. Change both
// together, or replies stop matching.
bool CSpotChartModel::MatchesSymbol(const SChartSymbol& symbol) const {
    const uint16_t own = static_cast<uint16_t>(static_cast<int16_t>(static_cast<int8_t>(m_data.symbol.market)));
    return symbol.marketId == own && m_data.symbol.code.CompareNoCase(symbol.code.c_str()) == 0;
}

SChartSymbolKey CSpotChartModel::SymbolKey() const {
    SChartSymbolKey key{};
    key.marketId = static_cast<uint16_t>(static_cast<int16_t>(static_cast<int8_t>(m_data.symbol.market)));
    std::strncpy(key.code, m_data.symbol.code, sizeof key.code - 1);
    return key;
}

void CSpotChartModel::RefreshChannel(const CString& code, const SQuoteChannelBlock& block) {
    SSpotQuoteBuffer* record = m_quoteChannel->Record();
    char own[sizeof record->code + 1] = {};
    // The code field may fill its array without a terminator, so it is copied into a buffer one
    // byte longer.
    std::memcpy(own, record->code, sizeof record->code);
    if (own[0] == '\0' || code.CompareNoCase(own) != 0) return;
    // Copied before the post, whose message carries no data.
    std::memcpy(&record->block, &block, sizeof block);
    if (host_.IsWindow(m_quoteChannel->receiverWindow))
        host_.PostMessage(m_quoteChannel->receiverWindow, WM_HOST_QUOTE_CHANGED, 0, 0);
}

SQuoteChannelBlock CSpotChartModel::CardChannelBlock(int64_t quoteTime) const {
    SQuoteChannelBlock block{};
    block.quoteTime = quoteTime;
    block.last = m_data.quote.last;
    block.prevClose = m_data.quote.prevClose;
    // Clamped to 0..5 to stay inside the level arrays.
    const int levels = m_data.quote.depthCount < 0 ? 0 : (m_data.quote.depthCount > 5 ? 5 : m_data.quote.depthCount);
    for (int i = 0; i < levels; ++i) {
        const SDepthLevel& l = m_data.quote.levels[i];
        block.levels[i] = {l.bidPrice, l.bidVolume, l.askPrice, l.askVolume};
    }
    return block;
}

void CSpotChartModel::FillCardLevels(const SDepthItem* levels, size_t count) {
    const double d = Scale();
    SSpotQuoteCard& q = m_data.quote;
    // Cleared first so that a shorter book leaves no old levels behind.
    for (SDepthLevel& l : q.levels) l = SDepthLevel();
    // More levels than the card holds means a reply we cannot trust: show none.
    if (count > 5) {
        q.depthCount = 0;
        return;
    }
    q.depthCount = static_cast<int>(count);
    for (size_t i = 0; i < count; ++i) {
        q.levels[i].bidPrice = static_cast<float>(levels[i].bidPrice / d);
        q.levels[i].bidVolume = static_cast<float>(levels[i].bidVolume / 100.0);
        q.levels[i].askPrice = static_cast<float>(levels[i].askPrice / d);
        q.levels[i].askVolume = static_cast<float>(levels[i].askVolume / 100.0);
    }
}
