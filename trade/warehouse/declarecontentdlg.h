#pragma once
// The text of one bulletin in the embedded browser. The server's HTML is sanitised first, so
// nothing in it runs or loads (the control also runs no scripts).
#include <string>

#include "afxwin.h"
#include "htmlctrl.h"

namespace trade {

class CDeclareContentDlg : public CDialog {
public:
    enum { IDD = 7030, IDC_PLACEHOLDER = 7184 };
    explicit CDeclareContentDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

    std::string bulletinText;  // as the server sent it
    CHtmlCtrl html;

protected:
    BOOL OnInitDialog() override;
};

// The dialog as the market-maker panel opens it when a bulletin's text arrives (1144).
INT_PTR OpenBulletinContent(CWnd* owner);

}  // namespace trade
