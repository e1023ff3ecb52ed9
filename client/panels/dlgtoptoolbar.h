// CDlgTopToolbar: the bar at the top of the main client: image buttons for the main functions
// (forwarded to the main frame), the delivery declaration (Trade's spot panel), the mall
// address, and the account label over the right-end image.
#pragma once
#include <memory>

#include "embeddeddialog.h"
#include "gdipaint.h"
#include "translucentbtn.h"

class CDlgTopToolbar : public CEmbeddedDialog {
public:
    enum { IDD = 353, IDC_DELIVERY = 1077, IDC_MALL = 1102, IDC_USER = 1091, IDC_LABEL = 1092 };
    CDlgTopToolbar() : CEmbeddedDialog(IDD) {}
    ~CDlgTopToolbar() override;

    CTranslucentBtn m_buttons[10];  // in kToolbarIds order
    CTransparentStat m_label;
    std::unique_ptr<Gdiplus::Bitmap> m_rightImage;
    bool m_deliveryVisible = false;

    void Layout();
    void SetDeliveryVisible(bool visible);
    void UpdateFundButtons();
    void UpdateAccountText();
    CTranslucentBtn* Button(int id);

    // Opens a web address outside the program (tests record it).
    static void (*s_openUrl)(const char* url);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg LRESULT OnStatusText(WPARAM, LPARAM);
    afx_msg LRESULT OnIgnored(WPARAM, LPARAM) { return 1; }
    afx_msg LRESULT OnSkinChanged(WPARAM, LPARAM);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
