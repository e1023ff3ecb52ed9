/*
 * Keeps the time-share prices of one symbol in a slot array, feeds them to a CPricePic and lays
 * axis, title, info box and cursor labels around it. ResetAxis sizes and empties the array,
 * RequestData asks for the data, and OnPacket merges the reply and later pushes before handing the
 * array on. In minute mode a slot is a minute counted from the session's first; otherwise slots
 * simply fill in order of arrival. The picture reads m_prices through a pointer, so SetData must
 * follow when the array is rebuilt.
 */
#include "pricevolobj.h"

#include <climits>
#include <cstring>

#include "chart_context.h"
#include "chart_format.h"

namespace {
const int kNoPrice = CDynBasePic::kNoPrice;
// Day lengths beyond this would not leave a slot array one could hold; they are refused.
const int kMaxDayLength = 1 << 20;
}  // namespace

CPriceVolObj::CPriceVolObj() {
    m_pic.m_verticalGrid = 4;
    m_pic.m_min = 0;
    m_pic.m_max = 100;
    m_pic.m_decimals = 3;
    m_pic.m_divisor = 1000;
    m_info.m_mode = 1;
}

bool CPriceVolObj::MinuteMode() const { return ChartContext() && ChartContext()->ShowMinuteData(); }

int CPriceVolObj::FirstMinute() const {
    if (!m_symbol || !ChartContext()) return 0;
    const SSymbolInfo* rec = ChartContext()->FindSymbol(CodeOf(m_symbol->code).c_str());
    const int f = rec ? rec->firstMinute : 0;
    return f < 0 || f > 1440 ? 0 : f;
}

// Minutes since the session's first minute, wrapped at midnight. With first minute 570, time 1005
// gives 605 - 570 = 35, and time 15 gives 15 - 570 + 1440 = 885.
int CPriceVolObj::SlotOfTime(int hhmm) const {
    // Within the day also for times no clock shows (a server's bad item).
    const long long m = static_cast<long long>(hhmm) / 100 * 60 + hhmm % 100 - FirstMinute();
    return static_cast<int>(((m % 1440) + 1440) % 1440);
}

// The reverse of SlotOfTime: slot 885 from first minute 570 is 1455, wrapped to minute 15.
int CPriceVolObj::MinuteOfSlot(int slot) const {
    int m = FirstMinute() + slot;
    if (m >= 1440) m -= 1440;
    return m;
}

// The side margins come off first, since axis and title take their width from what is left. The
// flags follow the minute mode, so a change of mode needs a new layout.
void CPriceVolObj::Layout(int) {
    m_layoutFlags = MinuteMode() ? 2 : 6;
    int l = m_rect.left, t = m_rect.top, r = m_rect.right, b = m_rect.bottom;
    if (!(m_layoutFlags & kNoLeftScale)) l += 90;
    if (!(m_layoutFlags & kNoRightScale)) r -= 90;
    if (!(m_layoutFlags & kNoAxis)) {
        m_axis = MakeRect(l, b - 18, r, b);
        b -= 18;
    }
    if (!(m_layoutFlags & kNoTitle)) {
        m_title = MakeRect(l, t, r, t + 18);
        t += 18;
    } else {
        t += 10;
    }
    m_chart = MakeRect(l, t, r, b);
    m_pic.SetPlotRect(l, t, r, b, 1);
    // At 88 pixels wide the box fits the 90 pixel left margin when there is one. Each layout puts
    // a dragged box back here.
    m_box = MakeRect(m_rect.left, m_rect.top + 18, m_rect.left + 88, m_rect.top + 82);
    m_info.SetRect(m_box.left, m_box.top, m_box.right, m_box.bottom);
    if (!m_info.m_columns.empty()) m_info.m_columns[0].width = m_box.right - m_box.left;
}

void CPriceVolObj::SetSymbol(SSymbolInfo* symbol) {
    // Held as a pointer, so the record must outlive its use here. Slots and prices stay as they
    // were until ResetAxis.
    m_symbol = symbol;
    m_info.SetSymbol(symbol);
}

