/*
 * Runs the warehouse entry application form, together with helpers for reading controls, date
 * pickers and result texts that other forms can use. Opening fills the controls from defaults or
 * from a stored application; a one-second timer then keeps the piece count in step with the
 * weights. Submitting reads the controls, checks them, sends the request and disables the button
 * until an answer or a timeout. Answers arrive as posted messages carrying heap text that the form
 * must free or pass on, and only success closes the form.
 */
#include "dlgapplyentrancebin.h"

#include <commctrl.h>

#include <cstdlib>
#include <vector>

#include "documentrows.h"
#include "sessionhelpers.h"
#include "tradenotify.h"
#include "tradesession.h"
#include "tradetexttable.h"
#include "warehouseops.h"
#include "warehouserequests.h"
#include "warehousestatus.h"

namespace trade {

// The buffer has one byte more than the text for the terminator, which the final resize drops. A
// missing control or an empty one gives an empty string.
std::string DlgText(HWND dlg, int id) {
    HWND h = ::GetDlgItem(dlg, id);
    const int n = h ? ::GetWindowTextLengthA(h) : 0;
    std::string s(static_cast<size_t>(n) + 1, '\0');
    if (n > 0) ::GetWindowTextA(h, &s[0], n + 1);
    s.resize(static_cast<size_t>(n));
    return s;
}

std::time_t PickerTime(HWND picker) {
    SYSTEMTIME st = {};
    // A picker that holds no date, or fails to answer, counts as the present moment.
    if (DateTime_GetSystemtime(picker, &st) != GDT_VALID) return std::time(nullptr);
    std::tm tm = {};
    // tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2; SetPickerTime
    // reverses both shifts.
    tm.tm_year = st.wYear - 1900;
    tm.tm_mon = st.wMonth - 1;
    tm.tm_mday = st.wDay;
    tm.tm_hour = st.wHour;
    tm.tm_min = st.wMinute;
    tm.tm_sec = st.wSecond;
    // A negative value lets mktime work out whether daylight saving applies on that date; a fixed
    // 0 would shift summer times by an hour.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

void SetPickerTime(HWND picker, std::time_t t) {
    std::tm tm = {};
    localtime_s(&tm, &t);
    SYSTEMTIME st = {};
    st.wYear = static_cast<WORD>(tm.tm_year + 1900);
    st.wMonth = static_cast<WORD>(tm.tm_mon + 1);
    st.wDay = static_cast<WORD>(tm.tm_mday);
    st.wHour = static_cast<WORD>(tm.tm_hour);
    st.wMinute = static_cast<WORD>(tm.tm_min);
    st.wSecond = static_cast<WORD>(tm.tm_sec);
    DateTime_SetSystemtime(picker, GDT_VALID, &st);
}

void SelectLikeCombo(HWND combo, const std::string& text) {
    ::SendMessageA(combo, CB_SETCURSEL, 0, 0);
    const LRESULT found = ::SendMessageA(combo, CB_FINDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (found != CB_ERR) ::SendMessageA(combo, CB_SETCURSEL, found, 0);
}

// Takes ownership of the text. It is copied and freed before the box opens, because the box runs
// its own message loop and returns only when the user closes it.
void ShowFormResult(CWnd& form, char* text) {
    const std::string copy = text ? text : "";
    FreeHeapText(text);
    if (!copy.empty())
        form.MessageBox(copy.c_str(), CTradeTextTable::Instance().GetText(2038).c_str(), MB_ICONINFORMATION);
}

// Empties the form's queue of both result messages. Each text ends with exactly one owner: the
// page if the post succeeds, otherwise it is freed here. A message without text has nothing to
// save and is dropped.
void HandBackQueuedResults(CDialog& form) {
    HWND self = form.GetSafeHwnd();
    HWND page = form.m_pParentWnd ? form.m_pParentWnd->GetSafeHwnd() : nullptr;
    if (!self) return;
    for (UINT msg : {static_cast<UINT>(WM_PAGE_SUCCESS), static_cast<UINT>(WM_PAGE_FAILURE)}) {
        MSG queued;
        while (::PeekMessageA(&queued, self, msg, msg, PM_REMOVE)) {
            char* text = reinterpret_cast<char*>(queued.lParam);
            if (!text) continue;
            if (!(page && ::IsWindow(page) && ::PostMessageA(page, msg, queued.wParam, queued.lParam))) FreeHeapText(text);
        }
    }
}

BEGIN_MESSAGE_MAP(CDlgApplyEntranceBin, CDialog)
    ON_WM_TIMER()
    ON_MESSAGE(WM_WAREHOUSES_CHANGED, &CDlgApplyEntranceBin::OnWarehousesChanged)
    ON_MESSAGE(WM_PAGE_SUCCESS, &CDlgApplyEntranceBin::OnSuccess)
    ON_MESSAGE(WM_PAGE_FAILURE, &CDlgApplyEntranceBin::OnFailure)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void CDlgApplyEntranceBin::OnDestroy() {
    // This must happen while the window still exists: messages queued for a destroyed window are
    // discarded, and the pointers they carry would be lost.
    HandBackQueuedResults(*this);
    CDialog::OnDestroy();
}

BOOL CDlgApplyEntranceBin::OnInitDialog() {
    CDialog::OnInitDialog();
    CTradeSession& s = *CTradeSession::Instance();
    // The working record: new-mode defaults, replaced by the application of that id.
    const std::time_t now = std::time(nullptr);
    std::string warehouseId, symbol, weight = "0", unit = "0", count = "0", batch, packing, maker;
    std::string produced = FormDay(now), planned = FormDay(now);
    if (!applicationId.empty()) {
        std::vector<CResEntranceBinReq> applies;
        s.warehouse.CopyEntryApplies(applies);
        for (const CResEntranceBinReq& a : applies) {
            // If no stored application has this id, the loop ends without a hit and the form opens
            // with the new-mode defaults.
            if (FieldByTag(a, 1142) != applicationId) continue;
            auto f = [&a](int tag) -> const std::string& { return FieldByTag(a, tag); };
            warehouseId = f(1114), symbol = f(55), weight = f(1141), unit = f(1116), count = f(1117);
            planned = f(1140), batch = f(1119), produced = f(1120), packing = f(1121), maker = f(1122);
            break;
        }
    }
    HWND symbols = ::GetDlgItem(m_hWnd, IDC_SYMBOL);
    {
        CSessionGuard g(s.spotSymbolsLock);
        s.spotSymbols.ForEach([symbols](const std::string& code, const CBidSymbolInfoRes&) {
            ::SendMessageA(symbols, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(code.c_str()));
        });
    }
    // The selection can only follow the filling above, since it searches the entries already in
    // the box.
    SelectLikeCombo(symbols, symbol);
    // The record holds a warehouse id while the box lists names, so the id is translated first; an
    // empty name selects the first entry.
    FillWarehouses(warehouseId.empty() ? std::string() : s.warehouse.GetWarehouseName(warehouseId));
    SetPickerTime(::GetDlgItem(m_hWnd, IDC_PRODUCED), ReadFormDate(produced, now));
    SetPickerTime(::GetDlgItem(m_hWnd, IDC_PLANNED), ReadFormDate(planned, now));
    ::SetDlgItemTextA(m_hWnd, IDC_WEIGHT, WeightText(atof(weight.c_str())).c_str());
    ::SetDlgItemTextA(m_hWnd, IDC_UNIT, WeightText(atof(unit.c_str())).c_str());
    ::SetDlgItemTextA(m_hWnd, IDC_COUNT, FormatPriceText(atof(count.c_str()), 2).c_str());
    ::SetDlgItemTextA(m_hWnd, IDC_BATCH, batch.c_str());
    ::SetDlgItemTextA(m_hWnd, IDC_PACKING, packing.c_str());
    ::SetDlgItemTextA(m_hWnd, IDC_MAKER, maker.c_str());
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_COUNT), FALSE);
    // The count edit is disabled for typing, so this timer is what keeps its value current.
    SetTimer(TIMER_COUNT, 1000, nullptr);
    return TRUE;
}

// Rebuilds the list from the session's warehouses. The reset also wipes the selection, so callers
// pass the name to select again, or an empty string for the first entry.
void CDlgApplyEntranceBin::FillWarehouses(const std::string& select) {
    HWND box = ::GetDlgItem(m_hWnd, IDC_WAREHOUSE);
    ::SendMessageA(box, CB_RESETCONTENT, 0, 0);
    std::vector<CResBinInfo> list;
    CTradeSession::Instance()->warehouse.CopyWarehouses(list);
    for (const CResBinInfo& w : list)
        ::SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(w.col[CResBinInfo::COL_NAME].c_str()));
    if (select.empty())
        ::SendMessageA(box, CB_SETCURSEL, 0, 0);
    else
        SelectLikeCombo(box, select);
}

