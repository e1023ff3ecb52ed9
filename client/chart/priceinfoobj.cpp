/*
 * Shows quotes as a grid of cards with a sell and a buy button each. A full quote packet rebuilds
 * the cards in slot order, and later pushes update the price, high and low of the card with the
 * same code. Layout derives the card positions from the view's width, and drawing and hit tests
 * use those rectangles, so it must run after a change of size or card count. The selected index is
 * kept in the view and mirrored as a flag in the cards; mouse and keys change it through Select.
 */
#include "priceinfoobj.h"

#include <algorithm>
#include <cstring>

#include "chart_context.h"
#include "chart_format.h"
#include "quoteorder.h"

namespace {
bool EmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
}  // namespace

CBaseInfoItem::CBaseInfoItem() {
    std::memset(&m_quote, 0, sizeof m_quote);
    // A high starting value lets the first pushed price win the minimum in the push handling; zero
    // would stay the low for good.
    m_quote.low = 10000000;
}

// A symbol the context does not know returns 0 and leaves the card's key and name unchanged.
int CBaseInfoItem::SetSymbol(const SSymbolKey* key, const std::string& name) {
    if (!key || !ChartContext() || !ChartContext()->FindSymbol(CodeOf(key->code).c_str())) return 0;
    m_key = *key;
    m_name = name;
    return 1;
}

void CBaseInfoItem::ApplyQuote(const SFullQuoteItem* item) {
    if (!item) return;
    // The direction must be found before m_quote is overwritten. A stored price of 0 means no
    // earlier quote, so the first one counts as unchanged; afterwards 100 to 101 is up and 101 to
    // 100 is down.
    if (m_quote.last == 0 || item->last == m_quote.last) m_direction = kUnchanged;
    else m_direction = item->last < m_quote.last ? kDown : kUp;
    m_quote = *item;
}

void CBaseInfoItem::SetRect(int l, int t, int r, int b) {
    m_card = MakeRect(l, t, r, b);
    m_titleRect = MakeRect(l, t + 3, r, t + 33);
    m_highRect = MakeRect(l + 20, t + 30, r - 20, t + 50);
    m_lowRect = MakeRect(l + 20, t + 53, r - 20, t + 73);
    const SIZE button = ChartBitmapSize(CPriceInfoObj::kPriceButton);
    const int w = button.cx, h = button.cy;
    // The buttons are centred in the space below the low price, which ends at t + 73. On a card
    // 200 high with buttons 40 high, (200 - 40 - 70) / 2 + 73 puts them 118 below the top.
    const int top = (b - t - h - 70) / 2 + t + 73;
    m_sell = MakeRect(l + 2, top, l + 2 + w, top + h);
    // Half the width the two buttons leave free becomes the gap between them: on a card 200 wide
    // with buttons 60 wide, 80 / 4 * 2 = 40, so the buy button starts at l + 102.
    const int buyLeft = l + w + ((r - 2 * w - l) / 4) * 2 + 2;
    m_buy = MakeRect(buyLeft, top, buyLeft + w, top + h);
}

