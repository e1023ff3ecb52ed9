/*
 * Drives the order-entry page from one copied set of symbol terms and quote. Picking a symbol
 * replaces terms_ and quote_ and sets haveSymbol_, which side clicks, price steps and the quote
 * handler require; a document or side change then refills lots, prices and limit fields from that
 * copy. Arriving quotes update quote_ and the price label. PlaceOrder gathers the controls,
 * freezes the quote, confirms if asked, checks and sends, after which the timer counts until a
 * result or time-out. OnInitDialog has to attach the combo boxes before anything asks for the
 * document or symbol.
 */
#include "dlgopenordermuchinfo.h"

#include <cstdlib>
#include <cstring>

#include "lotlist.h"
#include "openticketview.h"
#include "ticketdefaults.h"
#include "ticketpaint.h"
#include "tradedraw.h"
#include "tradenotify.h"
#include "tradesession.h"
#include "tradetexttable.h"

namespace trade {

namespace {

const COLORREF kLabelBack = 0xEAD999;

std::string Text(int id) { return CTradeTextTable::Instance().GetText(id); }

// 1234.5 gives "1234.50". The largest double needs 313 characters in this form, sign included, so
// the buffer can't cut the text.
std::string TwoDecimals(double v) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.02f", v);
    return buf;
}

// The controls each document shows; the other document's are hidden.
const int kLimitOnly[] = {7198, 7214, 7215, 7200, 7201, 7210, 7211, 7208, 7209, 7216, 7217, 7182, 7197};
const int kMarketOnly[] = {7205, 7178};

}  // namespace

BEGIN_MESSAGE_MAP(CDlgOpenOrderMuchInfo, CMmTicketDlg)
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_TIMER()
    ON_MESSAGE(WM_QUOTES_UPDATED, &CDlgOpenOrderMuchInfo::OnQuotes)
    ON_MESSAGE(WM_PAGE_SUCCESS, &CDlgOpenOrderMuchInfo::OnOrderSucceeded)
    ON_MESSAGE(WM_PAGE_FAILURE, &CDlgOpenOrderMuchInfo::OnOrderFailed)
    ON_MESSAGE(WM_CLEAR_LISTS, &CDlgOpenOrderMuchInfo::OnClearLists)
END_MESSAGE_MAP()

CDlgOpenOrderMuchInfo::CDlgOpenOrderMuchInfo(CWnd* parent) : CMmTicketDlg(IDD, parent) {}

// Index 1 is the second AddString in OnInitDialog, so those two calls must keep their order. No
// selection gives -1 and counts as market.
bool CDlgOpenOrderMuchInfo::Limit() const { return docCombo_.GetCurSel() == 1; }
bool CDlgOpenOrderMuchInfo::Buy() const { return !Checked(IDC_SELL); }

BOOL CDlgOpenOrderMuchInfo::OnInitDialog() {
    CMmTicketDlg::OnInitDialog();
    // Attach before use: Limit() and SetSymbol reach the lists through these objects, which have
    // no window until now.
    docCombo_.SubclassDlgItem(IDC_DOC, this);
    symbolCombo_.SubclassDlgItem(IDC_SYMBOL, this);
    lotsCombo_.SubclassDlgItem(IDC_LOTS, this);
    priceLabel.SubclassDlgItem(IDC_PRICE_LABEL, this);
    stopRef.SubclassDlgItem(IDC_STOP_REF, this);
    profitRef.SubclassDlgItem(IDC_PROFIT_REF, this);
    docCombo_.AddString("市价建仓单");
    docCombo_.AddString("限价建仓单");
    ::CheckDlgButton(m_hWnd, IDC_DEVIATION_ON, BST_CHECKED);
    Show(IDC_VALIDITY_CAPTION, false);
    Show(IDC_VALIDITY, false);
    for (CLabel* l : {&priceLabel, &stopRef, &profitRef}) l->SetBkColor(kLabelBack);
    priceLabel.SetFontSize(20);
    // The template keeps the side price hidden; the page shows it, so the trader sees the
    // price the order goes at.
    priceLabel.ShowWindow(SW_SHOW);
    ::SendDlgItemMessageA(m_hWnd, IDC_PRICE_SPIN, UDM_SETRANGE32, 0, 100);
    // Results and quotes reach the page through the session's ticket window from the start.
    hold_.Take(m_hWnd);
    // Comes last because it fills the controls attached above. The argument refers to the very
    // member it assigns, which leaves a std::string unchanged.
    SetSymbol(symbol_);
    return TRUE;
}

