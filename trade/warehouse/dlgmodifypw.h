#pragma once
// The spot panel's password page: the trade or the fund password, checked here and sent as
// request 1003 with the digests of the current and the new password.
#include "afxwin.h"
#include "passwordchange.h"
#include "translucentbtn.h"

namespace trade {

class CDlgModifyPW : public CDialog {
public:
    enum {
        IDD = 152,
        IDC_TYPE = 1002,
        IDC_TYPE_LABEL = 1011,
        IDC_CURRENT_LABEL = 1012,
        IDC_NEW_LABEL = 1013,
        IDC_REPEAT_LABEL = 1014,
        IDC_CURRENT = 1094,
        IDC_NEW = 1095,
        IDC_REPEAT = 1036,
        IDC_CONFIRM = 7013,
        IDC_NOTE = 7342,
    };
    explicit CDlgModifyPW(CWnd* parent = nullptr);
    ~CDlgModifyPW() override;

    CTranslucentBtn confirm;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnPasswordTypeChanged();
    afx_msg void OnConfirm();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnSkinChanged(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void ShowTypeLabels(int type);
    void EmptyEdits();
    HBRUSH m_brush = nullptr;
};

}  // namespace trade
