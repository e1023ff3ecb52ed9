// The bid order ticket (template 7041): the spot panel's page for functions 100 (buy) and 101
// (sell). Symbol, trade type, price and quantity with their arrows, the five-level price board
// fed from the chart's quote channel, and one order at a time: after a passed check the order
// button stays disabled until the panel forwards the answer or timer 1000 gives up.
#pragma once
#include <map>
#include <string>

#include "afxcmn.h"
#include "afxwin.h"
#include "bidticketlogic.h"
#include "spriceinfo.h"
#include "translucentbtn.h"

namespace trade {

class CTradeSession;

class CDlgBidTrade : public CDialog {
public:
    enum {
        IDD = 7041, IDC_SYMBOL = 7245, IDC_TRADE_TYPE = 6033, IDC_BUY = 7202, IDC_SELL = 7203, IDC_OPEN = 7204,
        IDC_TRANSFER = 7205, IDC_PRICE = 7240, IDC_QUANTITY = 7183, IDC_CLOSE_TODAY = 7082,
        IDC_CLOSE_YESTERDAY = 7083, IDC_ORDER = 7243, IDC_SYMBOL_LABEL = 7345, IDC_PRICE_LABEL = 7241,
        IDC_QUANTITY_LABEL = 7200, IDC_PRICE_SPIN = 7242, IDC_QUANTITY_SPIN = 7199, IDC_BOARD = 7344,
        IDC_TYPE_LABEL = 65535, TIMER_ANSWER = 1000, ANSWER_TIMEOUT_MS = 10000,
    };
    explicit CDlgBidTrade(CWnd* parent = nullptr);

    void SetOrderMode(int side, const std::string& symbol);
    void OnQuoteChanged();
    std::string CodeFromDisplayText(const std::string& text) const;
    // Idle: the order button enabled and no answer awaited.
    bool Waiting() const { return waiting_; }

    CTradeSession* session;
    bool showBoard = true;  // the program's five-level board setting, set before creation
    std::string symbolText, tradeTypeText, priceText, quantityText;
    CComboBox symbolCombo, tradeTypeCombo;
    CTranslucentBtn orderButton;
    CSPriceInfo priceBoard;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnOrderSucceeded(WPARAM, LPARAM);
    afx_msg LRESULT OnOrderFailed(WPARAM, LPARAM);
    afx_msg LRESULT OnSymbolsChanged(WPARAM, LPARAM);
    afx_msg LRESULT OnClearTicket(WPARAM, LPARAM);
    afx_msg LRESULT OnSkinChanged(WPARAM, LPARAM);
    afx_msg LRESULT OnSetOrderPrice(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    // The boxes, so tests can answer them.
    virtual void ShowBox(const std::string& text, const std::string& caption, UINT type);

private:
    void Save();
    void Load();
    bool Lookup(SBidSymbolParams& p) const;
    std::string Format(double price, const SBidSymbolParams& p) const;
    bool Checked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED; }
    void Check(int id, bool on) { ::CheckDlgButton(m_hWnd, id, on ? BST_CHECKED : BST_UNCHECKED); }
    void FillSymbols();
    void OnOrderButton();
    void OnSymbolChanged();
    void OnTradeTypeChanged();
    void OnPickPrice();
    void OnPriceSpin(int delta);
    void OnQuantitySpin(int delta);
    void ToIdle();
    void PostSymbolToChart(const std::string& code);

    std::map<std::string, std::string> display_;  // entry text -> code, byte-wise ordered
    CBrush brush_;
    bool waiting_ = false;
};

}  // namespace trade
