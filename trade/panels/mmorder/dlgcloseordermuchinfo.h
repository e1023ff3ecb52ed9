// The market-maker close ticket (template 7037, modal): a market close, optionally opening
// the other direction right after, or a limit close that puts a stop-loss and a take-profit
// on the whole position. It waits for its result on timer 100 and closes on success and on
// time-out.
#pragma once
#include <string>

#include "afxcmn.h"
#include "afxwin.h"
#include "label.h"
#include "mmticketdlg.h"

namespace trade {

class CDlgCloseOrderMuchInfo : public CMmTicketDlg {
public:
    enum {
        IDD = 7037, IDC_DOC = 6033, IDC_DETAILS = 7220, IDC_LOTS = 7194, IDC_PRICE_LABEL = 7063,
        IDC_DEVIATION_ON = 7205, IDC_DEVIATION = 7182, IDC_DEVIATION_SPIN = 7197, IDC_REVERSE_ON = 7198,
        IDC_REVERSE = 7218, IDC_STOP_ON = 7214, IDC_STOP = 7200, IDC_STOP_SPIN = 7216, IDC_STOP_SIGN = 7210,
        IDC_STOP_REF = 7208, IDC_PROFIT_ON = 7215, IDC_PROFIT = 7201, IDC_PROFIT_SPIN = 7217,
        IDC_PROFIT_SIGN = 7211, IDC_PROFIT_REF = 7209, IDC_CONFIRM = 7219, TIMER_COUNTDOWN = 100,
    };
    explicit CDlgCloseOrderMuchInfo(CWnd* parent = nullptr);

    // Set by the opener before DoModal.
    std::string symbol;
    long orderNo = 0;
    std::string details;
    bool sellPosition = false;
    double positionLots = 0;
    int documentType = 0;  // 0 market, 1 limit
    std::string referencePrice;
    std::string stopLossText, takeProfitText;
    std::string settingsPath;

    bool Selling() const { return selling_; }
    CLabel priceLabel, stopRef, profitRef;

    // Validates and sends with the codes of the chosen document, priced from the quote the
    // confirmation was shown with (the ticket's current one when none was); true when it went out.
    bool SendCloseOrderMm();
    bool SendCloseOrderMm(const SMmQuote& quote);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnQuotes(WPARAM, LPARAM);
    afx_msg LRESULT OnOrderSucceeded(WPARAM, LPARAM);
    afx_msg LRESULT OnOrderFailed(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    bool Limit() const;
    SCloseTicketOrder Inputs() const;
    void OnDocumentChanged();
    void ShowPrice();
    void LimitReferences();
    void EnableByBoxes();
    void OnSend();

    bool selling_ = false;
    std::string shownDetails_;
    CComboBox docCombo_, lotsCombo_, reverseCombo_;
};

}  // namespace trade
