/*
 * Stores a table's cells by row, lays its columns out from m_rect and paints them, and moves the
 * view and selection on key presses. Cell access and EnsureVisible take absolute row numbers,
 * while m_selected and the answer of RowFromPoint count from m_firstRow, so the absolute selected
 * row is m_firstRow + m_selected. SetRect derives the rows per page that paging and EnsureVisible
 * rely on, so it has to run before keys are handled. Draw takes its columns from VisibleColumns
 * and leaves out rows that do not fit whole.
 */
#include "basetable.h"

#include <cmath>

#include "basedrawobj.h"
#include "chart_context.h"

namespace {
unsigned TextFormat(int align) {
    if (align == 0) return kTextLeft;
    if (align == 2) return kTextCenter;
    return kTextRight;
}
}  // namespace

int CBaseTable::SetCell(int row, int col, const std::string& text, int image, COLORREF textColour, COLORREF bgColour,
                        int borders) {
    if (row < 0 || col < 0) return 0;
    // Rows grow on demand: writing row 5 of an empty table creates rows 0 to 5, the new ones
    // without cells.
    if (row >= GetRowCount()) m_rows.resize(row + 1);
    if (col >= static_cast<int>(m_columns.size())) return 0;
    std::vector<SSubItem>& r = m_rows[row];
    // A row is widened only when it is written, so rows filled before a column was added stay
    // shorter than m_columns.
    if (r.size() < m_columns.size()) r.resize(m_columns.size());
    SSubItem& c = r[col];
    c.text = text;
    c.image = image;
    c.textColour = textColour;
    c.bgColour = bgColour;
    c.borders = borders;
    // Each write drops an alignment or font that SetFirstCell gave this cell, returning it to the
    // column's and the table's.
    c.align = -1;
    c.font = nullptr;
    return 1;
}

// Replaces column 0 with a whole item, the way to give a cell its own alignment and font. Only the
// font pointer is copied, so the font must outlive the cell.
int CBaseTable::SetFirstCell(int row, const SSubItem& item) {
    if (m_columns.empty() || row < 0) return 0;
    if (row >= GetRowCount()) m_rows.resize(row + 1);
    std::vector<SSubItem>& r = m_rows[row];
    if (r.size() < m_columns.size()) r.resize(m_columns.size());
    r[0] = item;
    return 1;
}

int CBaseTable::DeleteRow(int row) {
    if (row < 0 || row >= GetRowCount()) return 0;
    m_rows.erase(m_rows.begin() + row);
    return 1;
}

std::string CBaseTable::GetCellText(int row, int col) const {
    const SSubItem* c = Cell(row, col);
    return c ? c->text : std::string();
}

// Checks against the row's own length, which may be below the column count. The pointer holds only
// until rows or cells are added or removed.
const SSubItem* CBaseTable::Cell(int row, int col) const {
    if (row < 0 || row >= GetRowCount() || col < 0 || col >= static_cast<int>(m_rows[row].size())) return nullptr;
    return &m_rows[row][col];
}

int CBaseTable::InsertColumn(int index, const std::string& title, int align, int width) {
    if (index < 0) index = 0;
    if (index > static_cast<int>(m_columns.size())) index = static_cast<int>(m_columns.size());
    SColumnHead h;
    h.title = title;
    h.align = align;
    h.width = width;
    m_columns.insert(m_columns.begin() + index, h);
    m_order.push_back(index);
    return 0;
}

int CBaseTable::SetRect(int left, int top, int right, int bottom) {
    m_rect = MakeRect(left, top, right, bottom);
    // The header line counts here and Page() takes it off: 200 pixels at height 18 give 11, so 10
    // data rows under a header. SetRowHeight does not recompute this, so set the height first.
    m_rowsPerPage = m_rowHeight > 0 ? static_cast<int>((bottom - top) / m_rowHeight) : 0;
    return m_rowsPerPage;
}

int CBaseTable::ShowContextMenu(HWND owner, int x, int y, int menuId, int subMenu) {
    return TrackChartMenu(owner, x, y, menuId, subMenu);
}

// Draw calls this at every paint, so colours and a font set from outside last only until then
// unless a subclass overrides it. m_font ends up pointing into this object.
void CBaseTable::ApplyColourScheme() {
    m_bkColour = 0;
    m_selColour = ChartColour(29);
    m_textColour = 0xFFFFFF;
    m_gridColour = ChartColour(6);
    m_ownFont = ChartFont(1);
    m_font = &m_ownFont;
}

