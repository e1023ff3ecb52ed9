// The spot chart's data side: the reply handlers that fill the store from decoded chart
// replies, the indicator panes computed through Formula, the quote channel lent to Trade's spot
// order ticket, and the symbol and indicator commands. The dialog owns one model and forwards
// its messages to the members of the same names; everything it does outside the store
// (requests, posts, the drawing tools' symbol, repaint) goes through ISpotChartHost.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>

#include "chartreplyhandler.h"
#include "quotecatalog.h"
#include "formula_face.h"
#include "spotchartdata.h"
#include "spotquotedate.h"

class ISpotChartHost {
public:
    virtual ~ISpotChartHost() = default;
    // The quote catalogue's lookup: item.code set, item.market 0 for any market; 1 found.
    virtual int GetCatalogItem(SCatalogItem& item) = 0;
    virtual void RequestQuote(const SChartSymbolKey& key) = 0;
    virtual void RequestTicks(const SChartSymbolKey& key) = 0;
    virtual void RequestTimeShare(const SChartSymbolKey& key) = 0;
    virtual void RequestHistory(const SHistoryPeriod& period, const SChartSymbolKey& key) = 0;
    virtual bool IsWindow(HWND wnd) = 0;
    virtual void PostMessage(HWND wnd, unsigned msg, uintptr_t wParam, intptr_t lParam) = 0;
    // Graphoro's SetCurSymbol, when it is bound.
    virtual void SetCurSymbol(const CString& code) = 0;
    virtual void Redraw() = 0;
};

enum SPOT_VIEW_MODE { SPOT_VIEW_LIST = 1, SPOT_VIEW_TIMESHARE = 2, SPOT_VIEW_KLINE = 3, SPOT_VIEW_WEB = 4 };

// List cell colours (ARGB).
enum : uint32_t {
    LIST_RED = 0xFFFF0000u,
    LIST_GREY = 0xFFC9C9C9u,
    LIST_GREEN = 0xFF00FF00u,
    LIST_YELLOW = 0xFFFFFF00u,
};

// Modes of SetRowCell.
enum ROW_CELL_MODE {
    CELL_TEXT = 0,          // the text, the colour stays
    CELL_TICK = 1,          // coloured by its change against the cell's previous value
    CELL_SIGN = 2,          // coloured by its sign
    CELL_PRICE = 3,         // price colour against the previous close; "--" grey
    CELL_RAISE = 4,         // only when above the cell's value
    CELL_LOWER = 5,         // only when not above the cell's value
    CELL_FILL_DASHES = 6,   // only when the cell shows "--"
    CELL_GREY = 7,          // the text, grey
};

class CSpotChartModel : public IChartReplyHandler {
public:
    explicit CSpotChartModel(ISpotChartHost& host);
    CSpotChartModel(const CSpotChartModel&) = delete;
    CSpotChartModel& operator=(const CSpotChartModel&) = delete;

    // Reply handlers: one per decoded reply, on the UI thread.
    void OnSymbolListReply(const SListReply& reply) override;
    void OnMarketNamesReply(const SCodeTableReply& reply) override;
    void OnQuoteReply(const SQuoteReply& reply) override;
    void OnTicksReply(const STicksReply& reply) override;
    void OnTimeShareReply(const SMinutesReply& reply) override;
    void OnHistoryReply(const SBarsReply& reply) override;
    void OnSymbolRowPush(const SRowPushReply& reply) override;
    void OnQuotePush(const SQuotePushReply& reply) override;
    void OnSymbolRowPricePush(const SRowResetReply& reply) override;

    // The all-symbols list.
    int FindRowByCode(const CString& code) const;
    CString RowCellText(int row, int column) const;
    const SSymbolRow* RowOf(int row) const;
    SSymbolRow* RowOf(int row);
    static CString RowCode(const SSymbolRow& row);
    void SetRowCell(int row, int column, const CString& text, int mode, float prevClose);

    // Indicator panes of the K-line view; the caller holds the lock.
    void CalcIndicatorPanes();
    // The formula engine's unit of a bar: time key MMddHHmm, volume and amount cut to integers.
    static SHistoryUnit MakeHistoryUnit(const SKLineBar& bar);

    // Commands and the quote channel.
    void RequestChartHistory(int period, uint32_t offset, uint32_t count);
    // WM_SPOT_SELECT_SYMBOL: the code text stays the sender's. Returns 1.
    intptr_t OnSpotSelectSymbol(const char* code);
    // WM_SPOT_QUOTE_DATE: kind 0 hands over a 12-byte new[] block with a code, which is freed
    // here; kind 3 an indicator name. Returns 0.
    intptr_t OnSpotQuoteDate(uintptr_t kind, intptr_t text);

    // Sessions, the time-share scales and the K-line value ranges.
    void GetTradingMinutes(int* periodCount, int* totalMinutes) const;
    bool IsInTradingSession(int64_t timeOfDay) const;
    void ComputeTimeSharePriceScale(float* max, float* min, float* reference) const;
    void ComputeTimeShareVolumeScale(float* max, float* min) const;
    void ComputePriceRange(float* max, float* min) const;
    void ComputeVolumeRange(float* max, float* min) const;
    void ComputeIndicatorRange(float* max, float* min) const;
    // Both time-share scales into tsScale.
    void RecomputeTimeShareScale();
    // The three ranges into the panes' valueMax and valueMin (three pane names only).
    void RecomputePaneRanges();

    SSpotChartData m_data;
    SSymbolListData m_symbolList;
    std::unique_ptr<CSpotQuoteDate> m_quoteChannel;
    int m_viewMode = SPOT_VIEW_TIMESHARE;
    int m_crossHairOn = 0;
    std::recursive_mutex m_lock;
    CFormulaFace m_formula;

private:
    double Scale() const;  // 10^decimals of the current symbol
    double Unit() const;   // the trading unit, 1 for 0
    bool MatchesSymbol(const SChartSymbol& symbol) const;
    SChartSymbolKey SymbolKey() const;
    // The list row showing that code and its catalogue item (of the market shown); -1 for none.
    int ShownRow(const std::string& code, SCatalogItem& symbol);
    // Copies the block into the channel when it shows that code and tells the receiver.
    void RefreshChannel(const CString& code, const SQuoteChannelBlock& block);
    SQuoteChannelBlock CardChannelBlock(int64_t quoteTime) const;
    void FillCardLevels(const SDepthItem* levels, size_t count);
    // First bar of the visible window and the number of bars in it.
    std::map<int64_t, SKLineBar>::const_iterator FirstVisibleBar(int* count) const;

    ISpotChartHost& host_;
};
