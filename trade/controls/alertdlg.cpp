/*
 * Runs the dialog that creates or edits one alert. The opener sets the folder, file number, alert
 * number and isNew before the dialog is shown; initialisation then fills the lists, builds the
 * file path and, for an existing alert, selects the stored values. OnOK pulls the controls into
 * the members, has BuildAlertRecord check them and saves the record through a profile store.
 * Refused input leaves the dialog open with nothing written.
 */
#include "alertdlg.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "alertdlglogic.h"
#include "alertfile.h"
#include "dialogtexts.h"
#include "tradesession.h"
#include "tradetexttable.h"

namespace trade {

namespace {

// Copies the items in the box's own order, sorted or not, so an index found in the copy can go
// straight to SetCurSel.
std::vector<std::string> ItemsOf(CComboBox& box) {
    std::vector<std::string> items;
    for (int i = 0; i < box.GetCount(); ++i) {
        CString s;
        box.GetLBText(i, s);
        items.push_back(static_cast<const char*>(s));
    }
    return items;
}

// Selects the first item beginning with the text; false (selection unchanged) when none does.
bool SelectByPrefix(CComboBox& box, const std::string& text) {
    const int i = FindItemByPrefix(ItemsOf(box), text);
    if (i < 0) return false;
    box.SetCurSel(i);
    return true;
}

}  // namespace

BEGIN_MESSAGE_MAP(CAlertDlg, CDialogEx)
    ON_BN_CLICKED(CAlertDlg::IDC_MORE, &CAlertDlg::OnUnused)
    ON_BN_CLICKED(CAlertDlg::IDC_TEST, &CAlertDlg::OnUnused)
END_MESSAGE_MAP()

CAlertDlg::CAlertDlg(CWnd* parent) : CDialogEx(IDD, parent), session(CTradeSession::Instance()) {}

// The DDX_Control lines attach the box and button members to their windows on the first exchange;
// before that, FillLists could not use them. The price is exchanged as a double, so text that is
// no number makes UpdateData fail.
void CAlertDlg::DoDataExchange(CDataExchange* pDX) {
    CDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TYPE, typeBox);
    DDX_Control(pDX, IDC_SYMBOL, symbolBox);
    DDX_Control(pDX, IDC_EXEC, execBox);
    DDX_Control(pDX, IDC_HOLD, holdBox);
    DDX_Control(pDX, IDC_CONDITION, conditionBox);
    DDX_Control(pDX, IDC_REPEAT, repeatBox);
    DDX_Control(pDX, IDC_ENABLED, enabledButton);
    DDX_Control(pDX, IDOK, okButton);
    DDX_Control(pDX, IDC_TEST, testButton);
    DDX_Control(pDX, IDCANCEL, cancelButton);
    DDX_Check(pDX, IDC_ENABLED, enabled);
    DDX_CBString(pDX, IDC_TYPE, alertType);
    DDX_CBString(pDX, IDC_SYMBOL, symbol);
    DDX_Text(pDX, IDC_PRICE, price);
    DDX_CBString(pDX, IDC_EXEC, exec);
    DDX_CBString(pDX, IDC_HOLD, holdTime);
    DDX_CBString(pDX, IDC_CONDITION, condition);
    DDX_CBString(pDX, IDC_REPEAT, repeat);
}

BOOL CAlertDlg::OnInitDialog() {
    // The base call runs the first data exchange and must come first. ShowStoredAlert comes last
    // because it selects among the filled lists and reads from alertPath.
    CDialogEx::OnInitDialog();
    ApplyTradeDialogTexts(*this, IDD);
    FillLists();
    alertPath = AlertFilePath(folder, fileNumber);
    if (!isNew) ShowStoredAlert();
    return TRUE;
}