std::vector<std::pair<int, int>> CBaseTable::VisibleColumns() const {
    std::vector<std::pair<int, int>> out;
    int x = m_rect.left;
    for (int p = 0;; ++p) {
        // Fixed columns keep their positions and the others skip m_hScroll places: with 1 fixed
        // column and a scroll of 2, positions 0, 3, 4 and on are shown.
        int pos = p < m_fixedColumns ? p : p + m_hScroll;
        if (pos >= static_cast<int>(m_order.size())) break;
        int col = m_order[pos];
        if (col < 0 || col >= static_cast<int>(m_columns.size())) continue;
        // Tests the left edge only, so a column cut off by the right border is still included.
        if (x > m_rect.right) break;
        out.push_back({col, x});
        x += m_columns[col].width;
    }
    return out;
}

void CBaseTable::Draw(IChartCanvas* dc) {
    if (!dc) return;
    ApplyColourScheme();
    if (m_firstRow < 0) m_firstRow = 0;
    dc->Save();
    dc->FillSolidRect(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom, m_bkColour);
    if (m_font) dc->SetFont(*m_font);
    dc->SetTransparent();
    dc->SetPen(m_gridColour, m_gridWidth);
    dc->SetTextColour(m_textColour);
    dc->SetNullBrush();
    const int h = HeaderRows();
    const int rh = static_cast<int>(m_rowHeight);
    const std::vector<std::pair<int, int>> cols = VisibleColumns();
    if (h) {
        for (const auto& c : cols) {
            const SColumnHead& head = m_columns[c.first];
            const int x = c.second;
            dc->DrawText(head.title, x + 2, m_rect.top, x + head.width - 2, m_rect.top + rh,
                         TextFormat(head.align) | kTextVCenter | kTextSingleLine);
            if (m_imageList && c.first == m_sortColumn) dc->DrawImage(m_imageList, m_sortImage, x + head.width - 6, m_rect.top + 5);
            if (m_headerFrames) dc->Rectangle(x, m_rect.top, x + head.width, m_rect.top + rh);
        }
    }
    const int bandsTop = m_rect.top + (h ? rh : 0);
    const int perBand = m_rowsPerBand > 0 ? m_rowsPerBand : 1;
    for (int k = 0; m_firstRow + k < GetRowCount(); ++k) {
        const int row = m_firstRow + k;
        // Rows of one band share a line: with 2 per band, k = 0 and 1 fall on the first line, 2
        // and 3 on the second.
        const int top = bandsTop + (k / perBand) * rh, bottom = top + rh;
        if (bottom > m_rect.bottom) break;
        // Painted before the row's cells so that they lie on top. Only the first row of a band
        // gets the mark, as a fill for a later one would cover cells already drawn on that line.
        if ((m_exStyle & kExStyleMarkSelection) && k == m_selected && k % perBand == 0) {
            if (m_selectionFill) {
                dc->FillSolidRect(m_rect.left, top, m_rect.right, bottom, m_selColour);
            } else {
                dc->SetPen(m_selColour, 1);
                dc->MoveTo(m_rect.left, top);
                dc->LineTo(m_rect.right, top);
                dc->MoveTo(m_rect.left, bottom - 1);
                dc->LineTo(m_rect.right, bottom - 1);
                // Borders and separators below draw with the current pen, so the grid pen has to
                // come back.
                dc->SetPen(m_gridColour, m_gridWidth);
            }
        }
        for (const auto& c : cols) {
            if (c.first >= static_cast<int>(m_rows[row].size())) continue;
            const SSubItem& cell = m_rows[row][c.first];
            const SColumnHead& head = m_columns[c.first];
            const int x = c.second, right = x + head.width - 5;
            if (cell.bgColour != (COLORREF)-1) dc->FillSolidRect(x + 1, top + 1, right - 1, bottom - 1, cell.bgColour);
            // Set for every cell, since the canvas would otherwise keep the previous cell's
            // colour.
            dc->SetTextColour(cell.textColour != (COLORREF)-1 ? cell.textColour : m_textColour);
            if (m_imageList && cell.image != -1) dc->DrawImage(m_imageList, cell.image, x + 2, top + 5);
            unsigned align = TextFormat(head.align);
            // Cell alignment is read as bits, unlike the column codes: 2 means right here but
            // centred in a column head, and 4 means centred.
            if (cell.align != -1) align = (cell.align & 4) ? kTextCenter : ((cell.align & 2) ? kTextRight : kTextLeft);
            if (cell.font) dc->SetFont(*cell.font);
            if (!cell.text.empty()) dc->DrawText(cell.text, x + 5, top, right, bottom, align | kTextVCenter | kTextSingleLine);
            if (cell.font && m_font) dc->SetFont(*m_font);
            // Borders run 2 pixels outside the cell area: x = 100 with width 60 gives right = 155
            // and border lines at 98 and 157.
            const int l2 = x - 2, t2 = top - 2, r2 = right + 2, b2 = bottom + 2;
            if (cell.borders & kBorderTop) { dc->MoveTo(l2, t2); dc->LineTo(r2, t2); }
            if (cell.borders & kBorderLeft) { dc->MoveTo(l2, t2); dc->LineTo(l2, b2); }
            if (cell.borders & kBorderRight) { dc->MoveTo(r2, t2); dc->LineTo(r2, b2); }
            if (cell.borders & kBorderBottom) { dc->MoveTo(l2, b2); dc->LineTo(r2, b2); }
            if (m_exStyle & kExStyleSeparators) {
                dc->MoveTo(right, top);
                dc->LineTo(right, bottom);
                dc->LineTo(x, bottom);
            }
        }
    }
    dc->Restore();
}

