/*
 * Keeps the alerts in step in three places: the list's rows, the alerts vector and the ini file.
 * Initialisation derives the file and sound paths first, then adds the columns and fills rows and
 * records from the file. Quote blocks go to CheckAlertBlock, and its firings come back through
 * CAlertPageSink to the sound, the notify window, the file and the row. Menu commands and double
 * clicks reach the edit methods, which take an alert's number from the text of its row, because
 * sorting can part row index and alert number. The vector is touched under lock, which is not held
 * while a dialog is open.
 */
#include "alertlistdlg.h"

#include <cstdio>
#include <cstdlib>
#include <mmsystem.h>

#include "alertdlg.h"
#include "alertsound.h"
#include "dialogtexts.h"
#include "hostattributes.h"
#include "sessionhelpers.h"
#include "tradedraw.h"
#include "tradenotify.h"
#include "tradesession.h"
#include "tradetexttable.h"

namespace trade {

namespace {

PFN_AlertPlaySound g_player = nullptr;

// A textId of 0 means that title is used as it stands; otherwise the title comes from the text
// table. Entries stand in the order of the COL_ values below, so a column moved in one must move
// in the other.
struct SColumn {
    int textId;
    const char* title;
    int width;
    bool right;
};
const SColumn kColumns[10] = {
    {1016, "", 160, false}, {1017, "", 100, false}, {1005, "", 120, false}, {0, "商品名称", 120, false},
    {1018, "", 80, false},  {1019, "", 120, false}, {1020, "", 120, true},  {1021, "", 120, false},
    {1022, "", 180, false}, {1023, "", 80, false},
};

enum { COL_NUMBER = 0, COL_STATE = 1, COL_SYMBOL = 2, COL_NAME = 3, COL_CONDITION = 4, COL_REPEAT = 5,
       COL_PRICE = 6, COL_HOLD = 7, COL_EXEC = 8, COL_TIMES = 9 };

std::string Number(int v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d", v);
    return buf;
}

std::string StateText(bool enabled) { return CTradeTextTable::Instance().GetText(enabled ? 1058 : 1179); }

}  // namespace

void SetAlertSoundPlayer(PFN_AlertPlaySound fn) { g_player = fn; }

// The replacement player gets the same arguments as the system's, so callers need not know which
// one is set.
BOOL PlayAlertSound(LPCSTR path, UINT flags) { return g_player ? g_player(path, flags) : ::sndPlaySoundA(path, flags); }

// What a firing does on the page: the sound, the notice to the panel, the count in the file
// and in the first row that shows the alert.
class CAlertPageSink : public IAlertFiringSink {
public:
    // The store is opened once per sink, and OnQuotesUpdated makes one sink per quote block, so
    // all firings of a block write through the same store.
    explicit CAlertPageSink(CAlertListDlg& page) : page_(page), file_(page.OpenFile()) {}
    // SND_ASYNC returns at once, so the check of the remaining alerts does not wait for the sound
    // to end.
    void RingAlert() override { PlayAlertSound(page_.soundPath.c_str(), SND_ASYNC); }
    void Notify(const std::string& text) override {
        if (!page_.notifyWnd) return;
        // SendMessageA returns only after the receiver has handled the notice, so the copy can be
        // freed right after it. A receiver that needs the text later must copy it. The length
        // travels in wParam, the text in lParam.
        char* copy = CopyHeapText(text);
        ::SendMessageA(page_.notifyWnd, WM_ALERT_FIRED, text.size(), reinterpret_cast<LPARAM>(copy));
        FreeHeapText(copy);
    }
    void WriteTimes(int alertNumber, int times) override { WriteAlertTimes(*file_, alertNumber, times); }
    void UpdateCount(const std::string& code, const std::string& condition, const std::string& level,
                     int times) override {
        CLstCtlY& list = page_.list;
        const int rows = list.GetItemCount();
        // Rows are matched by their shown text, so level must be formatted just as the price
        // column is: "1.50" does not match "1.5". When two alerts share symbol, condition and
        // price, only the upper row gets the count. Without a match no row changes.
        for (int r = 0; r < rows; ++r) {
            if (std::string(list.GetItemText(r, COL_SYMBOL)) != code ||
                std::string(list.GetItemText(r, COL_CONDITION)) != condition ||
                std::string(list.GetItemText(r, COL_PRICE)) != level)
                continue;
            list.SetCellText(r, COL_TIMES, Number(times).c_str());
            return;
        }
    }

private:
    CAlertListDlg& page_;
    std::unique_ptr<IAlertKeyStore> file_;
};

BEGIN_MESSAGE_MAP(CAlertListDlg, CDialogEx)
    ON_MESSAGE(WM_QUOTES_UPDATED, &CAlertListDlg::OnQuotesUpdated)
    ON_MESSAGE(WM_CLEAR_LISTS, &CAlertListDlg::OnClearLists)
    ON_NOTIFY(NM_RCLICK, CAlertListDlg::IDC_LIST, &CAlertListDlg::OnListRightClick)
    ON_NOTIFY(NM_DBLCLK, CAlertListDlg::IDC_LIST, &CAlertListDlg::OnListDoubleClick)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CAlertListDlg::CAlertListDlg(CWnd* parent) : CDialogEx(IDD, parent), session(CTradeSession::Instance()) {}

void CAlertListDlg::DoDataExchange(CDataExchange* pDX) {
    CDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST, list);
}

