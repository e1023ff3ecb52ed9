/*
 * Runs the bid order ticket: it fills the symbol list, keeps price and quantity in step with the
 * chosen symbol, and sends one order at a time. Handlers call Save to read the controls into
 * members, change those members, then call Load to write them back. The selected combo text leads
 * through display_ to a symbol code, and Lookup fetches its parameters from the session. Sending
 * locks the order button until a success message, a failure message or the timeout releases it.
 * Quotes reach the price board through OnQuoteChanged, which also stores the decimals that later
 * prices are formatted with.
 */
#include "dlgbidtrade.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "askbuypages.h"
#include "gdipaint.h"
#include "hostattributes.h"
#include "lentskin.h"
#include "quoterecords.h"
#include "sessionhelpers.h"
#include "skinattribute.h"
#include "spothub.h"
#include "spotquotechannel.h"
#include "spotrequests.h"
#include "tradedraw.h"
#include "tradehelpers.h"
#include "tradenotify.h"
#include "tradesession.h"
#include "tradetexttable.h"

namespace trade {

namespace {

std::string WindowText(HWND h) {
    const int n = ::GetWindowTextLengthA(h);
    std::string s(static_cast<size_t>(n > 0 ? n : 0) + 1, '\0');
    ::GetWindowTextA(h, &s[0], n + 1);
    // The reported length may exceed the text actually copied, so the string is cut at the first
    // zero byte.
    s.resize(std::strlen(s.c_str()));
    return s;
}

std::string ComboSelection(CComboBox& c) {
    const int i = c.GetCurSel();
    if (i < 0) return "";
    CString s;
    c.GetLBText(i, s);
    return static_cast<const char*>(s);
}

// The search starts at the top and takes the first entry beginning with the text, ignoring case,
// so a bare code can find its "code [name]" entry. When nothing matches, the selection is cleared;
// otherwise the previous entry would stay selected.
void SelectByPrefix(CComboBox& c, const std::string& text) {
    if (::SendMessageA(c.GetSafeHwnd(), CB_SELECTSTRING, static_cast<WPARAM>(-1),
                       reinterpret_cast<LPARAM>(text.c_str())) == CB_ERR)
        c.SetCurSel(-1);
}

std::string Text(int id) { return CTradeTextTable::Instance().GetText(id); }

}  // namespace

BEGIN_MESSAGE_MAP(CDlgBidTrade, CDialog)
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_TIMER()
    ON_MESSAGE(WM_PAGE_SUCCESS, &CDlgBidTrade::OnOrderSucceeded)
    ON_MESSAGE(WM_PAGE_FAILURE, &CDlgBidTrade::OnOrderFailed)
    ON_MESSAGE(WM_SYMBOLS_CHANGED, &CDlgBidTrade::OnSymbolsChanged)
    ON_MESSAGE(WM_CLEAR_LISTS, &CDlgBidTrade::OnClearTicket)
    ON_MESSAGE(WM_SKIN_CHANGED, &CDlgBidTrade::OnSkinChanged)
    ON_MESSAGE(WM_SET_ORDER_PRICE, &CDlgBidTrade::OnSetOrderPrice)
END_MESSAGE_MAP()

CDlgBidTrade::CDlgBidTrade(CWnd* parent) : CDialog(IDD, parent), session(CTradeSession::Instance()) {}

// Must run before a handler changes a member and calls Load, because Load writes all four fields
// and would otherwise replace what the user has just typed with older text.
void CDlgBidTrade::Save() {
    symbolText = ComboSelection(symbolCombo);
    tradeTypeText = ComboSelection(tradeTypeCombo);
    priceText = WindowText(::GetDlgItem(m_hWnd, IDC_PRICE));
    quantityText = WindowText(::GetDlgItem(m_hWnd, IDC_QUANTITY));
}

void CDlgBidTrade::Load() {
    SelectByPrefix(tradeTypeCombo, tradeTypeText);
    SelectByPrefix(symbolCombo, symbolText);
    ::SetDlgItemTextA(m_hWnd, IDC_PRICE, priceText.c_str());
    ::SetDlgItemTextA(m_hWnd, IDC_QUANTITY, quantityText.c_str());
}

// Text that is not an entry of the combo gives an empty code, which LookupBidSymbol refuses, so
// Lookup returns false for it.
std::string CDlgBidTrade::CodeFromDisplayText(const std::string& text) const {
    auto it = display_.find(text);
    return it == display_.end() ? std::string() : it->second;
}

bool CDlgBidTrade::Lookup(SBidSymbolParams& p) const {
    return LookupBidSymbol(*session, CodeFromDisplayText(symbolText), p);
}

std::string CDlgBidTrade::Format(double price, const SBidSymbolParams& p) const {
    return FormatPriceText(price, p.liveDecimals);
}

void CDlgBidTrade::ShowBox(const std::string& text, const std::string& caption, UINT type) {
    if (caption.empty())
        AfxMessageBox(text.c_str(), type);
    else
        MessageBox(text.c_str(), caption.c_str(), type);
}

// The combo and display_ are rebuilt together, since an entry missing from the map could not be
// turned back into a code. Emptying the combo also drops its selection. The symbols are copied
// from the session first, so the loop works on its own list.
void CDlgBidTrade::FillSymbols() {
    symbolCombo.ResetContent();
    display_.clear();
    std::vector<CBidSymbolInfoRes> symbols;
    session->CopySpotSymbols(symbols);
    for (const CBidSymbolInfoRes& s : symbols) {
        const std::string entry = s.col[0] + " [" + s.col[1] + "]";
        symbolCombo.AddString(entry.c_str());
        display_[entry] = s.col[0];
    }
}

BOOL CDlgBidTrade::OnInitDialog() {
    CDialog::OnInitDialog();
    symbolCombo.SubclassDlgItem(IDC_SYMBOL, this);
    tradeTypeCombo.SubclassDlgItem(IDC_TRADE_TYPE, this);
    orderButton.SubclassDlgItem(IDC_ORDER, this);
    priceBoard.SubclassDlgItem(IDC_BOARD, this);
    brush_.CreateSolidBrush(ColourRef(CHostAttributes::Instance().Background()));
    FillSymbols();
    // With no symbols this selects nothing; Lookup below then fails and the quantity stays as the
    // control had it.
    symbolCombo.SetCurSel(0);
    tradeTypeCombo.SetCurSel(0);
    Check(IDC_BUY, true);
    Check(IDC_OPEN, true);
    Check(IDC_CLOSE_TODAY, true);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_CLOSE_TODAY), FALSE);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_CLOSE_YESTERDAY), FALSE);
    StyleOrderButton(orderButton);
    Save();
    SBidSymbolParams p;
    if (Lookup(p)) quantityText = QuantityText(p.minQuantity);
    Load();
    priceBoard.ShowWindow(showBoard ? SW_SHOW : SW_HIDE);
    const std::string caption = Text(3009), symbolLabel = Text(3010), typeLabel = Text(3011);
    // A text missing from the table leaves the template's own caption in place; the two labels
    // below follow the same rule.
    if (!caption.empty()) orderButton.SetWindowText(caption.c_str());
    if (!symbolLabel.empty()) ::SetDlgItemTextA(m_hWnd, IDC_SYMBOL_LABEL, symbolLabel.c_str());
    if (!typeLabel.empty()) ::SetDlgItemTextA(m_hWnd, IDC_TYPE_LABEL, typeLabel.c_str());
    return TRUE;
}

