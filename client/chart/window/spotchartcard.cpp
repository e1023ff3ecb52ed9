// Quote card cells and drawing.
#include "spotchartcard.h"

namespace {

CString Fixed2(double v, const char* suffix = "") {
    CString s;
    s.Format("%.2f%s", v, suffix);
    return s;
}

}  // namespace

std::vector<SCardCell> QuoteCardCells(const SSpotQuoteCard& card) {
    const float ref = card.prevClose;
    // Prices take their colour from comparison with the previous close, whereas signed2 colours a
    // figure by its own sign.
    auto price = [ref](const char* label, float v) { return SCardCell{label, Fixed2(v), ColourAgainst(v, ref)}; };
    auto signed2 = [](const char* label, float v, const char* suffix) {
        return SCardCell{label, Fixed2(v, suffix), ColourBySign(v, 1e-13)};
    };
    auto volume = [](const char* label, float v) { return SCardCell{label, Fixed2(v), CHART_YELLOW}; };
    static const char* const kSell[] = {"卖一", "卖二", "卖三", "卖四", "卖五"};
    static const char* const kBuy[] = {"买一", "买二", "买三", "买四", "买五"};

    std::vector<SCardCell> cells;
    // 2 summary cells, 20 for the ten levels and 16 day figures make 38, which is 19 rows of two.
    cells.reserve(38);
    const SCardCell ratio = signed2("委比", card.entrustRatio, "%");
    cells.push_back(ratio);
    // The order difference shows in the colour of the order ratio.
    cells.push_back({"委差", Fixed2(card.entrustDiff), ratio.colour});
    // Sell levels run from five down to one and buy levels from one up to five, so the best sell
    // (row 5) and the best buy (row 6) meet in the middle. Each level adds a price on the left and
    // an unlabelled volume on the right.
    for (int level = 4; level >= 0; --level) {
        cells.push_back(price(kSell[level], card.levels[level].askPrice));
        cells.push_back(volume("", card.levels[level].askVolume));
    }
    for (int level = 0; level < 5; ++level) {
        cells.push_back(price(kBuy[level], card.levels[level].bidPrice));
        cells.push_back(volume("", card.levels[level].bidVolume));
    }
    // From here on the cells simply alternate between left and right, so adding or removing a
    // single one moves all later cells to the other column.
    cells.push_back(price("最新价", card.last));
    cells.push_back(price("均价", card.average));
    cells.push_back(signed2("涨跌", card.change, ""));
    cells.push_back(price("开盘价", card.open));
    cells.push_back(signed2("幅度", card.changePercent, "%"));
    cells.push_back(price("最高价", card.high));
    cells.push_back(volume("现量", card.currentVolume));
    cells.push_back(price("最低价", card.low));
    cells.push_back(volume("总量", card.totalVolume));
    cells.push_back(volume("量比", card.volumeRatio));
    cells.push_back(volume("成交额", card.amount));
    cells.push_back(volume("换手率", card.turnoverRate));
    cells.push_back({"昨收", Fixed2(card.prevClose), CHART_WHITE});
    // Fills the right column beside "昨收", so that "内盘" and "外盘" share the last row.
    cells.push_back({"", "", CHART_WHITE});
    cells.push_back(volume("内盘", card.innerVolume));
    cells.push_back(volume("外盘", card.outerVolume));
    return cells;
}

void DrawQuoteCard(CChartDrawList& out, const SSpotQuoteCard& card, const CRect& rect) {
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    const int mid = rect.left + rect.Width() / 2;
    const std::vector<SCardCell> cells = QuoteCardCells(card);
    for (size_t i = 0; i < cells.size(); ++i) {
        // Cell 23 falls in row 11, right column, at 165 pixels below the top.
        const int row = static_cast<int>(i / 2);
        const int left = i % 2 == 0 ? rect.left : mid, right = i % 2 == 0 ? mid : rect.right;
        const int y = rect.top + 15 * row;
        // An empty text is not drawn, which leaves the volume labels and the filler cell blank.
        if (!cells[i].label.IsEmpty()) out.Text(cells[i].label, CHART_CYAN, TEXT_NEAR, left, y, right - left, 15);
        if (!cells[i].value.IsEmpty()) out.Text(cells[i].value, cells[i].colour, TEXT_FAR, left, y, right - left, 15);
    }
    // The lines separate the blocks of rows: below the summary (row 0), the sells (rows 1 to 5),
    // the buys (rows 6 to 10) and the day figures up to row 17. The offsets are multiples of the
    // 15-pixel row and must change with the cell order.
    for (int offset : {15, 90, 165, 270}) out.Line(CHART_RED, rect.left, rect.top + offset, rect.right, rect.top + offset);
}