void CAlertDlg::FillLists() {
    const CTradeTextTable& t = CTradeTextTable::Instance();
    // AddString returns the index of the new item, so the only entry is added and selected in one
    // step.
    typeBox.SetCurSel(typeBox.AddString(t.GetText(1075).c_str()));
    for (const std::string& c : AlertConditionItems(t)) conditionBox.AddString(c.c_str());
    // Looked up by text, because the box's sorting makes the index unpredictable.
    conditionBox.SetCurSel(conditionBox.FindStringExact(-1, (t.GetText(1034) + ">").c_str()));
    for (const std::string& r : AlertRepeatItems()) repeatBox.AddString(r.c_str());
    repeatBox.SetCurSel(0);
    // What reads back whole is all the file can keep.
    repeatBox.LimitText(static_cast<int>(kAlertValueMax));
    // A copy: the connection thread refills the maps while the dialog is open.
    for (const std::string& code : AlertSymbolCodes(*session, fileNumber)) symbolBox.AddString(code.c_str());
    execBox.SetCurSel(execBox.AddString(t.GetText(1077).c_str()));
    for (const std::string& h : AlertHoldTimeItems(t)) holdBox.AddString(h.c_str());
    holdBox.SetCurSel(0);
}

void CAlertDlg::ShowStoredAlert() {
    if (alertPath.empty()) return;
    CProfileAlertStore file(alertPath);
    const CAlertSetup a = LoadAlertForEdit(file, alertNumber);
    // Only a stored number of 1 ticks the box; a missing key reads as 0 and leaves it clear.
    enabledButton.SetCheck(std::atol(a.used.c_str()) == 1 ? BST_CHECKED : BST_UNCHECKED);
    // The stored symbol may no longer be in the map; the box then shows no selection rather than a
    // different symbol.
    if (!SelectByPrefix(symbolBox, a.symbol)) symbolBox.SetCurSel(-1);
    char buf[64];
    // Drops the padding zeros of the stored form, so "1.500000" is shown as 1.5.
    std::snprintf(buf, sizeof buf, "%.15g", std::atof(a.price.c_str()));
    SetDlgItemText(IDC_PRICE, buf);
    SelectByPrefix(conditionBox, a.condition);
    SelectByPrefix(holdBox, a.holdTime);
    // A repeat count outside the offered ones, such as "7", is put in the edit part as typed text
    // after the selection is cleared.
    if (!SelectByPrefix(repeatBox, a.repeatTimes)) {
        repeatBox.SetCurSel(-1);
        repeatBox.SetWindowText(a.repeatTimes.c_str());
    }
}

void CAlertDlg::OnOK() {
    // On failure the framework has already reported the bad field, so the dialog just stays open.
    if (!UpdateData(TRUE)) return;
    CAlertSetup a;
    const CTradeTextTable& t = CTradeTextTable::Instance();
    switch (BuildAlertRecord(enabled, static_cast<const char*>(alertType), static_cast<const char*>(symbol), price,
                             static_cast<const char*>(exec), static_cast<const char*>(holdTime),
                             static_cast<const char*>(condition), static_cast<const char*>(repeat), a)) {
    case ALERT_INPUT_NO_SYMBOL:
        MessageBox(t.GetText(1148).c_str(), t.GetText(1176).c_str(), MB_OK);
        return;
    case ALERT_INPUT_BAD_PRICE:
        // A price the file could not give back whole is refused like text that is no number.
        AfxMessageBox("请输入一个数字。", MB_ICONEXCLAMATION);
        GetDlgItem(IDC_PRICE)->SetFocus();
        return;
    case ALERT_INPUT_BAD_REPEAT: return;
    case ALERT_INPUT_OK: break;
    }
    if (!alertPath.empty()) {
        CProfileAlertStore file(alertPath);
        // A new alert also raises the file's Count to its number. Editing leaves Count alone, but
        // both reset TIMES to 0, so an edited alert can fire its full number of times again.
        SaveAlert(file, alertNumber, isNew != 0, a);
    }
    // The members were already exchanged above; the base class's OnOK would run UpdateData a
    // second time.
    EndDialog(IDOK);
}

}  // namespace trade
