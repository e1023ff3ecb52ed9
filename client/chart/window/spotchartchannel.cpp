// The symbol and indicator commands from outside and the quote channel's answers to Trade's
// spot order ticket.
#include <cstring>

#include "spotchartmodel.h"

namespace {
// The longest code text taken from another module; codes are at most 10 characters.
constexpr size_t kMaxCodeText = 64;
}  // namespace

// The lock covers only building the key and storing the period; it is released before the host is
// called. Storing the period here matters after ResetChartView, which puts it back to 1. The
// record holds the period in eight bits, so 103 fits but a value above 255 would be cut.
void CSpotChartModel::RequestChartHistory(int period, uint32_t offset, uint32_t count) {
    std::unique_lock<std::recursive_mutex> lock(m_lock);
    const SChartSymbolKey key = SymbolKey();
    SHistoryPeriod record;
    record.period = static_cast<uint8_t>(period);
    record.start = offset;
    record.count = count;
    m_data.period = period;
    lock.unlock();
    host_.RequestHistory(record, key);
}

// Answers 1 on every path, so the caller can't tell a miss from a hit. On a null or unknown code
// the channel record stays as it was.
intptr_t CSpotChartModel::OnSpotSelectSymbol(const char* code) {
    if (code == nullptr) return 1;
    const CString text(code, static_cast<int>(strnlen(code, kMaxCodeText)));
    SCatalogItem item;
    item.market = 0;
    item.code = text;
    if (!host_.GetCatalogItem(item)) return 1;

    SSpotQuoteBuffer* record = m_quoteChannel->Record();
    // Clearing first means that a symbol not on show leaves a zero block beside its code and
    // decimals, not the figures of the symbol asked for before.
    std::memset(record, 0, sizeof *record);
    // The field keeps its terminator: at most ten characters.
    std::strncpy(record->code, text, sizeof record->code - 1);
    record->decimals = static_cast<int8_t>(item.decimals);

    const SQuoteChannelBlock* block = nullptr;
    // Declared outside the branches because block may point at it until the copy below.
    SQuoteChannelBlock card;
    if (m_viewMode == SPOT_VIEW_LIST) {
        const SSymbolRow* row = RowOf(FindRowByCode(text));
        if (row != nullptr) block = &row->channelBlock;
    } else if ((m_viewMode == SPOT_VIEW_TIMESHARE || m_viewMode == SPOT_VIEW_KLINE) &&
               text.CompareNoCase(m_data.symbol.code) == 0) {
        card = CardChannelBlock(0);
        block = &card;
    }
    if (block != nullptr) {
        std::memcpy(&record->block, block, sizeof *block);
        if (host_.IsWindow(m_quoteChannel->receiverWindow))
            host_.PostMessage(m_quoteChannel->receiverWindow, WM_HOST_QUOTE_CHANGED, 0, 0);
    }
    return 1;
}

intptr_t CSpotChartModel::OnSpotQuoteDate(uintptr_t kind, intptr_t text) {
    if (kind == 0) {
        // Quick input hands over a 12-byte block that this window frees, whatever it holds.
        char* block = reinterpret_cast<char*>(text);
        if (block == nullptr) return 0;
        // The text is copied before the block goes, and the length is bounded because twelve
        // filled bytes would have no terminator.
        const CString code(block, static_cast<int>(strnlen(block, 12)));
        delete[] block;
        if (code.IsEmpty() || code.CompareNoCase(m_data.symbol.code) == 0) return 0;

        std::unique_lock<std::recursive_mutex> lock(m_lock);
        m_data.symbol.market = 0;
        m_data.symbol.code = code;
        SCatalogItem item = m_data.symbol;
        if (!host_.GetCatalogItem(item)) {
            m_data.ClearSymbol();
            return 0;
        }
        m_data.symbol = item;
        m_data.ResetQuoteCard();
        m_data.ClearTicks();
        m_data.ClearTimeShare();
        m_data.ResetChartView();
        SChartSymbolKey key{};
        key.marketId = static_cast<uint16_t>(m_symbolList.marketTabs.selected);
        // The key starts zeroed and the copy stops one short of the field, so the code stays
        // terminated.
        std::strncpy(key.code, code, sizeof key.code - 1);
        m_crossHairOn = 0;
        m_viewMode = SPOT_VIEW_TIMESHARE;
        // The new symbol and the emptied containers are in place before the quote request goes
        // out.
        lock.unlock();
        host_.RequestQuote(key);
        host_.SetCurSymbol(code);
        host_.Redraw();
        return 0;
    }
    // Unlike kind 0, this text is only read and stays the sender's.
    if (kind == 3 && m_viewMode == SPOT_VIEW_KLINE && text != 0) {
        const char* name = reinterpret_cast<const char*>(text);
        const CString indicator(name, static_cast<int>(strnlen(name, kMaxCodeText)));
        {
            std::lock_guard<std::recursive_mutex> lock(m_lock);
            // A name without a tab leaves indicatorId alone but still becomes the third pane's
            // name.
            for (const SIndicatorTab& tab : m_data.indicatorTabs)
                if (tab.text.CompareNoCase(indicator) == 0) {
                    m_data.indicatorId = tab.id;
                    break;
                }
            if (m_data.paneNames.size() >= 3) m_data.paneNames[2] = indicator;
            // Takes m_lock a second time, which works because the mutex is recursive.
            CalcIndicatorPanes();
        }
        host_.Redraw();
    }
    return 0;
}
