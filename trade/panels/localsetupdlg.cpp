/*
 * Fills the order defaults dialog from the [DEFAULT] section of the settings file and writes the
 * user's choices back through SaveLocalDefaults. The opener must set caption and settingsPath
 * before the dialog is shown, because the initialisation uses both. The symbol record kept in
 * symbol_ feeds the lot list: it is set at start or when another symbol is picked, and the list is
 * then rebuilt and the current lot selected again. An unreadable file is reported by a box, both
 * at start and on saving.
 */
#include "localsetupdlg.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "localsetup.h"
#include "lotlist.h"
#include "myinifile.h"
#include "tradesession.h"
#include "paneltexts.h"
#include "tradetexttable.h"

namespace trade {

namespace {

// Columns of the market-maker symbol record with the lot limits.
enum { COL_LOT_MIN = 17, COL_LOT_MAX = 18, COL_LOT_STEP = 20, COL_LOT_CAP = 21 };

// Uses the same two decimals as the entries from BuildLotList, so that SelectString can find the
// lot by its text: 0.5 becomes "0.50".
std::string Fixed2(double v) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.02f", v);
    return buf;
}

}  // namespace

BEGIN_MESSAGE_MAP(CLocalSetupDlg, CDialogEx)
    ON_BN_CLICKED(CLocalSetupDlg::IDC_SYMBOL_FIXED, &CLocalSetupDlg::OnSymbolFixed)
    ON_BN_CLICKED(CLocalSetupDlg::IDC_SYMBOL_AUTO, &CLocalSetupDlg::OnSymbolOther)
    ON_BN_CLICKED(CLocalSetupDlg::IDC_SYMBOL_LAST, &CLocalSetupDlg::OnSymbolOther)
    ON_BN_CLICKED(CLocalSetupDlg::IDC_LOTS_FIXED, &CLocalSetupDlg::OnLotsFixed)
    ON_BN_CLICKED(CLocalSetupDlg::IDC_LOTS_LAST, &CLocalSetupDlg::OnLotsLast)
    ON_BN_CLICKED(CLocalSetupDlg::IDC_DEVIATION_FIXED, &CLocalSetupDlg::OnDeviationFixed)
    ON_BN_CLICKED(CLocalSetupDlg::IDC_DEVIATION_LAST, &CLocalSetupDlg::OnDeviationLast)
    ON_CBN_SELCHANGE(CLocalSetupDlg::IDC_SYMBOL, &CLocalSetupDlg::OnSymbolChanged)
END_MESSAGE_MAP()

CLocalSetupDlg::CLocalSetupDlg(CWnd* parent)
    : CDialogEx(IDD, parent), session(CTradeSession::Instance()) {}

void CLocalSetupDlg::DoDataExchange(CDataExchange* pDX) {
    CDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SYMBOL, symbolBox);
    DDX_CBString(pDX, IDC_SYMBOL, symbolText);
    DDX_Control(pDX, IDC_LOTS, lotBox);
    DDX_Text(pDX, IDC_LOTS, lotValue);
    DDX_Control(pDX, IDC_DEVIATION, deviationBox);
    DDX_Text(pDX, IDC_DEVIATION, deviationValue);
    // A radio value is the position within its group, counted from the first button, which is the
    // one named here. For the symbol, automatic is 0, last is 1 and fixed is 2; lots and deviation
    // have two buttons, so fixed is 1 there. The tests against 2 and 1 below, and the modes stored
    // in the file, depend on this button order in the dialog.
    DDX_Radio(pDX, IDC_SYMBOL_AUTO, symbolMode);
    DDX_Radio(pDX, IDC_LOTS_LAST, lotsMode);
    DDX_Radio(pDX, IDC_DEVIATION_LAST, deviationMode);
}

BOOL CLocalSetupDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    InitDefaults();
    return TRUE;
}

void CLocalSetupDlg::ShowUnreadableFile() {
    const CTradeTextTable& t = CTradeTextTable::Instance();
    MessageBox(t.GetText(1182).c_str(), t.GetText(1176).c_str(), MB_OK);
}