// Turns the ticket into a sell form when side is nonzero and a buy form when it is 0, then fills
// in price and quantity for the given symbol. An empty symbol keeps the combo's current selection
// and the typed price.
void CDlgBidTrade::SetOrderMode(int side, const std::string& symbol) {
    tradeTypeCombo.SetCurSel(0);
    Save();
    symbolText = symbol;
    quantityText = "0";
    // The radio buttons are hidden but stay in use: OnOrderButton reads side and open from their
    // checks, so the branches below must set them.
    for (int id : {IDC_BUY, IDC_OPEN, IDC_SELL, IDC_TRANSFER}) ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
    tradeTypeCombo.ResetContent();
    auto label = [this](int id, int textId) {
        const std::string t = Text(textId);
        if (!t.empty()) ::SetDlgItemTextA(m_hWnd, id, t.c_str());
    };
    if (side != 0) {
        Check(IDC_BUY, false);
        Check(IDC_SELL, true);
        // The order of the two entries matters: OnTradeTypeChanged treats the first as the
        // transfer and the other as opening. SetCurSel sends no CBN_SELCHANGE, so the checks are
        // set here by hand.
        tradeTypeCombo.AddString(Text(3003).c_str());
        tradeTypeCombo.AddString(Text(3004).c_str());
        tradeTypeCombo.SetCurSel(0);
        Check(IDC_OPEN, false);
        Check(IDC_TRANSFER, true);
        label(IDC_PRICE_LABEL, 3007);
        label(IDC_QUANTITY_LABEL, 3008);
    } else {
        Check(IDC_SELL, false);
        Check(IDC_BUY, true);
        tradeTypeCombo.AddString(Text(3002).c_str());
        tradeTypeCombo.SetCurSel(0);
        Check(IDC_OPEN, true);
        Check(IDC_TRANSFER, false);
        label(IDC_PRICE_LABEL, 3005);
        label(IDC_QUANTITY_LABEL, 3006);
    }
    tradeTypeText = ComboSelection(tradeTypeCombo);
    SBidSymbolParams p;
    if (!symbol.empty()) {
        // Load selects the entry that begins with the given symbol, and Save reads the entry's
        // full text back. Lookup needs this round trip, because display_ is keyed by the full text
        // and not by the code.
        Load();
        Save();
        quantityText = "0";
        if (Lookup(p)) {
            priceText = Format(p.live[Checked(IDC_BUY) ? 1 : 2], p);
            quantityText = QuantityText(p.minQuantity);
        }
    } else {
        // Save rereads the symbol from the combo, which is wanted here, but it would also bring
        // back the old quantity. That is why the "0" is set aside and restored, to stand if no
        // symbol is found.
        const std::string keepQuantity = quantityText;
        Save();
        quantityText = keepQuantity;
        if (Lookup(p)) quantityText = QuantityText(p.minQuantity);
    }
    Load();
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Save();
}