void CDlgOpenOrderMuchInfo::SetSymbol(const std::string& symbol) {
    symbol_ = symbol;
    defaultDoc_ = 0;
    ::CheckDlgButton(m_hWnd, IDC_BUY, BST_CHECKED);
    ::CheckDlgButton(m_hWnd, IDC_SELL, BST_UNCHECKED);
    // The map is copied under its lock; any message below is shown with no lock held.
    const STicketSymbol chosen = ChooseTicketSymbol(*session, symbol);
    symbolCombo_.ResetContent();
    for (const std::string& c : chosen.codes) symbolCombo_.AddString(c.c_str());
    if (!chosen.found) {
        if (chosen.reportMissing) Box(symbol + Text(1166), 1176);
        return;
    }
    // A start index of -1 searches the whole list. No match gives CB_ERR, also -1, which clears
    // the selection and makes OnSymbolChanged return at once.
    symbolCombo_.SetCurSel(static_cast<int>(::SendMessageA(symbolCombo_.GetSafeHwnd(), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                            reinterpret_cast<LPARAM>(chosen.selected.c_str()))));
    // Setting a selection from code sends no CBN_SELCHANGE, so the document's layout is applied by
    // the direct call.
    docCombo_.SetCurSel(defaultDoc_);
    OnDocumentChanged();
    const CLocalSetup setup = session->localSetup.Get();
    ::CheckDlgButton(m_hWnd, IDC_CONFIRM, setup.needCheck == "1" ? BST_CHECKED : BST_UNCHECKED);
    // Must follow OnDocumentChanged, which writes the symbol's default deviation into a market
    // ticket; earlier, the saved value would be overwritten.
    if (!setup.setupDeviation.empty()) SetItem(IDC_DEVIATION, setup.setupDeviation);
    priceArmed_ = true;
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CDlgOpenOrderMuchInfo::OnDocumentChanged() {
    const bool limit = Limit();
    for (int id : kLimitOnly) Show(id, limit);
    for (int id : kMarketOnly) Show(id, !limit);
    Show(IDC_VALIDITY_CAPTION, false);
    Show(IDC_VALIDITY, false);
    HWND price = ::GetDlgItem(m_hWnd, IDC_PRICE);
    ::SendMessageA(price, EM_SETREADONLY, limit ? FALSE : TRUE, 0);
    if (limit) {
        // Made once, at the first limit document. WM_SETFONT doesn't hand over ownership, so the
        // font lives in a member as long as the page.
        if (!bigFont_.GetSafeHandle()) CreateSimpleFont("Meiryo", ANSI_CHARSET, FF_SWISS, bigFont_, 35, FW_BOLD);
        ::SendMessageA(price, WM_SETFONT, reinterpret_cast<WPARAM>(bigFont_.GetSafeHandle()), TRUE);
    } else {
        ::SendMessageA(price, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(SYSTEM_FIXED_FONT)), TRUE);
    }
    // Both run again because lot choices, price text and limit fields depend on the document. The
    // symbol goes first: it reloads the terms and quote that the side step reads.
    OnSymbolChanged();
    OnSideClicked();
    // The two documents share the lower rows: nothing of the other one may stay on screen.
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Works in a chain: total funds give the reference lots, and those with the available funds give
// the lot list. A side click passes false, since the side changes the reference lots but not the
// funds row.
void CDlgOpenOrderMuchInfo::ShowView(bool fundsToo) {
    const CFundsRes funds = session->CopyFunds();
    const double total = TicketFunds(funds);
    if (fundsToo) SetItem(IDC_FUNDS, TwoDecimals(total));
    const double reference = ReferenceLots(terms_, quote_, Buy(), total);
    SetItem(IDC_REFERENCE_LOTS, TwoDecimals(reference));
    const CLocalSetup setup = session->localSetup.Get();
    const SLotChoices lots = OpenTicketLots(terms_, quote_, Limit(), reference,
                                            atof(funds.col[CFundsRes::COL_AVAILABLE].c_str()), setup.volumeMode,
                                            setup.setupVolume);
    lotsCombo_.ResetContent();
    for (const std::string& l : lots.list) lotsCombo_.AddString(l.c_str());
    if (!lots.list.empty()) lotsCombo_.SetCurSel(0);
    // A given text replaces the first entry just selected. With no entries the field is written
    // even if the text is empty, which PlaceOrder then refuses.
    if (!lots.lotsText.empty() || lots.list.empty()) SetItem(IDC_LOTS, lots.lotsText);
}

void CDlgOpenOrderMuchInfo::OnSymbolChanged() {
    const int i = symbolCombo_.GetCurSel();
    if (i < 0) return;
    CString code;
    symbolCombo_.GetLBText(i, code);
    CSymbolParam found;
    if (!LookupSymbol(code.GetString(), found)) return;
    terms_ = SMmTerms::From(found);
    quote_ = SMmQuote::From(found);
    haveSymbol_ = true;
    ShowView(true);
    if (Limit())
        EmptyLimitTexts();
    else
        SetItem(IDC_DEVIATION, terms_.defaultDeviationText);
    ShowPrice();
}

void CDlgOpenOrderMuchInfo::OnSideClicked() {
    if (!haveSymbol_) return;
    ShowView(false);
    ShowPrice();
    if (Limit())
        SetSigns();
    else
        SetItem(IDC_DEVIATION, terms_.defaultDeviationText);
    // A buy's stop-loss lies on the opposite side for a sell, so price, stop and profit start
    // empty after a side change.
    EmptyLimitTexts();
}

void CDlgOpenOrderMuchInfo::SetSigns() {
    SetItem(IDC_STOP_SIGN, Buy() ? "<" : ">");
    SetItem(IDC_PROFIT_SIGN, Buy() ? ">" : "<");
}

void CDlgOpenOrderMuchInfo::EmptyLimitTexts() {
    for (int id : {IDC_PRICE, IDC_STOP, IDC_PROFIT}) SetItem(id, "");
    stopRef.SetText("");
    profitRef.SetText("");
}

void CDlgOpenOrderMuchInfo::ShowPrice() {
    priceLabel.SetTextColor(QuoteLabelColour(quote_.direction));
    priceLabel.SetText(haveSymbol_ ? OpenTicketPriceText(terms_, quote_, Limit(), Buy()).c_str() : "");
}

// Serves both the spin and typing. The spin steps the text and writes it back; typing leaves the
// text alone, ignores up, and just refreshes ranges and references.
void CDlgOpenOrderMuchInfo::OnLimitStep(bool up, bool fromSpin) {
    if (!Limit() || !haveSymbol_) return;
    // atof stops at a comma: "1,234.5" would be read as 1 further down.
    std::string t = WithoutCommas(Item(IDC_PRICE));
    // With p at 101.5, 0.3 * p is 30.45, cut to 30, and a typed price sets the spin range to
    // 0..131.
    const int q = static_cast<int>(0.3 * quote_.p);
    if (fromSpin) {
        const SLimitStep s = StepLimitPrice(t, up, terms_, quote_);
        if (s.rangeSet) ::SendDlgItemMessageA(m_hWnd, IDC_PRICE_SPIN, UDM_SETRANGE32, s.lo, s.hi);
        t = s.text;
        SetItem(IDC_PRICE, t);
    } else {
        ::SendDlgItemMessageA(m_hWnd, IDC_PRICE_SPIN, UDM_SETRANGE32, 0, static_cast<int>(quote_.p) + q);
    }
    if (!t.empty()) {
        const SLimitRefs r = OpenLimitRefs(terms_, quote_, Buy(), atof(t.c_str()));
        stopRef.SetText(FormatPriceOrBlank(r.stopLoss, terms_.decimals).c_str());
        profitRef.SetText(FormatPriceOrBlank(r.takeProfit, terms_.decimals).c_str());
        ::SendDlgItemMessageA(m_hWnd, IDC_STOP_SPIN, UDM_SETRANGE32, r.stopLo, r.stopHi);
        ::SendDlgItemMessageA(m_hWnd, IDC_PROFIT_SPIN, UDM_SETRANGE32, r.profitLo, r.profitHi);
        // While typing, these would be filled from a half-entered price. The empty tests keep
        // values the trader has entered.
        if (fromSpin) {
            if (Item(IDC_STOP).empty()) SetItem(IDC_STOP, FormatPriceOrBlank(r.stopLoss, terms_.decimals));
            if (Item(IDC_PROFIT).empty()) SetItem(IDC_PROFIT, FormatPriceOrBlank(r.takeProfit, terms_.decimals));
        }
    }
    priceArmed_ = true;
}

void CDlgOpenOrderMuchInfo::OnStopStep(int id, bool up) {
    if (!haveSymbol_) return;
    SetItem(id, StepStopText(Item(id), up, terms_, quote_));
}

void CDlgOpenOrderMuchInfo::EnableByBoxes() {
    Enable(IDC_DEVIATION, Checked(IDC_DEVIATION_ON));
    Enable(IDC_STOP, Checked(IDC_STOP_ON));
    Enable(IDC_PROFIT, Checked(IDC_PROFIT_ON));
}

BOOL CDlgOpenOrderMuchInfo::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == CBN_SELCHANGE && id == IDC_DOC) {
        OnDocumentChanged();
        return TRUE;
    }
    if (code == CBN_SELCHANGE && id == IDC_SYMBOL) {
        OnSymbolChanged();
        return TRUE;
    }
    if (code == EN_CHANGE && id == IDC_PRICE) {
        // priceArmed_ drops before the step and OnLimitStep raises it at its end, so a change
        // caused by the step itself doesn't start another.
        if (!settingText_ && priceArmed_) {
            priceArmed_ = false;
            OnLimitStep(false, false);
        }
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        // CheckRadioButton clears the whole range from IDC_BUY to IDC_SELL, so the two IDs must
        // stay next to each other.
        case IDC_BUY:
        case IDC_SELL:
            ::CheckRadioButton(m_hWnd, IDC_BUY, IDC_SELL, id);
            OnSideClicked();
            return TRUE;
        case IDC_DEVIATION_ON:
        case IDC_STOP_ON:
        case IDC_PROFIT_ON:
            EnableByBoxes();
            return TRUE;
        case IDOK:
            PlaceOrder();
            return TRUE;
        default:
            break;
        }
    }
    return CMmTicketDlg::OnCommand(wParam, lParam);
}

