/*
 * Turns quote packets into one card button per symbol and scrolls the grid that holds them. The
 * pane receives a packet and hands it to the grid: a list packet replaces the ordered items,
 * creates missing cards and lays them out, while a push only changes cards already known. After
 * each layout the grid reports its content height to the pane, which sets the range of the hidden
 * bar; the wheel handler then reads that range and shifts the grid window. Items and cards are
 * linked by the text QuoteCode returns, so both sides must use it for lookups.
 */
#include "dlgpriceinfo.h"

#include <algorithm>
#include <cstring>

#include "clientcommon.h"
#include "clientpublic.h"
#include "graphbtnlogic.h"
#include "marketlayout.h"
#include "publicquotesymbols.h"
#include "skinattribute.h"

namespace {
// Incremented before use, so the first card gets 1; a failed creation uses up a number too.
int g_lastCardId = 0;  // card control ids run over the process
}

// ---------------------------------------------------------------- the grid

BEGIN_MESSAGE_MAP(CDlgPriceInfoWnd, CDialog)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_GRAPHBTN_CLICK, &CDlgPriceInfoWnd::OnCardClick)
    ON_MESSAGE(WM_GRAPHBTN_DBLCLICK, &CDlgPriceInfoWnd::OnCardDblClick)
    ON_MESSAGE(WM_SKIN_CHANGED, &CDlgPriceInfoWnd::OnSkinChanged)
END_MESSAGE_MAP()

CDlgPriceInfoWnd::~CDlgPriceInfoWnd() {
    for (auto& e : m_cards)
        if (e.second->GetSafeHwnd()) e.second->DestroyWindow();
    m_cards.clear();
    if (m_hWnd) DestroyWindow();
}

void CDlgPriceInfoWnd::OnPacket(const void* packet, int length) {
    CPublicQuoteSymbols symbols(*CPublic::Instance());
    const int type = QuotePacketType(packet, length);
    if (type == kQuoteListPacket) {
        m_items = OrderQuoteList(ReadQuoteListItems(packet, length), symbols);
        for (const SBoardRow& item : m_items) UpdateCard(item, true);
        // Has to follow the loop above, because the layout places only symbols that already have a
        // card.
        LayoutCards();
    } else if (type == kQuotePushPacket) {
        for (const SQuotePushEntry& push : ReadQuotePushItems(packet, length)) {
            auto it = std::find_if(m_items.begin(), m_items.end(),
                                   [&](const SBoardRow& r) { return QuoteCode(r.quote.code) == QuoteCode(push.code); });
            // A push for a symbol missing from the last list packet is dropped, since only a list
            // brings the name and position a card needs.
            if (it == m_items.end()) continue;
            ApplyCardPush(it->quote, push.price);  // the card keeps its quote time
            UpdateCard(*it, false);
        }
    }
}

// Refreshes one card, making it first if create is set; a push passes false and so never adds a
// card that the layout has not placed. If the button window cannot be created, nothing enters the
// map and the next list packet tries again.
void CDlgPriceInfoWnd::UpdateCard(const SBoardRow& item, bool create) {
    const std::string code = QuoteCode(item.quote.code);
    auto found = m_cards.find(CString(code.c_str()));
    CGraphBtn* card = found == m_cards.end() ? nullptr : found->second.get();
    if (!card) {
        if (!create) return;
        std::unique_ptr<CGraphBtn> made(new CGraphBtn);
        if (!made->Create("", WS_CHILD | BS_NOTIFY | BS_OWNERDRAW, CRect(0, 0, 300, 120), this, ++g_lastCardId)) return;
        made->ShowWindow(SW_SHOW);
        card = made.get();
        m_cards[CString(code.c_str())] = std::move(made);
    }
    const SSymbolInfo* sym = CPublic::Instance()->FindSymbol(code.c_str());
    // The code proper takes the first 11 bytes of the field; the byte at index 11 gives the
    // decimals when the symbol table has no entry.
    const int decimals = DisplayDecimals(sym ? sym->decimals : item.quote.code[11]);
    float buy = 0, sell = 0;
    int position = 0;
    // Without a custom unit both offsets are zeroed, so the card shows the plain quote.
    if (!CPublic::Instance()->m_trade.GetCustomUnit(code.c_str(), &buy, &sell, &position)) buy = sell = 0;
    double scale = 1;
    // Quotes carry their decimals as a power of ten. With 2 decimals the scale is 100, so a last
    // price of 123456 becomes 1234.56, and a sell offset of 0.5 makes the sell text 1235.06. High
    // and low are scaled without an offset.
    for (int i = 0; i < decimals; ++i) scale *= 10;
    const CString sellText = FormatDecimals(item.quote.last / scale + sell, decimals);
    SCardItem texts[9];
    BuildCardItems(code.c_str(), item.name.c_str(), sellText, FormatDecimals(item.quote.last / scale + buy, decimals),
                   FormatDecimals(item.quote.high / scale, decimals), FormatDecimals(item.quote.low / scale, decimals), texts);
    // Compares the new sell text with the one still on the card, so it must run before
    // SetCardItems replaces the texts.
    const uint32_t compare = SkinColourFrom0(SKIN_ATTR_FUND, CardCompareColour(sellText, card->GetCardPriceText()));
    SGraphBtnItem nine[9];
    for (int i = 0; i < 9; ++i) {
        nine[i].id = texts[i].id;
        nine[i].text = texts[i].text;
        // Only items 3 and 4 take the comparison colour; the others keep the default of
        // SGraphBtnItem.
        if (i == 3 || i == 4) nine[i].colour = compare;
    }
    card->SetCardItems(nine, "");
    card->Invalidate();
}

