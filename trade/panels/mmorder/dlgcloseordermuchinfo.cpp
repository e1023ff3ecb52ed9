/*
 * Runs the ticket that closes a position, either at market or as a limit order. Opening it copies
 * the symbol's terms and quote and the account's funds; choosing the document kind then swaps the
 * visible controls and sets selling_, which picks the price side for the label, the references and
 * the order. Quote messages keep quote_ current, while a send works on a copy taken before the
 * confirmation. Once an order is out, the ticket waits for a success or failure message or for the
 * countdown to run out.
 */
#include "dlgcloseordermuchinfo.h"

#include <cstdlib>
#include <cstring>

#include "lotlist.h"
#include "ticketdefaults.h"
#include "tradenotify.h"
#include "tradesession.h"
#include "tradetexttable.h"

namespace trade {

namespace {

// A COLORREF holds blue in the high byte, so this is red 0x99, green 0xD9, blue 0xEA: a light
// blue.
const COLORREF kLabelBack = 0xEAD999;

std::string Text(int id) { return CTradeTextTable::Instance().GetText(id); }

// Controls that belong to one document kind. OnDocumentChanged shows one list and hides the other;
// a control in neither list is left as it is.
const int kLimitOnly[] = {7215, 7201, 7217, 7209, 7214, 7200, 7216, 7208, 7210, 7211};
const int kMarketOnly[] = {7205, 7182, 7197, 7198, 7218};

}  // namespace

BEGIN_MESSAGE_MAP(CDlgCloseOrderMuchInfo, CMmTicketDlg)
    ON_WM_TIMER()
    ON_MESSAGE(WM_QUOTES_UPDATED, &CDlgCloseOrderMuchInfo::OnQuotes)
    ON_MESSAGE(WM_PAGE_SUCCESS, &CDlgCloseOrderMuchInfo::OnOrderSucceeded)
    ON_MESSAGE(WM_PAGE_FAILURE, &CDlgCloseOrderMuchInfo::OnOrderFailed)
END_MESSAGE_MAP()

CDlgCloseOrderMuchInfo::CDlgCloseOrderMuchInfo(CWnd* parent) : CMmTicketDlg(IDD, parent) {}

// Index 1 is the second string added in OnInitDialog, so the order of those two AddString calls
// matters. With no selection GetCurSel gives -1, which counts as market.
bool CDlgCloseOrderMuchInfo::Limit() const { return docCombo_.GetCurSel() == 1; }

BOOL CDlgCloseOrderMuchInfo::OnInitDialog() {
    CMmTicketDlg::OnInitDialog();
    // The members must be attached to their controls before strings, fonts or colours can be set
    // through them.
    docCombo_.SubclassDlgItem(IDC_DOC, this);
    lotsCombo_.SubclassDlgItem(IDC_LOTS, this);
    reverseCombo_.SubclassDlgItem(IDC_REVERSE, this);
    priceLabel.SubclassDlgItem(IDC_PRICE_LABEL, this);
    stopRef.SubclassDlgItem(IDC_STOP_REF, this);
    profitRef.SubclassDlgItem(IDC_PROFIT_REF, this);
    docCombo_.AddString("市价平仓单");
    docCombo_.AddString("限价平仓单");
    docCombo_.SetCurSel(documentType == 1 ? 1 : 0);
    // Filled before the first LimitReferences call, which puts reference prices into these two
    // fields if they are empty.
    SetItem(IDC_STOP, stopLossText);
    SetItem(IDC_PROFIT, takeProfitText);
    shownDetails_ = details;
    // The symbol is copied under the map's lock; nothing is shown while it is held.
    CSymbolParam found;
    if (!LookupSymbol(symbol, found)) return FALSE;  // no prices, lists or timer: the user can still cancel
    terms_ = SMmTerms::From(found);
    quote_ = SMmQuote::From(found);
    // Set once terms_ and quote_ are both filled; the price, reference, spin and quote handlers do
    // nothing until then.
    haveSymbol_ = true;
    const CFundsRes funds = session->CopyFunds();
    const SCloseLotChoices lots =
        CloseTicketLots(terms_, quote_, positionLots, atof(funds.col[CFundsRes::COL_AVAILABLE].c_str()));
    for (const std::string& l : lots.closeList) lotsCombo_.AddString(l.c_str());
    for (const std::string& l : lots.reverseList) reverseCombo_.AddString(l.c_str());
    reverseCombo_.SetCurSel(0);
    SetItem(IDC_LOTS, lots.lotsText);
    // Needs the symbol, the selected document and shownDetails_ in place, since it draws the price
    // and, for a limit order, the references.
    OnDocumentChanged();
    hold_.Take(m_hWnd);
    for (CLabel* l : {&priceLabel, &stopRef, &profitRef}) l->SetBkColor(kLabelBack);
    priceLabel.SetFontSize(20);
    SetItem(IDC_DEVIATION, terms_.defaultDeviationText);
    ::CheckDlgButton(m_hWnd, IDC_CONFIRM, session->localSetup.Get().needCheck == "1" ? BST_CHECKED : BST_UNCHECKED);
    SetTimer(TIMER_COUNTDOWN, 1000, nullptr);
    if (Limit()) LimitReferences();
    EnableByBoxes();
    return TRUE;
}

void CDlgCloseOrderMuchInfo::OnDocumentChanged() {
    const bool limit = Limit();
    for (int id : kLimitOnly) Show(id, limit);
    for (int id : kMarketOnly) Show(id, !limit);
    Enable(IDC_LOTS, !limit);
    // The text now shown goes in and its replacement is kept for the next switch, so shownDetails_
    // must follow what is on screen. selling_ has to be updated before the references and the
    // price below, which both read it.
    const SCloseDocument d = CloseDocumentChange(shownDetails_, sellPosition, limit);
    shownDetails_ = d.details;
    selling_ = d.selling;
    SetItem(IDC_DETAILS, shownDetails_);
    SetItem(IDC_STOP_SIGN, d.stopSign);
    SetItem(IDC_PROFIT_SIGN, d.profitSign);
    if (limit) LimitReferences();
    ShowPrice();
}

void CDlgCloseOrderMuchInfo::ShowPrice() {
    if (!haveSymbol_) return;
    priceLabel.SetTextColor(QuoteLabelColour(quote_.direction));
    priceLabel.SetText(FormatPriceOrBlank(selling_ ? quote_.pB : quote_.pA, terms_.decimals).c_str());
}

// Recomputes the reference prices and the spin ranges for the current quote. It does nothing when
// the reference price is blank after its commas are removed.
void CDlgCloseOrderMuchInfo::LimitReferences() {
    if (!haveSymbol_ || WithoutCommas(referencePrice).empty()) return;
    const SLimitRefs r = CloseLimitRefs(terms_, quote_, selling_);
    stopRef.SetText(FormatPriceOrBlank(r.stopLoss, terms_.decimals).c_str());
    profitRef.SetText(FormatPriceOrBlank(r.takeProfit, terms_.decimals).c_str());
    ::SendDlgItemMessageA(m_hWnd, IDC_STOP_SPIN, UDM_SETRANGE32, r.stopLo, r.stopHi);
    ::SendDlgItemMessageA(m_hWnd, IDC_PROFIT_SPIN, UDM_SETRANGE32, r.profitLo, r.profitHi);
    // Fills an empty field only, so a level the trader typed survives the next quote. A field that
    // was cleared is filled again on the next refresh.
    if (Item(IDC_STOP).empty()) SetItem(IDC_STOP, FormatPriceOrBlank(r.stopLoss, terms_.decimals));
    if (Item(IDC_PROFIT).empty()) SetItem(IDC_PROFIT, FormatPriceOrBlank(r.takeProfit, terms_.decimals));
}

void CDlgCloseOrderMuchInfo::EnableByBoxes() {
    Enable(IDC_DEVIATION, Checked(IDC_DEVIATION_ON));
    Enable(IDC_REVERSE, Checked(IDC_REVERSE_ON));
    Enable(IDC_STOP, Checked(IDC_STOP_ON));
    Enable(IDC_PROFIT, Checked(IDC_PROFIT_ON));
}

// Handles IDOK here and does not pass it to the base class, because the default OK handling would
// close the dialog before the order is answered. Pressing Enter arrives by the same route.
BOOL CDlgCloseOrderMuchInfo::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == CBN_SELCHANGE && id == IDC_DOC) {
        OnDocumentChanged();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_DEVIATION_ON:
        case IDC_REVERSE_ON:
        case IDC_STOP_ON:
        case IDC_PROFIT_ON:
            EnableByBoxes();
            return TRUE;
        case IDOK:
            OnSend();
            return TRUE;
        default:
            break;
        }
    }
    return CMmTicketDlg::OnCommand(wParam, lParam);
}

