// The owner-drawn list apart from its window: columns, rows by id, layout, hit test, mouse
// and scroll handling and the colours rows and cells are painted in. The window supplies text
// measuring, the two bars' state, invalidation, capture and posting through the sink.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "afxgeom.h"
#include "afxstr.h"
#include "scrollbarlogic.h"

const unsigned WM_STATLST_ROW_CLICK = 4527;
const unsigned WM_STATLST_ROW_DBLCLICK = 4528;
const unsigned WM_STATLST_COLUMN_RESIZED = 4530;

struct SStatLstColumn {
    int id = 0;
    int width = 0;
    CString title;
    CRect rect;
    int state = 0;  // 0 normal, 1 pressed, 2 hot
    int alignment = 0;
};

struct SStatLstCell {
    int id = 0;
    int kind = 1;
    CRect rect;        // relative to the row's top-left corner
    CString text;      // GBK, at most 255 characters
    unsigned limit = 60;
    uint32_t colour = 0;
    int alignment = 0;
};

struct SStatLstRow {
    int id = 0;
    CRect rect;
    int selected = 0;
    unsigned cellCount = 0;
    std::vector<SStatLstCell> cells;
};

class IStatLstSink {
public:
    virtual ~IStatLstSink() {}
    virtual CRect ClientRect() = 0;
    // Width of the text in the list's sans-serif font at the size in points, plus 10.
    virtual int MeasureTextWidth(const CString& text, int points) = 0;
    virtual SScrollState GetBarInfo(bool vertical) = 0;
    virtual void SetBarInfo(bool vertical, const SScrollState& s, bool repaint) = 0;
    virtual void ShowBar(bool vertical, bool show) = 0;
    virtual bool IsBarVisible(bool vertical) = 0;
    // The vertical bar's thumb reaches the end of its channel.
    virtual bool VerticalThumbAtEnd() = 0;
    virtual void InvalidateRows() = 0;
    virtual void InvalidateAll() = 0;
    virtual void TakeFocus() = 0;
    virtual void Capture() = 0;
    virtual void ReleaseCapture() = 0;
    virtual bool HasCapture() = 0;
    virtual void TrackLeave() = 0;
    virtual void PostToParent(unsigned message, int wParam, int lParam) = 0;
};

enum STATLST_HIT { STATLST_HIT_NONE = 0, STATLST_HIT_CELL = 1, STATLST_HIT_HEADER = 7, STATLST_HIT_EDGE = 8,
                   STATLST_HIT_BOTTOM_BAR = 9, STATLST_HIT_RIGHT_BAR = 10 };

class CStatLstLogic {
public:
    enum { kMaxCellChars = 255, kMinColumnWidth = 20 };

    CStatLstLogic() {}
    ~CStatLstLogic();
    CStatLstLogic(const CStatLstLogic&) = delete;
    CStatLstLogic& operator=(const CStatLstLogic&) = delete;

    int barThickness = 17;
    std::map<int, SStatLstRow*> rows;
    int hotRow = 0, hotCell = 0, selectedRow = 0, pressed = 0;
    int rowHeight = 20;
    int page = 5;
    int headerHeight = 0;
    unsigned declaredColumns = 0;
    int totalColumnWidth = 0;
    unsigned headerFontSize = 10;
    int hotHeaderColumn = 0;
    std::vector<SStatLstColumn> columns;
    CPoint dragStart, dragCurrent;
    int dragging = 0, dragColumn = 0;
    int nextRowId = 1, nextCellId = 1, nextColumnId = 1;

    // What subclassing does to the bars: the vertical one all zero, the horizontal one
    // {0, 1800, client width, 0}; page 5.
    void InitBars(IStatLstSink& sink);
    void SetColumnCount(unsigned n);
    void AddColumn(const char* title, int alignment, int minWidth, IStatLstSink& sink);
    int AddRow(IStatLstSink& sink);
    void InsertRow(const SStatLstRow& record, IStatLstSink& sink);
    // colour -1 keeps the cell's colour.
    void SetCellText(int rowId, int column, const char* text, int alignment, int64_t colour, IStatLstSink& sink);
    CString GetRowKeyText(int rowId) const;
    void SelectRow(int index, IStatLstSink& sink);
    // No row selected any more.
    void ClearSelection(IStatLstSink& sink);
    void DeleteAllRows();
    CRect GetRowsRect(IStatLstSink& sink) const;

    void Layout(IStatLstSink& sink);
    int HitTest(CPoint pt, int& kind, int& id, IStatLstSink& sink);

    void OnLButtonDown(CPoint pt, IStatLstSink& sink);
    void OnMouseMove(CPoint pt, IStatLstSink& sink);
    void OnLButtonUp(CPoint pt, IStatLstSink& sink);
    void OnLButtonDblClk(IStatLstSink& sink);
    void OnMouseLeave(IStatLstSink& sink);
    void OnMouseWheel(int delta, IStatLstSink& sink);
    void OnScroll(bool vertical, int code, int pos, IStatLstSink& sink);
    // The resize cursor belongs on a column edge.
    bool WantsResizeCursor(CPoint pt, IStatLstSink& sink);

    // Painting choices.
    uint32_t RowBackground(const SStatLstRow& row, uint32_t listRow, uint32_t listSelected) const;
    static uint32_t Darken5(uint32_t argb);
    uint32_t CellTextColour(const SStatLstRow& row, const SStatLstCell& cell, uint32_t list16, uint32_t list18) const;
    int CellAlignment(const SStatLstRow& row, const SStatLstCell& cell) const;
    static CString CellDisplayText(const SStatLstCell& cell);

private:
    void SetHeaderState(int column, int state);
    // The vertical bar and the repaint after rows were added or replaced.
    void RowsChanged(IStatLstSink& sink);
    SStatLstRow* FindRow(int rowId);
    SStatLstRow* m_lastRow = nullptr;
    std::vector<SStatLstRow*> m_spareRows;
};