void CPriceVolObj::ResetAxis() {
    m_info.InitColumns();
    int dayLength = 60;
    if (m_symbol && ChartContext()) {
        if (const SSymbolInfo* rec = ChartContext()->FindSymbol(CodeOf(m_symbol->code).c_str())) dayLength = rec->dayLength;
    }
    if (dayLength < 0 || dayLength > kMaxDayLength) return;
    m_pic.m_decimals = m_symbol ? m_symbol->decimals : 0;
    m_pic.m_divisor = DecimalDivisor(m_pic.m_decimals);
    // Two slots more than minutes. DrawAxis and the time label take them off again when they
    // scale, so 242 slots span 240 minutes.
    const int slots = dayLength + 2;
    if (slots != m_slotCount) {
        m_slotCount = slots;
        m_pic.SetSlotCount(slots);
    }
    // The array may move in memory here, so the picture needs the new pointer below even with
    // nothing to show yet.
    m_prices.assign(m_slotCount, kNoPrice);
    m_usedSlots = 0;
    m_ticks.clear();
    SPriceSeries s;
    s.visibleCount = 0;
    s.prices = m_prices.data();
    m_pic.SetData(&s);
}

void CPriceVolObj::RequestData() {
    if (!m_symbol || !ChartContext()) return;
    unsigned char req[20];
    const uint16_t type = MinuteMode() ? kPacketTimeShareMinute : kPacketTimeShare;
    // OnReply compares this serial with the context's current one and drops a reply that does not
    // match, such as one to an earlier request.
    const uint16_t serial = ChartContext()->NextRequestSerial();
    const uint32_t count = 1;
    std::memcpy(req, &type, 2);
    std::memcpy(req + 2, &serial, 2);
    std::memcpy(req + 4, &count, 4);
    std::memcpy(req + 8, m_symbol, 12);
    ChartContext()->AskData(reinterpret_cast<const char*>(req), sizeof req);
}

int CPriceVolObj::OnReply(const void* packet, int length) {
    if (length < 4 || !ChartContext()) return 0;
    uint16_t serial;
    std::memcpy(&serial, static_cast<const char*>(packet) + 2, 2);
    if (serial != ChartContext()->RequestSerial()) return 0;
    std::vector<STimeShareItem> items;
    if (!ReadItems(packet, length, items)) return 0;
    m_ticks.clear();
    if (items.empty()) {
        m_usedSlots = 0;
        return 1;
    }
    const bool minute = MinuteMode();
    // The last item is taken as the newest; its date and time decide which of the others belong to
    // the session.
    const int D = items.back().date, T = items.back().time;
    const int F = FirstMinute();
    // From minutes to hhmm: 570 is 9 hours 30, so 570 + 9 * 40 = 930.
    const int S = F + (F / 60) * 40;
    const int dayBefore = PreviousDay(D);
    const int lastSlot = SlotOfTime(T);
    for (size_t i = 0; i < items.size(); ++i) {
        const STimeShareItem& it = items[i];
        // The session may have begun the day before. With S 600 and T 200, yesterday's 700 stays
        // while its 500 and 100 go, and today's 130 stays. With T 1500, today's items before 600
        // go.
        bool keep;
        if (it.date < dayBefore) keep = false;
        else if (it.date == dayBefore) keep = it.time > T && (T >= S || it.time >= S);
        else if (it.date > D) keep = true;
        else if (it.date == D) keep = !(it.time < S && T > S);
        else keep = false;
        if (!keep) continue;
        m_ticks.push_back({it.date, it.time, it.price});
        if (minute) {
            const int slot = SlotOfTime(it.time);
            // A kept item from yesterday can fall after the newest minute and would be drawn ahead
            // of it. First minute 570 and T 1500 make lastSlot 330, while yesterday's 1600 is slot
            // 390.
            if (slot < m_slotCount && slot <= lastSlot) m_prices[slot] = it.price;
        } else if (static_cast<long long>(i) < m_slotCount) {
            m_prices[i] = it.price;
        }
    }
    if (minute)
        m_usedSlots = lastSlot >= m_slotCount ? m_slotCount - 1 : lastSlot;
    else
        m_usedSlots = static_cast<int>(items.size() < static_cast<size_t>(m_slotCount) ? items.size() : m_slotCount);
    return 1;
}

void CPriceVolObj::ShiftPrices(int n) {
    if (n <= 0) return;
    const int size = static_cast<int>(m_prices.size());
    // Works in place because each source lies ahead of its target and is read before it is
    // overwritten: 5, 6, 7 moved by 1 become 6, 7, empty.
    for (int i = 0; i < size; ++i) m_prices[i] = i + n < size ? m_prices[i + n] : kNoPrice;
}

