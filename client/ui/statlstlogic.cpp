/*
 * Keeps the columns, rows and selection of a text list and turns mouse and scroll input into
 * changes of them; the scroll positions live in the sink's bars. A host sets the column count,
 * adds that many columns and only then rows, since AddRow refuses until both counts agree. Layout
 * turns widths and row height into unscrolled rectangles, and HitTest shifts these by the bar
 * positions to find what the mouse handlers act on. Nothing here calls Layout, so new rows and
 * widths have no matching rectangles until the caller runs it.
 */
#include "statlstlogic.h"

#include <algorithm>
#include <cstring>

#include "gbktext.h"
#include "skinattribute.h"

namespace {

// Right and bottom edges are outside, so neighbours never share a point: with cells at 0..20 and
// 20..40, x = 20 belongs to the second. An empty rectangle holds nothing.
bool Holds(const CRect& r, CPoint p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

void CStatLstLogic::InitBars(IStatLstSink& sink) {
    page = 5;
    SScrollState v;
    v.pos = 0;
    sink.SetBarInfo(true, v, false);
    sink.ShowBar(true, false);
    SScrollState h;
    h.max = 1800;
    // Clamped because page is unsigned: a negative width would turn into a huge page.
    h.page = (unsigned)std::max(0, sink.ClientRect().Width());
    h.pos = 0;
    sink.SetBarInfo(false, h, false);
    sink.ShowBar(false, false);
}

// Restarts the column ids at 1, which keeps id - 1 usable as the index into columns. Rows stay;
// Layout skips those with more cells than the new count.
void CStatLstLogic::SetColumnCount(unsigned n) {
    columns.clear();
    headerHeight = 18;
    declaredColumns = n;
    headerFontSize = 10;
    nextColumnId = 1;
    hotHeaderColumn = 0;
}

void CStatLstLogic::AddColumn(const char* title, int alignment, int minWidth, IStatLstSink& sink) {
    const int id = nextColumnId++;
    if (columns.size() >= declaredColumns) return;
    SStatLstColumn c;
    c.id = id;
    c.title = title ? title : "";
    c.width = std::max(minWidth, sink.MeasureTextWidth(c.title, (int)headerFontSize));
    c.alignment = alignment;
    columns.push_back(c);
}

// Returns the new row's id, or 0 while the declared columns are not all there. The row has an
// empty rectangle, and so cannot be hit, until the next Layout.
int CStatLstLogic::AddRow(IStatLstSink& sink) {
    if (declaredColumns == 0 || columns.size() != declaredColumns) return 0;
    // Hosts refill thousands of rows on every quote change: the row is built in place, in a
    // row the last refill left behind when there is one (its text buffers are reused).
    SStatLstRow* row;
    if (m_spareRows.empty()) {
        row = new SStatLstRow;
    } else {
        row = m_spareRows.back();
        m_spareRows.pop_back();
        row->rect = CRect();
        row->selected = 0;
    }
    row->id = nextRowId++;
    row->cellCount = declaredColumns;
    nextCellId = 1;
    const uint32_t colour = SkinColourFrom1(SKIN_ATTR_LIST, 16, 0xFFFFFFFF);
    // A recycled row keeps its old cells through resize, so the loop has to reset each field of a
    // cell.
    row->cells.resize(declaredColumns);
    for (SStatLstCell& cell : row->cells) {
        cell.id = nextCellId++;
        cell.kind = 1;
        cell.rect = CRect();
        cell.text.Empty();
        cell.limit = 60;
        cell.colour = colour;
        cell.alignment = 0;
    }
    // Copied out because the row object may be deleted below.
    const int id = row->id;
    // InsertRow takes ids from its caller, so this one may be in use. The object already in the
    // map then takes over the contents and keeps its address, which leaves m_lastRow valid, and
    // the new object is freed.
    auto it = rows.find(id);
    if (it == rows.end()) {
        rows.emplace_hint(it, id, row);
    } else {
        *it->second = std::move(*row);
        delete row;
    }
    RowsChanged(sink);
    return id;
}

// Stores a copy of the record. Id 0 is refused because 0 means "no row" in HitTest, hotRow and
// selectedRow.
void CStatLstLogic::InsertRow(const SStatLstRow& record, IStatLstSink& sink) {
    if (record.id == 0) return;
    auto it = rows.find(record.id);
    if (it == rows.end()) {
        rows[record.id] = new SStatLstRow(record);
        if (record.selected) selectedRow = record.id;
    } else {
        *it->second = record;
    }
    RowsChanged(sink);
}

void CStatLstLogic::RowsChanged(IStatLstSink& sink) {
    SScrollState bar = sink.GetBarInfo(true);
    // page is the row count that fitted at the last Layout. With page 5 the sixth row brings up
    // the bar with max 6 and page 5; the position is carried over so that adding rows does not
    // scroll the list.
    if (page > 0 && (unsigned)page < rows.size()) {
        sink.ShowBar(true, true);
        SScrollState s;
        s.max = (int)rows.size();
        s.page = (unsigned)page;
        s.pos = bar.pos;
        s.trackPos = bar.trackPos;
        sink.SetBarInfo(true, s, true);
    } else {
        sink.ShowBar(true, false);
    }
    sink.InvalidateAll();
}

SStatLstRow* CStatLstLogic::FindRow(int rowId) {
    // Cells are set row after row: the row of the last call is the likely one. Rows leave
    // only all together (DeleteAllRows forgets it) and keep their id while they live.
    if (m_lastRow && m_lastRow->id == rowId) return m_lastRow;
    auto it = rows.find(rowId);
    m_lastRow = it == rows.end() ? nullptr : it->second;
    return m_lastRow;
}

// An unknown row or a column outside 1..cellCount is ignored. No repaint is requested here, which
// lets a host fill many cells and invalidate once.
void CStatLstLogic::SetCellText(int rowId, int column, const char* text, int alignment, int64_t colour, IStatLstSink& sink) {
    SStatLstRow* found = FindRow(rowId);
    if (!found) return;
    SStatLstRow& row = *found;
    if (column - 1 < 0 || (unsigned)(column - 1) >= row.cellCount || (size_t)(column - 1) >= row.cells.size()) return;
    SStatLstCell& cell = row.cells[column - 1];
    cell.alignment = alignment;
    if (colour != -1) cell.colour = (uint32_t)colour;
    // The cell holds 255 characters; a longer text is cut rather than overrunning it.
    if (!text || !*text)
        cell.text.Empty();
    else if (std::strlen(text) <= (size_t)kMaxCellChars)  // no more bytes than the limit: no more characters
        cell.text = text;
    else
        cell.text = GbkLeft(text, kMaxCellChars);
    // Columns only grow here: at width 60 a text measuring 85 sets 85, and a shorter text later
    // leaves it. Measured is the stored text, not the shortened form from CellDisplayText.
    if ((size_t)(column - 1) < columns.size()) {
        int w = sink.MeasureTextWidth(cell.text, 11);
        if (w > columns[column - 1].width) columns[column - 1].width = w;
    }
}

// The text of the first cell; an unknown row and an empty cell both give an empty string.
CString CStatLstLogic::GetRowKeyText(int rowId) const {
    auto it = rows.find(rowId);
    if (it == rows.end() || it->second->cells.empty()) return CString();
    return it->second->cells[0].text;
}

// Index 0 selects id 1. The old row's flag is cleared first, so that selectedRow and the flags in
// the rows agree. The row need not exist, hence the lookups.
void CStatLstLogic::SelectRow(int index, IStatLstSink& sink) {
    if (index < 0) return;
    const int id = index + 1;
    if (selectedRow != id) {
        auto prev = rows.find(selectedRow);
        if (prev != rows.end()) prev->second->selected = 0;
    }
    hotRow = selectedRow = id;
    auto it = rows.find(id);
    if (it != rows.end()) it->second->selected = 1;
    sink.InvalidateRows();
}

void CStatLstLogic::ClearSelection(IStatLstSink& sink) {
    auto it = rows.find(selectedRow);
    if (it != rows.end()) it->second->selected = 0;
    selectedRow = 0;
    sink.InvalidateRows();
}

// DeleteAllRows only moves the live rows to the spare list, so it must run before the loop that
// frees that list.
CStatLstLogic::~CStatLstLogic() {
    DeleteAllRows();
    for (SStatLstRow* r : m_spareRows) delete r;
}

// A row object is owned by the map or by the spare list, never by both.
void CStatLstLogic::DeleteAllRows() {
    // Kept for the next refill rather than freed; nothing outside sees them again.
    for (auto& e : rows) m_spareRows.push_back(e.second);
    rows.clear();
    // A spare row keeps its old id, so FindRow would go on returning it if the pointer stayed.
    m_lastRow = nullptr;
}

// The client area less the header and the visible bars: a client of 400 x 300 with header 18 and
// only the vertical bar showing gives 0, 18, 383, 300.
CRect CStatLstLogic::GetRowsRect(IStatLstSink& sink) const {
    CRect r = sink.ClientRect();
    if (sink.IsBarVisible(false)) r.bottom -= barThickness;
    if (declaredColumns >= 1) r.top += headerHeight;
    if (sink.IsBarVisible(true)) r.right -= barThickness;
    return r;
}

// Computes rectangles as if nothing were scrolled and refreshes the ranges of both bars, keeping
// their positions. Run it after rows, widths or the window size change.
void CStatLstLogic::Layout(IStatLstSink& sink) {
    const CRect area = GetRowsRect(sink);
    if (declaredColumns > 0) {
        int sum = area.left;
        // Columns sit edge to edge: widths 80 and 120 from left 0 give 0..80 and 80..200, total
        // 200.
        for (SStatLstColumn& c : columns) {
            c.rect = CRect(sum, area.top - headerHeight, sum + c.width, area.top);
            sum += c.width;
        }
        totalColumnWidth = sum - area.left;
        SScrollState h = sink.GetBarInfo(false), s;
        s.max = totalColumnWidth;
        s.page = (unsigned)std::max(0, area.Width());
        s.pos = h.pos;
        s.trackPos = h.trackPos;
        sink.SetBarInfo(false, s, true);
        sink.ShowBar(false, false);
    }
    if (rows.empty()) return;
    // Counts whole rows only: a height of 282 at 20 per row gives 14. The height is checked before
    // the cast, since a negative one would become a huge unsigned number.
    const unsigned fit = rowHeight > 0 && area.Height() > 0 ? (unsigned)area.Height() / (unsigned)rowHeight : 0;
    if (fit < rows.size()) {
        sink.ShowBar(true, false);
        SScrollState v = sink.GetBarInfo(true), s;
        s.max = (int)rows.size();
        s.page = fit;
        s.pos = v.pos;
        s.trackPos = v.trackPos;
        sink.SetBarInfo(true, s, true);
        page = (int)fit;
    } else if (fit > rows.size()) {
        page = (int)fit;
        sink.ShowBar(true, false);
    }
    int k = 0;
    for (auto& e : rows) {
        SStatLstRow& row = *e.second;
        // A skipped row does not advance k, so it leaves no gap between the others.
        if (row.cellCount > declaredColumns) continue;
        row.rect = CRect(area.left, area.top + k * rowHeight, area.right, area.top + (k + 1) * rowHeight);
        ++k;
        int left = 0;
        for (size_t i = 0; i < row.cells.size(); ++i) {
            // A cell without a column gets width 0 and can never be hit.
            const int w = i < columns.size() ? columns[i].width : 0;
            row.cells[i].rect = CRect(left, 0, left + w, rowHeight);
            left += w;
        }
    }
}

// Returns a row id, -1 for the bar strips, or 0 for everything else, where kind tells header and
// edge apart. id is a column id in the header and a cell id in a row. An empty list reports
// nothing, not even its header. Rectangles must be current from Layout.
int CStatLstLogic::HitTest(CPoint pt, int& kind, int& id, IStatLstSink& sink) {
    kind = id = 0;
    if (rows.empty()) return 0;
    const CRect client = sink.ClientRect();
    // A side effect every caller inherits: a point outside the client gives up the mouse capture.
    if (!Holds(client, pt)) sink.ReleaseCapture();
    const int hpos = sink.GetBarInfo(false).pos, vpos = sink.GetBarInfo(true).pos;
    if (declaredColumns > 0 &&
        Holds(CRect(client.left, client.top, client.left + totalColumnWidth, client.top + headerHeight), pt)) {
        for (size_t i = 0; i < columns.size(); ++i) {
            CRect r = columns[i].rect;
            r.OffsetRect(-hpos, 0);
            const bool last = i + 1 == columns.size();
            // Tested before the header itself so that the edge wins: a column ending at 80 is
            // grabbed from 77 to 82, although 80 to 82 lie in its neighbour. The last column has
            // no edge to grab.
            if (!last && pt.x >= r.right - 3 && pt.x < r.right + 3 && pt.y >= client.top && pt.y < client.top + headerHeight) {
                kind = STATLST_HIT_EDGE;
                id = columns[i].id;
                return 0;
            }
            if (Holds(r, pt)) {
                kind = STATLST_HIT_HEADER;
                id = columns[i].id;
                return 0;
            }
        }
        return 0;
    }
    if (pt.x >= client.right - barThickness && pt.x < client.right && pt.y >= client.top && pt.y < client.bottom) {
        kind = STATLST_HIT_RIGHT_BAR;
        return -1;
    }
    if (pt.y >= client.bottom - barThickness && pt.y < client.bottom && pt.x >= client.left && pt.x < client.right) {
        kind = STATLST_HIT_BOTTOM_BAR;
        return -1;
    }
    for (auto& e : rows) {
        const SStatLstRow& row = *e.second;
        CRect r = row.rect;
        // The vertical position counts rows, the horizontal one pixels: vpos 3 at height 20 moves
        // the row up by 60.
        r.OffsetRect(0, -rowHeight * vpos);
        if (!Holds(r, pt)) continue;
        for (const SStatLstCell& c : row.cells) {
            CRect cr = c.rect;
            // Only cells follow the horizontal scroll. A point right of the last cell therefore
            // still returns the row, with id 0.
            cr.OffsetRect(r.left - hpos, r.top);
            if (Holds(cr, pt)) {
                id = c.id;
                kind = c.kind;
                break;
            }
        }
        return row.id;
    }
    return 0;
}

// Ignores a column out of range, so callers may pass hotHeaderColumn while it is 0.
void CStatLstLogic::SetHeaderState(int column, int state) {
    if (column >= 1 && (size_t)column <= columns.size()) columns[column - 1].state = state;
}

void CStatLstLogic::OnLButtonDown(CPoint pt, IStatLstSink& sink) {
    sink.TakeFocus();
    int kind, id;
    const int r = HitTest(pt, kind, id, sink);
    if (r > 0) {
        SetHeaderState(hotHeaderColumn, 0);
        pressed = 1;
        sink.Capture();
        // Remembers where the press began; OnLButtonUp compares against it to decide on a click.
        hotRow = r;
        hotCell = id;
        sink.InvalidateRows();
    } else if (r == -1) {
        SetHeaderState(hotHeaderColumn, 0);
    } else if (kind == STATLST_HIT_EDGE) {
        sink.Capture();
        dragging = 1;
        dragStart = dragCurrent = pt;
        dragColumn = id;
    } else if (kind == STATLST_HIT_HEADER) {
        if (hotHeaderColumn != id) SetHeaderState(hotHeaderColumn, 0);
        hotHeaderColumn = id;
        SetHeaderState(id, 1);
        sink.InvalidateRows();
    }
}

void CStatLstLogic::OnMouseMove(CPoint pt, IStatLstSink& sink) {
    int kind, id;
    const int r = HitTest(pt, kind, id, sink);
    // During a drag only the pointer is recorded; the width changes on release.
    if (dragging) {
        dragCurrent = pt;
        return;
    }
    if (r != 0) {
        SetHeaderState(hotHeaderColumn, 0);
    } else if (kind == STATLST_HIT_HEADER && id != hotHeaderColumn) {
        SetHeaderState(hotHeaderColumn, 0);
        hotHeaderColumn = id;
        SetHeaderState(id, 2);
        sink.InvalidateRows();
    }
    sink.TrackLeave();
    if (pressed) {
        // Leaving the rows with the button down cancels the click: hotRow is 0, so a later release
        // over the same row no longer matches and selects nothing.
        if (r <= 0) hotRow = hotCell = 0;
    } else if (r > 0) {
        if (r != hotRow || id != hotCell) {
            hotRow = r;
            hotCell = id;
            sink.InvalidateRows();
        }
    } else if (hotRow || hotCell) {
        sink.ReleaseCapture();
        hotRow = hotCell = 0;
    }
}

void CStatLstLogic::OnLButtonUp(CPoint pt, IStatLstSink& sink) {
    int kind, id;
    const int r = HitTest(pt, kind, id, sink);
    bool dragEnded = false;
    if (dragging) {
        sink.ReleaseCapture();
        if (dragColumn >= 1 && (size_t)dragColumn <= columns.size()) {
            SStatLstColumn& c = columns[dragColumn - 1];
            // Adds the whole travel at once: width 80 dragged from x = 100 to 30 gives 10, raised
            // to the minimum of 20. The message then carries the column's index from 0, not its
            // id.
            c.width = std::max((int)kMinColumnWidth, c.width + (int)(pt.x - dragStart.x));
            sink.PostToParent(WM_STATLST_COLUMN_RESIZED, dragColumn - 1, c.width);
        }
        dragging = 0;
        sink.InvalidateAll();
        dragEnded = true;
    }
    if (r != 0) {
        SetHeaderState(hotHeaderColumn, 0);
    } else if (!dragEnded && kind == STATLST_HIT_HEADER) {
        if (hotHeaderColumn != id) SetHeaderState(hotHeaderColumn, 0);
        hotHeaderColumn = id;
        SetHeaderState(id, 2);
        sink.InvalidateRows();
    }
    if (!pressed) return;
    pressed = 0;
    if (r <= 0) {
        if (sink.HasCapture()) sink.ReleaseCapture();
        hotRow = hotCell = 0;
    } else if (r == hotRow) {
        // Releasing on the pressed row selects it, but the click is posted only for the same cell:
        // pressing cell 2 and releasing on cell 3 selects without a click.
        if (selectedRow != r) {
            auto prev = rows.find(selectedRow);
            if (prev != rows.end()) prev->second->selected = 0;
        }
        selectedRow = r;
        // HitTest has just found r in the map, so the subscript cannot insert a null row.
        rows[r]->selected = 1;
        if (id != 0 && id == hotCell) sink.PostToParent(WM_STATLST_ROW_CLICK, r, id);
        hotCell = id;
    } else {
        hotRow = r;
        hotCell = id;
    }
    sink.InvalidateRows();
}

// Makes no hit test of its own: it reports the row and cell left by earlier mouse messages, both 0
// when there were none.
void CStatLstLogic::OnLButtonDblClk(IStatLstSink& sink) {
    sink.PostToParent(WM_STATLST_ROW_DBLCLICK, hotRow, hotCell);
    sink.ReleaseCapture();
}

void CStatLstLogic::OnMouseLeave(IStatLstSink& sink) {
    sink.ReleaseCapture();
    if (hotHeaderColumn) {
        SetHeaderState(hotHeaderColumn, 0);
        sink.InvalidateRows();
    }
}

// Moves one row per message, whatever the size of delta. Scrolling down also stops at the thumb's
// end, because max is the row count and would let the position run past the last full page.
void CStatLstLogic::OnMouseWheel(int delta, IStatLstSink& sink) {
    SScrollState s = sink.GetBarInfo(true);
    if (delta > 0)
        s.pos = std::max(s.min, s.pos - 1);
    else if (delta < 0 && !sink.VerticalThumbAtEnd())
        s.pos = std::min(s.pos + 1, s.max);
    sink.SetBarInfo(true, s, true);
    sink.InvalidateRows();
}

void CStatLstLogic::OnScroll(bool vertical, int code, int pos, IStatLstSink& sink) {
    SScrollState s = sink.GetBarInfo(vertical);
    // A line is one row vertically and 100 pixels horizontally.
    const int line = vertical ? 1 : 100, pg = (int)s.page;
    switch (code) {
    case SCROLL_LINEUP: s.pos = std::max(s.min, s.pos - line); break;
    case SCROLL_LINEDOWN: s.pos = std::min(s.max, s.pos + line); break;
    case SCROLL_PAGEUP: s.pos = std::max(s.min, s.pos - pg); break;
    // With max 50 and page 20, position 10 goes to 30 and 40 goes to 50. When max is under two
    // pages, say 30, position 10 moves just to 11 and position 0 jumps to 30.
    case SCROLL_PAGEDOWN:
        if (s.pos + pg > s.max)
            s.pos = s.max;
        else if (s.max >= 2 * pg)
            s.pos += pg;
        else if (s.pos == s.max - pg)
            s.pos += 1;
        else
            s.pos = s.max;
        break;
    case SCROLL_TOP:
    case SCROLL_BOTTOM:
    case SCROLL_ENDSCROLL: return;
    // Other codes take the given position as it is and rebuild the range from the current rows or
    // column widths.
    default:
        s.min = 0;
        if (vertical) {
            s.max = (int)rows.size();
            s.page = (unsigned)std::max(page, 0);
        } else {
            s.max = totalColumnWidth;
            s.page = (unsigned)std::max(sink.ClientRect().Width() - 20, 0);
        }
        s.pos = pos;
        break;
    }
    sink.SetBarInfo(vertical, s, true);
    sink.InvalidateRows();
}

bool CStatLstLogic::WantsResizeCursor(CPoint pt, IStatLstSink& sink) {
    int kind, id;
    return HitTest(pt, kind, id, sink) == 0 && kind == STATLST_HIT_EDGE;
}

// Keeps alpha and takes 5 from each colour byte: 0xFFF0F0F0 becomes 0xFFEBEBEB. The byte cast
// wraps values below 5, so 3 becomes 254.
uint32_t CStatLstLogic::Darken5(uint32_t argb) {
    uint32_t out = argb & 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) out |= (uint32_t)(uint8_t)(((argb >> shift) & 0xFF) - 5) << shift;
    return out;
}

// Stripes follow the id, not the position on screen, so a row keeps its shade while scrolling. A
// selected row is not darkened.
uint32_t CStatLstLogic::RowBackground(const SStatLstRow& row, uint32_t listRow, uint32_t listSelected) const {
    uint32_t c = row.selected ? listSelected : listRow;
    if (!row.selected && row.id % 2 == 0) c = Darken5(c);
    return c;
}

// Selection recolours only cells still in the default colour AddRow gave them, when list16 is that
// colour; a colour set through SetCellText stays.
uint32_t CStatLstLogic::CellTextColour(const SStatLstRow& row, const SStatLstCell& cell, uint32_t list16, uint32_t list18) const {
    return row.selected && cell.colour == list16 ? list18 : cell.colour;
}

// The column's alignment wins for a row with the full cell count; the cell's own value serves the
// remaining cases.
int CStatLstLogic::CellAlignment(const SStatLstRow& row, const SStatLstCell& cell) const {
    if (row.cellCount == declaredColumns && (size_t)cell.id >= 1 && (size_t)cell.id <= columns.size())
        return columns[cell.id - 1].alignment;
    return cell.alignment;
}

// Shortens for display only; the cell keeps its longer text.
CString CStatLstLogic::CellDisplayText(const SStatLstCell& cell) { return GbkEllipsis(cell.text, (int)cell.limit); }