int CBaseInfoItem::Draw(IChartCanvas* dc) {
    IChartContext* ctx = ChartContext();
    // An empty rectangle marks a card that Layout could not place.
    if (!dc || !ctx || EmptyRect(m_card) || !HasSymbol()) return 0;
    dc->Save();
    dc->SetTransparent();
    dc->SetPen(ChartColour(m_selected ? 31 : 22), 1);
    // The picture goes first so that the frames and texts lie over it. The folder is joined as it
    // is, so it must end with a separator.
    dc->DrawPicture(ctx->GetProgramFolder() + "interface\\board.bmp", m_card.left, m_card.top);
    dc->SetNullBrush();
    dc->Rectangle(m_card.left, m_card.top, m_card.right, m_card.bottom);
    dc->Rectangle(m_sell.left, m_sell.top, m_sell.right, m_sell.bottom);
    dc->Rectangle(m_buy.left, m_buy.top, m_buy.right, m_buy.bottom);
    // Title with a grey shadow under it.
    SChartFont title;
    title.height = 15;
    title.bold = 1;
    title.face = "宋体";
    title.schemeId = -15;
    dc->SetFont(title);
    const std::string text = m_name + " " + Code();
    const unsigned centred = kTextCenter | kTextVCenter | kTextSingleLine;
    dc->SetTextColour(0xAAAAAA);
    dc->DrawText(text, m_titleRect.left, m_titleRect.top, m_titleRect.right, m_titleRect.bottom, centred);
    dc->SetTextColour(ChartColour(33));
    dc->DrawText(text, m_titleRect.left + 2, m_titleRect.top - 2, m_titleRect.right + 2, m_titleRect.bottom - 2, centred);
    const int decimals = m_key.decimals;
    // Quote prices are scaled integers and are divided only for display: with a divisor of 100,
    // 12345 shows as 123.45.
    const double d = DecimalDivisor(decimals);
    dc->SetFont(ChartFont(9));
    const unsigned right = kTextRight | kTextVCenter | kTextSingleLine;
    dc->DrawText(FormatFloat(m_quote.high / d, decimals), m_highRect.left, m_highRect.top, m_highRect.right,
                 m_highRect.bottom, right);
    dc->DrawText(FormatFloat(m_quote.low / d, decimals), m_lowRect.left, m_lowRect.top, m_lowRect.right,
                 m_lowRect.bottom, right);
    int colourId = 3;
    if (m_direction == kUp) colourId = 2;
    if (m_direction == kDown) colourId = 4;
    dc->SetTextColour(ChartColour(colourId));
    if (m_direction == kUp || m_direction == kDown) {
        // The direction value doubles as the index into the image list, so the constants and the
        // order of the images must agree.
        for (const RECT* b : {&m_sell, &m_buy}) dc->DrawImage(m_imageList, m_direction, b->right - 30, b->top + 8);
    }
    float first = 0, second = 0;
    int position = 0;
    // A failed lookup resets both offsets, so the buttons then show the plain last price.
    if (!ctx->GetCustomUnit(Code().c_str(), &first, &second, &position)) first = second = 0;
    dc->SetFont(ChartFont(8));
    const int sellMid = (m_sell.top + m_sell.bottom) / 2, buyMid = (m_buy.top + m_buy.bottom) / 2;
    // The sell price adds the second offset and the buy price the first: a last price of 100 with
    // offsets first = 2 and second = -1 shows 99 and 102. The text starts at half height, leaving
    // the upper part to the arrow.
    dc->DrawText(FormatFloat(static_cast<float>(m_quote.last / d + second), decimals), m_sell.left + 6, sellMid,
                 m_sell.right, m_sell.bottom, centred);
    dc->DrawText(FormatFloat(static_cast<float>(m_quote.last / d + first), decimals), m_buy.left + 2, buyMid,
                 m_buy.right, m_buy.bottom, centred);
    dc->Restore();
    return 1;
}

CPriceInfoObj::CPriceInfoObj() {}

// Whole columns only; a view narrower than one step gives 0, which callers must check before
// dividing by it.
int CPriceInfoObj::CardsPerRow() const { return (m_rect.right - m_rect.left) / kColumnStep; }

int CPriceInfoObj::SetCardCount(int n) {
    if (n < 0) n = 0;
    // Cards that remain keep their symbol and quote; surplus ones are destroyed and new slots are
    // filled in the loop below.
    m_cards.resize(n);
    for (auto& c : m_cards) {
        if (!c) c.reset(new CBaseInfoItem);
        c->SetImageList(m_imageList);
    }
    // A selection beyond the new end moves to the first card, or to -1 when no card is left.
    if (m_selected >= n) m_selected = n ? 0 : -1;
    Layout(50);
    return 1;
}

void CPriceInfoObj::Layout(int) {
    const int width = m_rect.right - m_rect.left;
    m_contentHeight = m_rect.bottom - m_rect.top;
    if (m_cards.empty()) return;
    const int perRow = CardsPerRow();
    if (perRow <= 0) {
        // Narrower than one card: no card is placed.
        m_rows = 0;
        for (auto& c : m_cards) c->SetRect(0, 0, 0, 0);
        return;
    }
    const int n = static_cast<int>(m_cards.size());
    // Rounds up: 7 cards at 3 per row give (7 + 2) / 3 = 3 rows.
    m_rows = (n + perRow - 1) / perRow;
    // The width left over after whole columns is split between both sides: with a remainder of 20,
    // the first card starts 11 pixels in.
    const int left = m_rect.left + (width % kColumnStep + 2) / 2;
    for (int i = 0; i < n; ++i) {
        const int x = left + (i % perRow) * kColumnStep;
        const int y = m_rect.top + (i / perRow) * kRowStep + 20;
        m_cards[i]->SetRect(x, y, x + kCardWidth, y + kCardHeight);
    }
    m_contentHeight = m_cards.back()->m_card.bottom + 20;
    // The host is told the needed height only when the cards take more than one row.
    if (m_rows > 1 && m_host) SendChartHostMessage(m_host, WM_CARDS_RESIZE, static_cast<WPARAM>(m_contentHeight), 0);
}

int CPriceInfoObj::Draw(IChartCanvas* dc) {
    if (!dc) return 0;
    // The background is painted even when the view is too small for a card, so nothing old stays
    // visible.
    dc->FillSolidRect(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom, ChartColour(32));
    if (m_rect.right - m_rect.left < kCardWidth || m_rect.bottom - m_rect.top < kCardHeight) return 0;
    for (auto& c : m_cards) c->Draw(dc);
    return 1;
}

