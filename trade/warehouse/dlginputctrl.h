// The weight input of a warehouse operation (template 7056), with the collecting person's
// data when goods leave the warehouse (mode 1).
#pragma once
#include <string>

#include "afxwin.h"

namespace trade {

class CDlgInputCtrl : public CDialog {
public:
    enum { IDD = 7056, IDC_NAME = 7232, IDC_WEIGHT = 7182, IDC_IDENTITY = 7302, IDC_PHONE = 7303,
           IDC_WEIGHT_LABEL = 7288 };
    explicit CDlgInputCtrl(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

    int mode = 0;
    // As entered (the opener trims).
    std::string weight, person, identity, phone;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

}  // namespace trade
