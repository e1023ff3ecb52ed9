/*
 * Shows the quotes as a seven-column list and lets the user pick, order and resize from it. A
 * packet goes to the model, which answers whether to rebuild all rows or refill some of them; list
 * row ids follow the model's display order, and that link must hold for pushes to reach the right
 * row. Clicks travel back through the model to a symbol code and on to the shared context, which
 * switches the chart. The bar on the right edge carries the two arrows and the drag edge, and
 * reports both to the parent.
 */
#include "dlgpricelist.h"

#include <cstring>

#include "clientcommon.h"
#include "clientpublic.h"
#include "gdipaint.h"
#include "marketlayout.h"
#include "panelmsg.h"
#include "publicquotesymbols.h"
#include "skinattribute.h"

namespace {
// Maps the all-ones colour to -1, the value FillRow also passes for the code column; a plain
// widening cast would give 4294967295 instead.
int64_t CellColour(uint32_t colour) { return colour == 0xFFFFFFFFu ? -1 : static_cast<int64_t>(colour); }
}  // namespace

// Lets Windows run its own sizing loop for one edge and returns when the button is released.
// Full-window dragging is a system-wide setting, so it is switched off only for the loop: the user
// drags an outline and the window takes its new size at the end.
void RunSizeLoop(CWnd& wnd, UINT sizeCommand, CPoint point) {
    BOOL fullDrag = FALSE;
    const BOOL known = ::SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &fullDrag, 0);
    ::SystemParametersInfoA(SPI_SETDRAGFULLWINDOWS, FALSE, nullptr, 0);
    wnd.SendMessage(WM_SYSCOMMAND, sizeCommand, MAKELPARAM(point.x, point.y));
    // Restored only if the old value could be read; otherwise fullDrag would be just its initial
    // FALSE.
    if (known) ::SystemParametersInfoA(SPI_SETDRAGFULLWINDOWS, fullDrag, nullptr, 0);
}

BEGIN_MESSAGE_MAP(CDlgPriceList, CDialog)
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_CONTEXTMENU()
    ON_MESSAGE(WM_QUOTE_PACKET, &CDlgPriceList::OnQuotePacket)
    ON_MESSAGE(WM_SHOW_SYMBOL, &CDlgPriceList::OnShowSymbol)
    ON_MESSAGE(WM_STATLST_ROW_CLICK, &CDlgPriceList::OnRowClick)
    ON_MESSAGE(WM_STATLST_ROW_DBLCLICK, &CDlgPriceList::OnRowDblClick)
    ON_MESSAGE(WM_STATLST_COLUMN_RESIZED, &CDlgPriceList::OnColumnResized)
    ON_MESSAGE(WM_SKIN_CHANGED, &CDlgPriceList::OnSkinChanged)
END_MESSAGE_MAP()

CDlgPriceList::~CDlgPriceList() {
    if (m_hWnd) DestroyWindow();
}

// Yields null when no list is registered, when the handle has no permanent MFC object, or when
// that object is of another class.
CDlgPriceList* CDlgPriceList::Find() {
    HWND h = static_cast<HWND>(CPublic::Instance()->FindWindow(WNDKIND_PRICELIST, WNDGROUP_QUOTES));
    return h ? dynamic_cast<CDlgPriceList*>(CWnd::FromHandlePermanent(h)) : nullptr;
}

void CDlgPriceList::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST, m_list);
}

BOOL CDlgPriceList::OnInitDialog() {
    CDialog::OnInitDialog();
    CPublic* ctx = CPublic::Instance();
    m_list.SetColumnCount(7);
    for (int i = 0; i < 7; ++i)
        m_list.AddColumnText(kPriceListColumns[i].title, kPriceListColumns[i].align, ctx->m_quoteColumnWidths[i]);
    m_list.rowHeight = 23;
    ctx->RegisterWindow(m_hWnd, WNDKIND_PRICELIST, WNDGROUP_QUOTES);
    return TRUE;
}

void CDlgPriceList::OnDestroy() {
    // At exit the context may be gone already: never build a new one just to unregister.
    if (CPublic* ctx = CPublic::Existing()) ctx->UnregisterWindow(m_hWnd, WNDKIND_PRICELIST, WNDGROUP_QUOTES);
    CDialog::OnDestroy();
}

void CDlgPriceList::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    // WM_SIZE can arrive before the list control has been attached to its window.
    if (!IsWnd(m_list)) return;
    PlaceChild(m_list, PriceListControlRect(cx, cy));
    m_list.Invalidate(TRUE);
}

