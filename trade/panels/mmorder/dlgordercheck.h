// The confirmation the market-maker tickets show before an order goes out (template 7036):
// seven rows, topmost, with the focus. IDOK sends; anything else drops the order. Also the
// notice a ticket composes from the session's last order result.
#pragma once
#include <string>

#include "afxwin.h"
#include "mmorderfill.h"

namespace trade {

class CTradeSession;

class CDlgOrderCheck : public CDialog {
public:
    enum { IDD = 7036, IDC_SYMBOL = 7140, IDC_QUANTITY = 7143, IDC_TYPE = 7062, IDC_PRICE = 7063,
           IDC_TAKE_PROFIT = 7207, IDC_STOP_LOSS = 7206, IDC_MARGIN = 7208 };
    explicit CDlgOrderCheck(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

    SOrderCheckRows rows;

protected:
    BOOL OnInitDialog() override;
};

// The notice of the session's last order result, or "" when it carries no order number.
std::string OrderResultNotice(const CTradeSession& s, int decimals);

}  // namespace trade
