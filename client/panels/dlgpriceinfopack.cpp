/*
 * Fills the right part of the board with one child, either the quote cards or the chart, inside a
 * two-line frame. The view mode is read once, when the dialog is initialised, and decides which
 * child gets a window. Everything after that asks Shown for the child, so sizing and skin changes
 * need not know the mode.
 */
#include "dlgpriceinfopack.h"

#include "clientcommon.h"
#include "clientpublic.h"
#include "gdipaint.h"
#include "marketlayout.h"
#include "metalspanemaker.h"
#include "panelmsg.h"

BEGIN_MESSAGE_MAP(CDlgPriceInfoPack, CDialog)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_NCLBUTTONDOWN()
    ON_MESSAGE(WM_SKIN_CHANGED, &CDlgPriceInfoPack::OnSkinChanged)
END_MESSAGE_MAP()

CDlgPriceInfoPack::~CDlgPriceInfoPack() {
    if (m_hWnd) DestroyWindow();
}

BOOL CDlgPriceInfoPack::OnInitDialog() {
    CDialog::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    if (CPublic::Instance()->m_mainViewMode != 0) {
        m_cards = g_makeMetalsPane(IDD_METALS_PRICEINFO, this);
        if (m_cards) m_cards->MoveWindow(&client);
    } else {
        // The chart object exists in both modes; only this call gives it a window, and that is
        // what Shown tests.
        m_chart->Create(IDD_METALS_CHART, this);
    }
    if (CWnd* shown = Shown()) shown->ShowWindow(SW_SHOW);
    return TRUE;
}

CWnd* CDlgPriceInfoPack::Shown() {
    if (m_cards && IsWnd(*m_cards)) return m_cards.get();
    if (IsWnd(*m_chart)) return m_chart.get();
    return nullptr;
}

void CDlgPriceInfoPack::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    if (CWnd* shown = Shown()) PlaceChild(*shown, PackChildRect(cx, cy));
}

BOOL CDlgPriceInfoPack::OnEraseBkgnd(CDC* dc) {
    CRect c;
    GetClientRect(&c);
    // An empty client area has nothing to paint and gives no usable size for the off-screen
    // bitmap.
    if (c.Width() <= 0 || c.Height() <= 0) return TRUE;
    yavui::COffscreen off(c.Width(), c.Height());
    Gdiplus::Graphics& g = off.G();
    Gdiplus::SolidBrush back(yavui::Argb(CClientCommon::Instance()->GetBackgroundColor()));
    g.FillRectangle(&back, 0, 0, c.Width(), c.Height());
    Gdiplus::Pen outer(yavui::Argb(SkinColourFrom0(SKIN_ATTR_FRAMELINE, 1)), 1.0f);
    Gdiplus::Pen inner(yavui::Argb(SkinColourFrom0(SKIN_ATTR_FRAMELINE, 2)), 1.0f);
    // GDI+ draws the far edges at x plus width, hence the reductions: in a client 100 wide the
    // outer frame runs from 0 to 99 and the inner from 1 to 98.
    g.DrawRectangle(&outer, 0, 0, c.Width() - 1, c.Height() - 1);
    g.DrawRectangle(&inner, 1, 1, c.Width() - 3, c.Height() - 3);
    off.CopyTo(dc->GetSafeHdc(), 0, 0);
    return TRUE;
}

// The pack has no edge to drag: the default non-client click is left out.
void CDlgPriceInfoPack::OnNcLButtonDown(UINT, CPoint) {}

LRESULT CDlgPriceInfoPack::OnSkinChanged(WPARAM, LPARAM) {
    Invalidate(TRUE);
    if (CWnd* shown = Shown()) shown->PostMessage(WM_SKIN_CHANGED, 0, 0);
    return 1;
}
