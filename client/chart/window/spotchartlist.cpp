// The all-symbols list: its pages, the market names of the code table and the two row pushes.
#include <cmath>
#include <cstdlib>

#include "quoteformat.h"
#include "spotchartmodel.h"

namespace {
// The 1e-9 band absorbs rounding left over from double arithmetic, so two prices that print alike
// come out grey instead of red or green.
uint32_t ColourOf(double difference) {
    if (difference > 1e-9) return LIST_RED;
    if (difference < -1e-9) return LIST_GREEN;
    return LIST_GREY;
}

// Compares the raw unsigned prices directly. Subtracting them first would wrap when the price is
// below the reference, and a fall would look like a rise.
uint32_t WireColour(uint32_t price, uint32_t reference) {
    return price > reference ? LIST_RED : (price < reference ? LIST_GREEN : LIST_GREY);
}

uint32_t SignColour(int32_t value) { return value > 0 ? LIST_RED : (value < 0 ? LIST_GREEN : LIST_GREY); }

CString Number(double value) { return FormatPriceDecimals(value, 2); }

// Characters of a GBK text: a lead byte above 0x80 starts a two-byte character.
int CharacterCount(const std::string& text) {
    // A lead byte at the very end of the text has no partner and counts as one character, so the
    // scan never steps past the end. Two Chinese characters and one letter, five bytes, give 3.
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i, ++count)
        if (static_cast<unsigned char>(text[i]) > 0x80 && i + 1 < text.size()) ++i;
    return count;
}

const char kDashes[] = "--";
}  // namespace

// Linear scan over the cell of column 1 of each row, ignoring case. If a code appears twice, the
// row met first wins. The result is the key into m_symbolList.rows, not a position on the screen.
int CSpotChartModel::FindRowByCode(const CString& code) const {
    for (const auto& entry : m_symbolList.rows)
        if (RowCode(entry.second).CompareNoCase(code) == 0) return entry.first;
    return -1;
}

// An absent row and an absent cell both give an empty string, so callers can compare or convert
// the result without a check of their own.
CString CSpotChartModel::RowCellText(int row, int column) const {
    const SSymbolRow* r = RowOf(row);
    if (r == nullptr) return CString();
    auto cell = r->cells.find(column);
    return cell == r->cells.end() ? CString() : cell->second.text;
}

const SSymbolRow* CSpotChartModel::RowOf(int row) const {
    auto found = m_symbolList.rows.find(row);
    return found == m_symbolList.rows.end() ? nullptr : &found->second;
}

// The pointer leads into m_symbolList.rows, which the next non-empty list reply clears. Use it
// under the lock and do not keep it.
SSymbolRow* CSpotChartModel::RowOf(int row) {
    auto found = m_symbolList.rows.find(row);
    return found == m_symbolList.rows.end() ? nullptr : &found->second;
}

CString CSpotChartModel::RowCode(const SSymbolRow& row) {
    auto cell = row.cells.find(1);
    return cell == row.cells.end() ? CString() : cell->second.text;
}