// For a buy the checks are forced to buy and open whatever the entry. For a sell the first entry
// means transfer and another means open; these checks later decide the order type in BidOrderKind.
void CDlgBidTrade::OnTradeTypeChanged() {
    const int i = tradeTypeCombo.GetCurSel();
    if (!Checked(IDC_BUY)) {
        Check(IDC_SELL, true);
        Check(IDC_BUY, false);
        Check(IDC_OPEN, i != 0);
        Check(IDC_TRANSFER, i == 0);
    } else {
        Check(IDC_SELL, false);
        Check(IDC_BUY, true);
        Check(IDC_OPEN, true);
        Check(IDC_TRANSFER, false);
    }
}

void CDlgBidTrade::PostSymbolToChart(const std::string& code) {
    auto* channel = static_cast<CSpotQuoteDate*>(CHostAttributes::Instance().QuoteChannel());
    // Without a channel or a living chart window the ticket works on and the chart just isn't
    // told.
    if (!channel || !::IsWindow(channel->chartWindow)) return;
    // Sent, not posted: the chart only reads the code, so the buffer stays ours and lives
    // exactly as long as the chart needs it. A posted heap copy was freed by no one (the
    // chart's program may not free what this library allocated).
    char buffer[11];
    SpotSelectBuffer(code, buffer);
    ::SendMessageA(channel->chartWindow, WM_SPOT_SELECT_SYMBOL, 0, reinterpret_cast<LPARAM>(buffer));
}

// A new symbol replaces both price and quantity, since the old values belong to another symbol's
// price and minimum. If the lookup fails, Load writes back what Save read and the chart is left
// alone.
void CDlgBidTrade::OnSymbolChanged() {
    Save();
    SBidSymbolParams p;
    if (Lookup(p)) {
        // Index 1 of the live prices serves a buy and index 2 a sell, the same choice as in
        // SetOrderMode and OnPickPrice.
        priceText = Format(p.live[Checked(IDC_BUY) ? 1 : 2], p);
        quantityText = QuantityText(p.minQuantity);
        PostSymbolToChart(p.code);
    }
    Load();
}

// Runs when Buy or Sell is clicked, so that the price follows the side; the typed quantity is
// kept.
void CDlgBidTrade::OnPickPrice() {
    Save();
    SBidSymbolParams p;
    if (Lookup(p)) priceText = Format(p.live[Checked(IDC_BUY) ? 1 : 2], p);
    Load();
}

