// The price list's rules: reading the full quote list and quote pushes, the display order
// (tradable symbols at Trade's positions, the others in the gaps), the texts and colours of a
// row, selection, clicks and stepping. The dialog and the quote cards apply the results.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "afxstr.h"
#include "quoterowtext.h"

struct SSymbolInfo;

#pragma pack(push, 1)
// Item of the full quote list 0x0200, as received.
struct SQuoteListItem {
    int64_t time;
    char code[12];  // byte 11 carries the symbol's decimal count
    uint32_t reserved;
    uint32_t high;
    uint32_t low;
    uint32_t last;
};
// Item of the quote push 0x0B00.
struct SQuotePushEntry {
    char code[12];
    uint32_t price;
    int64_t time;
};
#pragma pack(pop)
static_assert(sizeof(SQuoteListItem) == 36, "a full quote item is 36 bytes");
static_assert(sizeof(SQuotePushEntry) == 24, "a quote push item is 24 bytes");

enum { kQuoteListPacket = 0x0200, kQuotePushPacket = 0x0B00 };

// The packet's type, or -1 when it is shorter than its header (type and count).
int QuotePacketType(const void* packet, int length);
// The items the packet's length really holds, at most its count.
std::vector<SQuoteListItem> ReadQuoteListItems(const void* packet, int length);
std::vector<SQuotePushEntry> ReadQuotePushItems(const void* packet, int length);
// The code field up to its terminator (at most 11 characters).
std::string QuoteCode(const char code[12]);

// What the list needs of the symbol table and of Trade.
class IQuoteSymbols {
public:
    virtual ~IQuoteSymbols() = default;
    virtual const SSymbolInfo* FindSymbol(const char* code) const = 0;
    virtual void ClearSymbolTradable(const char* code) = 0;
    // Trade's buy and sell offsets and the symbol's position; 0 when Trade does not know it.
    virtual int GetCustomUnit(const char* code, float* buy, float* sell, int* position) const = 0;
};

// The stored quote of one symbol.
struct SBoardRow {
    SQuoteListItem quote = {};
    int direction = -1;  // 0 rise, 1 fall, -1 unchanged
    std::string name;
    char tradable = '0';
    // Direction from the pushed price; last follows it, high and low widen, the time is the push's.
    void ApplyUpdate(const SQuotePushEntry& item);
};

// A push on a quote card: the price, high and low follow it; the card keeps its quote time.
void ApplyCardPush(SQuoteListItem& quote, uint32_t price);
// The row whose code equals code ignoring case (the cards' double click); -1 when none.
int FindRowNoCase(const std::vector<SBoardRow>& rows, const char* code);

// The display order of a full list's known symbols: each item's slot in the result.
// Unknown symbols are dropped; a tradable symbol without a position is made non-tradable.
std::vector<SBoardRow> OrderQuoteList(const std::vector<SQuoteListItem>& items, IQuoteSymbols& symbols);

// A decimal count outside 0..10 counts as 0.
int DisplayDecimals(int decimals);
CString FormatDecimals(double value, int decimals);
// Local "%H:%M:%S"; midnight and times local time cannot convert show "--:--:--".
CString QuoteClockText(int64_t seconds);
// Fund colour (skin attribute 4) of a direction: 2 rise, 3 fall, 4 otherwise.
uint32_t DirectionColour(int direction);
// Code, name and direction always; the cells only when the symbol is known (false otherwise).
bool BuildQuoteRowText(const SBoardRow& q, int direction, const IQuoteSymbols& symbols, SQuoteRowText& d);

// The price list's columns: titles, alignment (0 left, 2 right) and the setting of their widths.
struct SListColumn {
    const char* title;
    int align;
};
extern const SListColumn kPriceListColumns[7];
CString QuoteColumnWidthKey(int column);  // "QUOTELSTITEMW<column>"

// The list's rows. Row ids of the list control are display index + 1: every rebuild sets the
// control's next ids back to 1.
class CPriceListModel {
public:
    enum EResult { kIgnored, kRebuilt, kUpdated };
    // Rebuilds on 0x0200, updates rows on 0x0B00 (their display indexes in updated).
    EResult OnPacket(const void* packet, int length, IQuoteSymbols& symbols, std::vector<int>* updated = nullptr);
    int FindRow(const char* code) const;  // exact; -1 when absent
    // The display row of a click (row id, column), or null for a row or column out of range.
    const SQuoteRowText* ClickedRow(int rowId, int column) const;
    // Quick order side of a double click: 1 on the sell-price column, else 0.
    static int OrderSide(int column) { return column == 3 ? 1 : 0; }
    bool Tradable(int index) const;
    // The row to show after stepping delta rows from code, wrapping; -1 when code is absent.
    int StepTarget(const char* code, int delta) const;
    static int ListRowId(int index) { return index + 1; }

    std::vector<SQuoteRowText> display;
    std::vector<SBoardRow> board;

private:
    void RebuildDisplay(const IQuoteSymbols& symbols);
};