void CPriceVolObj::StorePush(int date, int time, int price) {
    const int slots = static_cast<int>(m_prices.size());
    if (MinuteMode()) {
        const int hhmm = time / 100;
        const int slot = SlotOfTime(hhmm);
        // The same minute: the last entry's slot is not before this one (also across midnight).
        if (!m_ticks.empty() && SlotOfTime(m_ticks.back().time) >= slot) {
            if (slot < 0 || slot >= slots) return;
            m_prices[slot] = price;
            m_ticks.back() = {date, hhmm, price};
            return;
        }
        if (m_usedSlots >= m_slotCount && !m_ticks.empty()) {
            const int hour = m_ticks.front().time / 100;
            while (!m_ticks.empty() && m_ticks.front().time / 100 == hour) m_ticks.pop_front();
            ShiftPrices(60);
            m_usedSlots -= 60;
            if (m_usedSlots < 0) m_usedSlots = 0;
        } else {
            // Minutes without a push stay empty, and the picture carries the last height across
            // them. The slot may lie beyond the array; OnPacket cuts the count back.
            m_usedSlots = slot;
        }
        m_ticks.push_back({date, hhmm, price});
        if (slot < slots) m_prices[slot] = price;
        return;
    }
    if (m_usedSlots < m_slotCount) {
        m_prices[m_usedSlots++] = price;
    } else {
        ShiftPrices(1);
        m_prices[m_usedSlots - 1] = price;
        if (!m_ticks.empty()) m_ticks.pop_front();
    }
    m_ticks.push_back({date, time, price});
}

bool CPriceVolObj::OnPush(const void* packet, int length) {
    std::vector<SQuotePushItem> items;
    if (!ReadItems(packet, length, items)) return false;
    if (m_prices.empty()) return true;
    const int divisor = DecimalDivisor(m_symbol ? m_symbol->decimals : 0);
    for (const SQuotePushItem& it : items) {
        int date, time;
        LocalDateTime(it.time, &date, &time);
        m_info.m_latest = static_cast<float>(static_cast<double>(it.price) / divisor);
        // Capped one below the largest int, because that value is kNoPrice and would read as an
        // empty slot.
        const int price = it.price > static_cast<uint32_t>(INT_MAX) - 1 ? INT_MAX - 1 : static_cast<int>(it.price);
        StorePush(date, time, price);
    }
    return true;
}

int CPriceVolObj::OnPacket(const void* packet, int length) {
    const uint16_t type = PacketType(packet, length);
    if (type == kPacketTimeShare || type == kPacketTimeShareMinute) {
        if (!OnReply(packet, length)) return 0;
    } else if (type == kPacketQuotePush) {
        if (!OnPush(packet, length)) return 0;
    }
    if (m_usedSlots > static_cast<int>(m_prices.size())) m_usedSlots = static_cast<int>(m_prices.size());
    if (m_usedSlots < 0) m_usedSlots = 0;
    // A zero price repeats the one before it, or it would drag the minimum in SetData down to 0:
    // 10250, 0, 10260 becomes 10250, 10250, 10260. Slot 0 has nothing before it and stays.
    for (int i = 1; i < m_usedSlots; ++i)
        if (m_prices[i] == 0) m_prices[i] = m_prices[i - 1];
    SPriceSeries s;
    s.visibleCount = m_usedSlots;
    s.prices = m_prices.data();
    m_pic.SetData(&s);
    if (m_cursorSlot >= 0 && m_cursorSlot < m_usedSlots) ShowInfo(m_cursorSlot);
    return 1;
}

void CPriceVolObj::ShowInfo(int c) {
    if (c < 0 || c >= static_cast<int>(m_prices.size())) return;
    const double divisor = DecimalDivisor(m_symbol ? m_symbol->decimals : 0);
    auto price = [&](int slot) { return m_prices[slot] == kNoPrice ? 0.0f : static_cast<float>(m_prices[slot] / divisor); };
    STimePoint p;
    if (MinuteMode()) {
        const int minute = MinuteOfSlot(c);
        p.time = minute / 60 * 100 + minute % 60;
    } else {
        p.time = c < static_cast<int>(m_ticks.size()) ? m_ticks[c].time : 0;
    }
    p.price = price(c);
    const float previous = price(c > 0 ? c - 1 : c);
    // The record points at locals, so it is good only during this call.
    SInfoRecord rec = {&previous, &p};
    m_info.OnPacket(&rec, sizeof rec);
}

