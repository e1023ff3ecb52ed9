// The detail window of a warehouse page (template 7062): an HTML view showing one
// document's detail. Closing only hides it; the page owns it.
#pragma once
#include "afxwin.h"
#include "documentdetail.h"
#include "htmlctrl.h"

namespace trade {

class CDlgMoreInfoHtml : public CDialog {
public:
    enum { IDD = 7062, IDC_PLACEHOLDER = 7161 };
    explicit CDlgMoreInfoHtml(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

    CHtmlCtrl html;
    // The page shown for the detail (escaped); the last one set, for tests.
    void SetDetail(const SDocumentDetail& d);
    const std::string& Html() const { return html_; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override { ShowWindow(SW_HIDE); }
    void OnCancel() override { ShowWindow(SW_HIDE); }
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    std::string html_;
};

}  // namespace trade
