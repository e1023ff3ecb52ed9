// The history of one entry application (template 7060), asked for with request 2664 and
// shown when the page passes its reply on.
#pragma once
#include <string>

#include "afxwin.h"
#include "lstctly.h"

namespace trade {

class CDlgMoreInfo : public CDialog {
public:
    enum { IDD = 7060, IDC_LIST = 7311, IDC_STATLST = 7308 };
    explicit CDlgMoreInfo(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

    std::string applicationId;
    CLstCtlY list;

    void Refill();

protected:
    BOOL OnInitDialog() override;
    afx_msg LRESULT OnPageSuccess(WPARAM, LPARAM);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

}  // namespace trade
