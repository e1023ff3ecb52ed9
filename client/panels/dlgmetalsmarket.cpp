#include "dlgmetalsmarket.h"

#include "panelmsg.h"

BEGIN_MESSAGE_MAP(CDlgMetalsMarket, CDialog)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_REFRESH_MAIN, &CDlgMetalsMarket::OnRefreshMain)
    ON_MESSAGE(WM_SKIN_CHANGED, &CDlgMetalsMarket::OnSkinChanged)
END_MESSAGE_MAP()

CDlgMetalsMarket::~CDlgMetalsMarket() {
    if (m_hWnd) DestroyWindow();
}

BOOL CDlgMetalsMarket::OnInitDialog() {
    CDialog::OnInitDialog();
    m_host.CreateChild(this, true);
    return TRUE;
}

void CDlgMetalsMarket::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    PlaceChild(m_host, CRect(0, 0, cx, cy));
}

LRESULT CDlgMetalsMarket::OnRefreshMain(WPARAM, LPARAM) {
    CRect c;
    GetClientRect(&c);
    OnSize(SIZE_RESTORED, c.Width(), c.Height());
    return 1;
}

LRESULT CDlgMetalsMarket::OnSkinChanged(WPARAM, LPARAM) {
    Invalidate(TRUE);
    return 1;
}

BOOL CDlgMetalsMarket::OnEraseBkgnd(CDC* dc) { return EraseWithThemeBackground(this, dc); }
