// The market-maker panel's order-entry page (template 7038, a child page): market or limit
// document, symbol, side and lots, the side's price, reference lots and funds, a limit price
// with stop-loss and take-profit references. One order at a time: after a send the order
// button counts down on timer 10 until the result, a failure or the end of the count.
#pragma once
#include <string>

#include "afxcmn.h"
#include "afxwin.h"
#include "label.h"
#include "mmticketdlg.h"

namespace trade {

class CDlgOpenOrderMuchInfo : public CMmTicketDlg {
public:
    enum {
        IDD = 7038, IDC_DOC = 6033, IDC_SYMBOL = 7044, IDC_LOTS = 7194, IDC_BUY = 7202, IDC_SELL = 7203,
        IDC_PRICE_LABEL = 7204, IDC_REFERENCE_LOTS = 7195, IDC_FUNDS = 7196, IDC_DEVIATION_ON = 7205,
        IDC_DEVIATION = 7178, IDC_PRICE_CAPTION = 7198, IDC_PRICE = 7182, IDC_PRICE_SPIN = 7197,
        IDC_STOP_ON = 7214, IDC_STOP = 7200, IDC_STOP_SPIN = 7216, IDC_STOP_SIGN = 7210, IDC_STOP_REF = 7208,
        IDC_PROFIT_ON = 7215, IDC_PROFIT = 7201, IDC_PROFIT_SPIN = 7217, IDC_PROFIT_SIGN = 7211,
        IDC_PROFIT_REF = 7209, IDC_CONFIRM = 7212, IDC_BOUND = 7213, IDC_VALIDITY_CAPTION = 7199,
        IDC_VALIDITY = 6035, TIMER_COUNTDOWN = 10,
    };
    explicit CDlgOpenOrderMuchInfo(CWnd* parent = nullptr);

    // Selects the symbol (empty: the defaults' or the map's last) and resets the page to a
    // market buy.
    void SetSymbol(const std::string& symbol);

    std::string settingsPath;  // trade.ini
    CLabel priceLabel, stopRef, profitRef;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnQuotes(WPARAM, LPARAM);
    afx_msg LRESULT OnOrderSucceeded(WPARAM, LPARAM);
    afx_msg LRESULT OnOrderFailed(WPARAM, LPARAM);
    afx_msg LRESULT OnClearLists(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    bool Limit() const;
    bool Buy() const;
    void OnDocumentChanged();
    void OnSymbolChanged();
    void OnSideClicked();
    void ShowView(bool fundsToo);
    void ShowPrice();
    void EmptyLimitTexts();
    void SetSigns();
    void OnLimitStep(bool up, bool fromSpin);
    void OnStopStep(int id, bool up);
    void EnableByBoxes();
    void PlaceOrder();

    std::string symbol_;
    int defaultDoc_ = 0;
    bool priceArmed_ = false;
    CComboBox docCombo_, symbolCombo_, lotsCombo_;
    CFont bigFont_;
};

}  // namespace trade