BOOL CAlertListDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    ApplyTradeDialogTexts(*this, IDD);
    // Both paths are built from folder and fileNumber as they are now, and LoadAlerts needs
    // alertPath, so this order matters.
    alertPath = AlertFilePath(folder, fileNumber);
    soundPath = AlertSoundPath(folder);
    LoadAlerts();
    return TRUE;
}

// With an empty path each call returns a new memory store, so what is written to it is gone when
// the caller drops it. Callers can therefore write without testing the path.
std::unique_ptr<IAlertKeyStore> CAlertListDlg::OpenFile() const {
    if (alertPath.empty()) return std::unique_ptr<IAlertKeyStore>(new CMemoryAlertStore);
    return std::unique_ptr<IAlertKeyStore>(new CProfileAlertStore(alertPath));
}

void CAlertListDlg::LoadAlerts() {
    const CTradeTextTable& t = CTradeTextTable::Instance();
    for (int c = 0; c < 10; ++c) {
        const std::string title = kColumns[c].textId ? t.GetText(kColumns[c].textId) : kColumns[c].title;
        list.InsertColumn(c, title.c_str(), kColumns[c].right ? LVCFMT_RIGHT : LVCFMT_LEFT, kColumns[c].width);
    }
    list.SetExtendedStyle(0x40020);
    LoadRows();
}

// The lock is released before LoadRows, which takes it itself. Clearing alerts here also matters
// for an empty path, where LoadRows leaves the vector as it finds it.
void CAlertListDlg::ReloadAlerts() {
    ClearRows();
    {
        CSessionGuard g(lock);
        alerts.clear();
    }
    LoadRows();
}

// Row data is freed while the rows still exist, since the list reaches it through them. The alerts
// and count stay as they are.
void CAlertListDlg::ClearRows() {
    list.ClearCellColours();
    list.FreeRowData();
    list.DeleteAllItems();
}

void CAlertListDlg::LoadRows() {
    CSessionGuard g(lock);
    long loaded = 0;
    // An unusable path reads as an empty file.
    if (!alertPath.empty()) {
        CProfileAlertStore file(alertPath);
        alerts = LoadAllAlerts(file, loaded);
    }
    count = static_cast<int>(loaded);
    // Alert numbers start at 1 and vector places at 0: alert 3 is alerts[2] and is inserted at row
    // 2. The cells then go to the index InsertRow returns.
    for (int n = 1; n <= count; ++n) {
        const CAlertSetup& a = alerts[n - 1];
        const int row = list.InsertRow(n - 1, Number(n).c_str());
        // Only a value that reads as the number 1 shows as enabled; an empty or non-numeric USED
        // reads as 0 and shows as disabled.
        list.SetCellText(row, COL_STATE, StateText(std::atol(a.used.c_str()) == 1).c_str());
        list.SetCellText(row, COL_SYMBOL, a.symbol.c_str());
        list.SetCellText(row, COL_NAME, session->GetSymbolName(a.symbol).c_str());
        list.SetCellText(row, COL_CONDITION, a.condition.c_str());
        list.SetCellText(row, COL_REPEAT, a.repeatTimes.c_str());
        const std::string price = AlertPriceColumn(*session, fileNumber, a.symbol, std::atof(a.price.c_str()), true);
        list.SetCellText(row, COL_PRICE, price.c_str());
        list.SetCellText(row, COL_HOLD, a.holdTime.c_str());
        list.SetCellText(row, COL_EXEC, a.exec.c_str());
        list.SetCellText(row, COL_TIMES, Number(a.times).c_str());
    }
}

// wParam carries the size of the block and lParam its address. The lock is handed to
// CheckAlertBlock along with the alerts instead of being taken here.
LRESULT CAlertListDlg::OnQuotesUpdated(WPARAM wParam, LPARAM lParam) {
    CAlertPageSink sink(*this);
    CheckAlertBlock(*session, reinterpret_cast<const void*>(lParam), static_cast<size_t>(wParam), alerts, lock,
                    SAlertTexts::From(CTradeTextTable::Instance()), sink);
    return 0;
}

