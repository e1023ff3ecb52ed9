/*
 * Fills the confirmation's seven rows with texts its opener prepared, and composes the notice for
 * the session's last order result; no price is worked out here.
 */
#include "dlgordercheck.h"

#include "tradesession.h"
#include "tradetexttable.h"

namespace trade {

BOOL CDlgOrderCheck::OnInitDialog() {
    CDialog::OnInitDialog();
    // The table points into rows, so the opener must fill rows before DoModal; a later change
    // doesn't reach the controls.
    const struct { int id; const std::string* text; } shown[] = {
        {IDC_SYMBOL, &rows.symbol},         {IDC_QUANTITY, &rows.quantity}, {IDC_TYPE, &rows.type},
        {IDC_PRICE, &rows.price},           {IDC_TAKE_PROFIT, &rows.takeProfit},
        {IDC_STOP_LOSS, &rows.stopLoss},    {IDC_MARGIN, &rows.margin},
    };
    for (const auto& s : shown) ::SetDlgItemTextA(m_hWnd, s.id, s.text->c_str());
    // Above the trading windows, so the order is never confirmed unseen.
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::SetForegroundWindow(m_hWnd);
    ::SetFocus(m_hWnd);
    return TRUE;
}

std::string OrderResultNotice(const CTradeSession& s, int decimals) {
    const CTradeTextTable& t = CTradeTextTable::Instance();
    return ComposeOrderNotice(s.orderResult.Get(), decimals, t.GetText(1177), t.GetText(1005), t.GetText(1099));
}

}  // namespace trade
