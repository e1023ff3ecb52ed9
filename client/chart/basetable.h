// CBaseTable: a table that draws itself into the canvas its host lends (not a window): column
// heads, rows of cells, a display order with fixed columns and a horizontal scroll over the
// others, a first visible row, a selected row, colours and styles. Subclasses build their
// columns and fill their cells from packets.
#pragma once
#include <string>
#include <vector>

#include "chart_canvas.h"
#include "yavwin.h"

struct SColumnHead {
    std::string title;
    int align = 0;  // 0 left, 2 centred, else right
    int width = 0;
};

struct SSubItem {
    std::string text;
    int image = -1;
    COLORREF textColour = (COLORREF)-1;  // -1: the table's
    COLORREF bgColour = (COLORREF)-1;    // -1: none
    int borders = 0;                     // 0x1000 top, 0x2000 bottom, 0x4000 left, 0x8000 right
    int align = -1;                      // -1: the column's; bit 2 centred, bit 1 right
    const SChartFont* font = nullptr;    // null: the table's
};

class CBaseTable {
public:
    enum { kStyleNoHeader = 0x4000, kExStyleMarkSelection = 0x20, kExStyleSeparators = 0x01 };
    enum { kBorderTop = 0x1000, kBorderBottom = 0x2000, kBorderLeft = 0x4000, kBorderRight = 0x8000 };

    CBaseTable() {}
    virtual ~CBaseTable() {}

    virtual void SetCurSel(int row) { m_selected = row; }
    virtual int OnKeyDown(int key);
    virtual int SetCell(int row, int col, const std::string& text, int image, COLORREF textColour, COLORREF bgColour,
                        int borders);
    virtual int DeleteRow(int row);
    virtual void Draw(IChartCanvas* dc);
    virtual int EnsureVisible(int row);
    virtual int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    virtual std::string GetCellText(int row, int col) const;
    virtual int GetCurSel() const { return m_selected; }
    // Row under a point relative to the first visible row; -1 outside, on the header or past the rows.
    virtual int RowFromPoint(int x, int y) const;
    virtual int InitColumns() = 0;
    virtual int InsertColumn(int index, const std::string& title, int align, int width);
    virtual void SetBkColour(COLORREF c) { m_bkColour = c; }
    // Answers the rows per page.
    virtual int SetRect(int left, int top, int right, int bottom);
    virtual const SChartFont* SetFont(const SChartFont* font) { const SChartFont* old = m_font; m_font = font; return old; }
    // The bitmap resource whose images the cells show (0 none); answers the previous one.
    virtual int SetImageList(int bitmapId) { int old = m_imageList; m_imageList = bitmapId; return old; }
    virtual void SetRowHeight(int h) { m_rowHeight = static_cast<float>(h); }
    virtual void AddStyle(int bits) { m_style |= bits; }
    virtual void AddExStyle(int bits) { m_exStyle |= bits; }
    virtual void SetTextColour(COLORREF c) { m_textColour = c; }
    virtual int Hook21(int, int) { return 0; }
    virtual int OnPacket(const void* packet, int length) = 0;
    virtual void SetGridPen(COLORREF c, int width) { m_gridColour = c; m_gridWidth = width; }
    virtual int ShowContextMenu(HWND owner, int x, int y, int menuId, int subMenu);
    virtual void ApplyColourScheme();

    int SetFirstCell(int row, const SSubItem& item);
    int LastPageStart(int n) const;
    int HeaderRows() const { return (m_style & kStyleNoHeader) ? 0 : 1; }
    int Page() const { return m_rowsPerPage - HeaderRows(); }
    const SSubItem* Cell(int row, int col) const;

    COLORREF m_bkColour = 0, m_selColour = 0, m_textColour = 0xFFFFFF;
    std::vector<std::vector<SSubItem>> m_rows;
    std::vector<SColumnHead> m_columns;
    const SChartFont* m_font = nullptr;
    SChartFont m_ownFont;  // the scheme font the table applied
    int m_style = 0, m_exStyle = 0;
    RECT m_rect = {0, 0, 0, 0};
    int m_selected = 0;
    float m_rowHeight = 18.0f;
    int m_firstRow = 0;
    int m_rowsPerPage = 0;
    int m_imageList = 0;
    COLORREF m_gridColour = 0;
    int m_gridWidth = 1;
    std::vector<int> m_order;
    int m_sortImage = 1, m_sortColumn = -1;
    int m_fixedColumns = 0;
    int m_hScroll = 0;
    int m_headerFrames = 1;
    int m_selectionFill = 1;
    // Consecutive visible rows drawn on one line: 2 for label/value pairs, else 1.
    int m_rowsPerBand = 1;

protected:
    // Columns in display order from the left edge: (column index, x).
    std::vector<std::pair<int, int>> VisibleColumns() const;
    void ClearColumns() { m_columns.clear(); m_order.clear(); }

private:
    CBaseTable(const CBaseTable&) = delete;
    CBaseTable& operator=(const CBaseTable&) = delete;
};