// Only the rows go. The alerts stay in memory, so later quote blocks are still checked against
// them, though UpdateCount then finds no row to change.
LRESULT CAlertListDlg::OnClearLists(WPARAM, LPARAM) {
    ClearRows();
    return 0;
}

void CAlertListDlg::PrepareMenu(CMenu& popup, bool onRow) {
    ApplyMenuTexts(2, CTradeTextTable::Instance(), [&popup](int id, const std::string& text) {
        return popup.ModifyMenu(id, MF_BYCOMMAND | MF_STRING, id, text.c_str()) != FALSE;
    });
    // A new alert is offered only off the rows, and the other three commands only on a row, since
    // they need an alert to act on.
    popup.EnableMenuItem(ID_NEW, MF_BYCOMMAND | (onRow ? MF_GRAYED : MF_ENABLED));
    for (UINT id : {ID_MODIFY, ID_DELETE, ID_ENABLE})
        popup.EnableMenuItem(id, MF_BYCOMMAND | (onRow ? MF_ENABLED : MF_GRAYED));
}

void CAlertListDlg::OnListRightClick(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    const int item = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR)->iItem;
    CMenu menu;
    if (!menu.LoadMenu(IDR_MENU)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    PrepareMenu(*popup, item >= 0);
    // The position is in screen coordinates, as TrackPopupMenu wants it. The casts to short keep
    // the sign, which is negative on a monitor left of or above the primary one. The chosen
    // command arrives in OnCommand.
    const DWORD pos = ::GetMessagePos();
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, static_cast<short>(LOWORD(pos)),
                          static_cast<short>(HIWORD(pos)), this);
}

void CAlertListDlg::OnListDoubleClick(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    const int item = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR)->iItem;
    if (item >= 0) {
        // ModifyAlert works on the selected row, so the clicked row is selected first.
        list.SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ModifyAlert();
    } else {
        NewAlert();
    }
}

BOOL CAlertListDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // lParam is 0 for menu and accelerator commands and holds a window handle for control
    // notifications, which go to the base class.
    if (lParam == 0 && (id == ID_NEW || id == ID_MODIFY || id == ID_DELETE || id == ID_ENABLE)) {
        RunCommand(id);
        return TRUE;
    }
    return CDialogEx::OnCommand(wParam, lParam);
}

void CAlertListDlg::RunCommand(UINT id) {
    switch (id) {
    case ID_NEW: NewAlert(); break;
    case ID_MODIFY: ModifyAlert(); break;
    case ID_DELETE: DeleteAlert(); break;
    case ID_ENABLE: ToggleAlert(); break;
    default: break;
    }
}

int CAlertListDlg::SelectedRow() { return list.GetNextItem(-1, LVNI_SELECTED); }

// Returns 0 when the number shown has no record, so callers can test it before they index alerts[k
// - 1]. Text that is not a number reads as 0 and is turned down too.
int CAlertListDlg::AlertNumberOfRow(int row) {
    const int k = std::atoi(list.GetItemText(row, COL_NUMBER));
    CSessionGuard g(lock);
    return k >= 1 && static_cast<size_t>(k) <= alerts.size() ? k : 0;
}

// times keeps its initial 0, so an edited alert starts counting again, in line with the "0" that
// ShowDialogValues puts in the row. If FormatAlertPrice refuses the price, price stays empty.
CAlertSetup CAlertListDlg::RecordOf(const CAlertDlg& dlg) const {
    CAlertSetup a;
    a.used = dlg.enabled ? "1" : "0";
    a.alertType = static_cast<const char*>(dlg.alertType);
    a.symbol = static_cast<const char*>(dlg.symbol);
    a.condition = static_cast<const char*>(dlg.condition);
    FormatAlertPrice(dlg.price, a.price);
    a.exec = static_cast<const char*>(dlg.exec);
    a.holdTime = static_cast<const char*>(dlg.holdTime);
    a.repeatTimes = static_cast<const char*>(dlg.repeat);
    return a;
}

void CAlertListDlg::ShowDialogValues(int row, const CAlertDlg& dlg) {
    const std::string code = static_cast<const char*>(dlg.symbol);
    list.SetCellText(row, COL_STATE, StateText(dlg.enabled != 0).c_str());
    list.SetCellText(row, COL_SYMBOL, code.c_str());
    list.SetCellText(row, COL_NAME, session->GetSymbolName(code).c_str());
    list.SetCellText(row, COL_CONDITION, dlg.condition);
    list.SetCellText(row, COL_REPEAT, dlg.repeat);
    list.SetCellText(row, COL_PRICE, AlertPriceColumn(*session, fileNumber, code, dlg.price, false).c_str());
    list.SetCellText(row, COL_HOLD, dlg.holdTime);
    list.SetCellText(row, COL_EXEC, dlg.exec);
    list.SetCellText(row, COL_TIMES, "0");
}

