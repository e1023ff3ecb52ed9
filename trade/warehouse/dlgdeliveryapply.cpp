/*
 * Runs the form on which a buyer or seller declares for delivery. Opening loads spot symbols and
 * declarable receipts into the boxes, applies any preset values and reads the controls back into
 * the members. Submitting reads them again, runs the delivery checks, then sends the order and
 * blocks the button until a result message or the timeout frees it. The chosen side decides
 * whether the receipt controls can be used.
 */
#include "dlgdeliveryapply.h"

#include <vector>

#include "deliveryapply.h"
#include "dlgapplyentrancebin.h"
#include "documentrows.h"
#include "sessionhelpers.h"
#include "tradenotify.h"
#include "tradesession.h"
#include "tradetexttable.h"

namespace trade {

BEGIN_MESSAGE_MAP(CDlgDeliveryApply, CDialog)
    ON_WM_TIMER()
    ON_MESSAGE(WM_PAGE_SUCCESS, &CDlgDeliveryApply::OnResult)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void CDlgDeliveryApply::OnDestroy() {
    HandBackQueuedResults(*this);
    CDialog::OnDestroy();
}

BOOL CDlgDeliveryApply::OnInitDialog() {
    CDialog::OnInitDialog();
    CTradeSession& s = *CTradeSession::Instance();
    HWND symbols = ::GetDlgItem(m_hWnd, IDC_SYMBOL);
    {
        CSessionGuard g(s.spotSymbolsLock);
        s.spotSymbols.ForEach([&](const std::string& code, const CBidSymbolInfoRes&) {
            ::SendMessageA(symbols, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(code.c_str()));
            // Without a preset symbol, the first code visited becomes the choice; a symbol set by
            // the caller is kept.
            if (symbol.empty()) symbol = code;
        });
    }
    SelectLikeCombo(symbols, symbol);
    std::vector<CResCangOrder> receipts;
    s.warehouse.CopyReceipts(receipts);
    HWND box = ::GetDlgItem(m_hWnd, IDC_RECEIPT);
    for (const std::string& id : DeclarableReceipts(receipts))
        ::SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(id.c_str()));
    ::SendMessageA(box, CB_SETCURSEL, 0, 0);
    ::CheckRadioButton(m_hWnd, IDC_BUY, IDC_SELL, buy ? IDC_BUY : IDC_SELL);
    // The order matters: preset values go into the controls, the side switch sets the receipt
    // fields, and the read-back then makes the members match what is really shown. A preset symbol
    // that is not in the list, for example, turns into the first entry.
    WriteControls();
    ApplySideSwitch();
    ReadControls();
    return TRUE;
}

void CDlgDeliveryApply::ReadControls() {
    symbol = DlgText(m_hWnd, IDC_SYMBOL);
    quantity = DlgText(m_hWnd, IDC_QUANTITY);
    receiptText = DlgText(m_hWnd, IDC_RECEIPT_TEXT);
    receipt = DlgText(m_hWnd, IDC_RECEIPT);
}

// Symbol and receipt are left out because their boxes are set by selection in OnInitDialog.
void CDlgDeliveryApply::WriteControls() {
    ::SetDlgItemTextA(m_hWnd, IDC_QUANTITY, quantity.c_str());
    ::SetDlgItemTextA(m_hWnd, IDC_RECEIPT_TEXT, receiptText.c_str());
}

// Only a seller delivers against a receipt, so both receipt controls are disabled while buying.
void CDlgDeliveryApply::ApplySideSwitch() {
    const BOOL sell = ::IsDlgButtonChecked(m_hWnd, IDC_SELL) == BST_CHECKED;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_RECEIPT), sell);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_RECEIPT_TEXT), sell);
}

BOOL CDlgDeliveryApply::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if ((id == IDC_BUY || id == IDC_SELL) && HIWORD(wParam) == BN_CLICKED) {
        ApplySideSwitch();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CDlgDeliveryApply::OnOK() {
    HWND submit = ::GetDlgItem(m_hWnd, IDOK);
    // Enter can lead here as well as a click, so the disabled state is tested before anything is
    // read or sent.
    if (!::IsWindowEnabled(submit)) return;
    ReadControls();
    SDeliveryApplyInput in;
    in.symbol = symbol;
    in.quantity = quantity;
    in.receipt = receipt;
    in.buy = ::IsDlgButtonChecked(m_hWnd, IDC_BUY) == BST_CHECKED;
    in.autoCancel = ::IsDlgButtonChecked(m_hWnd, IDC_AUTO_CANCEL) == BST_CHECKED;
    std::string text;
    const CTradeTextTable& t = CTradeTextTable::Instance();
    // Check 1 leaves the text empty and takes its message from the text table; checks 2 and 3
    // bring their own. A quantity of "0" returns 2, shows that text and sends nothing, and the
    // button stays enabled for another try.
    if (const int failed = CheckDeliveryApply(in, text)) {
        MessageBox(failed == 1 ? t.GetText(1148).c_str() : text.c_str(), t.GetText(1176).c_str(), MB_OK);
        return;
    }
    CTradeSession& s = *CTradeSession::Instance();
    // One declaration per click: the form stays open, so "申报" waits for a result, or 10 s
    // when none comes (an accepted declaration is not reported to the form).
    ::EnableWindow(submit, FALSE);
    SetTimer(TIMER_RESEND, kResendMs, nullptr);
    SendDeliveryOrder(s, FillDeliveryOrder(in, s.AccountId()));
}

// Shared by the result message and the timeout; killing the timer keeps a late tick from ending
// the wait of a later declaration.
void CDlgDeliveryApply::Ready() {
    KillTimer(TIMER_RESEND);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), TRUE);
}

void CDlgDeliveryApply::OnTimer(UINT_PTR id) {
    if (id == TIMER_RESEND) Ready();
    CDialog::OnTimer(id);
}

LRESULT CDlgDeliveryApply::OnResult(WPARAM wParam, LPARAM lParam) {
    Ready();
    ShowFormResult(*this, reinterpret_cast<char*>(lParam));
    // Only this code closes the form, after its text has been shown; any other result leaves it
    // open for another declaration.
    if (wParam == 1166) EndDialog(IDCANCEL);
    return 1;
}

}  // namespace trade
