/*
 * Turns quote packets into the rows a price list shows. A full list is parsed, ordered into board
 * and rendered into display; a push then changes the matching board rows and renders just those
 * again. The two vectors run in parallel, index for index, so a row id, a pushed index and
 * Tradable all mean the same symbol. A full list has to come first, because pushes are ignored
 * while either vector is empty.
 */
#include "pricelistlogic.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <strings.h>

#include "clientpublic.h"
#include "quoteformat.h"
#include "skinattribute.h"

namespace {

const int kHeader = 8;  // u16 type, 2 bytes, u32 count

template <typename T>
std::vector<T> ReadItems(const void* packet, int length) {
    std::vector<T> items;
    // This must come before room is computed: with length below 8 the unsigned subtraction would
    // wrap to a huge number.
    if (QuotePacketType(packet, length) < 0) return items;
    uint32_t count = 0;
    std::memcpy(&count, static_cast<const char*>(packet) + 4, sizeof count);
    const size_t room = (static_cast<size_t>(length) - kHeader) / sizeof(T);
    // The sender's count is limited by the bytes present. A push packet of 66 bytes claiming 5
    // items has 58 bytes after the header, so 58 / 24 = 2 items are read and the 10 left over are
    // dropped.
    items.resize(std::min<size_t>(count, room));
    if (!items.empty()) std::memcpy(items.data(), static_cast<const char*>(packet) + kHeader, items.size() * sizeof(T));
    return items;
}

}  // namespace

int QuotePacketType(const void* packet, int length) {
    if (!packet || length < kHeader) return -1;
    uint16_t type = 0;
    std::memcpy(&type, packet, sizeof type);
    return type;
}

std::vector<SQuoteListItem> ReadQuoteListItems(const void* packet, int length) {
    return ReadItems<SQuoteListItem>(packet, length);
}

std::vector<SQuotePushEntry> ReadQuotePushItems(const void* packet, int length) {
    return ReadItems<SQuotePushEntry>(packet, length);
}

// Stops before byte 11, so the decimal count kept there can't become part of the code.
std::string QuoteCode(const char code[12]) {
    size_t n = 0;
    while (n < 11 && code[n]) ++n;
    return std::string(code, n);
}

void SBoardRow::ApplyUpdate(const SQuotePushEntry& item) {
    // Compare before last is overwritten on the next line; afterwards every push would look
    // unchanged.
    direction = item.price > quote.last ? 0 : (item.price < quote.last ? 1 : -1);
    quote.last = item.price;
    if (item.price > quote.high) quote.high = item.price;
    if (item.price < quote.low) quote.low = item.price;
    quote.time = item.time;
}

void ApplyCardPush(SQuoteListItem& quote, uint32_t price) {
    quote.last = price;
    if (price > quote.high) quote.high = price;
    if (price < quote.low) quote.low = price;
}

int FindRowNoCase(const std::vector<SBoardRow>& rows, const char* code) {
    if (!code) return -1;
    for (size_t i = 0; i < rows.size(); ++i)
        if (strcasecmp(QuoteCode(rows[i].quote.code).c_str(), code) == 0) return static_cast<int>(i);
    return -1;
}