// Places the cards in the order of m_items, not in the key order of the map. Symbols without a
// card are skipped before the grid is computed, so they leave no gap.
void CDlgPriceInfoWnd::LayoutCards() {
    CRect c;
    GetClientRect(&c);
    std::vector<CGraphBtn*> placed;
    for (const SBoardRow& item : m_items) {
        auto found = m_cards.find(CString(QuoteCode(item.quote.code).c_str()));
        if (found != m_cards.end()) placed.push_back(found->second.get());
    }
    const SCardGrid grid = CardGridLayout(c.Width(), static_cast<int>(placed.size()));
    for (size_t k = 0; k < placed.size(); ++k)
        if (placed[k]->GetSafeHwnd()) placed[k]->MoveWindow(&grid.cards[k]);
    m_contentHeight = grid.contentHeight;
    // Sent even when the height is unchanged. The pane answers by setting the bar's range and does
    // not move the grid, so a layout started by OnSize does not trigger another one.
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_CARDS_RESIZE, m_contentHeight, 0);
}

void CDlgPriceInfoWnd::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    LayoutCards();
}

BOOL CDlgPriceInfoWnd::OnEraseBkgnd(CDC* dc) { return EraseWithThemeBackground(this, dc); }

// The clicked item's id decides the order side, and a negative side means the item does not trade.
// The sender is matched by object pointer or window handle, since lParam is accepted as either.
LRESULT CDlgPriceInfoWnd::OnCardDblClick(WPARAM wParam, LPARAM lParam) {
    const int side = CardOrderSide(static_cast<int>(wParam));
    if (side < 0) return 1;
    CString code;
    for (const auto& e : m_cards)
        if (reinterpret_cast<LPARAM>(e.second.get()) == lParam || reinterpret_cast<LPARAM>(e.second->GetSafeHwnd()) == lParam)
            code = e.first;
    const int i = FindRowNoCase(m_items, code);
    if (code.IsEmpty() || i < 0) return 1;
    // Twelve zeroed bytes with 11 copied keep the key terminated, and the local copy stays valid
    // if m_items is replaced while the chart is being switched.
    char key[12] = {};
    std::memcpy(key, m_items[i].quote.code, 11);
    CPublic* ctx = CPublic::Instance();
    ctx->ShowSymbolChart(key, 32);
    const SSymbolInfo* s = ctx->FindSymbol(key);
    // The chart is switched for any listed symbol; the quick order also needs a tradable symbol
    // and a trade module whose user-status entry is set.
    if (s && s->tradable == '1' && ctx->m_trade.pfnGetUserStatus) ctx->QuickOrder(key, side, 0, 0.0);
    return 1;
}

LRESULT CDlgPriceInfoWnd::OnSkinChanged(WPARAM, LPARAM) {
    Invalidate(TRUE);
    for (auto& e : m_cards)
        if (e.second->GetSafeHwnd()) e.second->Invalidate(TRUE);
    return 1;
}

// ---------------------------------------------------------------- the pane

BEGIN_MESSAGE_MAP(CDlgPriceInfo, CDialog)
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_MOUSEWHEEL()
    ON_WM_ERASEBKGND()
    ON_WM_CONTEXTMENU()
    ON_MESSAGE(WM_QUOTE_PACKET, &CDlgPriceInfo::OnQuotePacket)
    ON_MESSAGE(CDlgPriceInfoWnd::WM_CARDS_RESIZE, &CDlgPriceInfo::OnCardsResize)
    ON_MESSAGE(WM_SKIN_CHANGED, &CDlgPriceInfo::OnSkinChanged)