void CSpotChartModel::SetRowCell(int row, int column, const CString& text, int mode, float prevClose) {
    SSymbolRow* r = RowOf(row);
    if (r == nullptr) return;
    // The subscript creates a missing cell, so a mode that ends up writing no text can still leave
    // an empty cell behind.
    SListCell& cell = r->cells[column];
    const double value = std::atof(text);
    // The old number has to be read before the switch overwrites the text, since CELL_TICK,
    // CELL_RAISE and CELL_LOWER compare against it. Both "--" and an empty text read as 0.
    const double old = std::atof(cell.text);
    switch (mode) {
    case CELL_TEXT:
        cell.text = text;
        break;
    case CELL_TICK:
        // The colour shows the last move, not the day's change: 10.20 followed by 10.15 turns
        // green even with a previous close of 10.00. A repeated value turns grey.
        cell.colour = ColourOf(value - old);
        cell.text = text;
        break;
    case CELL_SIGN:
        cell.colour = ColourOf(value);
        cell.text = text;
        break;
    case CELL_PRICE:
        // Without the test for dashes, "--" would read as 0 and come out green against a positive
        // previous close.
        cell.colour = text == kDashes ? LIST_GREY : ColourOf(value - prevClose);
        cell.text = text;
        break;
    case CELL_RAISE:
        // A high of "--" reads as 0, so the first positive price replaces it. An equal price
        // changes nothing.
        if (value - old > 1e-9) {
            cell.colour = ColourOf(value - prevClose);
            cell.text = text;
        }
        break;
    case CELL_LOWER:
        // An equal price passes too and writes the same number again, which also refreshes the
        // colour against prevClose.
        if (value - old < 1e-9) {
            cell.colour = ColourOf(value - prevClose);
            cell.text = text;
        }
        break;
    case CELL_FILL_DASHES:
        if (cell.text == kDashes) cell.text = text;
        break;
    case CELL_GREY:
        cell.colour = LIST_GREY;
        cell.text = text;
        break;
    default:
        break;
    }
}

void CSpotChartModel::OnSymbolListReply(const SListReply& reply) {
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        // An empty reply leaves the present page, selection and scroll position as they are.
        // Otherwise the page is replaced as a whole and the selection moves to its first row.
        if (!reply.rows.empty()) {
            m_symbolList.rows.clear();
            m_symbolList.selectedRow = reply.key.firstRow;
            m_symbolList.pageStart = reply.key.firstRow;
            int number = reply.key.firstRow;
            for (const SChartListRow& item : reply.rows) {
                SCatalogItem symbol;
                symbol.market = static_cast<uint8_t>(item.symbol.marketId);
                symbol.code = item.symbol.code.c_str();
                // A symbol the catalogue does not know is skipped without using up a number, so
                // the row keys stay consecutive. With firstRow 20 and the second of three items
                // unknown, the rows are 20 and 21.
                if (!host_.GetCatalogItem(symbol)) continue;
                const int decimals = static_cast<int8_t>(symbol.decimals);
                // Prices arrive as integers scaled by the symbol's decimals: with 2 decimals d is
                // 100 and 1234 is shown as 12.34. Volumes are divided by 100 whatever the decimals
                // are.
                const double d = std::pow(10.0, decimals);
                // A unit of 0 counts as 1 because the average price below divides by it.
                const double unit = symbol.volumeUnit == 0 ? 1.0 : static_cast<double>(symbol.volumeUnit);
                const SQuoteBlock& b = item.quote;
                auto price = [&](uint32_t p) { return FormatPriceDecimals(p / d, decimals); };

                SSymbolRow row;
                row.number = number;
                // Every cell is built with alignment 2, which the painter draws flush right.
                auto set = [&row](int column, const CString& text, uint32_t colour) {
                    row.cells[column] = {text, colour, 2};
                };
                CString numberText;
                numberText.Format("%d", number);
                set(0, numberText, LIST_GREY);
                set(1, item.symbol.code.c_str(), LIST_YELLOW);
                set(2, symbol.name, LIST_YELLOW);
                set(3, price(b.open), WireColour(b.open, b.preClose));
                set(4, price(b.last), WireColour(b.last, b.preClose));
                set(5, Number(b.curVolume / 100.0), LIST_YELLOW);
                set(6, Number(b.change / 100.0), SignColour(b.change));
                set(7, Number(b.changePercent / 100.0), SignColour(b.changePercent));
                set(8, price(b.high), WireColour(b.high, b.preClose));
                set(9, price(b.low), WireColour(b.low, b.preClose));
                set(10, b.preClose == 0 ? CString(kDashes) : price(b.preClose), LIST_GREY);
                set(11, price(item.best.bidPrice), WireColour(item.best.bidPrice, b.preClose));
                set(12, Number(item.best.bidVolume / 100.0), LIST_YELLOW);
                set(13, price(item.best.askPrice), WireColour(item.best.askPrice, b.preClose));
                set(14, Number(item.best.askVolume / 100.0), LIST_YELLOW);
                set(15, Number(b.totalVolume / 100.0), LIST_YELLOW);
                set(16, Number(b.totalAmount / d), LIST_GREY);
                if (b.totalVolume == 0) {
                    set(17, kDashes, LIST_GREY);
                } else {
                    // Amount over volume over unit. With d = 100, an amount of 5,000,000 becomes
                    // 50,000; a volume of 1,000 becomes 10; a unit of 100 then gives an average of
                    // 50. The branch above keeps a zero volume out of the division.
                    const double average = (b.totalAmount / d) / (b.totalVolume / 100.0) / unit;
                    set(17, FormatPriceDecimals(average, decimals), ColourOf(average - b.preClose / d));
                }
                set(18, Number(symbol.value / 100.0), LIST_GREEN);
                set(19, Number(b.volumeRatio / 100.0), LIST_YELLOW);
                set(20, Number(b.orderRatio / 100.0), LIST_GREY);

                SQuoteChannelBlock& block = row.channelBlock;
                block.quoteTime = item.time;
                block.last = static_cast<float>(b.last / d);
                block.prevClose = static_cast<float>(b.preClose / d);
                block.levels[0] = {static_cast<float>(item.best.bidPrice / d), static_cast<float>(item.best.bidVolume / 100.0),
                                   static_cast<float>(item.best.askPrice / d), static_cast<float>(item.best.askVolume / 100.0)};
                // Taken before the move below, because block refers into row, which must not be
                // read once it has been moved from.
                const SQuoteChannelBlock copy = block;
                m_symbolList.rows[number] = std::move(row);
                RefreshChannel(item.symbol.code.c_str(), copy);
                ++number;
            }
        }
    }
    // Called after the lock scope has closed, as painting takes the same lock.
    host_.Redraw();
}

