/*
 * Fills a table of spot quotes and turns clicks on its rows into orders or chart requests. An
 * accepted quote packet ends in Rebuild, which drops all rows and adds them again from a copy of
 * the display object's record map. Clicks take the opposite path: ClickedCode turns the row into a
 * symbol code and checks it against a fresh copy of that map. OnInitDialog registers the window in
 * the shared context and OnDestroy takes it out again, so the two must stay paired.
 */
#include "dlgspotinfo.h"

#include <map>

#include "clientcommon.h"
#include "clientpublic.h"
#include "coremsgbox.h"
#include "gdipaint.h"
#include "languagetable.h"
#include "marketlayout.h"
#include "pricelistlogic.h"
#include "skinattribute.h"
#include "spotquotetable.h"

BEGIN_MESSAGE_MAP(CDlgSpotInfo, CDialog)
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_QUOTE_PACKET, &CDlgSpotInfo::OnQuotePacket)
    ON_MESSAGE(WM_STATLST_ROW_CLICK, &CDlgSpotInfo::OnRowClick)
    ON_MESSAGE(WM_STATLST_ROW_DBLCLICK, &CDlgSpotInfo::OnRowDblClick)
    ON_MESSAGE(WM_SKIN_CHANGED, &CDlgSpotInfo::OnSkinChanged)
END_MESSAGE_MAP()

CDlgSpotInfo::~CDlgSpotInfo() {
    // The window has to go while the object is still a CDlgSpotInfo. In a base destructor this
    // class's message map is no longer reached, so OnDestroy would not run and the registration
    // would stay behind.
    if (m_hWnd) DestroyWindow();
}

void CDlgSpotInfo::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST, m_list);
}

BOOL CDlgSpotInfo::OnInitDialog() {
    CDialog::OnInitDialog();
    CPublic::Instance()->RegisterWindow(m_hWnd, WNDKIND_TRADEINFO_SPOT, WNDGROUP_LOOKUP);
    m_list.SetColumnCount(kSpotColumns);
    for (int i = 0; i < kSpotTitles; ++i) m_list.AddColumnText(kSpotColumnTitles[i], SpotColumnAlign(i), 10);
    m_list.rowHeight = 23;
    SetFocus();
    return TRUE;
}

void CDlgSpotInfo::OnDestroy() {
    // At exit the context may be gone already: never build a new one just to unregister.
    if (CPublic* ctx = CPublic::Existing()) ctx->UnregisterWindow(m_hWnd, WNDKIND_TRADEINFO_SPOT, WNDGROUP_LOOKUP);
    CDialog::OnDestroy();
}

void CDlgSpotInfo::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    // A WM_SIZE can arrive during creation, before DoDataExchange has attached the list.
    if (!IsWnd(m_list)) return;
    PlaceChild(m_list, SpotListControlRect(cx, cy));
    m_list.Invalidate(TRUE);
}

LRESULT CDlgSpotInfo::OnQuotePacket(WPARAM wParam, LPARAM) {
    bool resetIds = false;
    if (!SpotRebuildOnReply(static_cast<int>(wParam), &resetIds)) return 0;
    if (resetIds) {
        // The counters go back to 1 before Rebuild, because that is where the new rows are added.
        m_list.nextRowId = 1;
        m_list.nextCellId = 1;
    }
    Rebuild();
    return 0;
}

void CDlgSpotInfo::Rebuild() {
    CClientCommon* display = CClientCommon::Instance();
    std::map<CString, SSpotQuoteRecord> records;
    // A std::map runs in key order, so the rows stand in ascending code order whatever order the
    // quotes came in.
    display->CopyCommodityMap(records);
    m_list.DeleteAllRows();
    for (const auto& e : records) {
        const int row = m_list.AddRow();
        // Row ids start at 1, so a smaller result counts as failure: the rows added so far stay
        // and the remaining records are left out.
        if (row < 1) break;
        SSpotCell cells[kSpotTitles];
        BuildSpotRow(e.second, display->GetCommodityName(e.first), cells);
        // List columns count from 1, so cells[0] goes to column 1. Colour 0xFFFFFFFF means none
        // and is passed as -1; widening to 64 bits keeps a real colour such as 0xFF000000 positive
        // (4278190080), so it cannot be taken for that marker.
        for (int c = 0; c < kSpotColumns; ++c)
            m_list.SetCellText(row, c + 1, cells[c].text, 0, cells[c].colour == 0xFFFFFFFFu ? -1 : int64_t(cells[c].colour));
    }
    CRect rows;
    m_list.GetRowsRect(&rows);
    m_list.InvalidateRect(&rows, TRUE);
}

CString CDlgSpotInfo::ClickedCode(WPARAM row) {
    const CString code = m_list.GetRowKeyText(static_cast<int>(row));
    std::map<CString, SSpotQuoteRecord> records;
    CClientCommon::Instance()->CopyCommodityMap(records);
    return code.IsEmpty() || !records.count(code) ? CString() : code;
}

LRESULT CDlgSpotInfo::OnRowClick(WPARAM wParam, LPARAM) {
    const CString code = ClickedCode(wParam);
    CPublic* ctx = CPublic::Instance();
    if (code.IsEmpty() || !ctx->m_trade.pfnGetUserStatus) return 1;
    if (!ctx->m_trade.QuickOrder(0, code, 0.0, 1)) {
        CLanguageTable* texts = CLanguageTable::Instance();
        CoreMessageBox(texts->GetText(20067), texts->GetText(20068), CORE_BOX_WARNING, m_hWnd);
    }
    return 1;
}

LRESULT CDlgSpotInfo::OnRowDblClick(WPARAM wParam, LPARAM) {
    const CString code = ClickedCode(wParam);
    if (code.IsEmpty()) return 1;
    HWND chart = static_cast<HWND>(CPublic::Instance()->FindWindow(WNDKIND_TRENDCHART_D, WNDGROUP_LOOKUP));
    if (!chart || !::IsWindow(chart)) return 1;
    // The record lives on this stack frame. SendMessage returns only after the chart has handled
    // it, so the pointer stays valid; a posted message would arrive with it dangling.
    SCommodityRecord record = CClientCommon::Instance()->GetCommodityRecord(code);
    ::SendMessageA(chart, WM_SPOT_RECORD, reinterpret_cast<WPARAM>(&record), 0);
    return 1;
}

LRESULT CDlgSpotInfo::OnSkinChanged(WPARAM, LPARAM) {
    Invalidate(TRUE);
    if (IsWnd(m_list)) m_list.Invalidate(TRUE);
    return 1;
}

BOOL CDlgSpotInfo::OnEraseBkgnd(CDC* dc) {
    CRect c;
    GetClientRect(&c);
    const int w = c.Width(), h = c.Height();
    yavui::COffscreen off(w, h);
    yavui::Fill(off.G(), CClientCommon::Instance()->GetBackgroundColor(), 0, 0, w, h);
    // Two nested one-step frames: for a 200 by 100 client the outer gets 199 by 94 at (0, 0) and
    // the inner 197 by 92 at (1, 1), one pixel inside on each side.
    yavui::Frame(off.G(), SkinColourFrom0(SKIN_ATTR_FRAMELINE, 1), c.left, c.top, w - 1, h - 6);
    yavui::Frame(off.G(), SkinColourFrom0(SKIN_ATTR_FRAMELINE, 2), c.left + 1, c.top + 1, w - 3, h - 8);
    off.CopyTo(dc->GetSafeHdc());
    return TRUE;
}