END_MESSAGE_MAP()

CDlgPriceInfo::~CDlgPriceInfo() {
    if (m_hWnd) DestroyWindow();
}

BOOL CDlgPriceInfo::OnInitDialog() {
    CDialog::OnInitDialog();
    CPublic::Instance()->RegisterWindow(m_hWnd, WNDKIND_PRICEINFO, WNDGROUP_QUOTES);
    // If the bar cannot be created the pane still shows its cards: OnCardsResize and OnMouseWheel
    // test for the bar and return early.
    if (m_bar.Create(1, CRect(0, 0, 20, 200), this)) {
        m_bar.LoadSkin(20);
        CRect c;
        GetClientRect(&c);
        m_bar.MoveWindow(c.right - 20, c.top, 20, c.Height());
        m_bar.ShowWindow(SW_HIDE);  // it holds the range; the wheel scrolls
    }
    m_grid.CreateChild(this, true);
    return TRUE;
}

void CDlgPriceInfo::OnDestroy() {
    // At exit the context may be gone already: never build a new one just to unregister.
    if (CPublic* ctx = CPublic::Existing()) ctx->UnregisterWindow(m_hWnd, WNDKIND_PRICEINFO, WNDGROUP_QUOTES);
    CDialog::OnDestroy();
}

// Height of the parent's client area, not of this pane; it sizes the bar and the scroll range, and
// is 0 without a parent.
int CDlgPriceInfo::ParentHeight() {
    CRect r;
    if (CWnd* parent = GetParent()) parent->GetClientRect(&r);
    return r.Height();
}

void CDlgPriceInfo::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    if (IsWnd(m_grid)) {
        const CRect g = CardGridRectAfterSize(cx, cy);
        m_grid.MoveWindow(&g);
        // Wheel messages go to the focused window. The grid has no wheel handler, so default
        // processing passes them up to this pane, which scrolls.
        m_grid.SetFocus();
    }
    if (IsWnd(m_bar)) m_bar.MoveWindow(cx - 20, 0, 20, ParentHeight());
}

LRESULT CDlgPriceInfo::OnQuotePacket(WPARAM wParam, LPARAM lParam) {
    if (IsWnd(m_grid)) m_grid.OnPacket(reinterpret_cast<const void*>(wParam), static_cast<int>(lParam));
    return 1;
}

LRESULT CDlgPriceInfo::OnCardsResize(WPARAM wParam, LPARAM) {
    if (!IsWnd(m_bar)) return 0;
    const SCardScroll range = CardScrollRange(ParentHeight(), static_cast<int>(wParam));
    // Only the range and page change; the current position is handed back so that a new layout
    // does not ask for a jump to the top.
    SCROLLINFO si = {sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS, 0, range.max,
                     static_cast<UINT>(range.page), m_bar.info.pos, 0};
    m_bar.SetScrollInfo(&si, TRUE);
    return 0;
}

BOOL CDlgPriceInfo::OnMouseWheel(UINT, short delta, CPoint) {
    if (!IsWnd(m_bar)) return TRUE;
    // Read before the position changes, so CardWheelPosition knows whether the thumb already
    // touches the end of its channel.
    const bool atBottom = m_bar.GetThumbRect().bottom >= m_bar.GetChannelRect().bottom;
    SCROLLINFO si = {sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS, m_bar.info.min, m_bar.info.max,
                     static_cast<UINT>(m_bar.info.page), 0, 0};
    si.nPos = CardWheelPosition(m_bar.info.pos, delta, m_bar.info.min, m_bar.info.max, atBottom);
    m_bar.SetScrollInfo(&si, TRUE);
    m_bar.Invalidate();
    CRect c;
    GetClientRect(&c);
    const CRect g = CardGridRectAfterWheel(c.Width(), c.Height(), si.nPos);
    // The grid grows by the scroll position. In a pane 300 high at position 120 it becomes 420
    // high, so a grid shifted up by 120 still reaches the bottom edge.
    m_grid.MoveWindow(g.left, g.top, g.Width(), c.Height() + si.nPos, TRUE);
    return TRUE;
}

BOOL CDlgPriceInfo::OnEraseBkgnd(CDC* dc) { return EraseWithThemeBackground(this, dc); }

LRESULT CDlgPriceInfo::OnSkinChanged(WPARAM, LPARAM) {
    Invalidate(TRUE);
    if (IsWnd(m_bar)) m_bar.Invalidate(TRUE);
    if (IsWnd(m_grid)) m_grid.PostMessage(WM_SKIN_CHANGED, 0, 0);
    return 1;
}