void CLocalSetupDlg::InitDefaults() {
    ApplyTradeDialogTexts(*this, IDD);
    SetWindowText(caption);

    // A copy of the symbol map: nothing below holds the session's lock while a box waits on
    // the user.
    std::vector<CSymbolParam> symbols;
    session->CopyMmSymbols(symbols);
    for (const CSymbolParam& s : symbols) symbolBox.AddString(s.col[CSymbolParam::COL_CODE].c_str());

    CMyIniFile ini(settingsPath);
    if (!ini.IsLoaded()) {
        ShowUnreadableFile();
    } else {
        std::string mode[3], setupSymbol, setupVolume, setupDeviation;
        ini.GetString("SYMBOL", mode[0], "DEFAULT");
        ini.GetString("VOLUME", mode[1], "DEFAULT");
        ini.GetString("DEVIATION", mode[2], "DEFAULT");
        ini.GetString("SETUPSYMBOL", setupSymbol, "DEFAULT");
        ini.GetString("SETUPVOLUME", setupVolume, "DEFAULT");
        ini.GetString("SETUPDEVIATION", setupDeviation, "DEFAULT");
        // An empty mode text gives 0, which selects the first button of the group.
        symbolMode = std::atoi(mode[0].c_str());
        lotsMode = std::atoi(mode[1].c_str());
        deviationMode = std::atoi(mode[2].c_str());
        if (symbolMode == 2 && !setupSymbol.empty()) {
            symbolText = setupSymbol.c_str();
            symbolBox.EnableWindow(TRUE);
            // A stored symbol the session does not know is blanked. SaveDefaults then skips
            // SETUPSYMBOL, so the stored code stays in the file unless the user picks another.
            haveSymbol_ = session->CopyMmSymbol(setupSymbol, symbol_);
            if (!haveSymbol_) symbolText.Empty();
        }
        lotValue = std::atof(setupVolume.c_str());
        if (lotsMode == 1 && !setupVolume.empty()) lotBox.EnableWindow(TRUE);
        deviationValue = std::atoi(setupDeviation.c_str());
        if (deviationMode == 1 && !setupDeviation.empty()) deviationBox.EnableWindow(TRUE);
        // The order matters: filling the list selects its first entry, and only afterwards can the
        // stored lot be selected.
        FillLotCombo();
        SelectLotEntry();
    }
    for (int i = 0; i <= 30; ++i) deviationBox.AddString(std::to_string(i).c_str());
    // Comes last, so that the members reach the controls after the lists have been filled.
    UpdateData(FALSE);
}

// Without a symbol record there are no limits to build from, and the list stays empty. With one,
// BuildLotList puts "0" first, so entry 0 exists even when the limits are unusable.
void CLocalSetupDlg::FillLotCombo() {
    lotBox.ResetContent();
    if (!haveSymbol_) return;
    const auto num = [this](int c) { return std::atof(symbol_.col[c].c_str()); };
    for (const std::string& s : BuildLotList(num(COL_LOT_MIN), num(COL_LOT_MAX), num(COL_LOT_STEP),
                                             num(COL_LOT_CAP))) {
        lotBox.AddString(s.c_str());
    }
    lotBox.SetCurSel(0);
}

// When no entry matches, the combo keeps its selection, which after FillLotCombo is the first
// entry.
void CLocalSetupDlg::SelectLotEntry() { lotBox.SelectString(-1, Fixed2(lotValue).c_str()); }

void CLocalSetupDlg::OnSymbolChanged() {
    UpdateData(TRUE);
    // Looked up into a local, so an unknown code leaves the kept record and its lot list as they
    // were.
    CSymbolParam found;
    if (!session->CopyMmSymbol(static_cast<const char*>(symbolText), found)) return;
    symbol_ = found;
    haveSymbol_ = true;
    FillLotCombo();
    SelectLotEntry();
}

// Does not call the base handler, which would close the dialog at once; SaveDefaults closes it
// only after it gets past its checks.
void CLocalSetupDlg::OnOK() { SaveDefaults(); }

void CLocalSetupDlg::SaveDefaults() {
    if (!CMyIniFile(settingsPath).IsLoaded()) {
        ShowUnreadableFile();
        return;
    }
    if (!UpdateData(TRUE)) return;
    // The three modes are written every time, but a value only goes along with its fixed mode.
    // With lots fixed at 0.5, VOLUME=1 and SETUPVOLUME=0.50 are stored; with lots set to last,
    // only VOLUME=0 is, and an earlier SETUPVOLUME stays in the file.
    std::vector<std::pair<std::string, std::string>> values = {
        {"SYMBOL", std::to_string(symbolMode)},
        {"VOLUME", std::to_string(lotsMode)},
        {"DEVIATION", std::to_string(deviationMode)},
    };
    if (symbolMode == 2 && !symbolText.IsEmpty())
        values.push_back({"SETUPSYMBOL", static_cast<const char*>(symbolText)});
    if (lotsMode == 1 && lotValue >= 0.00000001) values.push_back({"SETUPVOLUME", Fixed2(lotValue)});
    if (deviationMode == 1 && deviationValue != 0)
        values.push_back({"SETUPDEVIATION", std::to_string(deviationValue)});
    const int rc = session->localSetup.Update(
        [&](CLocalSetup& s) { return SaveLocalDefaults(settingsPath, values, s); });
    // Possible despite the check at the top, because SaveLocalDefaults loads the file again.
    if (rc == -1) {
        ShowUnreadableFile();
        return;
    }
    EndDialog(IDOK);
}

}  // namespace trade
