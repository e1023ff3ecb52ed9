// CLstCtlY: the report list every table of Trade stands on. A platform list in report view,
// owner-drawn in the host's list colours: 20-pixel rows, striped odd rows, a text colour per
// cell, sorting by a click on a column title (numbers, dates and texts each in their own way)
// with the total row kept last, a painted header and painted overlay scroll bars.
//
// Filling: ClearCellColours, FreeRowData, DeleteAllItems; then InsertRow and SetCellText for
// each row in order, and last the total row where the list has one.
#pragma once
#include "afxcmn.h"
#include "headerctrly.h"
#include "lstlogic.h"
#include "scrollbarex.h"

namespace trade {

class CLstCtlY : public CListCtrl {
public:
    CScrollBarEx m_hbar;  // over the horizontal bar
    CScrollBarEx m_vbar;  // over the vertical bar
    int m_sortColumn = -1;
    int m_sortAscending = 1;
    CHeaderCtrlY m_header;

    // Inserts a row with its column-0 text; colour 0 is the default text colour (list colour
    // 16 of the skin at paint time). Inserting at
    // row 0 ahead of a coloured first cell moves every colour one row down.
    int InsertRow(int row, const char* text, uint32_t colour = 0);
    void SetCellText(int row, int column, const char* text, uint32_t colour = 0);
    // Sorts every row by one column; the total row (text 1139 in column 0) stays last.
    void SortByColumn(int column, bool ascending);
    // Frees every row's record and clears its item data; call before deleting rows.
    void FreeRowData();
    void ClearCellColours() { m_colours.Clear(); }
    // Empties the list for a refill or at logout: the colours, the row records, the rows.
    void RemoveAllRows();
    // The list pages' WM_SIZE: the list fills the page, once it exists.
    void FillPage(int cx, int cy);
    // The text colour a cell paints in (unselected).
    uint32_t CellColour(int row, int column) const;
    int ColumnCount() const;

protected:
    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void SyncBars();
    CCellColourMap m_colours;
};

}  // namespace trade