void CAlertListDlg::NewAlert() {
    // The number is taken before the dialog opens and given back on cancel. With 3 alerts the new
    // one is number 4, its row goes in at index 3 and its record is appended as alerts[3], which
    // holds only while count equals the vector's size.
    count += 1;
    const int n = count;
    CAlertDlg dlg(this);
    dlg.folder = folder;
    dlg.fileNumber = fileNumber;
    dlg.alertNumber = n;
    dlg.isNew = 1;
    if (dlg.DoModal() != IDOK) {
        count -= 1;
        return;
    }
    const int row = list.InsertRow(n - 1, Number(n).c_str());
    ShowDialogValues(row, dlg);
    CSessionGuard g(lock);
    alerts.push_back(RecordOf(dlg));
}

void CAlertListDlg::ModifyAlert() {
    const int row = SelectedRow();
    if (row < 0) return;
    const int k = AlertNumberOfRow(row);
    if (!k) return;
    CAlertDlg dlg(this);
    dlg.folder = folder;
    dlg.fileNumber = fileNumber;
    dlg.alertNumber = k;
    dlg.isNew = 0;
    // The lock is taken only after the dialog closes, because DoModal runs a message loop in which
    // quote blocks can still arrive and need it.
    if (dlg.DoModal() != IDOK) return;
    ShowDialogValues(row, dlg);
    CSessionGuard g(lock);
    alerts[k - 1] = RecordOf(dlg);
}

void CAlertListDlg::DeleteAlert() {
    const CTradeTextTable& t = CTradeTextTable::Instance();
    if (MessageBox(t.GetText(1181).c_str(), t.GetText(2038).c_str(), MB_ICONQUESTION | MB_YESNO) != IDYES) return;
    // The selection is read after the question is answered, so the row deleted is the one selected
    // at that moment.
    const int row = SelectedRow();
    if (row < 0) return;
    const int k = AlertNumberOfRow(row);
    if (!k) return;
    // The row data belongs to the row and is deleted by hand here. Setting it to 0 before
    // DeleteItem leaves no stale pointer to be freed a second time.
    delete reinterpret_cast<SListRowData*>(list.GetItemData(row));
    list.SetItemData(row, 0);
    list.DeleteItem(row);
    std::unique_ptr<IAlertKeyStore> file = OpenFile();
    CSessionGuard g(lock);
    // DeleteAlertKeys needs the old count to know how many alerts move down, so count drops only
    // afterwards. Deleting alert 2 of 4 turns the rows showing 3 and 4 into 2 and 3, and the erase
    // below shifts the records the same way.
    DeleteAlertKeys(*file, k, count);
    count -= 1;
    // Rows may be sorted: each later alert's row is found by the number it shows.
    const int rows = list.GetItemCount();
    for (int r = 0; r < rows; ++r) {
        const int shown = std::atoi(list.GetItemText(r, COL_NUMBER));
        if (shown > k) list.SetCellText(r, COL_NUMBER, Number(shown - 1).c_str());
    }
    alerts.erase(alerts.begin() + (k - 1));
}

void CAlertListDlg::ToggleAlert() {
    int row = SelectedRow();
    // Without a selection the command acts on the top row; an empty list ends it at the next test.
    if (row < 0) row = 0;
    if (row >= list.GetItemCount()) return;
    const int k = AlertNumberOfRow(row);
    if (!k) return;
    // The present state is judged by the text in the row, which is compared with the enabled text
    // of the same table that filled it.
    const bool wasOn = std::string(list.GetItemText(row, COL_STATE)) == StateText(true);
    {
        CSessionGuard g(lock);
        list.SetCellText(row, COL_STATE, StateText(!wasOn).c_str());
        alerts[k - 1].used = wasOn ? "0" : "1";
    }
    WriteAlertUsed(*OpenFile(), k, wasOn ? 0 : 1);
}

void CAlertListDlg::OnSize(UINT nType, int cx, int cy) {
    CDialogEx::OnSize(nType, cx, cy);
    // WM_SIZE can arrive before DoDataExchange has attached the list, when it has no window to
    // move.
    if (list.GetSafeHwnd()) list.MoveWindow(0, 0, cx, cy);
}

BOOL CAlertListDlg::OnEraseBkgnd(CDC* pDC) {
    CRect r;
    GetClientRect(&r);
    FillBackgroundBuffered(pDC->GetSafeHdc(), CHostAttributes::Instance().Background(), r.left, r.top, r.right,
                           r.bottom);
    return TRUE;
}

}  // namespace trade
