/*
 * Runs the period dialog and hands its result back as text. AskHistoryPeriod sets the initial
 * selection and opens the dialog; OnInitDialog fills the list, and OnPeriodChanged turns a chosen
 * period into dates. Values pass between members and controls through DoDataExchange, which the
 * default OK handling runs once more, so the members are current when DoModal returns.
 */
#include "historyconditiondlg.h"

#include <ctime>

#include "historyperiod.h"
#include "paneltexts.h"
#include "tradetexttable.h"

namespace trade {

const char* const CHistoryConditionDlg::kCustomPeriod = "自定义时间段";

namespace {

void DateExchange(CDataExchange* pDX, int id, COleDateTime& value) {
    SYSTEMTIME st{};
    if (!pDX->m_bSaveAndValidate) value.GetAsSystemTime(st);
    DDX_DateTimeCtrl(pDX, id, st);
    // Only year, month and day are kept on saving, so the stored value is midnight of the chosen
    // day.
    if (pDX->m_bSaveAndValidate) value = COleDateTime(st.wYear, st.wMonth, st.wDay, 0, 0, 0);
}

}  // namespace

BEGIN_MESSAGE_MAP(CHistoryConditionDlg, CDialogEx)
    ON_CBN_SELCHANGE(CHistoryConditionDlg::IDC_PERIOD, &CHistoryConditionDlg::OnPeriodChanged)
END_MESSAGE_MAP()

CHistoryConditionDlg::CHistoryConditionDlg(CWnd* parent)
    : CDialogEx(IDD, parent), toDate(COleDateTime::GetCurrentTime()),
      fromDate(COleDateTime::GetCurrentTime()) {}

std::vector<std::string> CHistoryConditionDlg::PeriodTexts(const ITradeTexts& texts) {
    std::vector<std::string> out;
    for (int id = 1156; id <= 1162; ++id) out.push_back(texts.GetText(id));
    out.push_back(kCustomPeriod);
    return out;
}

void CHistoryConditionDlg::DoDataExchange(CDataExchange* pDX) {
    CDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PERIOD, periodBox);
    DDX_CBString(pDX, IDC_PERIOD, periodText);
    DateExchange(pDX, IDC_FROM, fromDate);
    DateExchange(pDX, IDC_TO, toDate);
}

BOOL CHistoryConditionDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    ApplyTradeDialogTexts(*this, IDD);
    for (const std::string& t : PeriodTexts(CTradeTextTable::Instance())) periodBox.AddString(t.c_str());
    // SetCurSel sends no selection change notice, so the dates keep the constructor's values until
    // the user picks a period.
    periodBox.SetCurSel(selection);
    return TRUE;
}

void CHistoryConditionDlg::OnPeriodChanged() {
    UpdateData(TRUE);
    const std::time_t now = std::time(nullptr);
    const SLocalDate today = LocalDateOf(now);
    toDate.SetDate(today.year, today.month, today.day);
    const std::vector<std::string> items = PeriodTexts(CTradeTextTable::Instance());
    for (int i = 0; i < PERIOD_CUSTOM; ++i) {
        // The item is found by its text, and its place in PeriodTexts is the number
        // PeriodStartDate expects, so both must keep the same order.
        if (items[i] != static_cast<const char*>(periodText)) continue;
        SLocalDate from;
        if (PeriodStartDate(i, now, from)) fromDate.SetDate(from.year, from.month, from.day);
        break;
    }
    UpdateData(FALSE);
}

bool AskHistoryPeriod(CWnd* owner, int selection, std::string& periodText, std::string& from, std::string& to) {
    CHistoryConditionDlg dlg(owner);
    dlg.selection = selection;
    // On cancel the three output strings are left as the caller passed them.
    if (dlg.DoModal() != IDOK) return false;
    periodText = static_cast<const char*>(dlg.periodText);
    from = static_cast<const char*>(dlg.fromDate.Format("%Y-%m-%d"));
    to = static_cast<const char*>(dlg.toDate.Format("%Y-%m-%d"));
    return true;
}

}  // namespace trade