BOOL CDlgCloseOrderMuchInfo::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const NMHDR* h = reinterpret_cast<const NMHDR*>(lParam);
    if (h && h->code == UDN_DELTAPOS && (h->idFrom == IDC_STOP_SPIN || h->idFrom == IDC_PROFIT_SPIN)) {
        const bool up = reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta > 0;
        const int edit = h->idFrom == IDC_STOP_SPIN ? IDC_STOP : IDC_PROFIT;
        // Steps the edit's own text. The nonzero result set below stops the spin control from
        // moving its own position as well.
        if (haveSymbol_) SetItem(edit, StepStopText(Item(edit), up, terms_, quote_));
        *pResult = 1;
        return TRUE;
    }
    return CMmTicketDlg::OnNotify(wParam, lParam, pResult);
}

SCloseTicketOrder CDlgCloseOrderMuchInfo::Inputs() const {
    SCloseTicketOrder in;
    in.account = session->AccountId();
    in.symbol = symbol;
    in.lots = Item(IDC_LOTS);
    in.orderNo = orderNo;
    in.stopLoss = Item(IDC_STOP);
    in.takeProfit = Item(IDC_PROFIT);
    in.deviation = Item(IDC_DEVIATION);
    in.reverseLots = Item(IDC_REVERSE);
    in.limit = Limit();
    in.selling = selling_;
    // Stop and profit count for a limit order only, and the reverse lots for a market one only. A
    // stop box ticked before switching to market stays ticked but hidden, and must not reach the
    // order.
    in.stopLossOn = in.limit && Checked(IDC_STOP_ON);
    in.takeProfitOn = in.limit && Checked(IDC_PROFIT_ON);
    in.deviationOn = Checked(IDC_DEVIATION_ON);
    in.reverseOn = !in.limit && Checked(IDC_REVERSE_ON);
    in.defaultOrderDate = session->localSetup.Get().defaultOrderDate;
    return in;
}