// Save comes first so that the step starts from the price as typed. Format then rounds the result
// to the symbol's live decimals, which drops the remainder of the single-precision addition.
void CDlgBidTrade::OnPriceSpin(int delta) {
    Save();
    SBidSymbolParams p;
    if (Lookup(p) && delta != 0)
        priceText = Format(PriceAfterArrow(std::atof(priceText.c_str()), p.priceStep, delta), p);
    Load();
}

void CDlgBidTrade::OnQuantitySpin(int delta) {
    Save();
    SBidSymbolParams p;
    if (Lookup(p) && delta != 0) quantityText = QuantityText(QuantityAfterArrow(std::atof(quantityText.c_str()), p, delta));
    Load();
}

LRESULT CDlgBidTrade::OnSetOrderPrice(WPARAM w, LPARAM l) {
    Save();
    SBidSymbolParams p;
    // The whole part travels in WPARAM and the fraction in LPARAM. Without a known symbol there is
    // no decimal count to format with, so the price stays unchanged.
    if (Lookup(p)) priceText = Format(BoardPickedPrice(static_cast<long>(w), static_cast<long>(l)), p);
    Load();
    return 1;
}

void CDlgBidTrade::OnOrderButton() {
    // One order at a time: a click that arrives while an answer is awaited does nothing.
    if (waiting_ || !orderButton.IsWindowEnabled()) return;
    Save();
    SBidTicketFields f;
    f.symbolText = symbolText;
    f.tradeTypeText = tradeTypeText;
    f.priceText = priceText;
    f.quantityText = quantityText;
    f.buy = Checked(IDC_BUY);
    f.open = Checked(IDC_OPEN);
    f.closeToday = Checked(IDC_CLOSE_TODAY);
    SBidSymbolParams p;
    // When the symbol is unknown p keeps its defaults; CheckBidOrder returns before it reads them.
    const bool found = Lookup(p);
    const BID_CHECK c = CheckBidOrder(f, found, p);
    // These two results have no fixed text: their message is put together from the symbol's stored
    // minimum and step, so they are handled before the plain box.
    if (c == BID_CHECK_STEP || c == BID_CHECK_ZERO_STEP) {
        ShowBox(BidStepMessage(Text(1164), p), Text(1176), MB_OK);
        return;
    }
    if (c != BID_CHECK_OK) {
        ShowBox(BidCheckText(c), "", MB_OK);
        return;
    }
    // The lock comes after all the checks, so a refused order leaves the button usable. From here
    // on, either ToIdle or OnTimer has to release it.
    orderButton.EnableWindow(FALSE);
    waiting_ = true;
    CBidOrderReq req;
    FillBidOrderReq(req, session->AccountId(), f, CodeFromDisplayText(symbolText));
    SendBidOrder(*session, req);
    SetTimer(TIMER_ANSWER, ANSWER_TIMEOUT_MS, nullptr);
}

// Both answers end here. Stopping the timer matters as much as freeing the button, or the timeout
// would still run for an order already answered.
void CDlgBidTrade::ToIdle() {
    KillTimer(TIMER_ANSWER);
    waiting_ = false;
    orderButton.EnableWindow(TRUE);
}

LRESULT CDlgBidTrade::OnOrderSucceeded(WPARAM, LPARAM) {
    ToIdle();
    return 1;
}

LRESULT CDlgBidTrade::OnOrderFailed(WPARAM, LPARAM) {
    ToIdle();
    return 1;
}

void CDlgBidTrade::OnTimer(UINT_PTR id) {
    if (id == TIMER_ANSWER) {
        // The timer is stopped before the box opens, because the box pumps messages and the timer
        // would fire again behind it.
        KillTimer(TIMER_ANSWER);
        // KillTimer does not remove a WM_TIMER already queued, so one may still arrive after the
        // answer; waiting_ is false by then and no box appears. The button stays disabled until
        // the box is closed, which holds off a new order meanwhile.
        const bool wasWaiting = waiting_;
        waiting_ = false;
        if (wasWaiting && IsWindowVisible()) ShowBox("通讯异常，请重新登录已确定订单状态！", "", MB_OK);
        orderButton.EnableWindow(TRUE);
    }
    CDialog::OnTimer(id);
}

