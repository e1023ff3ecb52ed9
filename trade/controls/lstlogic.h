// The portable rules of the sortable list CLstCtlY: row and cell colours, the per-cell colour
// map, and sorting by one column (snapshot, comparison, colours that move with their rows).
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace trade {

const int kListRowHeight = 20;
const char* const kTotalSortText = "\xD7\xDC\xBC\xC6";  // "总计"

// List colour 12 on even rows, 5 darker per channel (not below 0) on odd ones; colour 14 on the
// selected row.
uint32_t ListRowBackground(uint32_t colour12, uint32_t colour14, int row, bool selected);
// The text colour of a cell: no entry or a stored 0 is list colour 16; colour 16 in the
// selected row is colour 18; any other stored colour stays.
uint32_t ListCellTextColour(bool hasEntry, uint32_t stored, bool selected, uint32_t colour16, uint32_t colour18);

// Text colours of single cells, keyed row x columns + column.
class CCellColourMap {
public:
    // Colour 0 stays 0, the default text colour looked up when the cell is painted, so that
    // plain cells follow a skin switch.
    void Set(int row, int column, int columns, uint32_t colour);
    bool Get(int row, int column, int columns, uint32_t& colour) const;
    // Inserting at row 0 ahead of a coloured first cell moves every entry one row down.
    void BeforeInsertRow(int row, int columns);
    // After a sort: newRowOfOld[r] is where old row r went.
    void MoveRows(const std::vector<int>& newRowOfOld, int columns);
    void Clear() { colours_.clear(); }
    const std::map<int, uint32_t>& Entries() const { return colours_; }

private:
    std::map<int, uint32_t> colours_;
};

enum ESortKind { SORT_NUMERIC, SORT_DATE, SORT_TEXT };
// Only 0-9 "." "-", at most one of each: numeric; dd/mm/yyyy: date; anything else text.
ESortKind ClassifySortText(const char* text);
// The kind is chosen by a alone, and a numeric pair is read by a's "." alone, so
// CompareSortTexts(a, b) need not be -CompareSortTexts(b, a).
int CompareSortTexts(const char* a, const char* b);
// The system's ANSI, locale-aware, case-sensitive comparison.
int AnsiTextCompare(const char* a, const char* b);

// One row of a sort's snapshot: where the row was and the text it is sorted by.
struct stcSortST {
    int row;
    std::string sortText;
    bool total;  // the sort text is "总计", worked out once per sort
};
// Every row's item data: made when the row is inserted, pointed at the snapshot during a sort.
struct SListRowData {
    int row;
    stcSortST* snapshot;
};
// The comparison handed to the platform's sort: the total row stays last both ways.
int CompareListRows(const SListRowData* a, const SListRowData* b, bool ascending);

// The list as a sort sees it; the control implements it over its window, tests over vectors.
class IListRows {
public:
    virtual ~IListRows() = default;
    virtual int RowCount() const = 0;
    virtual int ColumnCount() const = 0;
    virtual std::string Text(int row, int column) const = 0;
    virtual SListRowData* RowData(int row) const = 0;
    virtual void SetRowData(int row, SListRowData* data) = 0;
    // Reorders the rows with compare(data a, data b); the control uses the platform's sort.
    virtual void SortRows(int (*compare)(const SListRowData*, const SListRowData*, void*), void* context) = 0;
};

// Sorts the rows by one column and moves the cell colours with them. totalText is the text
// in column 0 that marks the total row.
void SortListRows(IListRows& rows, int column, bool ascending, const std::string& totalText, CCellColourMap& colours);

// A stable merge sort calling compare(left, right) in the order the platform's list sort does.
void MergeSortRows(std::vector<SListRowData*>& rows, int (*compare)(const SListRowData*, const SListRowData*, void*),
                   void* context);

}  // namespace trade
