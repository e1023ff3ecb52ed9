/*
 * Holds the list's rules apart from its window: row and text colours, the map of cell colours and
 * the order of rows. SortListRows copies the sort texts, hangs a copy on each row's record, has
 * the rows sorted through CompareListRows, then reads the records back to learn where each row
 * went and moves the colours there. CompareListRows needs those snapshot pointers, which are set
 * during that call only.
 */
#include "lstlogic.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "tradehelpers.h"

namespace trade {

// Odd rows are 5 darker in red, green and blue with alpha kept: 0xFF2A2B2D becomes 0xFF252628.
// Stopping at 0 keeps a dark channel from spilling into the others.
uint32_t ListRowBackground(uint32_t colour12, uint32_t colour14, int row, bool selected) {
    if (selected) return colour14;
    if (row % 2 == 0) return colour12;
    uint32_t out = colour12 & 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        int c = static_cast<int>((colour12 >> shift) & 0xFF) - 5;
        out |= static_cast<uint32_t>(c < 0 ? 0 : c) << shift;
    }
    return out;
}

// A stored 0 stands for the default colour. Selection recolours default cells only; a cell with
// another colour keeps it.
uint32_t ListCellTextColour(bool hasEntry, uint32_t stored, bool selected, uint32_t colour16, uint32_t colour18) {
    if (!hasEntry || stored == 0) stored = colour16;
    if (stored == colour16 && selected) return colour18;
    return stored;
}

// With 5 columns, row 2 column 3 has key 13; reading back with another column count would hit a
// different cell.
void CCellColourMap::Set(int row, int column, int columns, uint32_t colour) { colours_[row * columns + column] = colour; }

bool CCellColourMap::Get(int row, int column, int columns, uint32_t& colour) const {
    auto it = colours_.find(row * columns + column);
    if (it == colours_.end()) return false;
    colour = it->second;
    return true;
}

void CCellColourMap::BeforeInsertRow(int row, int columns) {
    // Key 0 is row 0, column 0; without an entry there the map stays as it is. Adding the column
    // count to a key moves it one row down.
    if (row != 0 || !colours_.count(0)) return;
    std::map<int, uint32_t> moved;
    for (const auto& e : colours_) moved[e.first + columns] = e.second;
    colours_.swap(moved);
}

void CCellColourMap::MoveRows(const std::vector<int>& newRowOfOld, int columns) {
    if (columns <= 0) return;
    std::map<int, uint32_t> moved;
    for (const auto& e : colours_) {
        int row = e.first / columns, column = e.first % columns;
        if (row >= 0 && static_cast<size_t>(row) < newRowOfOld.size()) row = newRowOfOld[static_cast<size_t>(row)];
        moved[row * columns + column] = e.second;
    }
    colours_.swap(moved);
}