LRESULT CDlgPriceList::OnQuotePacket(WPARAM wParam, LPARAM lParam) {
    // Held over both the model update and the refill of the rows. The mutex is not recursive, so
    // nothing called from here may send another quote packet to this window.
    std::lock_guard<std::mutex> hold(m_lock);
    CPublicQuoteSymbols symbols(*CPublic::Instance());
    std::vector<int> updated;
    switch (m_model.OnPacket(reinterpret_cast<const void*>(wParam), static_cast<int>(lParam), symbols, &updated)) {
    case CPriceListModel::kRebuilt: Rebuild(); break;
    case CPriceListModel::kUpdated:
        // The model reports display indexes, counted from 0; ListRowId turns each into the id of
        // its list row.
        for (int i : updated) FillRow(CPriceListModel::ListRowId(i), m_model.display[i]);
        break;
    default: break;
    }
    return 1;
}

void CDlgPriceList::Rebuild() {
    m_list.DeleteAllRows();
    // Row ids restart at 1 so that a push addresses display row i as list row i + 1.
    m_list.nextRowId = 1;
    m_list.nextCellId = 1;
    // Row id 0 makes FillRow append, so the first display entry becomes row 1, the second row 2
    // and so on. Deleting the rows also dropped the old selection's row, so the current symbol is
    // selected again afterwards.
    for (const SQuoteRowText& d : m_model.display) FillRow(0, d);
    SelectCurrent();
}

// Writes one display entry into a list row. An id below 1 appends a new row; if that fails, or the
// id is not in the list, nothing is written.
void CDlgPriceList::FillRow(int rowId, const SQuoteRowText& d) {
    if (rowId < 1) rowId = m_list.AddRow();
    if (rowId < 1 || !m_list.rows.count(rowId)) return;
    m_list.SetCellText(rowId, 1, d.code, 0, -1);
    m_list.SetCellText(rowId, 2, d.name.c_str(), 0, CellColour(SkinColourFrom0(SKIN_ATTR_LIST, 10)));
    // Columns 1 and 2 hold code and name, so quote cell 0 goes to column 3.
    for (int c = 0; c < kQuoteCells; ++c)
        m_list.SetCellText(rowId, 3 + c, d.cells[c].text, 2, CellColour(d.cells[c].colour));
    CRect rows;
    m_list.GetRowsRect(&rows);
    m_list.InvalidateRect(&rows, TRUE);
}

// Selects the row of the symbol the context holds as current. The copy takes 11 bytes into a
// zeroed buffer of 12, so it is terminated even if the source is full. With no match the selection
// is left alone, unlike in OnShowSymbol.
void CDlgPriceList::SelectCurrent() {
    char code[12] = {};
    std::memcpy(code, CPublic::Instance()->m_currentSymbol, 11);
    const int i = m_model.FindRow(code);
    if (i >= 0) m_list.SelectRow(i);
}

LRESULT CDlgPriceList::OnShowSymbol(WPARAM wParam, LPARAM) {
    if (!wParam) return 0;
    char code[12] = {};
    std::memcpy(code, reinterpret_cast<const char*>(wParam), 11);
    const int i = m_model.FindRow(code);
    // A symbol the list does not show leaves no row looking current.
    if (i >= 0) m_list.SelectRow(i);
    else m_list.ClearSelection();
    return 1;
}

LRESULT CDlgPriceList::OnRowClick(WPARAM wParam, LPARAM lParam) {
    // ClickedRow returns null when the click does not lead to a quote row, and the chart then
    // stays as it is.
    if (const SQuoteRowText* d = m_model.ClickedRow(static_cast<int>(wParam), static_cast<int>(lParam)))
        CPublic::Instance()->ShowSymbolChart(d->code, 32);
    return 1;
}

LRESULT CDlgPriceList::OnRowDblClick(WPARAM wParam, LPARAM lParam) {
    const int column = static_cast<int>(lParam);
    const SQuoteRowText* d = m_model.ClickedRow(static_cast<int>(wParam), column);
    if (!d) return 1;
    char code[12];
    std::memcpy(code, d->code, sizeof code);  // the row may be rebuilt while the chart shows it
    CPublic* ctx = CPublic::Instance();
    ctx->ShowSymbolChart(code, 32);
    const SSymbolInfo* s = ctx->FindSymbol(code);
    // The chart has switched by now in any case; an order follows only for a tradable symbol with
    // the trade module's user-status entry set, and the clicked column decides its side.
    if (s && s->tradable == '1' && ctx->m_trade.pfnGetUserStatus)
        ctx->QuickOrder(code, CPriceListModel::OrderSide(column), 0, 0.0);
    return 1;
}