void CDlgCloseOrderMuchInfo::OnSend() {
    // Held until the function returns, because the message boxes below run their own message loop
    // and a second send could arrive meanwhile.
    CSendScope scope(*this);
    if (!scope.Entered()) return;  // one close at a time
    const SCloseTicketOrder in = Inputs();
    if (in.lots.empty()) {
        Box(Text(1163), 2038, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Quotes keep arriving while the confirmation is up: the order is priced from the quote
    // the trader confirmed.
    const SMmQuote shown = quote_;
    if (Checked(IDC_CONFIRM) && Confirm(CloseOrderCheck(in, terms_, shown)) != IDOK) return;
    // On refusal or a failed send the button stays enabled, so the trader can correct the ticket
    // and try again.
    if (!SendCloseOrderMm(shown)) return;
    Enable(IDOK, false);
}

// Sends at the latest quote, without the confirmation or the button handling of OnSend.
bool CDlgCloseOrderMuchInfo::SendCloseOrderMm() { return SendCloseOrderMm(quote_); }

bool CDlgCloseOrderMuchInfo::SendCloseOrderMm(const SMmQuote& quote) {
    const SCloseTicketOrder in = Inputs();
    // Zero means no objection; other values are the id of the text to show.
    const int refused = CloseOrderRefusal(in, terms_, Text(1064));
    if (refused) {
        Box(Text(refused), 1176);
        return false;
    }
    if (CreateOrder(*session, FillCloseOrder(in, terms_, quote), signer) != 0) return false;
    // Reached only after CreateOrder returned 0, so a failed attempt neither saves the
    // confirmation setting nor starts the wait for an answer.
    SaveNeedCheck(*session, settingsPath, Checked(IDC_CONFIRM));
    countdown_.Sent();
    return true;
}

void CDlgCloseOrderMuchInfo::OnTimer(UINT_PTR id) {
    if (id != TIMER_COUNTDOWN) return;
    if (CountdownTick(IDOK).timedOut) {
        Box(Text(1178), 1176);
        // Closes with the same result as a success, so the caller cannot tell the two apart by
        // IDOK.
        EndDialog(IDOK);
    }
}

LRESULT CDlgCloseOrderMuchInfo::OnQuotes(WPARAM bytes, LPARAM records) {
    if (!haveSymbol_) return 0;
    // wParam carries the byte count and lParam the buffer. A false result skips the redraw.
    if (!ApplyQuoteRecords(terms_, reinterpret_cast<const char*>(records), static_cast<size_t>(bytes), quote_)) return 0;
    ShowPrice();
    if (Limit()) LimitReferences();
    return 0;
}

LRESULT CDlgCloseOrderMuchInfo::OnOrderSucceeded(WPARAM, LPARAM) {
    const std::string notice = OrderSucceeded();
    // An empty notice leaves the ticket open and still waiting.
    if (notice.empty()) return 0;
    // The program's box: the notice under the program's caption, not an error's.
    AfxMessageBox(notice.c_str(), MB_OK);
    EndDialog(IDOK);
    return 0;
}

LRESULT CDlgCloseOrderMuchInfo::OnOrderFailed(WPARAM, LPARAM) {
    OrderFailed(IDOK, true);
    return 0;
}

}  // namespace trade
