/*
 * Builds the spot panel's controls and its thirteen pages, keeps one function page in view and
 * passes incoming messages on to the pages. A function is chosen by a tree command or a top
 * button; both end in SelectFunction, and ShowFunctionPage takes the page from the tree's selected
 * item, so the selection has to be written first. Trade responses go through
 * DispatchTradeResponse, which calls back into PostToPage and ShowInformation and takes over the
 * heap text. Quote blocks go into the session before the positions and alerts pages hear of them.
 */
#include "dlgspottradeex.h"

#include <vector>

#include "gdipaint.h"
#include "hostattributes.h"
#include "paneltexts.h"
#include "sessionhelpers.h"
#include "skinattribute.h"
#include "spotquotechannel.h"
#include "tradedraw.h"
#include "tradeexports.h"
#include "tradehelpers.h"
#include "tradenotify.h"
#include "tradesession.h"
#include "tradetexttable.h"

namespace trade {

namespace {

// The order is shared with buttons[] and SSpotLayout::buttons: index 0 is buy, 1 is sell and 6 is
// the transfer button that InitControls hides. Reordering one of them alone would mix up captions
// and places.
const int kButtonIds[7] = {7008, 7006, 7330, 7331, 7332, 7333, 7334};
const int kCaptionButtonIds[3] = {7338, 7340, 7342};
const char* const kCaptionImages[3] = {"sysMin.png", "sysMax.png", "sysClose.png"};

// No separator is added after the program folder, so it has to end in one here; CreatePages strips
// it again for the alerts page.
std::string Interface(const char* file) {
    return std::string(static_cast<const char*>(yavui::ProgramFolder())) + "interface\\" + file;
}

void StyleTopButton(CTranslucentBtn& b, const char* image) {
    b.SetImage(0, Interface(image).c_str(), 4, 2);
    b.showCaption = 1;
    b.fontSize = 12;
    b.fontStyle = Gdiplus::FontStyleBold;
    b.useOwnColour = true;
    b.textColour = 0xFFD3D3D3;
    b.captionX = 1;
    b.captionY = 3;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgSpotTradeEx, CDialog)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_MESSAGE(WM_TRADE_RESPONSE, &CDlgSpotTradeEx::OnTradeResponse)
    ON_MESSAGE(WM_TRADE_QUOTE_BLOCK, &CDlgSpotTradeEx::OnQuoteBlock)
    ON_MESSAGE(WM_QUICK_ORDER, &CDlgSpotTradeEx::OnQuickOrder)
    ON_MESSAGE(WM_TRADE_MENU_COMMAND, &CDlgSpotTradeEx::OnMenuCommand)
    ON_MESSAGE(WM_DELIVERY_DECLARE_SPOT, &CDlgSpotTradeEx::OnDeliveryDeclare)
    ON_MESSAGE(WM_SKIN_CHANGED, &CDlgSpotTradeEx::OnSkinChanged)
    ON_MESSAGE(WM_SWITCH_TICKET, &CDlgSpotTradeEx::OnSwitchTicket)
    ON_MESSAGE(WM_HOST_QUOTE_CHANGED, &CDlgSpotTradeEx::OnHostQuoteChanged)
END_MESSAGE_MAP()

CDlgSpotTradeEx::CDlgSpotTradeEx(CWnd* parent) : CDialog(IDD, parent) {}

bool& CDlgSpotTradeEx::Maximised() {
    static bool flag = false;
    return flag;
}

// Gives the address of a member, so a real page is non-null even before its window exists, and
// callers still have to test the window handle.
CWnd* CDlgSpotTradeEx::Page(SPOT_PAGE page) {
    switch (page) {
    case SPOT_TICKET: return &ticket;
    case SPOT_ASK_TICKET: return &askTicket;
    case SPOT_ORDERS: return &orders;
    case SPOT_DEALS: return &deals;
    case SPOT_DELIVERY: return &delivery;
    case SPOT_POSITIONS: return &positions;
    case SPOT_SYMBOLS: return &symbols;
    case SPOT_ALERTS: return &alerts;
    case SPOT_POSITION_HISTORY: return &positionHistory;
    case SPOT_ACCOUNT_HISTORY: return &accountHistory;
    case SPOT_ASK_RECORDS: return &askRecords;
    case SPOT_ASK_SYMBOLS: return &askSymbols;
    case SPOT_PASSWORD: return &password;
    default: return nullptr;
    }
}

BOOL CDlgSpotTradeEx::OnInitDialog() {
    CDialog::OnInitDialog();
    brush_.CreateSolidBrush(ColourRef(CHostAttributes::Instance().Background()));
    InitControls();
    return TRUE;
}

// The order matters: controls are subclassed before they get texts and images, the pages exist
// before the quote channel learns this window's handle, and the first selection comes last because
// ShowFunctionPage shows, hides and fills page windows.
void CDlgSpotTradeEx::InitControls() {
    const CTradeTextTable& t = CTradeTextTable::Instance();
    const std::string buy = t.GetText(3000).empty() ? "买入" : t.GetText(3000);
    const std::string sell = t.GetText(3001).empty() ? "卖出" : t.GetText(3001);
    tree.SubclassDlgItem(IDC_TREE, this);
    tree.AddItem(buy.c_str(), 100, 2, 0, 0);
    tree.AddItem(sell.c_str(), 101, 3, 0, 0);
    tree.AddItem("撤单", 102, 4, 0, 0);
    tree.AddItem("查询", 103, 5, 2, 0);
    const char* queries[] = {"持仓单", "当日委托", "当日成交", "交割单", "历史成交", "商品信息"};
    // The six queries take the ids 104 to 109 in this order, under group 103. PageOfFunction
    // relies on the same numbers, so a new entry must not shift them.
    for (int i = 0; i < 6; ++i) tree.AddItem(queries[i], 104 + i, 6 + i, 0, 103);
    tree.AddItem("预警", 111, 12, 0, 0);
    tree.AddItem("申购", 112, 13, 2, 0);
    tree.AddItem("申购商品信息", 113, 14, 0, 112);
    tree.AddItem("申购记录", 114, 15, 0, 112);
    tree.AddItem("修改密码", 116, 16, 0, 0);
    caption.SubclassDlgItem(IDC_CAPTION, this);
    for (int i = 0; i < 7; ++i) buttons[i].SubclassDlgItem(kButtonIds[i], this);
    for (int i = 0; i < 3; ++i) captionButtons[i].SubclassDlgItem(kCaptionButtonIds[i], this);
    buttons[0].SetWindowText(buy.c_str());
    buttons[1].SetWindowText(sell.c_str());
    buttons[6].ShowWindow(SW_HIDE);
    tree.SetItemImage(Interface("TreeLst.png").c_str(), 17);
    for (CTranslucentBtn& b : buttons) StyleTopButton(b, "Btn_2.png");
    for (int i = 0; i < 3; ++i) StyleTopButton(captionButtons[i], kCaptionImages[i]);
    CreatePages();
    if (auto* channel = static_cast<CSpotQuoteDate*>(CHostAttributes::Instance().QuoteChannel()))
        channel->receiverWindow = m_hWnd;
    tree.SelectedItem() = 100;
    tree.Invalidate();
    ShowFunctionPage();
    caption.SetWindowText(tree.GetItemText(100));
}

// A page's OnInitDialog runs inside Create, so the settings it reads have to be in place before
// the call: positionHistory, for one, picks its columns from Mode() there.
void CDlgSpotTradeEx::CreatePages() {
    ticket.Create(CDlgBidTrade::IDD, this);
    ticket.ShowWindow(SW_SHOW);
    askTicket.Create(CDlgAskBuyTrade::IDD, this);
    orders.Create(CDlgOrdersList::IDD, this);
    deals.Create(CDlgDealList::IDD, this);
    delivery.Create(CDlgDeliveryOrder::IDD, this);
    positions.Create(CDlgPositionLst::IDD, this);
    askRecords.Create(CDlgAskBuyLst::IDD, this);
    askSymbols.Create(CDlgAskBuySymbolLst::IDD, this);
    ApplyTradeDialogTexts(*this, IDD);
    // The alert files sit in the program folder (no trailing separator); the panel hears the firings.
    std::string folder = static_cast<const char*>(yavui::ProgramFolder());
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    alerts.folder = folder;
    alerts.fileNumber = 1;
    alerts.notifyWnd = GetSafeHwnd();
    alerts.Create(CAlertListDlg::IDD, this);
    symbols.kind = SYMBOL_LIST_SPOT;
    symbols.Create(CSymbolListDlg::IDD, this);
    positionHistory.SetMode(1);
    positionHistory.Create(CDlgPositionLst::IDD, this);
    accountHistory.mode = 1;
    accountHistory.Create(CHistoryDataDlg::IDD, this);
    password.Create(152, this);
    for (int p = 0; p < SPOT_PAGE_COUNT; ++p)
        if (p != SPOT_TICKET) Page(static_cast<SPOT_PAGE>(p))->ShowWindow(SW_HIDE);
}

// Works from the tree's selection, 0 meaning none. Functions 100 and 101 first set the ticket to
// side 0 or 1 with an empty symbol. For 109, the ten other function pages are hidden before the
// symbol list appears; an id without a page hides all eleven.
void CDlgSpotTradeEx::ShowFunctionPage() {
    const int id = tree.SelectedItem();
    if (id == 0) return;
    if (id == 100 || id == 101) ticket.SetOrderMode(id - 100, "");
    const SPOT_PAGE shown = PageOfFunction(id);
    for (int p = 0; p < SPOT_PAGE_COUNT; ++p) {
        const SPOT_PAGE page = static_cast<SPOT_PAGE>(p);
        if (!IsFunctionPage(page) || page == shown) continue;
        if (CWnd* w = Page(page)) w->ShowWindow(SW_HIDE);
    }
    if (shown != SPOT_NO_PAGE) Page(shown)->ShowWindow(SW_SHOW);
}

// The id decides only the caption; the page comes from the tree's selection, which must already
// hold the same id. Group 112 has no page, so it leaves the current page and caption alone.
void CDlgSpotTradeEx::SelectFunction(int id) {
    if (id == 112) return;
    ShowFunctionPage();
    caption.SetWindowText(tree.GetItemText(id));
}

void CDlgSpotTradeEx::SelectByButton(int id) {
    tree.SelectedItem() = id;
    tree.Invalidate();
    SelectFunction(id);
}

BOOL CDlgSpotTradeEx::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (lParam == 0 && id >= 100 && id <= 120) {
        // The tree's items; its groups only open and close.
        if (id != 103 && id != 112) SelectFunction(static_cast<int>(id));
        return TRUE;
    }
    if (lParam && HIWORD(wParam) == BN_CLICKED) {
        switch (id) {
        case IDC_BUY: SelectByButton(100); return TRUE;
        case IDC_SELL: SelectByButton(101); return TRUE;
        case IDC_CANCEL_ORDER: SelectByButton(102); return TRUE;
        case IDC_DEALS: SelectByButton(106); return TRUE;
        case IDC_POSITIONS: SelectByButton(104); return TRUE;
        case IDC_REFRESH: return TRUE;
        case IDC_MINIMISE: PostHostCommand(1); return TRUE;
        case IDC_MAXIMISE:
            // The flag is flipped inside the call: while it is clear, a click posts 3 and sets it;
            // the next click posts 2 and clears it.
            PostHostCommand(MaximiseCommand(Maximised()));
            Invalidate();
            return TRUE;
        case IDC_CLOSE: PostHostCommand(4); return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CDlgSpotTradeEx::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    LayoutControls();
}

void CDlgSpotTradeEx::LayoutControls() {
    // WM_SIZE can arrive while the dialog is still being created, before InitControls has attached
    // the tree.
    if (!tree.GetSafeHwnd()) return;
    CRect rc;
    GetClientRect(&rc);
    const SSpotLayout l = LayoutSpotPanel(rc.left, rc.top, rc.right, rc.bottom);
    auto place = [](CWnd& w, const SRectI& r) {
        if (w.GetSafeHwnd()) w.MoveWindow(r.x, r.y, r.w, r.h);
    };
    place(tree, l.tree);
    for (int i = 0; i < 7; ++i) place(buttons[i], l.buttons[i]);
    place(caption, l.caption);
    place(captionButtons[0], l.minimise);
    place(captionButtons[1], l.maximise);
    place(captionButtons[2], l.close);
    // Without room for the pages they keep their last size: a client width of 190 gives (190 - 5)
    // - 185 = 0, so only the controls around them move.
    if (!l.movePages) return;
    for (int p = 0; p < SPOT_PAGE_COUNT; ++p) {
        CWnd* w = Page(static_cast<SPOT_PAGE>(p));
        if (!w->GetSafeHwnd()) continue;
        w->MoveWindow(l.pages.x, l.pages.y, l.pages.w, l.pages.h);
        w->Invalidate();
    }
}

BOOL CDlgSpotTradeEx::OnEraseBkgnd(CDC* pDC) {
    return FillClientBackground(m_hWnd, pDC->GetSafeHdc());
}

// Only static controls get the skin colours. The returned brush stays owned by the panel and has
// to outlive the call, hence the member.
HBRUSH CDlgSpotTradeEx::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    if (nCtlColor != CTLCOLOR_STATIC) return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    return SkinnedStaticColours(pDC->GetSafeHdc(), static_cast<HBRUSH>(brush_.GetSafeHandle()));
}

// False also covers a failed post, not just a page without a window. The caller then still owns
// the text and has to free it.
bool CDlgSpotTradeEx::PostToPage(SPOT_PAGE page, unsigned msg, unsigned wParam, char* text) {
    CWnd* w = Page(page);
    if (!w || !::IsWindow(w->GetSafeHwnd())) return false;
    return w->PostMessage(msg, wParam, reinterpret_cast<LPARAM>(text)) != FALSE;
}

void CDlgSpotTradeEx::ShowInformation(const std::string& text) {
    MessageBox(text.c_str(), CTradeTextTable::Instance().GetText(2038).c_str(), MB_ICONINFORMATION);
}

// The dispatcher owns the text from here on and may have freed it by the time it returns, so
// lParam must not be used afterwards.
LRESULT CDlgSpotTradeEx::OnTradeResponse(WPARAM wParam, LPARAM lParam) {
    DispatchTradeResponse(*this, static_cast<unsigned>(wParam), reinterpret_cast<char*>(lParam));
    return 1;
}

LRESULT CDlgSpotTradeEx::OnQuoteBlock(WPARAM wParam, LPARAM lParam) {
    std::vector<std::string> codes;
    CTradeSession::Instance()->ApplyQuoteBlock(codes, reinterpret_cast<const void*>(lParam),
                                               static_cast<size_t>(wParam));
    if (positions.GetSafeHwnd()) positions.OnQuotesUpdated(codes);
    // Sent rather than posted: the alerts page gets the raw block pointer and has finished with
    // the message before this handler returns to its caller.
    if (alerts.GetSafeHwnd()) alerts.SendMessage(WM_QUOTES_UPDATED, wParam, lParam);
    return 1;
}

LRESULT CDlgSpotTradeEx::OnQuickOrder(WPARAM, LPARAM lParam) {
    const auto* order = reinterpret_cast<const CQuickOrderData*>(lParam);
    if (order && ::IsWindow(ticket.GetSafeHwnd())) ticket.SetOrderMode(order->side == 1 ? 1 : 0, order->symbol);
    return 0;
}

LRESULT CDlgSpotTradeEx::OnMenuCommand(WPARAM wParam, LPARAM) {
    if (wParam == 25091) SelectByButton(104);
    else if (wParam == 25095) SelectByButton(109);
    return 1;
}

void CDlgSpotTradeEx::OpenDeliveryApply(int side, const std::string& code, const std::string& quantity) {
    if (::IsWindow(delivery.GetSafeHwnd())) delivery.OpenDeliveryApply(code, quantity, side);
}

LRESULT CDlgSpotTradeEx::OnDeliveryDeclare(WPARAM wParam, LPARAM) {
    // A request from the toolbar starts a buy form with no code and quantity 0. One from the
    // positions page takes code, side and quantity from the selected position, and an empty code
    // opens nothing.
    if (wParam == 1) {
        OpenDeliveryApply(1, "", "0");
    } else if (wParam == 2) {
        std::string code, quantity;
        int isBuy = 1;
        positions.GetSelectedPosition(code, isBuy, quantity);
        if (!code.empty()) OpenDeliveryApply(isBuy, code, quantity);
    }
    return 1;
}

LRESULT CDlgSpotTradeEx::OnSkinChanged(WPARAM wParam, LPARAM lParam) {
    // The CBrush has to let go of the old brush before a new one can be attached to it.
    brush_.DeleteObject();
    brush_.CreateSolidBrush(ColourRef(CHostAttributes::Instance().Background()));
    tree.Invalidate();
    caption.Invalidate();
    for (CWnd* w : {static_cast<CWnd*>(&ticket), static_cast<CWnd*>(&askTicket), static_cast<CWnd*>(&password)})
        if (w->GetSafeHwnd()) w->PostMessage(WM_SKIN_CHANGED, wParam, lParam);
    Invalidate();
    return 1;
}

LRESULT CDlgSpotTradeEx::OnSwitchTicket(WPARAM, LPARAM lParam) {
    ticket.ShowWindow(lParam == 1 ? SW_HIDE : SW_SHOW);
    askTicket.ShowWindow(lParam == 1 ? SW_SHOW : SW_HIDE);
    return 1;
}

LRESULT CDlgSpotTradeEx::OnHostQuoteChanged(WPARAM, LPARAM) {
    if (ticket.GetSafeHwnd()) ticket.OnQuoteChanged();
    return 1;
}

}  // namespace trade