// A number has at most one dot and one minus, so "-12.50" is numeric while "1.2.3" is text;
// "05/12/2024" is a date.
ESortKind ClassifySortText(const char* t) {
    if (!t || !*t) return SORT_TEXT;
    size_t n = strlen(t);
    int dots = 0, minus = 0;
    bool numeric = true;
    for (size_t i = 0; i < n && numeric; ++i) {
        char c = t[i];
        if (c == '.')
            numeric = ++dots <= 1;
        else if (c == '-')
            numeric = ++minus <= 1;
        else
            numeric = c >= '0' && c <= '9';
    }
    if (numeric) return SORT_NUMERIC;
    if (n == 10 && t[2] == '/' && t[5] == '/') {
        for (size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
            if (t[i] < '0' || t[i] > '9') return SORT_TEXT;
        return SORT_DATE;
    }
    return SORT_TEXT;
}

namespace {

int Sign(long long x, long long y) { return x < y ? -1 : x > y ? 1 : 0; }

// The decimal value x 100 truncated toward zero, kept inside 64 bits.
long long Hundredths(const char* t) {
    // "12.345" gives 1234, so differences past the second decimal do not count. NaN and values
    // beyond 64 bits are caught first because converting them is undefined.
    double v = atof(t) * 100;
    if (!(v == v)) return 0;
    if (v >= 9.2e18) return INT64_MAX;
    if (v <= -9.2e18) return INT64_MIN;
    return static_cast<long long>(v);
}

int Digits(const char* t, int from, int count) {
    int v = 0;
    for (int i = from; i < from + count; ++i) v = v * 10 + (t[i] - '0');
    return v;
}

}  // namespace

int CompareSortTexts(const char* a, const char* b) {
    switch (ClassifySortText(a)) {
    case SORT_NUMERIC:
        if (strchr(a, '.')) return Sign(Hundredths(a), Hundredths(b));
        return Sign(strtoll(a, nullptr, 10), strtoll(b, nullptr, 10));
    case SORT_DATE: {
        // Only a is known to be a date: b's fields are read as far as b reaches.
        const size_t lengthB = strlen(b);
        // Position and length of each field, the four-digit one first as it weighs most:
        // "05/12/2023" goes before "01/02/2024" because 2023 < 2024.
        const int fields[3][2] = {{6, 4}, {3, 2}, {0, 2}};
        for (const auto& f : fields) {
            // One byte more than the longest field keeps the copy terminated; a field b lacks
            // reads as 0.
            char part[5] = {};
            if (lengthB > static_cast<size_t>(f[0])) strncpy(part, b + f[0], static_cast<size_t>(f[1]));
            int va = Digits(a, f[0], f[1]), vb = atoi(part);
            if (va != vb) return va < vb ? -1 : 1;
        }
        return 0;
    }
    default:
        return AnsiTextCompare(a, b);
    }
}

int CompareListRows(const SListRowData* a, const SListRowData* b, bool ascending) {
    const stcSortST& sa = *a->snapshot;
    const stcSortST& sb = *b->snapshot;
    // Tested before the direction, so the total row comes last in descending order as well.
    if (sa.total || sb.total) return sa.total == sb.total ? 0 : sa.total ? 1 : -1;
    return ascending ? CompareSortTexts(sa.sortText.c_str(), sb.sortText.c_str())
                     : CompareSortTexts(sb.sortText.c_str(), sa.sortText.c_str());
}

namespace {

struct SSortContext {
    bool ascending;
};

int CompareWithContext(const SListRowData* a, const SListRowData* b, void* context) {
    return CompareListRows(a, b, static_cast<SSortContext*>(context)->ascending);
}

}  // namespace

void SortListRows(IListRows& rows, int column, bool ascending, const std::string& totalText, CCellColourMap& colours) {
    const int count = rows.RowCount();
    if (count <= 0) return;
    // Sized once and not grown afterwards, because the records point into it.
    std::vector<stcSortST> snapshot(static_cast<size_t>(count));
    for (int r = 0; r < count; ++r) {
        stcSortST& s = snapshot[static_cast<size_t>(r)];
        s.row = r;
        s.sortText = rows.Text(r, 0) == totalText ? std::string(kTotalSortText) : rows.Text(r, column);
        s.total = MbsICompare(s.sortText.c_str(), kTotalSortText) == 0;
    }
    for (int r = 0; r < count; ++r) {
        SListRowData* d = rows.RowData(r);
        if (!d) {
            d = new SListRowData{r, nullptr};
            rows.SetRowData(r, d);
        }
        d->snapshot = &snapshot[static_cast<size_t>(r)];
    }
    SSortContext context{ascending};
    rows.SortRows(CompareWithContext, &context);

    std::vector<int> newRowOfOld(static_cast<size_t>(count));
    for (int r = 0; r < count; ++r) {
        SListRowData* d = rows.RowData(r);
        // If the row once at 2 now stands at 0, newRowOfOld[2] is 0, and with 5 columns its colour
        // at key 11 moves to key 1.
        if (d && d->snapshot) newRowOfOld[static_cast<size_t>(d->snapshot->row)] = r;
    }
    colours.MoveRows(newRowOfOld, rows.ColumnCount());
    // The snapshots die with this function, so no record may keep pointing at them.
    for (int r = 0; r < count; ++r)
        if (SListRowData* d = rows.RowData(r)) d->snapshot = nullptr;
}

void MergeSortRows(std::vector<SListRowData*>& rows, int (*compare)(const SListRowData*, const SListRowData*, void*),
                   void* context) {
    std::vector<SListRowData*> scratch(rows.size());
    // Merges runs of 1, 2, 4 and so on: with 5 rows the last pass joins a run of 4 with the single
    // row left. On a tie the left row is taken, which keeps equal rows in order.
    for (size_t width = 1; width < rows.size(); width *= 2) {
        for (size_t lo = 0; lo < rows.size(); lo += 2 * width) {
            size_t mid = std::min(lo + width, rows.size()), hi = std::min(lo + 2 * width, rows.size());
            size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi) scratch[k++] = compare(rows[i], rows[j], context) <= 0 ? rows[i++] : rows[j++];
            while (i < mid) scratch[k++] = rows[i++];
            while (j < hi) scratch[k++] = rows[j++];
        }
        rows.swap(scratch);
    }
}

}  // namespace trade