int CPriceVolObj::Draw(IChartCanvas* dc) {
    if (!dc) return 0;
    dc->Save();
    dc->SetTransparent();
    if (!(m_layoutFlags & kNoAxis)) DrawAxis(dc);
    if (!(m_layoutFlags & kNoTitle)) DrawTitle(dc);
    // Must come before the cursor labels, which take their height from the plot this call may set.
    // The info box follows so that it lies over the chart.
    m_pic.Draw(dc);
    if (m_infoShown) {
        m_info.Draw(dc);
        DrawCursorLabels(dc);
    }
    dc->Restore();
    return 1;
}

void CPriceVolObj::DrawAxis(IChartCanvas* dc) {
    if (m_slotCount < 3) return;
    dc->Save();
    dc->SetTextColour(ChartColour(5));
    dc->SetFont(ChartFont(2));
    const int width = m_axis.right - m_axis.left;
    for (int m = 0; m <= m_slotCount; m += 120) {
        // The check at the top keeps this divisor above zero. With 242 slots on 480 pixels the
        // labels stand at 0, 240 and 480.
        const int x = m_axis.left + static_cast<int>(static_cast<long long>(width) * m / (m_slotCount - 2));
        const std::string label = FormatMinuteOfDay(MinuteOfSlot(m));
        SIZE ext = dc->TextExtent(label);
        dc->DrawText(label, x - ext.cx / 2 - 1, m_axis.top, x + ext.cx / 2 + 1, m_axis.top + ext.cy,
                     kTextCenter | kTextSingleLine);
    }
    dc->Restore();
}

void CPriceVolObj::DrawTitle(IChartCanvas* dc) {
    if (!m_symbol || m_usedSlots < 1 || !ChartContext()) return;
    dc->Save();
    dc->SetFont(ChartFont(2));
    const std::string kind = ChartContext()->GetText(MinuteMode() ? 20001 : 20003);
    SIZE ext = dc->TextExtent(kind);
    dc->SetTextColour(ChartColour(25));
    const unsigned fmt = kTextLeft | kTextVCenter | kTextSingleLine;
    dc->DrawText(kind, m_title.left, m_title.top, m_title.left + ext.cx, m_title.bottom, fmt);
    std::string name = CodeOf(m_symbol->code);
    if (const SSymbolInfo* rec = ChartContext()->FindSymbol(name.c_str())) name += CodeOf(rec->name);
    dc->SetTextColour(ChartColour(20));
    dc->DrawText(name, m_title.left + ext.cx + 5, m_title.top, m_title.right, m_title.bottom, fmt);
    dc->Restore();
}

void CPriceVolObj::DrawCursorLabels(IChartCanvas* dc) {
    if (!m_symbol || m_symbol->decimals < 0) return;
    dc->Save();
    dc->SetPen(ChartColour(6), 1);
    dc->SetBrush(RGB(0, 0, 255));
    dc->SetTextColour(ChartColour(20));
    dc->SetFont(ChartFont(2));
    const unsigned fmt = kTextCenter | kTextVCenter | kTextSingleLine;
    // The value is in scaled units. Below zero means the pointer was above or below the plot, and
    // no price label is drawn.
    if (m_cursorValue >= 0) {
        const std::string text = FormatFloat(static_cast<double>(m_cursorValue) / DecimalDivisor(m_symbol->decimals),
                                             m_symbol->decimals);
        SIZE ext = dc->TextExtent(text);
        const int y = m_pic.YFromValue(m_cursorValue);
        int right = m_chart.left - 2, left = right - ext.cx - 6;
        if (m_rect.right < right) {
            right = m_rect.right;
            left = right - ext.cx - 2;
        }
        const int top = y - (ext.cy + 2) / 2, bottom = top + ext.cy + 2;
        dc->Rectangle(left, top, right, bottom);
        dc->DrawText(text, left, top, right, bottom, fmt);
    }
    if (m_cursorSlot >= 0 && m_slotCount > 2) {
        const std::string text = FormatMinuteOfDay(MinuteOfSlot(m_cursorSlot));
        SIZE ext = dc->TextExtent(text);
        int left = m_axis.left +
                   static_cast<int>(static_cast<long long>(m_axis.right - m_axis.left) * m_cursorSlot / (m_slotCount - 2));
        int right = left + ext.cx + 2;
        // Slides the label back inside the axis: with the axis ending at 480, one from 470 to 510
        // moves to 440 to 480.
        if (right > m_axis.right) {
            left -= right - m_axis.right;
            right = m_axis.right;
        }
        dc->Rectangle(left, m_axis.top, right, m_axis.bottom);
        dc->DrawText(text, left, m_axis.top, right, m_axis.bottom, fmt);
    }
    dc->Restore();
}