int CPriceInfoObj::OnPacket(const void* packet, int length) {
    const uint16_t type = PacketType(packet, length);
    IChartContext* ctx = ChartContext();
    if (type == kPacketFullQuote) {
        std::vector<SFullQuoteItem> known;
        if (!ReadKnownQuotes(packet, length, known) || !ctx) return 0;
        // Each slot holds an index into known, or a negative number for a card that stays without
        // a symbol.
        const std::vector<int> slots = PlaceQuotes(known);
        // Re-created cards: the order may have changed.
        m_cards.clear();
        SetCardCount(static_cast<int>(known.size()));
        for (size_t p = 0; p < slots.size(); ++p) {
            if (slots[p] < 0) continue;
            const SFullQuoteItem& item = known[slots[p]];
            const SSymbolInfo* sym = ctx->FindSymbol(CodeOf(item.code).c_str());
            if (!sym) continue;
            SSymbolKey key;
            // Copies the leading bytes of the symbol, which must begin with the key's layout.
            std::memcpy(&key, sym, sizeof key);
            m_cards[p]->SetSymbol(&key, CodeOf(sym->name));
            m_cards[p]->ApplyQuote(&item);
        }
        Layout(50);
        return 1;
    }
    if (type == kPacketQuotePush) {
        std::vector<SQuotePushItem> items;
        if (!ReadItems(packet, length, items)) return 0;
        for (const SQuotePushItem& it : items) {
            const std::string code = CodeOf(it.code);
            for (auto& c : m_cards) {
                // The key's code is a fixed array, so the comparison is bounded by its size. A
                // longer pushed code could match on its first characters alone, which the length
                // test rules out.
                if (!c->HasSymbol() || std::strncmp(c->m_key.code, code.c_str(), sizeof c->m_key.code) != 0 ||
                    code.size() >= sizeof c->m_key.code)
                    continue;
                // Works on a copy because ApplyQuote compares the new price with the one still
                // stored in the card.
                SFullQuoteItem q = c->m_quote;
                q.last = it.price;
                q.high = std::max(q.high, it.price);
                q.low = std::min(q.low, it.price);
                c->ApplyQuote(&q);
                break;
            }
        }
    }
    return 1;
}

int CPriceInfoObj::HitTest(int x, int y) {
    for (size_t i = 0; i < m_cards.size(); ++i)
        if (PointIn(m_cards[i]->m_card, x, y)) return static_cast<int>(i);
    return -1;
}

// The view's index and the cards' flags are changed together here so that they agree. An index
// that matches no card, such as -1, clears the flags.
void CPriceInfoObj::Select(int index) {
    m_selected = index;
    for (size_t i = 0; i < m_cards.size(); ++i) m_cards[i]->m_selected = static_cast<int>(i) == index;
}

// Only the two buttons count here, not the rest of the card. Side 1 is sell and side 0 is buy.
int CPriceInfoObj::OnLButtonDblClk(int, int x, int y) {
    int hit = -1, side = 0;
    for (size_t i = 0; i < m_cards.size() && hit < 0; ++i) {
        if (PointIn(m_cards[i]->m_sell, x, y)) { hit = static_cast<int>(i); side = 1; }
        else if (PointIn(m_cards[i]->m_buy, x, y)) { hit = static_cast<int>(i); side = 0; }
    }
    if (hit < 0) return 0;
    Select(hit);
    CBaseInfoItem& card = *m_cards[hit];
    IChartContext* ctx = ChartContext();
    if (!card.HasSymbol() || !ctx) return 0;
    ctx->ShowSymbolChart(&card.m_key, 32);
    const SSymbolInfo* sym = ctx->FindSymbol(card.Code().c_str());
    // The chart opens in any case; the order step needs a known symbol marked tradable and a bound
    // trade connection.
    if (sym && sym->tradable == '1' && ctx->IsTradeBound()) ctx->QuickOrder(&card.m_key, side, 0, 0.0f);
    return 1;
}

// Selects a card without opening its chart, unlike OnLButtonDown.
int CPriceInfoObj::SelectAt(int, int x, int y) {
    const int hit = HitTest(x, y);
    if (hit < 0) return 0;
    Select(hit);
    return 1;
}

int CPriceInfoObj::OnLButtonDown(int, int x, int y) {
    const int hit = HitTest(x, y);
    if (hit < 0) return 0;
    Select(hit);
    if (ChartContext()) ChartContext()->ShowSymbolChart(&m_cards[hit]->m_key, 32);
    return 1;
}

int CPriceInfoObj::OnKeyDown(int key) {
    const int n = static_cast<int>(m_cards.size());
    const int perRow = CardsPerRow();
    int target = -1;
    switch (key) {
    case kKeyLeft: target = m_selected - 1; break;
    case kKeyRight: target = m_selected + 1; break;
    case kKeyUp: target = perRow > 0 ? m_selected - perRow : -1; break;
    case kKeyDown: target = perRow > 0 ? m_selected + perRow : -1; break;
    default: break;
    }
    // With 3 cards per row and card 4 selected, Up gives 1 and Down 7; a target outside the list
    // is ignored. Left and Right run on across row ends. Without a selection the keys do nothing,
    // as Right from -1 would otherwise pick card 0.
    if (m_selected >= 0 && target >= 0 && target < n) Select(target);
    return 0;
}
