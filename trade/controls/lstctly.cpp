/*
 * Fills, sorts and paints a report list whose rows own a heap record and whose text colours live
 * in a separate map keyed by cell. InsertRow stores the record as the item data and the colour in
 * the map; SortByColumn lets SortListRows reorder the window's rows through an adapter and move
 * the colours after them. DrawItem reads both window and map to paint one row. The map is indexed
 * with the current column count, so the columns must be in place before rows are filled and stay
 * unchanged while colours are kept.
 */
#include "lstctly.h"

#include "gdipaint.h"
#include "lentskin.h"
#include "tradedraw.h"
#include "tradetexttable.h"

namespace trade {

namespace {

// The list as a sort sees it: texts and item data from the window, the platform's own sort.
class CListWindowRows : public IListRows {
public:
    explicit CListWindowRows(CLstCtlY& list) : list_(list) {}
    int RowCount() const override { return list_.GetItemCount(); }
    int ColumnCount() const override { return list_.ColumnCount(); }
    std::string Text(int row, int column) const override {
        return std::string((const char*)list_.GetItemText(row, column));
    }
    SListRowData* RowData(int row) const override { return reinterpret_cast<SListRowData*>(list_.GetItemData(row)); }
    void SetRowData(int row, SListRowData* data) override { list_.SetItemData(row, reinterpret_cast<DWORD_PTR>(data)); }
    void SortRows(int (*compare)(const SListRowData*, const SListRowData*, void*), void* context) override {
        // The call record lives on this stack frame, which is enough because SortItems returns
        // after the sorting is done.
        SCall call{compare, context};
        list_.SortItems(&CListWindowRows::Compare, reinterpret_cast<DWORD_PTR>(&call));
    }

private:
    struct SCall {
        int (*compare)(const SListRowData*, const SListRowData*, void*);
        void* context;
    };
    // The platform passes the two rows' item data, not their indexes, so each row needs its record
    // before sorting starts; SortListRows sees to that.
    static int CALLBACK Compare(LPARAM a, LPARAM b, LPARAM sort) {
        SCall* call = reinterpret_cast<SCall*>(sort);
        return call->compare(reinterpret_cast<SListRowData*>(a), reinterpret_cast<SListRowData*>(b), call->context);
    }
    CLstCtlY& list_;
};

}  // namespace

BEGIN_MESSAGE_MAP(CLstCtlY, CListCtrl)
    ON_WM_ERASEBKGND()
    ON_WM_MEASUREITEM_REFLECT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CLstCtlY::OnColumnClick)
END_MESSAGE_MAP()

int CLstCtlY::ColumnCount() const {
    CHeaderCtrl* h = GetHeaderCtrl();
    return h ? h->GetItemCount() : 0;
}

void CLstCtlY::PreSubclassWindow() {
    ModifyStyle(0, LVS_OWNERDRAWFIXED | LVS_SINGLESEL);
    if (CHeaderCtrl* h = GetHeaderCtrl()) m_header.SubclassWindow(h->GetSafeHwnd());
    CListCtrl::PreSubclassWindow();
    // The list measured its rows when it was created, before it was ours: a size change makes
    // it ask again, and the parent hands the question to MeasureItem. The list's own procedure
    // still answers here, the subclassing comes after.
    CRect r;
    GetWindowRect(&r);
    WINDOWPOS wp = {GetSafeHwnd(), nullptr, 0, 0, r.Width(), r.Height(),
                    SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOOWNERZORDER | SWP_NOZORDER};
    ::SendMessageA(GetSafeHwnd(), WM_WINDOWPOSCHANGED, 0, (LPARAM)&wp);
    m_hbar.Attach(this, CScrollBarEx::HORIZONTAL);
    m_vbar.Attach(this, CScrollBarEx::VERTICAL);
}

void CLstCtlY::MeasureItem(LPMEASUREITEMSTRUCT m) { m->itemHeight = kListRowHeight; }

void CLstCtlY::SyncBars() {
    m_hbar.Sync();
    m_vbar.Sync();
}

int CLstCtlY::InsertRow(int row, const char* text, uint32_t colour) {
    const int columns = ColumnCount();
    // Has to run before the new row's colour is stored, or that colour would be moved down with
    // the old ones.
    m_colours.BeforeInsertRow(row, columns);
    int at = InsertItem(row, text ? text : "");
    if (at < 0) return at;
    // The list owns this record until FreeRowData deletes it; removing the row alone would leak
    // it.
    SetItemData(at, reinterpret_cast<DWORD_PTR>(new SListRowData{row, nullptr}));
    m_colours.Set(at, 0, columns, colour);
    return at;
}

void CLstCtlY::SetCellText(int row, int column, const char* text, uint32_t colour) {
    SetItemText(row, column, text ? text : "");
    m_colours.Set(row, column, ColumnCount(), colour);
}

uint32_t CLstCtlY::CellColour(int row, int column) const {
    const CHostAttributes& host = CHostAttributes::Instance();
    uint32_t stored = 0;
    bool has = m_colours.Get(row, column, ColumnCount(), stored);
    return ListCellTextColour(has, stored, false, ListColourFrom1(host, 16), ListColourFrom1(host, 18));
}

