// The market-maker order window (template 7006): instant and pending orders, the change and
// delete of a pending order, a position's stop-loss and take-profit and its close at the
// market with an optional reverse open. It opens in one of three modes (texts 1145 new, 1146
// change or delete, 1147 close), modal from the order lists or modeless for a quick order, and
// rearranges the trade-type area for each trade type. The checks, requests and price aids
// are plain functions (wtqrrequest.h, wtqraids.h); this class wires them to the controls.
#pragma once
#include <ctime>
#include <map>
#include <string>

#include "afxwin.h"
#include "buttonst.h"
#include "label.h"
#include "mmticketdlg.h"
#include "wtqraids.h"
#include "wtqrrequest.h"

namespace trade {

// "YYYY-MM-DD HH:MM:SS" as the pending-orders list shows an expiry; 0 when it is not one.
std::time_t WtqrExpiryFromText(const std::string& text);

class CMarketMakerWtqrDlg : public CMmTicketDlg {
public:
    enum {
        IDD = 7006, TIMER_COUNTDOWN = 100,
        IDC_SYMBOL = 7044, IDC_QUANTITY = 7045, IDC_MARGIN = 7197, IDC_REFERENCE = 7195, IDC_REVERSE_ON = 7191,
        IDC_REVERSE = 7083, IDC_STOP = 7048, IDC_PROFIT = 7049, IDC_REMARK = 7050, IDC_TRADE_TYPE = 7051,
        IDC_GROUP = 7056, IDC_SELL = 7006, IDC_BUY = 7008, IDC_CLOSE = 7010, IDC_DEVIATION_ON = 7052,
        IDC_DEVIATION = 7054, IDC_PENDING_TYPE = 7061, IDC_PENDING_PRICE = 7055, IDC_PENDING_NOTE = 7066,
        IDC_PLACE = 7009, IDC_STOP_DISTANCE = 7130, IDC_STOP_SUGGEST = 7011, IDC_POSITION_STOP = 7057,
        IDC_PROFIT_DISTANCE = 7136, IDC_PROFIT_SUGGEST = 7012, IDC_POSITION_PROFIT = 7073, IDC_STOPS_NOTE = 7137,
        IDC_STOPS = 7013, IDC_ORDER_PRICE = 7076, IDC_ORDER_STOP = 7078, IDC_ORDER_PROFIT = 7079,
        IDC_EXPIRY = 7082, IDC_EXPIRY_ON = 7146, IDC_CHANGE = 7147, IDC_DELETE = 7148, IDC_RESULT = 7155,
        IDC_RESULT_OK = 1047, IDC_HINT = 7190, IDC_CONFIRM = 7212, IDC_SELL_HEAD = 7067, IDC_SELL_TAIL = 7068,
        IDC_SLASH = 7069, IDC_BUY_HEAD = 7070, IDC_BUY_TAIL = 7071,
    };
    explicit CMarketMakerWtqrDlg(CWnd* parent = nullptr);
    ~CMarketMakerWtqrDlg() override;

    // Set by the opener before the window is created.
    std::string modeName;  // text 1145, 1146 or 1147
    std::string settingsPath, title;
    int listKind = 0;
    long orderNo = 0;
    bool expiryOn = false;
    std::string sideText, quantity, stopLoss, takeProfit, rowLots, pendingPrice;
    std::string positionStop, positionProfit, remark, orderTypeText, orderPrice, orderStop, orderProfit, marginText;
    double positionLots = 1e-8;
    std::time_t expiry;  // local calendar time
    bool modeless = false;  // a quick order's window: closing destroys it

    void SetSymbol(const std::string& code) { symbol_ = code; }
    std::string SymbolCodeOf(const std::string& entry) const;
    std::string SymbolEntryOf(const std::string& code) const;

    bool SendTicketOrder(WTQR_BUTTON button, const SWtqrCodes& codes);
    void EnableOrderButtons(bool enable);
    void UpdateActionCaptions(bool leaveStops);
    void SaveTicketDefaults();

    int PressedButton() const { return pressed_; }
    bool Awaiting() const { return countdown_.Waiting(); }
    CButtonST& Button(int id);
    CLabel& PriceLabel(int id);
    CLabel result;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnQuotes(WPARAM, LPARAM);
    afx_msg LRESULT OnOrderSucceeded(WPARAM, LPARAM);
    afx_msg LRESULT OnOrderFailed(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    bool NewMode() const;
    bool CloseMode() const;
    bool SellSide() const;
    std::string TradeType() const { return tradeType_; }
    void Read();
    void Put();
    void Select(int id, const std::string& text);
    void SetFace(int id, COLORREF colour);
    void ShowAll(const int* ids, size_t n, bool on);
    void EnableAll(const int* ids, size_t n, bool on);
    void CopySymbolParam(const CSymbolParam& p);
    void FillDistanceLists();
    void FillDeviationList();
    void FillQuantityLists();
    void ShowPrices();
    void ShowPriceHint();
    void ComputeSuggestions();
    void LayoutTradeType();
    void ShowResultView();
    void OnSymbolChanged();
    void OnSendButton(WTQR_BUTTON button);
    void OnQuantityChange(int id, bool selection);
    void OnStep(int spin, bool up);
    void StopsNote();
    SWtqrMembers Members() const;
    void Finish(int result);

    std::string symbol_, tradeType_, groupCaption_, deviation_, pendingType_, reference_, reverseQuantity_;
    std::string stopDistance_, profitDistance_;
    std::string listedOrderPrice_;  // the order's price as the window opened: what a delete names
    bool deviationOn_ = false, confirm_ = false, reverseOn_ = false;
    std::map<std::string, std::string> entries_;  // list entry -> code
    std::string lastEntry_;
    CSymbolParam param_;
    int pressed_ = 0;
    CButtonST buttons_[13];
    CLabel prices_[5];
    HFONT bigFont_ = nullptr, systemFont_ = nullptr;
};

}  // namespace trade
