#pragma once
// The order defaults dialog: which symbol, how many lots and which price deviation a new
// market-maker ticket starts with, saved into "trade.ini" and the session's CLocalSetup.
#include <string>

#include "afxdialogex.h"
#include "traderecords.h"

namespace trade {

class CTradeSession;

class CLocalSetupDlg : public CDialogEx {
public:
    enum {
        IDD = 7007, IDC_SYMBOL = 7044, IDC_LOTS = 7045, IDC_DEVIATION = 7092,
        IDC_SYMBOL_AUTO = 7082, IDC_SYMBOL_LAST = 7083, IDC_SYMBOL_FIXED = 7084,
        IDC_LOTS_LAST = 7087, IDC_LOTS_FIXED = 7088, IDC_DEVIATION_LAST = 7090,
        IDC_DEVIATION_FIXED = 7091,
    };
    explicit CLocalSetupDlg(CWnd* parent = nullptr);

    CTradeSession* session;
    CString caption;          // set by the opener
    std::string settingsPath; // full path of "trade.ini", set by the opener

    CComboBox symbolBox;
    CString symbolText;
    CComboBox lotBox;
    double lotValue = 0;
    CComboBox deviationBox;
    int deviationValue = 0;
    int lotsMode = 0, deviationMode = 0, symbolMode = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnOK() override;
    afx_msg void OnSymbolFixed() { symbolBox.EnableWindow(TRUE); }
    afx_msg void OnSymbolOther() { symbolBox.EnableWindow(FALSE); }
    afx_msg void OnLotsFixed() { lotBox.EnableWindow(TRUE); }
    afx_msg void OnLotsLast() { lotBox.EnableWindow(FALSE); }
    afx_msg void OnDeviationFixed() { deviationBox.EnableWindow(TRUE); }
    afx_msg void OnDeviationLast() { deviationBox.EnableWindow(FALSE); }
    afx_msg void OnSymbolChanged();
    DECLARE_MESSAGE_MAP()

private:
    void InitDefaults();
    void FillLotCombo();
    void SelectLotEntry();
    void SaveDefaults();
    void ShowUnreadableFile();

    bool haveSymbol_ = false;  // the kept market-maker symbol record
    CSymbolParam symbol_;
};

}  // namespace trade
