#include "mmticketdlg.h"

#include <cstring>
#include <vector>

#include "dlgordercheck.h"
#include "tradenotify.h"
#include "tradesession.h"
#include "tradetexttable.h"

namespace trade {

BEGIN_MESSAGE_MAP(CMmTicketDlg, CDialog)
    ON_WM_DESTROY()
    ON_MESSAGE(WM_MM_TICKET_AWAITING, &CMmTicketDlg::OnAwaiting)
END_MESSAGE_MAP()

CMmTicketDlg::CMmTicketDlg(UINT idd, CWnd* parent)
    : CDialog(idd, parent), session(CTradeSession::Instance()), hold_(*CTradeSession::Instance()) {}

CMmTicketDlg::~CMmTicketDlg() {
    *alive_ = false;
    hold_.Release();
}

CMmTicketDlg::CSendScope::CSendScope(CMmTicketDlg& t) : alive_(t.alive_), ticket_(t), entered_(!t.Busy()) {
    if (entered_) t.sending_ = true;
}

CMmTicketDlg::CSendScope::~CSendScope() {
    if (entered_ && *alive_) ticket_.sending_ = false;
}

// The ticket window goes back to the window this one replaced as soon as this one is gone,
// not when the object is.
void CMmTicketDlg::OnDestroy() {
    hold_.Release();
    // A page's confirmation is owned by the page's top window, which stays: it goes with the
    // page all the same.
    if (confirmation_ && confirmation_->GetSafeHwnd()) confirmation_->EndDialog(IDCANCEL);
    CDialog::OnDestroy();
}

LRESULT CMmTicketDlg::OnAwaiting(WPARAM, LPARAM) { return Waiting() ? 1 : 0; }

INT_PTR CMmTicketDlg::Confirm(const SOrderCheckRows& rows) {
    // Owned by the ticket: when it closes, the ticket (not the main window) comes back to the
    // front with the order's result.
    const std::shared_ptr<bool> alive = alive_;
    CDlgOrderCheck dlg(this);
    dlg.rows = rows;
    confirmation_ = &dlg;
    const INT_PTR r = dlg.DoModal();
    if (!*alive) return IDCANCEL;
    confirmation_ = nullptr;
    return ::IsWindow(m_hWnd) ? r : IDCANCEL;
}

bool CMmTicketDlg::Checked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED; }

std::string CMmTicketDlg::Item(int id) const {
    HWND h = ::GetDlgItem(m_hWnd, id);
    const int n = h ? ::GetWindowTextLengthA(h) : 0;
    std::string s(static_cast<size_t>(n > 0 ? n : 0) + 1, '\0');
    if (h) ::GetWindowTextA(h, &s[0], n + 1);
    s.resize(std::strlen(s.c_str()));
    return s;
}

// A control that already shows the text is left alone: setting it again would put the caret
// of an edit the trader types in back to the start, and the next key before the last one.
// When the text must change under the trader's caret, the caret stays where it was.
void CMmTicketDlg::SetItem(int id, const std::string& text) {
    HWND h = ::GetDlgItem(m_hWnd, id);
    if (h && Item(id) == text) return;
    DWORD start = 0, end = 0;
    char cls[16] = "";
    const bool typing = h && ::GetFocus() == h && ::GetClassNameA(h, cls, sizeof cls) && !::lstrcmpiA(cls, "Edit");
    if (typing) ::SendMessageA(h, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    settingText_ = true;
    ::SetDlgItemTextA(m_hWnd, id, text.c_str());
    settingText_ = false;
    if (typing) {
        const DWORD n = static_cast<DWORD>(text.size());
        ::SendMessageA(h, EM_SETSEL, start < n ? start : n, end < n ? end : n);
    }
}

void CMmTicketDlg::Show(int id, bool on) { ::ShowWindow(::GetDlgItem(m_hWnd, id), on ? SW_SHOW : SW_HIDE); }
void CMmTicketDlg::Enable(int id, bool on) { ::EnableWindow(::GetDlgItem(m_hWnd, id), on ? TRUE : FALSE); }

void CMmTicketDlg::Box(const std::string& text, int captionId, UINT type) {
    ::MessageBoxA(m_hWnd, text.c_str(), CTradeTextTable::Instance().GetText(captionId).c_str(), type);
}

bool CMmTicketDlg::LookupSymbol(const std::string& code, CSymbolParam& out) const {
    std::vector<CSymbolParam> all;
    session->CopyMmSymbols(all);
    for (const CSymbolParam& p : all)
        if (p.col[CSymbolParam::COL_CODE] == code) {
            out = p;
            return true;
        }
    return false;
}

CTicketCountdown::STick CMmTicketDlg::CountdownTick(int button) {
    const CTicketCountdown::STick t = countdown_.Tick();
    if (t.counting) SetItem(button, CountdownCaption(Item(button), t.shown));
    if (t.ended) {
        SetItem(button, RestoredCaption(Item(button)));
        Enable(button, true);
    }
    return t;
}

bool CMmTicketDlg::OrderFailed(int button, bool show) {
    if (!countdown_.OnFailure()) return false;
    if (show) Box(session->LastError(), 1176);
    session->SetLastError("");
    SetItem(button, RestoredCaption(Item(button)));
    Enable(button, true);
    return true;
}

std::string CMmTicketDlg::OrderSucceeded() {
    const std::string notice = OrderResultNotice(*session, terms_.decimals);
    return countdown_.OnSuccess(!notice.empty()) ? notice : std::string();
}

}  // namespace trade