void CSpotChartModel::OnMarketNamesReply(const SCodeTableReply& reply) {
    for (const SChartMarket& market : reply.markets) {
        // The subscript updates a tab that exists or adds a new one. Tabs of markets absent from
        // the reply stay, and the selection is not touched.
        STabItem& tab = m_symbolList.marketTabs.items[market.marketId];
        tab.text = market.name.c_str();
        tab.id = market.marketId;
        // 15 pixels per character plus 5, counted in characters because a GBK character takes two
        // bytes: a name of two Chinese characters gets 35 pixels, not 65.
        tab.width = 15 * CharacterCount(market.name) + 5;
    }
}

// The lookup uses the selected market tab and the code as the row spells it, so a push for a
// symbol outside the page or unknown in that market yields -1 and is ignored. The caller holds
// m_lock, since the row number is only good while the page stays the same.
int CSpotChartModel::ShownRow(const std::string& code, SCatalogItem& symbol) {
    const int row = FindRowByCode(code.c_str());
    if (row < 0) return -1;
    symbol.market = static_cast<uint8_t>(m_symbolList.marketTabs.selected);
    symbol.code = RowCode(*RowOf(row));
    return host_.GetCatalogItem(symbol) ? row : -1;
}

// Updates a row in place from a push. The open, high and low cells are maintained from the last
// price alone: the open is filled once, the high only rises and the low only falls. Columns 10 and
// 18 keep what the list reply or the reset put there.
void CSpotChartModel::OnSymbolRowPush(const SRowPushReply& reply) {
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        SCatalogItem symbol;
        const int row = ShownRow(reply.symbol.code, symbol);
        if (row >= 0) {
            const int decimals = static_cast<int8_t>(symbol.decimals);
            const double d = std::pow(10.0, decimals);
            const double unit = symbol.volumeUnit == 0 ? 1.0 : static_cast<double>(symbol.volumeUnit);
            const SRowPushFigures& f = reply.figures;
            const SQuotePushBlock& b = f.quote;
            // The previous close is read back from the text of column 10, so it has the precision
            // shown there, and "--" becomes 0. It must be current before the cells below are
            // coloured.
            const float prevClose = static_cast<float>(std::atof(RowCellText(row, 10)));
            auto price = [&](uint32_t p) { return FormatPriceDecimals(p / d, decimals); };

            SQuoteChannelBlock block{};
            block.quoteTime = f.time;
            block.last = static_cast<float>(b.last / d);
            block.prevClose = prevClose;
            block.levels[0] = {static_cast<float>(f.best.bidPrice / d), static_cast<float>(f.best.bidVolume / 100.0),
                               static_cast<float>(f.best.askPrice / d), static_cast<float>(f.best.askVolume / 100.0)};
            RowOf(row)->channelBlock = block;
            RefreshChannel(symbol.code, block);

            SetRowCell(row, 3, price(b.last), CELL_FILL_DASHES, prevClose);
            SetRowCell(row, 4, price(b.last), CELL_TICK, prevClose);
            SetRowCell(row, 5, Number(b.curVolume / 100.0), CELL_TEXT, prevClose);
            SetRowCell(row, 6, Number(b.change / 100.0), CELL_SIGN, prevClose);
            SetRowCell(row, 7, Number(b.changePercent / 100.0), CELL_SIGN, prevClose);
            SetRowCell(row, 8, price(b.last), CELL_RAISE, prevClose);
            // A low reset to "--" reads as 0 and would never come down: the first deal fills it.
            SetRowCell(row, 9, price(b.last), RowCellText(row, 9) == kDashes ? CELL_PRICE : CELL_LOWER, prevClose);
            SetRowCell(row, 11, price(f.best.bidPrice), CELL_TICK, prevClose);
            SetRowCell(row, 12, Number(f.best.bidVolume / 100.0), CELL_TEXT, prevClose);
            SetRowCell(row, 13, price(f.best.askPrice), CELL_TICK, prevClose);
            SetRowCell(row, 14, Number(f.best.askVolume / 100.0), CELL_TEXT, prevClose);
            SetRowCell(row, 15, Number(b.totalVolume / 100.0), CELL_TEXT, prevClose);
            SetRowCell(row, 16, Number(b.totalAmount / d), CELL_TEXT, prevClose);
            // With no volume the average is "--", which avoids a division by zero and which
            // CELL_PRICE paints grey.
            const CString average = b.totalVolume == 0
                                        ? CString(kDashes)
                                        : FormatPriceDecimals((b.totalAmount / d) / (b.totalVolume / 100.0) / unit, decimals);
            SetRowCell(row, 17, average, CELL_PRICE, prevClose);
            SetRowCell(row, 19, Number(b.volumeRatio / 100.0), CELL_TEXT, prevClose);
            SetRowCell(row, 20, Number(b.orderRatio / 100.0), CELL_TEXT, prevClose);
        }
    }
    host_.Redraw();
}

// Puts a row back to its state before the first deal. The dashes matter to the next push: they let
// CELL_FILL_DASHES set the open, CELL_RAISE accept the first high and the low start afresh.
// Number, code and name stay.
void CSpotChartModel::OnSymbolRowPricePush(const SRowResetReply& reply) {
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        SCatalogItem symbol;
        const int row = ShownRow(reply.symbol.code, symbol);
        if (row >= 0) {
            const int decimals = static_cast<int8_t>(symbol.decimals);
            for (int column : {3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 19, 20})
                SetRowCell(row, column, kDashes, CELL_GREY, 0);
            // Later pushes take their price reference from this cell. A preClose of 1050 with 2
            // decimals is stored as "10.50".
            SetRowCell(row, 10, FormatPriceDecimals(reply.preClose / std::pow(10.0, decimals), decimals), CELL_GREY, 0);
            SetRowCell(row, 18, Number(reply.stock / 100.0), CELL_TEXT, 0);
        }
    }
    host_.Redraw();
}