LRESULT CDlgPriceList::OnColumnResized(WPARAM wParam, LPARAM lParam) {
    CPublic::Instance()->SaveQuoteColumnWidth(static_cast<int>(wParam), static_cast<int>(lParam));
    return 1;
}

LRESULT CDlgPriceList::OnSkinChanged(WPARAM, LPARAM) {
    Invalidate(TRUE);
    if (IsWnd(m_list)) m_list.Invalidate(TRUE);
    return 1;
}

// Moves the chart to another symbol of the list, counted from code by delta in display order. When
// StepTarget finds no row it returns a negative index, and a null code is passed on instead of
// reading outside display.
int CDlgPriceList::StepSymbol(const char* code, int delta) {
    const int target = m_model.StepTarget(code, delta);
    CPublic::Instance()->ShowSymbolChart(target < 0 ? nullptr : m_model.display[target].code, 32);
    return 0;
}

BOOL CDlgPriceList::OnEraseBkgnd(CDC* dc) {
    CRect c;
    GetClientRect(&c);
    const int w = c.Width(), h = c.Height();
    yavui::COffscreen off(w, h);
    Gdiplus::Graphics& g = off.G();
    yavui::Fill(g, CClientCommon::Instance()->GetBackgroundColor(), 0, 0, w, h);
    Gdiplus::LinearGradientBrush bar(Gdiplus::Point(c.right - 12, c.top), Gdiplus::Point(c.right, c.top),
                                     yavui::Argb(SkinColourFrom0(SKIN_ATTR_GAP, 1)), yavui::Argb(SkinColourFrom0(SKIN_ATTR_GAP, 2)));
    // The frames below stop short of this bar, which keeps the right edge for the arrows and the
    // drag.
    g.FillRectangle(&bar, c.right - m_barWidth, c.top, m_barWidth, h);
    yavui::Frame(g, SkinColourFrom0(SKIN_ATTR_FRAMELINE, 1), c.left, c.top, w - m_barWidth - 1, h - 1);
    yavui::Frame(g, SkinColourFrom0(SKIN_ATTR_FRAMELINE, 2), c.left + 1, c.top + 1, w - m_barWidth - 3, h - 3);
    off.CopyTo(dc->GetSafeHdc());
    // The arrows are drawn straight to the window, so they come after the copy, which would
    // otherwise cover them. Their rectangles are stored for the hit test and the button handler.
    ListArrows(c, m_collapse, m_expand);
    DrawArrows(0);
    return TRUE;
}

void CDlgPriceList::DrawArrows(int hot) {
    CClientCommon* cc = CClientCommon::Instance();
    cc->DrawLeftHideArrow(m_hWnd, hot == 1, m_collapse.left, m_collapse.top, m_collapse.right, m_collapse.bottom);
    cc->DrawRightHideArrow(m_hWnd, hot == 2, m_expand.left, m_expand.top, m_expand.right, m_expand.bottom);
}

void CDlgPriceList::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {
    // The sizing frame is there for the size loop only: the whole window stays client area.
}

// The stored rectangles are converted as copies, because the point is in screen coordinates. Only
// the edge answers HTRIGHT; over the arrows the default answer lets the click arrive as a normal
// button message.
LRESULT CDlgPriceList::OnNcHitTest(CPoint point) {
    CRect window, collapse = m_collapse, expand = m_expand;
    GetWindowRect(&window);
    ClientToScreen(&collapse);
    ClientToScreen(&expand);
    const SBarHit hit = ListBarHit(point, collapse, expand, window);
    DrawArrows(hit.hot);
    return hit.edge ? HTRIGHT : CDialog::OnNcHitTest(point);
}

void CDlgPriceList::OnNcLButtonDown(UINT hitTest, CPoint point) {
    // Presses on other non-client parts are dropped here without default handling.
    if (hitTest != HTRIGHT) return;
    RunSizeLoop(*this, SC_SIZE + WMSZ_RIGHT, point);
    // The 1 marks this as the list's edge, which the board's handler requires. It is sent after
    // the loop, so the board measures the final width.
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_PANE_RESIZED, 1, 0);
}

void CDlgPriceList::OnLButtonUp(UINT flags, CPoint point) {
    const int pane = ArrowPaneCode(point, m_collapse, m_expand);
    // Posted, so the board collapses or restores the list after this handler has finished with the
    // click.
    if (pane && GetParent()) GetParent()->PostMessage(WM_TOGGLE_PANE, pane, 0);
    Invalidate(TRUE);
    CDialog::OnLButtonUp(flags, point);
}