SEntryApplyInput CDlgApplyEntranceBin::ReadInput() const {
    SEntryApplyInput in;
    in.warehouse = DlgText(m_hWnd, IDC_WAREHOUSE);
    in.symbol = DlgText(m_hWnd, IDC_SYMBOL);
    in.weight = DlgText(m_hWnd, IDC_WEIGHT);
    in.unitWeight = DlgText(m_hWnd, IDC_UNIT);
    in.count = DlgText(m_hWnd, IDC_COUNT);
    in.batch = DlgText(m_hWnd, IDC_BATCH);
    in.packing = DlgText(m_hWnd, IDC_PACKING);
    in.maker = DlgText(m_hWnd, IDC_MAKER);
    in.produced = PickerTime(::GetDlgItem(m_hWnd, IDC_PRODUCED));
    in.planned = PickerTime(::GetDlgItem(m_hWnd, IDC_PLANNED));
    return in;
}

void CDlgApplyEntranceBin::Tick() {
    const SEntryApplyInput in = ReadInput();
    const std::string count = EntryPieceCount(in.weight, in.unitWeight, in.count);
    // Writing only on a real change spares the edit a repaint every second.
    if (count != in.count) ::SetDlgItemTextA(m_hWnd, IDC_COUNT, count.c_str());
}