// Scrolls just far enough: with a page of 10 and m_firstRow 0, row 12 makes m_firstRow 3 and lands
// on the last line. m_selected is left alone, so callers must recompute it.
int CBaseTable::EnsureVisible(int row) {
    if (row < 0 || row >= GetRowCount()) return 0;
    if (row < m_firstRow) m_firstRow = row;
    else if (row >= m_firstRow + Page()) m_firstRow = row - Page() + 1;
    return 1;
}

int CBaseTable::RowFromPoint(int x, int y) const {
    if (!PointIn(m_rect, x, y) || m_rowHeight <= 0) return -1;
    const int r = static_cast<int>((y - m_rect.top) / m_rowHeight) - HeaderRows();
    if (r < 0 || m_firstRow + r >= GetRowCount()) return -1;
    return r;
}

// Start of the last page when n rows are cut into whole pages: with a page of 10, 25 rows give 20
// and 20 rows give 10. n must be above 0, which kKeyDown ensures by returning early.
int CBaseTable::LastPageStart(int n) const {
    const int page = Page();
    if (page <= 0) return 0;
    return n % page ? n - n % page : n - page;
}

int CBaseTable::OnKeyDown(int key) {
    const int h = HeaderRows();
    const int page = Page();
    const int rows = GetRowCount();
    switch (key) {
    case kKeyPageUp:
        // Equals m_firstRow - Page(), since Page() is m_rowsPerPage less the header.
        m_firstRow = m_firstRow + h - m_rowsPerPage;
        if (m_firstRow < 0) m_firstRow = 0;
        return 1;
    case kKeyPageDown:
        m_firstRow += page;
        // Stops at the last full page, then wraps: 25 rows with a page of 10 go 0, 10, 15, 0.
        if (m_firstRow >= rows) m_firstRow = 0;
        else if (m_firstRow > rows - page) m_firstRow = rows - page > 0 ? rows - page : 0;
        return 1;
    case kKeyLeft:
        if (--m_hScroll < 0) m_hScroll = 0;
        return 1;
    case kKeyRight: {
        // Leaves at least one scrolling column in view: 8 columns with 2 fixed allow a scroll of
        // 5, which shows position 7 next to the fixed ones.
        const int most = static_cast<int>(m_columns.size()) - m_fixedColumns - 1;
        if (++m_hScroll > most) m_hScroll = most < 0 ? 0 : most;
        return 1;
    }
    case kKeyUp:
        if (m_selected - 1 < 0) {
            const int target = m_firstRow - 1 < 0 ? 0 : m_firstRow - 1;
            // EnsureVisible may change m_firstRow, so the relative selection is worked out after
            // it.
            EnsureVisible(target);
            m_selected = target - m_firstRow;
        } else {
            --m_selected;
        }
        return 1;
    case kKeyDown: {
        if (rows == 0) return 1;
        const int next = m_firstRow + m_selected + 1;
        // Moves within the page, else scrolls by one row, else wraps to the top. With 25 rows and
        // a page of 10, selection 9 at m_firstRow 0 becomes selection 9 at m_firstRow 1, and going
        // down from row 24 returns to row 0.
        if (m_selected + 1 < page && next < rows) {
            ++m_selected;
        } else if (next >= rows || m_firstRow >= LastPageStart(rows)) {
            m_firstRow = 0;
            m_selected = 0;
        } else {
            EnsureVisible(next);
            m_selected = next - m_firstRow;
        }
        return 1;
    }
    default:
        return 0;
    }
}
