/*
 * Shows one kind of symbol in a list control that fills the whole page. The columns are built once
 * from kind when the dialog starts; each later change message copies the session's symbols again
 * and rebuilds all the rows through grid_. The clear message empties the rows without touching the
 * session.
 */
#include "symbollistdlg.h"

#include <vector>

#include "paneltexts.h"
#include "tradedraw.h"
#include "tradenotify.h"
#include "tradesession.h"
#include "tradetexttable.h"

namespace trade {

BEGIN_MESSAGE_MAP(CSymbolListDlg, CDialog)
    ON_MESSAGE(WM_SYMBOLS_CHANGED, &CSymbolListDlg::OnSymbolsChanged)
    ON_MESSAGE(WM_CLEAR_LISTS, &CSymbolListDlg::OnClearLists)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CSymbolListDlg::CSymbolListDlg(CWnd* parent) : CDialog(IDD, parent), session(CTradeSession::Instance()) {}

void CSymbolListDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST, list);
}

BOOL CSymbolListDlg::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches list to its control; columns can't be
    // inserted before that.
    CDialog::OnInitDialog();
    ApplyTradeDialogTexts(*this, IDD);
    // kind is read here for the columns and again in each Refill, so a later change would put one
    // kind's cells under the other's headings.
    const std::vector<SMmColumn> columns =
        SymbolListColumns(kind, session->localSetup.Get().isShowDot, CTradeTextTable::Instance());
    for (size_t c = 0; c < columns.size(); ++c)
        list.InsertColumn(static_cast<int>(c), columns[c].title.c_str(), columns[c].right ? LVCFMT_RIGHT : LVCFMT_LEFT,
                          columns[c].width);
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_SINGLEROW);
    Refill();
    return TRUE;
}

void CSymbolListDlg::Refill() {
    // Filled from copies: the maps' locks are never held while the list repaints.
    if (kind == SYMBOL_LIST_SPOT) {
        std::vector<CBidSymbolInfoRes> symbols;
        session->CopySpotSymbols(symbols);
        FillSpotSymbolRows(symbols, grid_, CTradeTextTable::Instance());
    } else {
        std::vector<CSymbolParam> symbols;
        session->CopyMmSymbols(symbols);
        FillMmSymbolRows(symbols, grid_, CTradeTextTable::Instance());
    }
}

LRESULT CSymbolListDlg::OnSymbolsChanged(WPARAM, LPARAM) {
    Refill();
    return 1;
}

LRESULT CSymbolListDlg::OnClearLists(WPARAM, LPARAM) {
    grid_.Clear();
    return 1;
}

void CSymbolListDlg::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive before the control is attached, hence the handle test.
    if (list.GetSafeHwnd()) list.MoveWindow(0, 0, cx, cy);
}

BOOL CSymbolListDlg::OnEraseBkgnd(CDC* pDC) { return FillClientBackground(m_hWnd, pDC->GetSafeHdc()); }

}  // namespace trade