LRESULT CDlgBidTrade::OnSymbolsChanged(WPARAM, LPARAM) {
    FillSymbols();
    return 1;
}

LRESULT CDlgBidTrade::OnClearTicket(WPARAM, LPARAM) {
    // Reads the trade type into its member, so that the Load below selects it again while symbol,
    // price and quantity are reset.
    Save();
    symbolCombo.ResetContent();
    symbolText.clear();
    priceText.clear();
    quantityText = "0";
    Load();
    return 1;
}

LRESULT CDlgBidTrade::OnSkinChanged(WPARAM, LPARAM) {
    brush_.DeleteObject();
    brush_.CreateSolidBrush(ColourRef(CHostAttributes::Instance().Background()));
    Invalidate();
    return 1;
}

void CDlgBidTrade::OnQuoteChanged() {
    auto* channel = static_cast<CSpotQuoteDate*>(CHostAttributes::Instance().QuoteChannel());
    if (!channel || !channel->buffer) return;
    SSpotQuoteRecord quote;
    // Code, board and decimals are all taken from this one local copy of the record.
    std::memcpy(&quote, channel->buffer, sizeof quote);
    const std::string code = QuoteRecordCode(&quote, kSpotQuoteCodeBytes);
    // The combo is read directly instead of through Save, so an incoming quote leaves the ticket's
    // members alone.
    const std::string mine = CodeFromDisplayText(ComboSelection(symbolCombo));
    // Quotes for other symbols are dropped; the comparison ignores case.
    if (mine.empty() || MbsICompare(mine.c_str(), code.c_str()) != 0) return;
    priceBoard.SetQuote(quote);
    // Later calls of Lookup pick this count up, so prices are formatted with the decimals of the
    // latest quote shown.
    StoreLiveDecimals(*session, mine, quote.decimals);
}

BOOL CDlgBidTrade::OnEraseBkgnd(CDC* pDC) { return EraseSkinnedBackground(m_hWnd, pDC->GetSafeHdc()); }

HBRUSH CDlgBidTrade::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    if (nCtlColor != CTLCOLOR_STATIC) return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    return SkinnedStaticColours(pDC->GetSafeHdc(), static_cast<HBRUSH>(brush_.GetSafeHandle()));
}

BOOL CDlgBidTrade::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    // A nonzero lParam means the message comes from a control and not from a menu or accelerator.
    if (lParam && code == BN_CLICKED) {
        switch (id) {
        case IDC_ORDER: OnOrderButton(); return TRUE;
        case IDC_BUY: case IDC_SELL: OnPickPrice(); return TRUE;
        // Today or yesterday is a choice for closing a position, so both buttons are disabled for
        // opening and enabled for a transfer.
        case IDC_OPEN:
            ::EnableWindow(::GetDlgItem(m_hWnd, IDC_CLOSE_TODAY), FALSE);
            ::EnableWindow(::GetDlgItem(m_hWnd, IDC_CLOSE_YESTERDAY), FALSE);
            return TRUE;
        case IDC_TRANSFER:
            ::EnableWindow(::GetDlgItem(m_hWnd, IDC_CLOSE_TODAY), TRUE);
            ::EnableWindow(::GetDlgItem(m_hWnd, IDC_CLOSE_YESTERDAY), TRUE);
            return TRUE;
        }
    }
    if (lParam && code == CBN_SELCHANGE) {
        if (id == IDC_SYMBOL) { OnSymbolChanged(); return TRUE; }
        if (id == IDC_TRADE_TYPE) { OnTradeTypeChanged(); return TRUE; }
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CDlgBidTrade::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const NMHDR* h = reinterpret_cast<const NMHDR*>(lParam);
    if (h && h->code == UDN_DELTAPOS && (h->idFrom == IDC_PRICE_SPIN || h->idFrom == IDC_QUANTITY_SPIN)) {
        // The cast holds only because the code was checked to be UDN_DELTAPOS, whose header is the
        // start of an NMUPDOWN.
        const int delta = reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta;
        if (h->idFrom == IDC_PRICE_SPIN) OnPriceSpin(delta);
        else OnQuantitySpin(delta);
        *pResult = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

}  // namespace trade
