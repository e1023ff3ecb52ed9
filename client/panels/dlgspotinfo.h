// CDlgSpotInfo: the continuous-spot page's quote table, one row per spot symbol from the display
// object's records. It shares kind 9 of the lookup group with the spot host and is created
// first, so the client core's notice after a spot reply (WM_QUOTE_PACKET with the reply type)
// reaches the table.
#pragma once
#include "embeddeddialog.h"
#include "statlst.h"

class CDlgSpotInfo : public CEmbeddedDialog {
public:
    enum { IDD = 356, IDC_LIST = 1082 };
    enum { WM_SPOT_RECORD = 4536 };  // a row's record, sent to the spot chart
    CDlgSpotInfo() : CEmbeddedDialog(IDD) {}
    ~CDlgSpotInfo() override;
    CStatLst m_list;

    void Rebuild();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnQuotePacket(WPARAM, LPARAM);
    afx_msg LRESULT OnRowClick(WPARAM, LPARAM);
    afx_msg LRESULT OnRowDblClick(WPARAM, LPARAM);
    afx_msg LRESULT OnSkinChanged(WPARAM, LPARAM);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()

private:
    // The code of a clicked row when the records still hold it; empty otherwise.
    CString ClickedCode(WPARAM row);
};