BOOL CDlgOpenOrderMuchInfo::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const NMHDR* h = reinterpret_cast<const NMHDR*>(lParam);
    if (h && h->code == UDN_DELTAPOS) {
        // The price spin's range is set from 0 upwards, so its upper arrow reports a positive
        // change.
        const bool up = reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta > 0;
        switch (h->idFrom) {
        case IDC_PRICE_SPIN: OnLimitStep(up, true); break;
        case IDC_STOP_SPIN: OnStopStep(IDC_STOP, up); break;
        case IDC_PROFIT_SPIN: OnStopStep(IDC_PROFIT, up); break;
        default: return CMmTicketDlg::OnNotify(wParam, lParam, pResult);
        }
        *pResult = 1;  // the page moves the text itself
        return TRUE;
    }
    if (h && h->idFrom == IDC_PRICE && h->code == NM_THEMECHANGED) return NotifyAnswersZero(pResult);
    return CMmTicketDlg::OnNotify(wParam, lParam, pResult);
}

void CDlgOpenOrderMuchInfo::PlaceOrder() {
    // One order at a time: a second click while the first is out sends nothing.
    CSendScope scope(*this);
    if (!scope.Entered()) return;
    SOpenTicketOrder in;
    in.account = session->AccountId();
    in.symbol = haveSymbol_ ? terms_.code : std::string();
    in.lots = Item(IDC_LOTS);
    in.price = Limit() ? Item(IDC_PRICE) : std::string();
    in.stopLoss = Item(IDC_STOP);
    in.takeProfit = Item(IDC_PROFIT);
    in.deviation = Item(IDC_DEVIATION);
    in.limit = Limit();
    in.buy = Buy();
    // A hidden box keeps its tick. A stop ticked in a limit document must not count after a switch
    // to market, hence the test of in.limit.
    in.stopLossOn = in.limit && Checked(IDC_STOP_ON);
    in.takeProfitOn = in.limit && Checked(IDC_PROFIT_ON);
    in.deviationOn = Checked(IDC_DEVIATION_ON);
    const CLocalSetup setup = session->localSetup.Get();
    in.defaultOrderDate = setup.defaultOrderDate;
    if (in.lots.empty()) {
        Box(Text(1163), 2038, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The prices the confirmation shows are the ones the order carries, whatever quotes
    // arrive while it is up.
    const SMmQuote shown = quote_;
    const bool confirmOn = Checked(IDC_CONFIRM);
    if (confirmOn) {
        const SOrderCheckRows rows = OpenOrderCheck(in, terms_, shown);
        if (Confirm(rows) != IDOK) return;
        in.confirmed = true;
        in.confirmedPrice = rows.price;
    }
    // Runs after the confirmation because it also gets the confirmed price text. Zero lets the
    // order pass; any other value is the ID of the text to show.
    const int refused = OpenOrderRefusal(in, terms_, Text(1064));
    if (refused) {
        Box(Text(refused), 1176);
        return;
    }
    const COrderMm order = FillOpenOrder(in, terms_, shown);
    if (CreateOrder(*session, order, signer) != 0) return;
    SaveOrderDefaults(*session, settingsPath, in, confirmOn);
    countdown_.Sent();
    Enable(IDOK, false);
    SetTimer(TIMER_COUNTDOWN, 1000, nullptr);
    FollowSentOrder(*session, in);
}

void CDlgOpenOrderMuchInfo::OnTimer(UINT_PTR id) {
    if (id != TIMER_COUNTDOWN) return;
    const CTicketCountdown::STick t = CountdownTick(IDOK);
    if (!t.ended) return;
    // Stopped before the box opens: a message box runs its own message loop, in which further
    // ticks would arrive.
    KillTimer(TIMER_COUNTDOWN);
    if (t.timedOut) Box(Text(1178), 1176);
}

// wParam is the byte length and lParam the address of the records. This can run while PlaceOrder
// waits on its confirmation, which is why the order uses a copy of quote_.
LRESULT CDlgOpenOrderMuchInfo::OnQuotes(WPARAM bytes, LPARAM records) {
    if (!haveSymbol_) return 0;
    if (ApplyQuoteRecords(terms_, reinterpret_cast<const char*>(records), static_cast<size_t>(bytes), quote_)) ShowPrice();
    return 0;
}

LRESULT CDlgOpenOrderMuchInfo::OnOrderSucceeded(WPARAM, LPARAM) {
    const std::string notice = OrderSucceeded();
    // A notice, not an error: the box carries the program's own caption, as a box given none does.
    if (!notice.empty() && ::IsWindowVisible(m_hWnd)) MessageBox(notice.c_str(), nullptr, MB_OK);
    return 0;
}

LRESULT CDlgOpenOrderMuchInfo::OnOrderFailed(WPARAM, LPARAM) {
    OrderFailed(IDOK, ::IsWindowVisible(m_hWnd) != FALSE);
    return 0;
}

// Answers 1 and clears nothing, so the entries on the page stay.
LRESULT CDlgOpenOrderMuchInfo::OnClearLists(WPARAM, LPARAM) { return 1; }

BOOL CDlgOpenOrderMuchInfo::OnEraseBkgnd(CDC* pDC) { return EraseSkinnedBackground(m_hWnd, pDC->GetSafeHdc()); }

HBRUSH CDlgOpenOrderMuchInfo::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    if (nCtlColor == CTLCOLOR_STATIC) return CtlColorWhiteTransparent(pDC->GetSafeHdc());
    return CMmTicketDlg::OnCtlColor(pDC, pWnd, nCtlColor);
}

}  // namespace trade