void CDlgApplyEntranceBin::OnTimer(UINT_PTR id) {
    if (id == TIMER_COUNT) Tick();
    // Ready kills this timer, so it fires once per send.
    if (id == TIMER_RESEND) Ready();
    CDialog::OnTimer(id);
}

BOOL CDlgApplyEntranceBin::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_APPLY && HIWORD(wParam) == BN_CLICKED) {
        Submit();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CDlgApplyEntranceBin::Submit() {
    // Drops a click that arrives while an earlier request is still waiting.
    if (!::IsWindowEnabled(::GetDlgItem(m_hWnd, IDC_APPLY))) return;
    const SEntryApplyInput in = ReadInput();
    const std::string refusal = CheckEntryApply(in);
    if (!refusal.empty()) {
        AfxMessageBox(refusal.c_str(), MB_OK);
        return;
    }
    // Any other mode stops before the button is disabled, so the form does not sit waiting for an
    // answer to a request never sent.
    if (mode != 0 && mode != 1) return;
    CTradeSession& s = *CTradeSession::Instance();
    // The user picks a warehouse by name but the request carries its id. The application id goes
    // along only when modifying; a new application passes an empty one.
    const CReqEntranceBinReq req = FillEntryApply(in, s.AccountId(), s.warehouse.GetWarehouseId(in.warehouse),
                                                  mode == 1 ? applicationId : std::string());
    // One application per click: the button waits for the answer, or 10 s when none comes.
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_APPLY), FALSE);
    SetTimer(TIMER_RESEND, kResendMs, nullptr);
    if (mode == 0)
        SendEntryApply(s, req);
    else
        SendModifyEntryApply(s, req);
}

// Ends the wait after a send; success, failure and the timeout all come through here.
void CDlgApplyEntranceBin::Ready() {
    KillTimer(TIMER_RESEND);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_APPLY), TRUE);
}

LRESULT CDlgApplyEntranceBin::OnWarehousesChanged(WPARAM, LPARAM) {
    // Keeps the user's choice across the refill: the name is read before FillWarehouses clears the
    // box. A blank choice falls back to the first entry.
    FillWarehouses(TrimText(DlgText(m_hWnd, IDC_WAREHOUSE)).empty() ? std::string() : DlgText(m_hWnd, IDC_WAREHOUSE));
    return 1;
}

LRESULT CDlgApplyEntranceBin::OnSuccess(WPARAM, LPARAM lParam) {
    Ready();
    ShowFormResult(*this, reinterpret_cast<char*>(lParam));
    // Reached only after the user has closed the result box.
    EndDialog(IDOK);
    return 0;
}

// Leaves the form open with its contents, so the user can correct them and apply again.
LRESULT CDlgApplyEntranceBin::OnFailure(WPARAM, LPARAM lParam) {
    Ready();
    ShowFormResult(*this, reinterpret_cast<char*>(lParam));
    return 0;
}

}  // namespace trade
