#pragma once
// The account history's period dialog: a period list and two dates; the opener reads the
// chosen period text and the dates when it ends with OK.
#include <string>
#include <vector>

#include "afxdialogex.h"
#include "afx_oledate.h"
#include "tradetexts.h"

namespace trade {

class CHistoryConditionDlg : public CDialogEx {
public:
    enum { IDD = 7019, IDC_PERIOD = 7122, IDC_FROM = 7123, IDC_TO = 7124 };
    explicit CHistoryConditionDlg(CWnd* parent = nullptr);

    int selection = 0;  // the item selected when the dialog opens
    COleDateTime toDate;
    COleDateTime fromDate;
    CComboBox periodBox;
    CString periodText;

    // The eight items in list order: texts 1156 to 1162, then the custom period. Openers compare
    // the chosen text with these very texts.
    static std::vector<std::string> PeriodTexts(const ITradeTexts& texts);
    static const char* const kCustomPeriod;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnPeriodChanged();
    DECLARE_MESSAGE_MAP()
};

// Opens the dialog modally with the item of that number selected (the account history opens it
// on the custom period, the position history on the first item); on OK the chosen period's text
// and the two dates ("%Y-%m-%d"); false when the user cancels.
bool AskHistoryPeriod(CWnd* owner, int selection, std::string& periodText, std::string& from, std::string& to);

}  // namespace trade