// The header keeps its own copy of column and direction to draw the arrow from, so both copies are
// set here together.
void CLstCtlY::SortByColumn(int column, bool ascending) {
    m_sortColumn = column;
    m_sortAscending = ascending ? 1 : 0;
    m_header.m_sortColumn = column;
    m_header.m_sortAscending = m_sortAscending;
    if (m_header.GetSafeHwnd()) m_header.Invalidate(FALSE);
    CListWindowRows rows(*this);
    SortListRows(rows, column, ascending, CTradeTextTable::Instance().GetText(1139), m_colours);
    Invalidate(FALSE);
}

void CLstCtlY::FreeRowData() {
    const int count = GetItemCount();
    for (int r = 0; r < count; ++r) {
        delete reinterpret_cast<SListRowData*>(GetItemData(r));
        // A second call then finds null, and deleting null does nothing.
        SetItemData(r, 0);
    }
}

void CLstCtlY::RemoveAllRows() {
    ClearCellColours();
    // The records are reached through the rows, so they must be freed while the rows still exist.
    FreeRowData();
    DeleteAllItems();
}

void CLstCtlY::FillPage(int cx, int cy) {
    if (!GetSafeHwnd()) return;
    MoveWindow(0, 0, cx, cy);
    Invalidate();
}

BOOL CLstCtlY::OnEraseBkgnd(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    FillBackgroundBuffered(pDC->GetSafeHdc(), CHostAttributes::Instance().Background(), client.left, client.top,
                           client.right, client.bottom);
    SyncBars();
    return TRUE;
}

void CLstCtlY::OnLButtonDown(UINT nFlags, CPoint point) {
    // The list's own handling runs first, so the test below sees the selection as it is after the
    // click.
    CListCtrl::Default();
    // Row 0 draws the top grid line: a selection change repaints only part of it.
    if (GetNextItem(-1, LVNI_SELECTED) == 0) {
        CRect r;
        if (GetItemRect(0, &r, LVIR_BOUNDS)) InvalidateRect(&r, FALSE);
    }
}

void CLstCtlY::OnLButtonUp(UINT nFlags, CPoint point) { CListCtrl::Default(); }

void CLstCtlY::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult) {
    const NMLISTVIEW* n = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    // A new column starts ascending, the same one flips: clicking column 2 three times sorts
    // ascending, descending, ascending.
    SortByColumn(n->iSubItem, n->iSubItem != m_sortColumn ? true : m_sortAscending == 0);
    *pResult = 0;
}

// Paints the whole row into an off-screen bitmap whose y starts at 0, then copies it to the row's
// place, so no half-drawn row shows.
void CLstCtlY::DrawItem(LPDRAWITEMSTRUCT d) {
    SyncBars();
    const CHostAttributes& host = CHostAttributes::Instance();
    const int row = (int)d->itemID;
    // The cells are laid out from the row's bounds: the rectangle handed to owner drawing may
    // start a margin further right.
    CRect item(d->rcItem);
    CRect bounds;
    if (GetItemRect(row, &bounds, LVIR_BOUNDS)) {
        item.left = bounds.left;
        item.right = bounds.right;
    }
    CRect client;
    GetClientRect(&client);
    // A collapsed client area would give width 0; the bitmap gets at least one pixel.
    const int width = std::max<int>(client.Width(), 1), height = item.Height();
    const bool selected = (d->itemState & ODS_SELECTED) != 0;
    yavui::COffscreen off(width, height);
    Gdiplus::Graphics& g = off.G();
    FillRectGdiplus(g, ListRowBackground(ListColourFrom1(host, 12), ListColourFrom1(host, 14), row, selected), 0, 0, width, height);
    const uint32_t grid = ListColourFrom1(host, 20);
    // The line at the bottom of a row doubles as the top line of the next, which is why row 0
    // alone draws a line at y = 0.
    DrawLine(g, grid, 1.0f, 0, height - 1, item.right, height - 1);
    if (row == 0) DrawLine(g, grid, 1.0f, 0, 0, item.right, 0);

    std::unique_ptr<Gdiplus::Font> font = yavui::SongFont(15);
    const uint32_t c16 = ListColourFrom1(host, 16), c18 = ListColourFrom1(host, 18);
    const int columns = ColumnCount();
    // Scrolled to the right, the bounds start at a negative x: from -40 a first column of 100
    // pixels runs to x = 60, and the bitmap cuts off what lies left of 0.
    int left = item.left;
    for (int c = 0; c < columns; ++c) {
        const int right = left + GetColumnWidth(c);
        DrawLine(g, grid, 1.0f, right - 1, 0, right - 1, height);
        LVCOLUMNA col = {};
        col.mask = LVCF_FMT;
        GetColumn(c, &col);
        uint32_t stored = 0;
        bool has = m_colours.Get(row, c, columns, stored);
        Gdiplus::SolidBrush brush(yavui::Argb(ListCellTextColour(has, stored, selected, c16, c18)));
        Gdiplus::StringFormat format;
        // Only the right-justified format is told apart; a centred column is drawn from the left
        // as well.
        format.SetAlignment((col.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT ? Gdiplus::StringAlignmentFar
                                                                           : Gdiplus::StringAlignmentNear);
        std::wstring w = yavui::Wide((const char*)GetItemText(row, c));
        g.SetClip(Gdiplus::Rect(left, 0, right - left, height));
        g.DrawString(w.c_str(), (INT)w.size(), font.get(),
                     Gdiplus::RectF((float)left, 2.0f, (float)(right - left), (float)(height - 2)), &format, &brush);
        g.ResetClip();
        left = right;
    }
    off.CopyTo(d->hDC, 0, item.top);
}

}  // namespace trade
