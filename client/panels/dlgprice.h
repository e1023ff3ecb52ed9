// CDlgPrice: the metals price board. The quote list on the left, the information pack on the
// right and an 11-pixel bar along the bottom with two hide arrows and a drag edge. It keeps the
// list's width (TRENDCHARTRATIO) and its own collapse state; the page keeps the board's height.
#pragma once
#include <memory>

#include "dlgpriceinfopack.h"
#include "embeddeddialog.h"

class CDlgPrice : public CEmbeddedDialog {
public:
    enum { IDD = 349 };
    CDlgPrice();
    ~CDlgPrice() override;

    std::unique_ptr<CWnd> m_list;  // the quote list (348)
    CDlgPriceInfoPack m_pack;
    int m_listWidth;
    CRect m_extend, m_collapse;  // hide arrows, client coordinates, set by every erase
    int m_barHeight = 11;
    int m_state = 0;  // 0 normal, 1 list collapsed to its bar, 2 list fills the board

    void Layout();

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcLButtonDown(UINT hitTest, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg LRESULT OnPaneResized(WPARAM, LPARAM);
    afx_msg LRESULT OnTogglePane(WPARAM, LPARAM);
    afx_msg LRESULT OnSkinChanged(WPARAM, LPARAM);
    afx_msg LRESULT OnRefreshMain(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void DrawArrows(int hot);
};