// Fills order with the positioned tradable symbols first and the others after them, then walks the
// symbols in that same sequence to read it back. Take A (tradable, position 3), B (not tradable)
// and C (tradable, position 1): the first loop gives {2, 0, -1}, and B takes the free value 1, so
// order is {2, 0, 1} before RankOrder. Its entries belong to A, C and B.
std::vector<SBoardRow> OrderQuoteList(const std::vector<SQuoteListItem>& items, IQuoteSymbols& symbols) {
    std::vector<const SQuoteListItem*> known;
    for (const SQuoteListItem& it : items)
        if (symbols.FindSymbol(QuoteCode(it.code).c_str())) known.push_back(&it);
    const int n = static_cast<int>(known.size());
    std::vector<int> order(n, -1);
    int k = 0;
    // Tradable symbols at Trade's positions (1-based); none makes the symbol non-tradable.
    for (const SQuoteListItem* it : known) {
        const std::string code = QuoteCode(it->code);
        if (symbols.FindSymbol(code.c_str())->tradable != '1') continue;
        float buy = 0, sell = 0;
        int position = 0;
        symbols.GetCustomUnit(code.c_str(), &buy, &sell, &position);
        if (position != 0)
            order[k++] = position - 1;
        else
            symbols.ClearSymbolTradable(code.c_str());
    }
    // The others take the smallest free values, in packet order.
    int j = 0;
    for (const SQuoteListItem* it : known) {
        // Looked up again, since the loop above may have cleared the flag; such a symbol is placed
        // here with the non-tradable ones.
        if (symbols.FindSymbol(QuoteCode(it->code).c_str())->tradable == '1') continue;
        while (std::find(order.begin(), order.end(), j) != order.end()) ++j;
        auto slot = std::find(order.begin(), order.end(), -1);
        if (slot != order.end()) *slot = j;
        // The search goes on from here because the lower values are already taken.
        ++j;
    }
    RankOrder(order);
    std::vector<SBoardRow> staging(n);
    int p = 0;
    // Tradable first, then the rest, each in packet order: this must match how order was filled,
    // or p would pair a symbol with another's slot.
    for (char flag : {'1', '0'}) {
        for (const SQuoteListItem* it : known) {
            const SSymbolInfo* sym = symbols.FindSymbol(QuoteCode(it->code).c_str());
            if ((sym->tradable == '1') != (flag == '1')) continue;
            const int slot = p < n ? order[p] : -1;
            ++p;
            if (slot < 0 || slot >= n) continue;
            SBoardRow& r = staging[slot];
            r.quote = *it;
            r.direction = -1;
            // strnlen stops at the array's end, so a name that fills it without a terminator is
            // still read correctly.
            r.name.assign(sym->name, strnlen(sym->name, sizeof sym->name));
            r.tradable = sym->tradable;
        }
    }
    return staging;
}

int DisplayDecimals(int decimals) { return decimals < 0 || decimals > 10 ? 0 : decimals; }

CString FormatDecimals(double value, int decimals) {
    CString text;
    text.Format("%.*f", DisplayDecimals(decimals), value);
    return text;
}

CString QuoteClockText(int64_t seconds) {
    const time_t t = static_cast<time_t>(seconds);
    struct tm local = {};
#ifdef _WIN32
    const bool ok = localtime_s(&local, &t) == 0;
#else
    const bool ok = localtime_r(&t, &local) != nullptr;
#endif
    char text[16] = {};
    // The text itself is compared, so the date plays no part: any day's local midnight shows
    // dashes.
    if (!ok || std::strftime(text, sizeof text, "%H:%M:%S", &local) == 0 || std::strcmp(text, "00:00:00") == 0)
        return CString("--:--:--");
    return CString(text);
}

uint32_t DirectionColour(int direction) { return SkinColourFrom0(SKIN_ATTR_FUND, direction == 0 ? 2 : (direction == 1 ? 3 : 4)); }

bool BuildQuoteRowText(const SBoardRow& q, int direction, const IQuoteSymbols& symbols, SQuoteRowText& d) {
    std::memcpy(d.code, q.quote.code, sizeof d.code);
    // FindSymbol reads d.code as a C string, so the last byte is forced to zero whatever the
    // packet held there.
    d.code[sizeof d.code - 1] = 0;
    d.name = q.name;
    d.direction = direction;
    const SSymbolInfo* sym = symbols.FindSymbol(d.code);
    // The cells stay as they were, while code, name and direction are already set for the caller.
    if (!sym) return false;
    const uint32_t colour = DirectionColour(direction);
    const int decimals = DisplayDecimals(sym->decimals);
    float buy = 0, sell = 0;
    int position = 0;
    if (!symbols.GetCustomUnit(d.code, &buy, &sell, &position)) buy = sell = 0;
    float scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    // In the order of columns 2 to 6: sell, buy, time, high, low; the 0 just holds the time cell's
    // place. The offsets are added after scaling, so they are in price units: last 12345 with 2
    // decimals and a sell offset of 0.5 gives 123.45 + 0.5 = 123.95. High and low carry no offset.
    const float values[] = {q.quote.last / scale + sell, q.quote.last / scale + buy, 0, q.quote.high / scale,
                            q.quote.low / scale};
    for (int c = 0; c < 5; ++c) {
        SQuoteCell& cell = d.cells[c];
        cell.value = values[c];
        cell.colour = colour;
        cell.text = c == kTimeCell ? QuoteClockText(q.quote.time) : FormatDecimals(values[c], decimals);
    }
    return true;
}