int CPriceVolObj::OnMouseMove(int x, int y) {
    // During a drag the pointer moves the box, not the cursor. The drag point follows each time,
    // so only the new distance is added.
    if (m_dragging) {
        const int dx = x - m_dragPoint.x, dy = y - m_dragPoint.y;
        m_box = MakeRect(m_box.left + dx, m_box.top + dy, m_box.right + dx, m_box.bottom + dy);
        m_info.SetRect(m_box.left, m_box.top, m_box.right, m_box.bottom);
        m_dragPoint.x = x;
        m_dragPoint.y = y;
        return 1;
    }
    const int slot = PointIn(m_chart, x, y) ? m_pic.SlotFromPoint(x, y) : -1;
    const RECT& plot = m_pic.m_plot;
    // The reverse of CPricePic::YFromValue: in a plot from 0 to 200 with range 100 to 200, y 50
    // gives 100 + 100 * 150 / 200 = 175.
    int value = -1;
    if (y >= plot.top && y <= plot.bottom && plot.bottom > plot.top)
        value = static_cast<int>(m_pic.m_min + (static_cast<long long>(m_pic.m_max) - m_pic.m_min) * (plot.bottom - y) /
                                                   (plot.bottom - plot.top));
    if (slot == m_cursorSlot) return 0;
    m_cursorSlot = slot;
    m_cursorValue = value;
    m_pic.m_cursorSlot = slot;
    m_pic.m_cursorValue = value;
    if (slot >= 0 && slot < m_usedSlots) ShowInfo(slot);
    return 1;
}

int CPriceVolObj::OnLButtonDown(int x, int y) {
    if (!PointIn(m_box, x, y) || m_dragging) {
        m_infoShown = 1;
    } else {
        m_dragging = 1;
        m_dragPoint.x = x;
        m_dragPoint.y = y;
    }
    return 0;
}

int CPriceVolObj::OnLButtonUp(int x, int y) {
    if (!m_dragging) return 0;
    // The last move must come before the flag is cleared, or it would be taken as a cursor move.
    OnMouseMove(x, y);
    m_dragging = 0;
    m_info.SetRect(m_box.left, m_box.top, m_box.right, m_box.bottom);
    return 1;
}

int CPriceVolObj::MoveCursorTo(int slot) {
    m_cursorSlot = slot;
    m_pic.m_cursorSlot = slot;
    if (slot >= 0 && slot < m_usedSlots) ShowInfo(slot);
    return 1;
}

int CPriceVolObj::OnKeyDown(int key) {
    const int last = m_usedSlots - 1;
    switch (key) {
    case kKeyEsc:
        if (!m_infoShown) return 0;
        m_infoShown = 0;
        // Layout starts the chart at least 10 pixels below the rectangle's top, so unless that top
        // is negative this point is outside and the cursor slot becomes -1.
        return OnMouseMove(0, 0);
    case kKeyEnd:
        return MoveCursorTo(last);
    case kKeyHome:
        return MoveCursorTo(0);
    case kKeyLeft:
        m_infoShown = 1;
        // Wraps from the first slot, or from no cursor, to the last. With no slots used, last is
        // -1, which hides the cursor.
        return MoveCursorTo(m_cursorSlot <= 0 ? last : m_cursorSlot - 1);
    case kKeyRight:
        m_infoShown = 1;
        return MoveCursorTo(m_cursorSlot >= last ? 0 : m_cursorSlot + 1);
    default:
        return 0;
    }
}

int CPriceVolObj::ShowTimeShareMenu(HWND host, const POINT* point) {
    if (!host || !point) return 0;
    TrackChartMenu(host, point->x, point->y, IDR_CHART_MENU, 3, 0);
    return 1;
}
