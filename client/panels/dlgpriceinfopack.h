// CDlgPriceInfoPack: the right part of the metals price board. It shows either the quote cards
// (MAINVIEWMODE set) or the metals chart pane, never both: the other never gets a window.
#pragma once
#include <memory>

#include "embeddeddialog.h"
#include "metalchartpane.h"

class CDlgPriceInfoPack : public CEmbeddedDialog {
public:
    enum { IDD = 351 };
    CDlgPriceInfoPack() : CEmbeddedDialog(IDD) {}
    ~CDlgPriceInfoPack() override;

    std::unique_ptr<CWnd> m_cards;                             // the quote cards (350)
    std::unique_ptr<CDialog> m_chart = NewMetalsChartPane();  // the chart pane (367)
    // The child that got a window, or null.
    CWnd* Shown();

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnNcLButtonDown(UINT hitTest, CPoint point);
    afx_msg LRESULT OnSkinChanged(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};