const SListColumn kPriceListColumns[7] = {
    {"商品代码", 0}, {"商品名称", 0}, {"卖出价", 2}, {"买入价", 2}, {"报价时间", 2}, {"最高价", 2}, {"最低价", 2},
};

CString QuoteColumnWidthKey(int column) {
    CString key;
    key.Format("QUOTELSTITEMW%d", column);
    return key;
}

CPriceListModel::EResult CPriceListModel::OnPacket(const void* packet, int length, IQuoteSymbols& symbols,
                                                   std::vector<int>* updated) {
    const int type = QuotePacketType(packet, length);
    if (type == kQuoteListPacket) {
        board = OrderQuoteList(ReadQuoteListItems(packet, length), symbols);
        RebuildDisplay(symbols);
        return kRebuilt;
    }
    // Packets too short for a header land here too, as their type is -1.
    if (type != kQuotePushPacket || display.empty() || board.empty()) return kIgnored;
    for (const SQuotePushEntry& item : ReadQuotePushItems(packet, length)) {
        int i = 0;
        while (i < static_cast<int>(board.size()) && std::strncmp(board[i].quote.code, item.code, 11) != 0) ++i;
        // A symbol missing from the list is skipped and the rest of the packet still counts.
        if (i == static_cast<int>(board.size()) || i >= static_cast<int>(display.size())) continue;
        board[i].ApplyUpdate(item);
        BuildQuoteRowText(board[i], board[i].direction, symbols, display[i]);
        // A symbol pushed twice in one packet is listed twice.
        if (updated) updated->push_back(i);
    }
    // Returned even when no item matched a row, so updated may be empty.
    return kUpdated;
}

void CPriceListModel::RebuildDisplay(const IQuoteSymbols& symbols) {
    display.clear();
    for (const SBoardRow& q : board) {
        SQuoteRowText d;
        // The result is ignored on purpose: a row whose symbol is unknown must still be added, or
        // later display indexes would no longer match board.
        BuildQuoteRowText(q, q.direction, symbols, d);
        display.push_back(d);
    }
}

int CPriceListModel::FindRow(const char* code) const {
    if (!code) return -1;
    for (size_t i = 0; i < display.size(); ++i)
        if (std::strcmp(display[i].code, code) == 0) return static_cast<int>(i);
    return -1;
}

const SQuoteRowText* CPriceListModel::ClickedRow(int rowId, int column) const {
    // Row ids start at 1, so id 1 is display[0] and id 0 is refused. Clicks on column 0 are
    // refused too.
    if (rowId <= 0 || column <= 0 || rowId > static_cast<int>(display.size())) return nullptr;
    return &display[rowId - 1];
}

bool CPriceListModel::Tradable(int index) const {
    return index >= 0 && index < static_cast<int>(board.size()) && board[index].tradable == '1';
}

int CPriceListModel::StepTarget(const char* code, int delta) const {
    const int i = FindRow(code);
    if (i < 0) return -1;
    const int count = static_cast<int>(display.size());
    const int target = i + delta;
    // A step past an end lands on the opposite end and drops the remainder: with 5 rows, +3 from
    // index 4 gives 0, and -3 from index 1 gives 4.
    return target < 0 ? count - 1 : (target >= count ? 0 : target);
}
