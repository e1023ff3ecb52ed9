/*
 * Runs one order window in three modes, told apart by the text in modeName: a new order, closing a
 * position, or changing a position or pending order. Read copies the controls into members and Put
 * writes them back, so handlers call Read before they compute. LayoutTradeType switches between
 * the instant, pending and change layouts. The send buttons meet in OnSendButton, which checks,
 * confirms and sends through SendTicketOrder, then leaves the button's ID in pressed_ for OnTimer
 * to count down. Quotes update quote_ and redraw prices, hints and captions; a success replaces
 * the layout with the result view.
 */
#include "marketmakerwtqrdlg.h"

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "dialogtexts.h"
#include "dlgordercheck.h"
#include "localsetup.h"
#include "lotlist.h"
#include "mmorders.h"
#include "ticketdefaults.h"
#include "tradenotify.h"
#include "tradesession.h"
#include "tradetexttable.h"

namespace trade {

namespace {

std::string Text(int id) { return CTradeTextTable::Instance().GetText(id); }
// Modes, sides and trade types are compared as displayed text, so the helpers that take this
// function must look their texts up in the same table as the dialog.
const TextOf kText = [](int id) { return Text(id); };

// COLORREF runs 0x00BBGGRR: 0x8181FF is red 0xFF with green and blue 0x81, a light red, and
// 0xFFC1A1 is blue 0xFF, a light blue.
const COLORREF kRed = 0x8181FF, kBlue = 0xFFC1A1, kYellow = 0x9EFDFD, kGrey = 0xC0C0C0;

// A button's position here is its position in buttons_: OnInitDialog attaches by index and
// Button() searches by it. Adding an ID needs room in that array too.
const int kButtons[] = {7006, 7008, 7009, 7010, 7011, 7012, 7013, 7147, 7148, 1047};
const int kPlusMinus[] = {7150, 7151, 7152, 7154, 7156, 7158, 7159, 7160, 7167, 7168, 7169, 7170};
const int kPriceLabels[] = {7067, 7068, 7069, 7070, 7071};
const int kPending[] = {7063, 7055, 7053, 7009, 7064, 7065, 7066, 7062, 7061};
const int kInstant[] = {7006, 7008, 7052, 7010, 7059, 7054, 7060};
const int kPosition[] = {7129, 7131, 7132, 7057, 7133, 7134, 7012, 7135, 7136, 7075,
                         7013, 7011, 7130, 7072, 7058, 7073, 7074, 7137};
const int kOrder[] = {7076, 7077, 7139, 7138, 7078, 7079, 7080, 7081, 7082, 7146, 7147, 7148, 7149, 7145};
// Unlike the sets above, which are shown and hidden, this one is enabled and disabled as a group
// and stays on screen.
const int kEntry[] = {7044, 7045, 7048, 7049, 7050, 7046, 7047};

// Counts the elements of a real array. On a pointer it would give a wrong number, which is why
// ShowAll and EnableAll take the count as a parameter.
#define N(a) (sizeof(a) / sizeof((a)[0]))

// f may hold up to five %s and no other conversion; surplus arguments are ignored. Text beyond
// 1023 characters is cut.
std::string Format(const char* f, const std::string& a, const std::string& b = "", const std::string& c = "",
                   const std::string& d = "", const std::string& e = "") {
    char buf[1024];
    std::snprintf(buf, sizeof buf, f, a.c_str(), b.c_str(), c.c_str(), d.c_str(), e.c_str());
    return buf;
}

std::string Quantity(double v) { return FormatPriceOrBlank(v, 2); }

}  // namespace

std::time_t WtqrExpiryFromText(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    // A date alone is enough: "2030-05-06" fills three fields and leaves the time at 00:00:00,
    // while "2030-05" fills two and gives 0, the value for no usable date.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &sec) < 3 || y < 1900) return 0;
    const int64_t t = CTime(y, mo, d, h, mi, sec).GetTime();
    return t < 0 ? 0 : static_cast<std::time_t>(t);
}

namespace {

// CTime splits the time in the local zone and FromSystemTime joins it the same way, so an expiry
// survives a Put and the next Read to the second.
SYSTEMTIME ToSystemTime(std::time_t t) {
    SYSTEMTIME st{};
    CTime(static_cast<int64_t>(t)).GetAsSystemTime(st);
    return st;
}

// A date before 1900 counts as time 0; daylight saving is the system's to decide.
std::time_t FromSystemTime(const SYSTEMTIME& st) {
    if (st.wYear < 1900) return 0;
    const int64_t t = CTime(st).GetTime();
    return t < 0 ? 0 : static_cast<std::time_t>(t);
}

}  // namespace

BEGIN_MESSAGE_MAP(CMarketMakerWtqrDlg, CMmTicketDlg)
    ON_WM_TIMER()
    ON_MESSAGE(WM_QUOTES_UPDATED, &CMarketMakerWtqrDlg::OnQuotes)
    ON_MESSAGE(WM_PAGE_SUCCESS, &CMarketMakerWtqrDlg::OnOrderSucceeded)
    ON_MESSAGE(WM_PAGE_FAILURE, &CMarketMakerWtqrDlg::OnOrderFailed)
END_MESSAGE_MAP()

CMarketMakerWtqrDlg::CMarketMakerWtqrDlg(CWnd* parent) : CMmTicketDlg(IDD, parent), expiry(std::time(nullptr)) {}

CMarketMakerWtqrDlg::~CMarketMakerWtqrDlg() {
    // These are raw handles from CreateFontA, which no CFont object owns. Either may still be null
    // when OnInitDialog ended before making them.
    if (bigFont_) ::DeleteObject(bigFont_);
    if (systemFont_) ::DeleteObject(systemFont_);
}

// An ID that isn't in kButtons falls through to the first button, so a wrong ID colours 7006
// instead of failing.
CButtonST& CMarketMakerWtqrDlg::Button(int id) {
    for (size_t i = 0; i < N(kButtons); ++i)
        if (kButtons[i] == id) return buttons_[i];
    return buttons_[0];
}

CLabel& CMarketMakerWtqrDlg::PriceLabel(int id) {
    for (size_t i = 0; i < N(kPriceLabels); ++i)
        if (kPriceLabels[i] == id) return prices_[i];
    return prices_[0];
}

// modeName has to hold the exact table text. Whatever matches neither 1145 nor 1147 is handled as
// a change of an existing position or order.
bool CMarketMakerWtqrDlg::NewMode() const { return modeName == Text(1145); }
bool CMarketMakerWtqrDlg::CloseMode() const { return modeName == Text(1147); }
bool CMarketMakerWtqrDlg::SellSide() const { return sideText == Text(1033); }

// Turns a list entry such as "ABC [Name]" back into "ABC". Text that is no entry comes back
// unchanged, so a bare code passes through as well.
std::string CMarketMakerWtqrDlg::SymbolCodeOf(const std::string& entry) const {
    auto it = entries_.find(entry);
    return it == entries_.end() ? entry : it->second;
}

std::string CMarketMakerWtqrDlg::SymbolEntryOf(const std::string& code) const {
    for (const auto& e : entries_)
        if (e.second == code) return e.first;
    return std::string();
}

void CMarketMakerWtqrDlg::Select(int id, const std::string& text) {
    HWND h = ::GetDlgItem(m_hWnd, id);
    const LRESULT i = ::SendMessageA(h, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    // The low two style bits hold the combo type, and 3 is CBS_DROPDOWNLIST. Such a box can't show
    // free text, so a value missing from its list clears the selection; the other types get it
    // typed into their edit.
    const LONG style = ::GetWindowLongA(h, GWL_STYLE);
    if (i != CB_ERR)
        ::SendMessageA(h, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    else if ((style & 3) == CBS_DROPDOWNLIST)
        ::SendMessageA(h, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    else
        SetItem(id, text);
}

void CMarketMakerWtqrDlg::SetFace(int id, COLORREF colour) { Button(id).SetFaceColour(colour); }
void CMarketMakerWtqrDlg::ShowAll(const int* ids, size_t n, bool on) {
    for (size_t i = 0; i < n; ++i) Show(ids[i], on);
}
void CMarketMakerWtqrDlg::EnableAll(const int* ids, size_t n, bool on) {
    for (size_t i = 0; i < n; ++i) Enable(ids[i], on);
}

// The members from the controls (the data exchange's read).
void CMarketMakerWtqrDlg::Read() {
    // Overwrites the members without asking. A member changed in code must reach its control
    // through Put, Select or SetItem before the next Read, or the control's old text replaces it.
    symbol_ = Item(IDC_SYMBOL);
    quantity = Item(IDC_QUANTITY);
    stopLoss = Item(IDC_STOP);
    takeProfit = Item(IDC_PROFIT);
    pendingPrice = Item(IDC_PENDING_PRICE);
    positionStop = Item(IDC_POSITION_STOP);
    positionProfit = Item(IDC_POSITION_PROFIT);
    remark = Item(IDC_REMARK);
    orderPrice = Item(IDC_ORDER_PRICE);
    orderStop = Item(IDC_ORDER_STOP);
    orderProfit = Item(IDC_ORDER_PROFIT);
    tradeType_ = Item(IDC_TRADE_TYPE);
    deviationOn_ = Checked(IDC_DEVIATION_ON);
    deviation_ = Item(IDC_DEVIATION);
    pendingType_ = Item(IDC_PENDING_TYPE);
    confirm_ = Checked(IDC_CONFIRM);
    reverseOn_ = Checked(IDC_REVERSE_ON);
    reverseQuantity_ = Item(IDC_REVERSE);
    stopDistance_ = Item(IDC_STOP_DISTANCE);
    profitDistance_ = Item(IDC_PROFIT_DISTANCE);
    expiryOn = Checked(IDC_EXPIRY_ON);
    SYSTEMTIME st{};
    // Any answer but GDT_VALID leaves expiry at its last value.
    if (::SendDlgItemMessageA(m_hWnd, IDC_EXPIRY, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) == GDT_VALID)
        expiry = FromSystemTime(st);
}

// The members to the controls (the data exchange's write).
void CMarketMakerWtqrDlg::Put() {
    Select(IDC_SYMBOL, symbol_);
    Select(IDC_QUANTITY, quantity);
    SetItem(IDC_STOP, stopLoss);
    SetItem(IDC_PROFIT, takeProfit);
    SetItem(IDC_PENDING_PRICE, pendingPrice);
    SetItem(IDC_POSITION_STOP, positionStop);
    SetItem(IDC_POSITION_PROFIT, positionProfit);
    SetItem(IDC_REMARK, remark);
    SetItem(IDC_ORDER_PRICE, orderPrice);
    SetItem(IDC_ORDER_STOP, orderStop);
    SetItem(IDC_ORDER_PROFIT, orderProfit);
    SetItem(IDC_MARGIN, marginText);
    Select(IDC_TRADE_TYPE, tradeType_);
    SetItem(IDC_GROUP, groupCaption_);
    ::CheckDlgButton(m_hWnd, IDC_DEVIATION_ON, deviationOn_ ? BST_CHECKED : BST_UNCHECKED);
    Select(IDC_DEVIATION, deviation_);
    Select(IDC_PENDING_TYPE, pendingType_);
    SetItem(IDC_REFERENCE, reference_);
    ::CheckDlgButton(m_hWnd, IDC_CONFIRM, confirm_ ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_REVERSE_ON, reverseOn_ ? BST_CHECKED : BST_UNCHECKED);
    Select(IDC_REVERSE, reverseQuantity_);
    Select(IDC_STOP_DISTANCE, stopDistance_);
    Select(IDC_PROFIT_DISTANCE, profitDistance_);
    ::CheckDlgButton(m_hWnd, IDC_EXPIRY_ON, expiryOn ? BST_CHECKED : BST_UNCHECKED);
    SYSTEMTIME st = ToSystemTime(expiry);
    // OnNotify takes a date change as the trader's edit and enables IDC_CHANGE unless this flag is
    // up, so it is raised around the program's own write.
    settingText_ = true;
    ::SendDlgItemMessageA(m_hWnd, IDC_EXPIRY, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
    settingText_ = false;
}

BOOL CMarketMakerWtqrDlg::OnInitDialog() {
    CMmTicketDlg::OnInitDialog();
    // Keeps the price the order was opened with. orderPrice follows the edit field from now on,
    // and Members() hands over both.
    listedOrderPrice_ = orderPrice;
    for (size_t i = 0; i < N(kButtons); ++i) buttons_[i].SubclassDlgItem(kButtons[i], this);
    for (size_t i = 0; i < N(kPriceLabels); ++i) prices_[i].SubclassDlgItem(kPriceLabels[i], this);
    result.SubclassDlgItem(IDC_RESULT, this);
    // 1-2: texts, title, the never-shown step buttons and the margin.
    ApplyTradeDialogTexts(*this, IDD);
    SetWindowText(title.c_str());
    ShowAll(kPlusMinus, N(kPlusMinus), false);
    Show(IDC_MARGIN, false);
    // 3-4: the symbol list, from a copy taken under the map's lock; nothing below waits on
    // the user while the lock is held.
    std::vector<CSymbolParam> all;
    session->CopyMmSymbols(all);
    entries_.clear();
    lastEntry_.clear();
    for (const CSymbolParam& p : all) {
        const std::string code = p.col[CSymbolParam::COL_CODE];
        const std::string entry = Format("%s [%s]", code, p.col[CSymbolParam::COL_NAME]);
        ::SendDlgItemMessageA(m_hWnd, IDC_SYMBOL, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
        entries_[entry] = code;
        lastEntry_ = entry;
        // The opener gives a bare code. From here symbol_ holds the full list entry, and
        // SymbolCodeOf turns it back wherever a code is needed.
        if (symbol_ == code) symbol_ = entry;
    }
    // 5: the symbol.
    const CLocalSetup setup = session->localSetup.Get();
    // A new order opened without a symbol takes the last entry of the list, unless symbolMode is
    // "1" or "2" and the symbol in the settings is on the list.
    if (symbol_.empty() && NewMode()) {
        symbol_ = lastEntry_;
        if (setup.symbolMode == "1" || setup.symbolMode == "2") {
            const std::string e = SymbolEntryOf(setup.setupSymbol);
            if (!e.empty()) symbol_ = e;
        }
    }
    // 6: confirm, and the symbol's record (the last entry in place of a missing one).
    confirm_ = setup.needCheck == "1";
    const CSymbolParam* found = nullptr;
    // Returns a pointer into all, valid while that vector is left alone. CopySymbolParam below
    // copies the record, so nothing points into it after this method.
    auto find = [&](const std::string& code) -> const CSymbolParam* {
        for (const CSymbolParam& p : all)
            if (p.col[CSymbolParam::COL_CODE] == code) return &p;
        return nullptr;
    };
    found = find(SymbolCodeOf(symbol_));
    if (!found && !lastEntry_.empty()) {
        found = find(SymbolCodeOf(lastEntry_));
        if (found) symbol_ = lastEntry_;
    }
    // Reached only when the symbol list is empty, because the last entry always leads back to a
    // record in the copy. The window closes without a layout.
    if (!found) {
        if (!symbol_.empty()) Box(symbol_ + Text(1166), 1176);
        Finish(IDOK);
        return FALSE;
    }
    Select(IDC_SYMBOL, symbol_);
    // 7-8: the window's own copy, the pending note and the prices.
    CopySymbolParam(*found);
    SetItem(IDC_PENDING_NOTE, Format("%s%s %s", Text(1111), SymbolTagText(param_, 8076), Text(1110)));
    // 9-11: face colours, distance lists, trade types.
    FillDistanceLists();
    const std::string instant = Text(1065), pending = Text(1066), change = Text(1101);
    ::SendDlgItemMessageA(m_hWnd, IDC_TRADE_TYPE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(instant.c_str()));
    ::SendDlgItemMessageA(m_hWnd, IDC_TRADE_TYPE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pending.c_str()));
    SetFace(IDC_BUY, kRed);
    SetFace(IDC_SELL, kBlue);
    SetFace(IDC_PLACE, kBlue);
    // 12: by mode.
    if (!NewMode()) {
        ::SendDlgItemMessageA(m_hWnd, IDC_TRADE_TYPE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(change.c_str()));
        SetFace(IDC_STOP_SUGGEST, kRed);
        SetFace(IDC_PROFIT_SUGGEST, kBlue);
        // true refreshes the captions and leaves IDC_STOPS alone: it becomes usable through a
        // later edit of the stops.
        UpdateActionCaptions(true);
        StopsNote();
        if (CloseMode()) {
            tradeType_ = groupCaption_ = instant;
            Enable(IDC_SYMBOL, false);
            Enable(IDC_BUY, false);
            Enable(IDC_SELL, false);
            SetFace(IDC_SELL, kGrey);
            SetFace(IDC_BUY, kGrey);
        } else {
            tradeType_ = groupCaption_ = change;
            EnableAll(kEntry, N(kEntry), false);
        }
        ShowAll(kPosition, N(kPosition), true);
        Show(IDC_REVERSE, false);
        Show(IDC_REVERSE_ON, false);
    } else {
        ShowAll(kPosition, N(kPosition), false);
        Show(IDC_REVERSE, false);
        Show(IDC_REVERSE_ON, false);
        // For a new order listKind picks the starting layout: 0 opens as instant, any other value
        // as pending.
        tradeType_ = groupCaption_ = listKind == 0 ? instant : pending;
    }
    // 13: fonts (the send buttons' is made at 20 points, then given height 25 and weight 900).
    bigFont_ = ::CreateFontA(25, 0, 0, 0, 900, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "宋体");
    systemFont_ = ::CreateFontA(20, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "system");
    for (int id : {7008, 7006, 7147, 7148, 7009, 1047})
        ::SendDlgItemMessageA(m_hWnd, id, WM_SETFONT, reinterpret_cast<WPARAM>(bigFont_), TRUE);
    for (int id : {7010, 7012, 7011, 7013})
        ::SendDlgItemMessageA(m_hWnd, id, WM_SETFONT, reinterpret_cast<WPARAM>(systemFont_), TRUE);
    // Must come before LayoutTradeType, which starts with Read: with the controls still blank,
    // tradeType_, quantity and the other values set above would be lost.
    Put();
    // 14: the trade type's layout.
    LayoutTradeType();
    // 15: the new order's quantity.
    if (NewMode()) {
        // In these two modes the volume comes from the settings but is lifted to the symbol's
        // minimum: a saved "0.05" with a minimum of 0.1 becomes "0.10". The reverse quantity
        // starts equal to it.
        if (setup.volumeMode == "0" || setup.volumeMode == "1") {
            quantity = setup.setupVolume;
            const double minimum = atof(SymbolTagText(param_, 8069).c_str());
            if (minimum > atof(quantity.c_str())) {
                char buf[64];
                std::snprintf(buf, sizeof buf, "%.02f", minimum);
                quantity = buf;
            }
        }
        reverseQuantity_ = quantity;
        Select(IDC_QUANTITY, quantity);
        deviation_ = setup.setupDeviation;
    }
    // 16: buttons by mode.
    if (NewMode()) {
        Enable(IDC_CLOSE, false);
    } else {
        Enable(IDC_STOPS, false);
        SetFace(IDC_CLOSE, kYellow);
        Enable(IDC_CLOSE, true);
        // Stays off until one of the order's fields, its steppers or the expiry changes, so an
        // untouched order isn't sent as a change.
        Enable(IDC_CHANGE, false);
        SetFace(IDC_DELETE, kYellow);
        if (CloseMode()) {
            Show(IDC_REVERSE, true);
            Show(IDC_REVERSE_ON, true);
            // The reverse quantity opens only when the trader ticks the box beside it.
            Enable(IDC_REVERSE, false);
            Enable(IDC_REVERSE_ON, true);
        }
    }
    // 17: the labels' face.
    for (CLabel& l : prices_) l.SetFontName("宋体");
    result.SetFontName("宋体");
    // 18-19: pending types and the pickers' format.
    for (int id : {1141, 1143, 1142, 1144}) {
        const std::string t = Text(id);
        ::SendDlgItemMessageA(m_hWnd, IDC_PENDING_TYPE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
    }
    pendingType_ = Text(1141);
    Select(IDC_PENDING_TYPE, pendingType_);
    for (int id : {static_cast<int>(IDC_EXPIRY), 7065})
        ::SendDlgItemMessageA(m_hWnd, id, DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>("yyy-MM-dd HH:mm:ss"));
    SYSTEMTIME now = ToSystemTime(std::time(nullptr));
    ::SendDlgItemMessageA(m_hWnd, 7065, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&now));
    // 20: deviations, the ticket window, the pickers.
    FillDeviationList();
    // Taken late, since a quote arriving earlier would run Read over controls that are only half
    // filled.
    hold_.Take(m_hWnd);
    Enable(7065, false);
    Enable(IDC_EXPIRY, expiryOn);
    // 21-22.
    Put();
    // Runs after the second Put, which brings the quantity, deviation and pending type chosen
    // since the first one onto the screen.
    ShowPrices();
    if (TradeType() == change) ComputeSuggestions();
    // Runs for the whole life of the window. OnTimer ignores ticks while pressed_ is 0, so a send
    // needs no timer of its own.
    SetTimer(TIMER_COUNTDOWN, 1000, nullptr);
    ::SetFocus(m_hWnd);
    return TRUE;
}

// modeless must match how the window was opened: EndDialog only hides a modeless dialog, and a
// modal one has to end through it so that DoModal returns r.
void CMarketMakerWtqrDlg::Finish(int r) {
    if (modeless)
        DestroyWindow();
    else
        EndDialog(r);
}

void CMarketMakerWtqrDlg::OnOK() { Finish(IDOK); }
void CMarketMakerWtqrDlg::OnCancel() { Finish(IDCANCEL); }

// Replaces param_, terms_ and quote_ together, so that texts, limits and prices describe the same
// symbol.
void CMarketMakerWtqrDlg::CopySymbolParam(const CSymbolParam& p) {
    param_ = p;
    terms_ = SMmTerms::From(p);
    quote_ = SMmQuote::From(p);  // a fresh symbol starts without a last price: black
    haveSymbol_ = true;
}

void CMarketMakerWtqrDlg::FillDistanceLists() {
    for (int list : {IDC_STOP_DISTANCE, IDC_PROFIT_DISTANCE}) {
        const int tag = list == IDC_STOP_DISTANCE ? 8129 : 8130;
        const std::string text = SymbolTagText(param_, tag);
        const int a = atoi(text.c_str());
        ::SendDlgItemMessageA(m_hWnd, list, CB_RESETCONTENT, 0, 0);
        // Offers eleven values in steps of 5 upwards from the symbol's own distance: "20" gives
        // 20, 25 and so on to 70. An empty text counts as 0 and gives 0 to 50.
        for (int k = 0; k <= 50; k += 5) {
            const std::string v = std::to_string(a + k);
            ::SendDlgItemMessageA(m_hWnd, list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(v.c_str()));
        }
        (list == IDC_STOP_DISTANCE ? stopDistance_ : profitDistance_) = text.empty() ? "0" : text;
        Select(list, text.empty() ? "0" : text);
    }
}

void CMarketMakerWtqrDlg::StopsNote() {
    SetItem(IDC_STOPS_NOTE, Format("%s%s%s%s%s", Text(1167), SymbolTagText(param_, 8129), Text(1168),
                                   SymbolTagText(param_, 8130), Text(1169)));
}

void CMarketMakerWtqrDlg::FillDeviationList() {
    ::SendDlgItemMessageA(m_hWnd, IDC_DEVIATION, CB_RESETCONTENT, 0, 0);
    // The list comes from the symbol but the selected value from the settings. The two need not
    // agree; Select deals with a value the list lacks.
    deviation_ = session->localSetup.Get().setupDeviation;
    for (const std::string& d : DeviationList(atoi(SymbolTagText(param_, 8075).c_str())))
        ::SendDlgItemMessageA(m_hWnd, IDC_DEVIATION, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(d.c_str()));
    Select(IDC_DEVIATION, deviation_);
}

void CMarketMakerWtqrDlg::FillQuantityLists() {
    const CFundsRes funds = session->CopyFunds();
    const CLocalSetup setup = session->localSetup.Get();
    // The trade:: prefix is needed: inside the class the bare name means this method, which hides
    // the free function of the same name.
    const SWtqrQuantities q = trade::FillQuantityLists(
        haveSymbol_ ? terms_ : SMmTerms(), quote_, SymbolTagText(param_, 8103), TicketFunds(funds),
        atof(funds.col[CFundsRes::COL_AVAILABLE].c_str()), NewMode(), TradeType() == Text(1066), quantity,
        setup.volumeMode, setup.setupVolume);
    reference_ = q.referenceText;
    SetItem(IDC_REFERENCE, reference_);
    // Both lists get the same entries. Emptying and refilling also drops the selection, so the
    // quantity is put back below.
    for (int list : {IDC_QUANTITY, IDC_REVERSE}) {
        ::SendDlgItemMessageA(m_hWnd, list, CB_RESETCONTENT, 0, 0);
        for (const std::string& v : q.list)
            ::SendDlgItemMessageA(m_hWnd, list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(v.c_str()));
        ::SendDlgItemMessageA(m_hWnd, list, CB_SETCURSEL, 0, 0);
    }
    // An existing position or order keeps its own lots, with quantity standing in when rowLots is
    // empty. A new order takes the computed quantity, and only if one was set.
    if (!NewMode()) {
        Select(IDC_QUANTITY, rowLots.empty() ? quantity : rowLots);
    } else if (q.quantitySet) {
        quantity = q.quantity;
        reverseQuantity_ = q.reverseQuantity;
        Select(IDC_QUANTITY, quantity);
    }
}

// Splits a price so that its last digit stands out: "1.2345" becomes "1.234" at size 16 and "5" at
// size 18. pB is shown as the sell price and pA as the buy price.
void CMarketMakerWtqrDlg::ShowPrices() {
    if (!haveSymbol_) return;
    const std::string sell = FormatPriceOrBlank(quote_.pB, terms_.decimals);
    const std::string buy = FormatPriceOrBlank(quote_.pA, terms_.decimals);
    // The empty test matters: size() is unsigned, so size() - 1 on an empty price would wrap to a
    // huge number and make the tail's substr throw.
    auto head = [](const std::string& s) { return s.empty() ? s : s.substr(0, s.size() - 1); };
    auto tail = [](const std::string& s) { return s.empty() ? s : s.substr(s.size() - 1); };
    const COLORREF colour = QuoteLabelColour(quote_.direction);
    const struct { int id; std::string text; int size; bool coloured; } rows[] = {
        {IDC_SELL_HEAD, head(sell), 16, true}, {IDC_SELL_TAIL, tail(sell), 18, true}, {IDC_SLASH, "/", 16, false},
        {IDC_BUY_HEAD, head(buy), 16, true},   {IDC_BUY_TAIL, tail(buy), 18, true},
    };
    for (const auto& r : rows) {
        CLabel& l = PriceLabel(r.id);
        l.SetFontSize(r.size);
        if (r.coloured) l.SetTextColor(colour);
        l.SetText(r.text.c_str());
    }
    if (TradeType() == Text(1101)) ComputeSuggestions();
    ShowPriceHint();
}

// Works from the members, not the controls, so a caller reacting to an edit must call Read first
// or the hint lags behind by one change.
void CMarketMakerWtqrDlg::ShowPriceHint() {
    if (pendingType_.empty()) pendingType_ = Text(1141);
    SHintInput in;
    in.tradeTypeText = TradeType();
    in.pendingType = pendingType_;
    in.orderTypeText = orderTypeText;
    in.closeMode = CloseMode();
    in.positionRow = listKind == 0;
    in.sellSide = SellSide();
    in.pendingPrice = atof(pendingPrice.c_str());
    in.orderPrice = atof(orderPrice.c_str());
    SetItem(IDC_HINT, PriceHint(in, terms_, quote_, kText));
}

void CMarketMakerWtqrDlg::ComputeSuggestions() {
    if (!haveSymbol_) return;
    const double stop = StopLossSuggestion(terms_, quote_, SellSide(), atof(stopDistance_.c_str()));
    // A value of practically zero means there is no suggestion, and the button keeps its earlier
    // caption. That caption is also the data: a click copies it into the matching edit field.
    if (stop > 1e-8) SetItem(IDC_STOP_SUGGEST, FormatPriceOrBlank(stop, terms_.decimals));
    const double profit = TakeProfitSuggestion(terms_, quote_, SellSide(), atof(profitDistance_.c_str()));
    if (profit > 1e-8) SetItem(IDC_PROFIT_SUGGEST, FormatPriceOrBlank(profit, terms_.decimals));
}

// Sets the visibility of the control groups in every branch, so the result doesn't depend on which
// layout was showing before. Read comes first because the chosen type is taken from the control.
void CMarketMakerWtqrDlg::LayoutTradeType() {
    Read();
    Show(IDC_RESULT_OK, false);
    Show(IDC_RESULT, false);
    const std::string type = TradeType();
    if (type == Text(1066)) {
        groupCaption_ = type;
        ShowAll(kPending, N(kPending), true);
        ShowAll(kInstant, N(kInstant), false);
        ShowAll(kPriceLabels, N(kPriceLabels), false);
        ShowAll(kPosition, N(kPosition), false);
        ShowAll(kOrder, N(kOrder), false);
        EnableAll(kEntry, N(kEntry), true);
        for (int id : {7083, 7191, 65535, 7195}) Show(id, false);
    } else if (type == Text(1101)) {
        groupCaption_ = type;
        ComputeSuggestions();
        ShowAll(kPending, N(kPending), false);
        ShowAll(kInstant, N(kInstant), false);
        ShowAll(kPriceLabels, N(kPriceLabels), false);
        EnableAll(kEntry, N(kEntry), false);
        for (int id : {7083, 7191, 65535, 7195}) Show(id, false);
        // The change layout serves two kinds of row: listKind 0 shows the position's stop fields,
        // any other value the pending order's price, stops and expiry.
        ShowAll(kPosition, N(kPosition), listKind == 0);
        ShowAll(kOrder, N(kOrder), listKind != 0);
    } else {
        groupCaption_ = Text(1065);
        ShowAll(kPending, N(kPending), false);
        ShowAll(kInstant, N(kInstant), true);
        SetFace(IDC_BUY, kRed);
        SetFace(IDC_SELL, kBlue);
        ShowAll(kPriceLabels, N(kPriceLabels), true);
        ShowAll(kPosition, N(kPosition), false);
        EnableAll(kEntry, N(kEntry), true);
        ShowAll(kOrder, N(kOrder), false);
        Show(7083, false);
        Show(7191, false);
        Show(65535, true);
        Show(IDC_REFERENCE, true);
        // The lines above have just shown and coloured the buy and sell buttons. Closing a
        // position doesn't use them, so they are greyed again here.
        if (CloseMode()) {
            Show(7083, true);
            Show(7191, true);
            Enable(7083, false);
            Enable(7191, true);
            Enable(IDC_BUY, false);
            Enable(IDC_SELL, false);
            SetFace(IDC_BUY, kGrey);
            SetFace(IDC_SELL, kGrey);
        }
    }
    SetItem(IDC_GROUP, groupCaption_);
    // Has to follow the branches, two of which enable the entry controls as a group.
    if (CloseMode()) Enable(IDC_SYMBOL, false);
    // 7064 and 7065 are also in kPending, which the pending branch shows, so hiding them works
    // only at this point.
    for (int id : {7064, 7144, 7065}) Show(id, false);
    ShowPriceHint();
    // Goes last because the quantities depend on whether the pending type is chosen.
    FillQuantityLists();
}

// Hides the three layouts and leaves the result text with its button, whose click closes the
// window through OnOK.
void CMarketMakerWtqrDlg::ShowResultView() {
    Show(IDC_RESULT, true);
    ShowAll(kPending, N(kPending), false);
    Show(7144, false);
    ShowAll(kInstant, N(kInstant), false);
    ShowAll(kPriceLabels, N(kPriceLabels), false);
    ShowAll(kPosition, N(kPosition), false);
    EnableAll(kEntry, N(kEntry), false);
    ShowAll(kOrder, N(kOrder), false);
    Enable(IDC_RESULT_OK, true);
    Show(IDC_RESULT_OK, true);
}

void CMarketMakerWtqrDlg::OnSymbolChanged() {
    Read();
    std::vector<CSymbolParam> all;
    // Takes a fresh copy of the records, so the new terms and quote are current. If the code isn't
    // in it, the loop ends and the window keeps the symbol's data it had.
    session->CopyMmSymbols(all);
    const std::string code = SymbolCodeOf(symbol_);
    for (const CSymbolParam& p : all) {
        if (p.col[CSymbolParam::COL_CODE] != code) continue;
        // First, because the distance, quantity and deviation lists and the prices below are
        // computed from what this stores.
        CopySymbolParam(p);
        FillDistanceLists();
        SetItem(IDC_PENDING_NOTE, Format("%s%s%s", Text(1111), SymbolTagText(param_, 8076), Text(1110)));
        StopsNote();
        FillQuantityLists();
        FillDeviationList();
        ShowPrices();
        return;
    }
}

void CMarketMakerWtqrDlg::EnableOrderButtons(bool on) {
    // In close mode the buy and sell buttons were switched off by the layout, and turning the
    // others back on must not revive them.
    if (!CloseMode()) {
        Enable(IDC_BUY, on);
        Enable(IDC_SELL, on);
    }
    for (int id : {7009, 7148, 7147, 7013, 7010}) Enable(id, on);
    if (on) {
        SetFace(IDC_STOP_SUGGEST, kRed);
        SetFace(IDC_PROFIT_SUGGEST, kBlue);
        SetFace(IDC_CLOSE, kYellow);
        SetFace(IDC_DELETE, kYellow);
        if (!CloseMode()) {
            SetFace(IDC_BUY, kRed);
            SetFace(IDC_SELL, kBlue);
        }
        SetFace(IDC_PLACE, kBlue);
        SetFace(IDC_STOPS, kRed);
        SetFace(IDC_CHANGE, kRed);
    } else {
        for (int id : {7011, 7012, 7010, 7148, 7006, 7008, 7009, 7013, 7147}) SetFace(id, kGrey);
    }
}

void CMarketMakerWtqrDlg::UpdateActionCaptions(bool leaveStops) {
    // Without an order number there is nothing to name in a caption, so just the stops button is
    // handled.
    if (orderNo > 0) {
        const std::string no = std::to_string(orderNo), lots = Quantity(atof(quantity.c_str()));
        if (CloseMode()) {
            // A sell position is closed by buying, so its caption shows pA: with pB 1.2340 and pA
            // 1.2343 a sell closes at 1.2343 and a buy at 1.2340.
            const std::string price = FormatPriceOrBlank(SellSide() ? quote_.pA : quote_.pB, terms_.decimals);
            char buf[512];
            std::snprintf(buf, sizeof buf, "%s #%s %s %s %s %s:%s", Text(1102).c_str(), no.c_str(), sideText.c_str(),
                          lots.c_str(), symbol_.c_str(), Text(1006).c_str(), price.c_str());
            SetItem(IDC_CLOSE, buf);
        }
        char buf[512];
        std::snprintf(buf, sizeof buf, "%s #%s %s %s %s %s:%s %s:%s", Text(1036).c_str(), no.c_str(), sideText.c_str(),
                      lots.c_str(), symbol_.c_str(), Text(1007).c_str(), positionStop.c_str(), Text(1008).c_str(),
                      positionProfit.c_str());
        SetItem(IDC_STOPS, buf);
    }
    // An edited stop passes false and so makes the button usable; start-up and arriving quotes
    // pass true.
    if (!leaveStops) {
        Enable(IDC_STOPS, true);
        SetFace(IDC_STOPS, kRed);
    }
}

// Packs the members into one value for the check, confirmation and fill functions, so they judge
// the same input. The symbol goes in as a code, not as the list entry. Call Read first if the
// trader may have edited something.
SWtqrMembers CMarketMakerWtqrDlg::Members() const {
    SWtqrMembers m;
    m.account = session->AccountId();
    m.symbol = SymbolCodeOf(symbol_);
    m.quantity = quantity;
    m.remark = remark;
    m.sideText = sideText;
    m.pendingType = pendingType_;
    m.modeName = modeName;
    m.stopLoss = stopLoss;
    m.takeProfit = takeProfit;
    m.pendingPrice = pendingPrice;
    m.positionStop = positionStop;
    m.positionProfit = positionProfit;
    m.orderPrice = orderPrice;
    m.orderStop = orderStop;
    m.orderProfit = orderProfit;
    m.listedOrderPrice = listedOrderPrice_;
    m.deviation = deviation_;
    m.reverseQuantity = reverseQuantity_;
    m.marginModeText = SymbolTagText(param_, 8103);
    m.orderNo = orderNo;
    m.deviationOn = deviationOn_;
    m.expiryOn = expiryOn;
    m.reverseOn = reverseOn_;
    m.expiry = expiry;
    m.defaultOrderDate = session->localSetup.Get().defaultOrderDate;
    return m;
}

bool CMarketMakerWtqrDlg::SendTicketOrder(WTQR_BUTTON, const SWtqrCodes& c) {
    const SWtqrMembers m = Members();
    // The quote is taken once, before the checks: quotes keep arriving while the confirmation
    // is up, and the order must carry the price the trader confirmed.
    const SMmQuote shown = quote_;
    const SWtqrRefusal r =
        WtqrSendRefusal(c, m, terms_, shown, SymbolTagText(param_, 8069), SymbolTagText(param_, 8072), kText);
    if (r.Refused()) {
        ::MessageBoxA(m_hWnd, r.text.c_str(), r.caption.c_str(), MB_OK);
        return false;
    }
    // Without the confirm tick the order goes on directly. Otherwise any answer but IDOK drops it,
    // and the buttons stay as they are because OnSendButton greys them after a success.
    if (confirm_ && Confirm(WtqrConfirmRows(c, m, terms_, shown, kText)) != IDOK) return false;
    std::string expiryText;
    // The clock is read after the confirmation has closed, so the time the trader spent there
    // counts when the expiry is judged.
    if (!WtqrExpiryText(c, m, std::time(nullptr), expiryText)) {
        Box(Text(1172), 1176);
        return false;
    }
    CreateOrder(*session, FillWtqrOrder(c, m, terms_, shown, expiryText), signer);
    SaveTicketDefaults();
    countdown_.Sent();
    return true;
}

void CMarketMakerWtqrDlg::SaveTicketDefaults() {
    SaveTicketValues(*session, settingsPath,
                     OrderWindowDefaults(session->localSetup.Get(), SymbolCodeOf(symbol_), quantity, deviation_, confirm_));
}

void CMarketMakerWtqrDlg::OnSendButton(WTQR_BUTTON button) {
    CSendScope scope(*this);
    // pressed_ stays set from a successful send until OnTimer sees the end of the wait, so a click
    // in that time returns here. The scope covers the stretch before, while a box may be open.
    if (!scope.Entered() || pressed_ != 0) return;  // one request at a time
    // A delete works from the members as they stand and takes in no edits from the fields.
    if (button != WB_DELETE) Read();
    const SWtqrMembers m = Members();
    const SWtqrRefusal pre = WtqrPreCheck(button, m, kText);
    // A silent refusal ends the click without a message; the other kind explains itself in a box.
    if (pre.silent) return;
    if (pre.Refused()) {
        ::MessageBoxA(m_hWnd, pre.text.c_str(), pre.caption.c_str(), MB_OK);
        return;
    }
    if (!SendTicketOrder(button, WtqrButtonCodes(button, m, kText))) return;
    EnableOrderButtons(false);
    if (button == WB_SELL || button == WB_BUY || button == WB_PENDING || button == WB_DELETE)
        Put();
    else
        SaveTicketDefaults();
    // OnTimer uses this value as a control ID to rewrite the caption, so the WTQR_BUTTON values
    // must equal the IDs of their buttons.
    pressed_ = button;
}

void CMarketMakerWtqrDlg::OnQuantityChange(int id, bool selection) {
    const bool reverse = id == IDC_REVERSE;
    // On CBN_SELCHANGE the edit part still holds the old text, so Read would bring back the former
    // value. That is why a selection is fetched from the list by its index below.
    if (!(reverse && selection)) Read();
    double q;
    if (selection) {
        const LRESULT i = ::SendDlgItemMessageA(m_hWnd, id, CB_GETCURSEL, 0, 0);
        char buf[128] = "";
        // The length test leaves room for the terminating null in 128 bytes. A longer entry, or no
        // selection, leaves buf empty and q at 0.
        if (i != CB_ERR && ::SendDlgItemMessageA(m_hWnd, id, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) < 127)
            ::SendDlgItemMessageA(m_hWnd, id, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
        q = atof(buf);
        if (!reverse) quantity = buf;
    } else {
        q = atof((reverse ? reverseQuantity_ : quantity).c_str());
    }
    const bool inRange = QuantityInRange(terms_, q);
    EnableOrderButtons(inRange);
    bool closeOn;
    if (reverse)
        closeOn = inRange;
    else if (CloseMode())
        closeOn = (selection || terms_.minMarket <= q) && q <= positionLots;
    else
        closeOn = false;
    // Follows EnableOrderButtons, which colours the close button by range alone; the stricter rule
    // has to have the last word.
    Enable(IDC_CLOSE, closeOn);
    SetFace(IDC_CLOSE, closeOn ? kYellow : kGrey);
    if (!reverse && selection) Put();
    UpdateActionCaptions(false);
}

void CMarketMakerWtqrDlg::OnStep(int spin, bool up) {
    Read();
    if (!haveSymbol_) return;
    // Pairs a spin with the edit field it moves. A spin missing here changes nothing.
    const struct { int spin, edit; } map[] = {{7053, 7055}, {7046, 7048}, {7047, 7049}, {7058, 7057},
                                              {7074, 7073}, {7077, 7076}, {7081, 7078}, {7080, 7079}};
    int edit = 0;
    for (const auto& e : map)
        if (e.spin == spin) edit = e.edit;
    if (!edit) return;
    SStepperInput in;
    in.pendingTrade = TradeType() == Text(1066);
    in.buyPendingType = pendingType_ == Text(1141) || pendingType_ == Text(1142);
    in.lowPendingType = pendingType_ == Text(1141) || pendingType_ == Text(1144);
    in.sellSide = SellSide();
    // 7081 and 7080 pass the existing order's price as the base; the others pass the pending price
    // being entered.
    in.p0 = atof((spin == 7081 || spin == 7080 ? orderPrice : pendingPrice).c_str());
    const std::string text = StepWtqrPrice(static_cast<WTQR_STEPPER>(spin), Item(edit), up, terms_, quote_, in);
    SetItem(edit, text);
    // Read takes the stepped text into its member, and Put then writes the members back, so both
    // agree before the hint or captions are rebuilt.
    Read();
    Put();
    if (spin == 7053) {
        ShowPriceHint();
    } else if (spin == 7058 || spin == 7074) {
        UpdateActionCaptions(false);
    } else if (spin == 7077 || spin == 7081 || spin == 7080) {
        Enable(IDC_CHANGE, true);
        SetFace(IDC_CHANGE, kRed);
    }
}

BOOL CMarketMakerWtqrDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const NMHDR* h = reinterpret_cast<const NMHDR*>(lParam);
    if (h && h->code == UDN_DELTAPOS) {
        // The default range reports the upper arrow as a negative change: a rise.
        OnStep(static_cast<int>(h->idFrom), reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta < 0);
        *pResult = 1;
        return TRUE;
    }
    // A date the trader picks counts as a change of the order; one written by Put has settingText_
    // up and falls through.
    if (h && h->code == DTN_DATETIMECHANGE && h->idFrom == IDC_EXPIRY && !settingText_) {
        Enable(IDC_CHANGE, true);
        SetFace(IDC_CHANGE, kRed);
        *pResult = 0;
        return TRUE;
    }
    return CMmTicketDlg::OnNotify(wParam, lParam, pResult);
}

BOOL CMarketMakerWtqrDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == CBN_SELCHANGE) {
        switch (id) {
        case IDC_SYMBOL: OnSymbolChanged(); return TRUE;
        case IDC_QUANTITY:
        case IDC_REVERSE: OnQuantityChange(id, true); return TRUE;
        case IDC_TRADE_TYPE: LayoutTradeType(); return TRUE;
        case IDC_PENDING_TYPE:
            Read();
            SetFace(IDC_PLACE, pendingType_ == Text(1144) || pendingType_ == Text(1143) ? kRed : kBlue);
            ShowPriceHint();
            return TRUE;
        case IDC_STOP_DISTANCE:
        case IDC_PROFIT_DISTANCE: {
            const LRESULT i = ::SendDlgItemMessageA(m_hWnd, id, CB_GETCURSEL, 0, 0);
            char buf[64] = "";
            // The edit part isn't updated yet at this notice, so the distance is taken from the
            // list. Room is kept for the terminating null in 64 bytes.
            if (i != CB_ERR && ::SendDlgItemMessageA(m_hWnd, id, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) < 63) {
                ::SendDlgItemMessageA(m_hWnd, id, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
                (id == IDC_STOP_DISTANCE ? stopDistance_ : profitDistance_) = buf;
            }
            ComputeSuggestions();
            return TRUE;
        }
        default: break;
        }
    }
    // Unlike CBN_SELCHANGE, this notice comes once the edit shows the new text, so Read sees what
    // was typed.
    if (code == CBN_EDITCHANGE && !settingText_) {
        switch (id) {
        case IDC_QUANTITY:
        case IDC_REVERSE: OnQuantityChange(id, false); return TRUE;
        case IDC_STOP_DISTANCE:
        case IDC_PROFIT_DISTANCE:
            Read();
            ComputeSuggestions();
            return TRUE;
        default: break;
        }
    }
    if (code == EN_CHANGE && !settingText_) {
        switch (id) {
        case IDC_POSITION_STOP:
        case IDC_POSITION_PROFIT:
            Read();
            UpdateActionCaptions(false);
            return TRUE;
        case IDC_ORDER_PRICE:
        case IDC_ORDER_STOP:
        case IDC_ORDER_PROFIT:
            Read();
            Put();
            Enable(IDC_CHANGE, true);
            SetFace(IDC_CHANGE, kRed);
            return TRUE;
        default: break;
        }
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_SELL: OnSendButton(WB_SELL); return TRUE;
        case IDC_BUY: OnSendButton(WB_BUY); return TRUE;
        case IDC_PLACE: OnSendButton(WB_PENDING); return TRUE;
        case IDC_CLOSE: OnSendButton(WB_CLOSE); return TRUE;
        case IDC_STOPS: OnSendButton(WB_STOPS); return TRUE;
        case IDC_CHANGE: OnSendButton(WB_CHANGE); return TRUE;
        case IDC_DELETE: OnSendButton(WB_DELETE); return TRUE;
        // The suggested price is the button's own caption. Copying it into the edit is followed by
        // an explicit Read and caption update, so the stops button names the new price and becomes
        // usable.
        case IDC_STOP_SUGGEST:
        case IDC_PROFIT_SUGGEST:
            SetItem(id == IDC_STOP_SUGGEST ? IDC_POSITION_STOP : IDC_POSITION_PROFIT, Item(id));
            Read();
            UpdateActionCaptions(false);
            return TRUE;
        case IDC_DEVIATION_ON: Read(); Enable(IDC_DEVIATION, deviationOn_); return TRUE;
        case IDC_REVERSE_ON: Read(); Enable(IDC_REVERSE, reverseOn_); return TRUE;
        case IDC_EXPIRY_ON: Read(); Enable(IDC_EXPIRY, expiryOn); return TRUE;
        case IDC_RESULT_OK: OnOK(); return TRUE;
        default: break;
        }
    }
    return CMmTicketDlg::OnCommand(wParam, lParam);
}

void CMarketMakerWtqrDlg::OnTimer(UINT_PTR id) {
    if (id != TIMER_COUNTDOWN || pressed_ == 0) return;
    const CTicketCountdown::STick t = countdown_.Tick();
    if (t.counting) SetItem(pressed_, CountdownCaption(Item(pressed_), t.shown));
    if (!t.ended) return;
    // Puts the button's own caption back before pressed_ forgets which button it was.
    SetItem(pressed_, RestoredCaption(Item(pressed_)));
    EnableOrderButtons(true);
    // Cleared before the box opens. The timer keeps running and a message box lets ticks through,
    // so with pressed_ still set they would be handled again.
    pressed_ = 0;
    if (t.timedOut) Box(Text(1178), 1176);
}

LRESULT CMarketMakerWtqrDlg::OnQuotes(WPARAM bytes, LPARAM records) {
    if (!haveSymbol_) return 0;
    // The hint and captions are rebuilt from members, so unsaved typing has to be read first or a
    // quote would show them with older values.
    Read();
    if (!ApplyQuoteRecords(terms_, reinterpret_cast<const char*>(records), static_cast<size_t>(bytes), quote_)) return 0;
    ShowPrices();
    // true, so that an arriving quote changes the captions but doesn't enable the stops button.
    UpdateActionCaptions(true);
    return 0;
}

LRESULT CMarketMakerWtqrDlg::OnOrderSucceeded(WPARAM, LPARAM) {
    const std::string notice = OrderSucceeded();
    // With no notice to show, the window keeps its layout and stays open for further input.
    if (notice.empty()) return 0;
    result.SetFontSize(16);
    result.SetTextColor(0x241CED);
    result.SetText(notice.c_str());
    ShowResultView();
    return 0;
}

LRESULT CMarketMakerWtqrDlg::OnOrderFailed(WPARAM, LPARAM) {
    // A failure the countdown doesn't accept is dropped without a box. Nothing here re-enables the
    // buttons: OnTimer does that when Tick reports the end.
    if (!countdown_.OnFailure()) return 0;
    Box(session->LastError(), 1176);
    // Emptied once shown, so the same text isn't taken for the error of a later order.
    session->SetLastError("");
    return 0;
}

}  // namespace trade
