// The K-line chart's interaction: keys, mouse, context menu, and what it paints over the panes
// (time axis, cross-hair with its labels, interval markers, rubber band).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "chart_context.h"
#include "chart_format.h"
#include "histechobj.h"
#include "klinebinding.h"

namespace {
enum { kCursorArrow = 0, kCursorSizeWE = 1, kCursorHand = 2 };

HWND ChartWindow() {
    IChartContext* ctx = ChartContext();
    return ctx ? ctx->FindWindow(10, 1) : nullptr;
}

void Offset(RECT* r, int dx, int dy) {
    r->left += dx; r->right += dx;
    r->top += dy; r->bottom += dy;
}

std::string Printf(const char* format, int value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}
}  // namespace

// Answers the first shown bar whose span, m_xs[k] to m_xs[k] + m_pitch with both ends included,
// holds x; where two spans meet, the lower index wins. The index counts from the first shown bar,
// and -1 means no bar.
int CHisTechObj::BarIndexAt(int x) const {
    for (int k = 0; k < m_shown && k < (int)m_xs.size(); ++k)
        if (m_xs[k] <= x && x <= m_xs[k] + m_pitch) return k;
    return -1;
}

// ---- keys

int CHisTechObj::OnKeyDown(int key) {
    const SKLineWindowOps& ops = KLineWindowOps();
    const bool ctrl = ops.ctrlDown && ops.ctrlDown();
    CTechAnalysisBasePic* main = Pane(0);
    const bool priceMain = main && (main->m_name == "KLINE" || main->m_name == "KLINEMA");
    switch (key) {
        case kKeyEnter: OnLButtonDblClk(0, 0); break;
        case kKeyEsc:
            m_pointerState = 0;
            // Esc backs out step by step: the first press leaves an interval or other mode for
            // mode 3, the next hides the cross-hair, and with nothing left to undo it returns 0
            // without passing the key to the drawing engine.
            if (m_mode == 3 && !m_crossShown) return 0;
            if (m_mode == 3) m_crossShown = 0; else m_mode = 3;
            break;
        // m_last is one past the last shown bar and the cross index counts from m_first: 100 and
        // 180 give 79.
        case kKeyEnd: m_crossIndex = m_last - m_first - 1; RefreshInfo(); break;
        case kKeyHome: m_crossIndex = 0; RefreshInfo(); break;
        case kKeyLeft:
            if (ctrl) PageLeft(); else StepLeft();
            m_crossShown = 1;
            break;
        case kKeyUp:
            // The inner braces tie the else to the ctrl test. Without them it would belong to
            // priceMain, and plain Up would do nothing.
            if (ctrl) { if (priceMain) main->ZoomVertical(false); } else ZoomIn();
            break;
        case kKeyRight:
            if (ctrl) PageRight(); else StepRight();
            m_crossShown = 1;
            break;
        case kKeyDown:
            if (ctrl) { if (priceMain) main->ZoomVertical(true); } else ZoomOut();
            break;
        case 46: OnChartCommand(kCmdDeleteLine); break;
        // Steps to the next period and wraps from the last to the first, which needs the period
        // commands to have consecutive ids.
        case 119: OnChartCommand(m_periodCmd >= kCmdPeriodLast ? kCmdPeriodFirst : m_periodCmd + 1); break;
        default: break;
    }
    SGraphoroApi* g = ChartGraphoro();
    if (g && g->KeyDown) g->KeyDown(key);
    return 1;
}

// ---- mouse

int CHisTechObj::BeginBuiltInLine(int x, int y) {
    // Tools 1 to 5 are the built-in lines. An answer of 0 lets the press go on to the next handler
    // in OnLButtonDown.
    if (m_tool < 1 || m_tool > 5) return 0;
    for (int i = 0; i < m_paneCount; ++i) {
        CTechAnalysisBasePic* p = Pane(i);
        if (!p || !PointIn(p->m_valueRect, x, y)) continue;
        const int t = p->XToTime(x);
        if (t == -1) return 0;
        m_linePane = i;
        m_lineStart.time = static_cast<uint32_t>(t);
        m_lineStart.value = p->ValueFromY(y);
        return 1;
    }
    return 0;
}

int CHisTechObj::EndBuiltInLine(int x, int y) {
    if (m_linePane < 0) return 0;
    CTechAnalysisBasePic* p = Pane(m_linePane);
    // Cleared before the checks, so that a release ends the line even when it adds none; the
    // release still counts as used and returns 1.
    m_linePane = -1;
    if (!p || !PointIn(p->m_valueRect, x, y) || m_tool < 1 || m_tool > 5) return 1;
    const int t = p->XToTime(x);
    if (t == -1) return 1;
    CGraphoro line;
    line.type = m_tool - 1;
    line.p1 = m_lineStart;
    line.p2.time = static_cast<uint32_t>(t);
    line.p2.value = p->ValueFromY(y);
    line.colour = ChartColour(7);
    line.pane = p;
    line.clip = p->m_valueRect;
    if (line.p2.time == line.p1.time && line.p2.value == line.p1.value) return 1;
    for (CGraphoro& other : p->m_lines) other.selected = 0;
    line.selected = 1;
    p->m_lines.push_back(line);
    p->m_selectedLine = static_cast<int>(p->m_lines.size()) - 1;
    return 1;
}

// Offers the press to one taker after another: time axis, drawing engine, built-in line, interval
// marking, info box, then the panes. The first to accept it returns 1, so moving a block changes
// who wins where areas overlap.
int CHisTechObj::OnLButtonDown(int x, int y) {
    const SKLineWindowOps& ops = KLineWindowOps();
    if (IChartContext* ctx = ChartContext()) ctx->SetHistoryPending(0);
    m_pending = 0;
    POINT pt = {x, y};
    if (PointIn(m_axis, x, y)) {
        m_axisDrag = 1;
        m_axisLast = pt;
        HWND w = ChartWindow();
        if (ops.confineCursor) ops.confineCursor(w, &m_axis);
        if (ops.setCursor) ops.setCursor(kCursorSizeWE);
        if (ops.capture) ops.capture(w, 1);
        return 1;
    }
    if (m_xs.empty()) return 0;
    SGraphoroApi* g = ChartGraphoro();
    if (g && g->LButtonDown && g->LButtonDown(&pt)) return 1;
    if (BeginBuiltInLine(x, y)) return 1;
    // State 4 is set by OnLButtonUp, so the first press after Esc has zeroed it does not toggle
    // the cross-hair, while a later click does.
    if (!m_bandActive && m_pointerState == 4) m_crossShown = !m_crossShown;
    // Interval marking: a press in mode 0 or 2 sets the start and enters mode 1; the next one sets
    // the end and enters mode 2. Both are indexes from m_first, and the end is exclusive.
    if (m_mode == 0 || m_mode == 2) {
        m_intStart = m_crossIndex;
        m_mode = 1;
        return 1;
    }
    if (m_mode == 1) {
        // Both clicked bars belong to the interval whichever was clicked first (swapping the
        // exclusive end with the start would drop both of them).
        if (m_crossIndex < m_intStart) {
            // Clicks on bars 12 and then 5 give start 5 and end 13. m_intEnd must be taken before
            // m_intStart is overwritten.
            m_intEnd = m_intStart + 1;
            m_intStart = m_crossIndex;
        } else {
            m_intEnd = m_crossIndex + 1;
        }
        m_mode = 2;
        BuildStatTable();
        return 1;
    }
    if (!m_infoDrag && PointIn(m_infoRect, x, y)) {
        m_infoDrag = 1;
        m_infoPress = pt;
        return 1;
    }
    // No return here: the band starts, and the same press still selects a pane below.
    if (m_pointerState != 1 && PointIn(m_main, x, y)) {
        m_bandActive = 1;
        m_bandStart = m_bandEnd = pt;
    }
    // Each pane's own handler is asked before the plain frame test of the second loop, so a pane
    // that claims the point wins over one that merely contains it.
    for (int i = 0; i < m_paneCount; ++i)
        if (CTechAnalysisBasePic* p = Pane(i))
            if (p->OnMouseLeave(x, y)) { m_selPane = i; return 1; }
    for (int i = 0; i < m_paneCount; ++i)
        if (CTechAnalysisBasePic* p = Pane(i))
            if (PointIn(p->m_frameRect, x, y)) { m_selPane = i; return 1; }
    return 0;
}

int CHisTechObj::OnLButtonUp(int x, int y) {
    const SKLineWindowOps& ops = KLineWindowOps();
    // Released first, because the returns below would otherwise leave the mouse captured and
    // confined.
    if (ops.capture) ops.capture(ChartWindow(), 0);
    if (ops.confineCursor) ops.confineCursor(nullptr, nullptr);
    if (ops.setCursor) ops.setCursor(kCursorArrow);
    m_axisDrag = 0;
    POINT pt = {x, y};
    SGraphoroApi* g = ChartGraphoro();
    if (g && g->LButtonUp && g->LButtonUp(&pt)) return 1;
    if (EndBuiltInLine(x, y)) return 1;
    for (int i = 0; i < m_paneCount; ++i)
        if (CTechAnalysisBasePic* p = Pane(i))
            if (p->OnMouseUp(x, y)) return 1;
    m_pointerState = 4;
    if (m_infoDrag) {
        Offset(&m_infoRect, x - m_infoPress.x, y - m_infoPress.y);
        m_info.SetRect(m_infoRect.left, m_infoRect.top, m_infoRect.right, m_infoRect.bottom);
        m_infoDrag = 0;
        return 1;
    }
    if (!PointIn(m_main, x, y) || !m_bandActive) return PointIn(m_main, x, y);
    m_bandActive = 0;
    m_bandEnd = pt;
    // A zoom needs a drag to the right of at least 11 bars: with a pitch of 8, 88 pixels. A
    // leftward drag gives a negative width and is dropped; the pitch test guards the division.
    if (m_pitch <= 0 || (m_bandEnd.x - m_bandStart.x) / m_pitch < 11) return 0;
    int endIndex = -1, startIndex = -1;
    for (int k = 0; k < m_shown && k < (int)m_xs.size(); ++k) {
        // Each edge takes the first bar beyond it. With bars at 0, 10, 20 and so on, a band from
        // 25 to 148 gives 3 and 15, so bars 3 to 14 stay. An edge right of the last bar finds none
        // and its limit is kept.
        if (endIndex < 0 && m_xs[k] > m_bandEnd.x) endIndex = k;
        if (startIndex < 0 && m_xs[k] > m_bandStart.x) startIndex = k;
    }
    const int first = m_first;
    if (endIndex >= 0) m_last = first + endIndex;
    if (startIndex >= 0) m_first = first + startIndex;
    Recalc();
    return 1;
}

int CHisTechObj::OnMouseMove(int x, int y) {
    const SKLineWindowOps& ops = KLineWindowOps();
    POINT pt = {x, y};
    if (PointIn(m_axis, x, y)) {
        if (ops.isVisible && ops.isVisible(ChartWindow()) && ops.setCursor) ops.setCursor(kCursorSizeWE);
        if (m_axisDrag) {
            // One step per half bar width plus one pitch: 6 / 2 + 8 = 11 pixels. m_axisLast moves
            // only when a step is taken, so slow movement adds up until it reaches the threshold.
            const int threshold = std::max(1, static_cast<int>(m_barWidth / 2 + m_pitch));
            if (x - m_axisLast.x >= threshold) {
                m_crossShown = 1;
                m_crossIndex = 0;
                StepLeft();
                m_axisLast = pt;
            } else if (m_axisLast.x - x >= threshold) {
                m_crossShown = 1;
                m_crossIndex = m_shown;
                StepRight();
                m_axisLast = pt;
            }
        }
        return 1;
    }
    SGraphoroApi* g = ChartGraphoro();
    if (g && g->MouseMove && g->MouseMove(&pt)) return 1;
    // Draw hides the cross-hair when this is false. Leaving the chart also cancels the band, so
    // the release then zooms nothing.
    m_mouseInside = PointIn(m_rect, x, y);
    if (!m_mouseInside) m_bandActive = 0;
    if (x == m_rect.left && y == m_rect.top) return 0;
    for (int i = 0; i < m_paneCount; ++i)
        if (CTechAnalysisBasePic* p = Pane(i))
            if (p->OnMouseMove(x, y)) return 1;
    if (m_infoDrag) {
        Offset(&m_infoRect, x - m_infoPress.x, y - m_infoPress.y);
        m_info.SetRect(m_infoRect.left, m_infoRect.top, m_infoRect.right, m_infoRect.bottom);
        m_infoPress = pt;
        return 1;
    }
    bool overTitle = false;
    for (int i = 0; i < m_paneCount; ++i)
        if (CTechAnalysisBasePic* p = Pane(i))
            if (p->HitTitle(x, y) > 0) overTitle = true;
    if (ops.setCursor) ops.setCursor(overTitle ? kCursorHand : kCursorArrow);
    if (m_xs.empty()) return 0;
    int under = -1;
    for (int i = 0; i < m_paneCount && under < 0; ++i)
        if (CTechAnalysisBasePic* p = Pane(i))
            if (p->HitTest(x, y)) under = i;
    if (m_bandActive && PointIn(m_main, x, y)) m_bandEnd = pt;
    if (under < 0 || under >= m_trackLimit) return 0;
    const int k = BarIndexAt(x);
    if (k < 0) return 0;
    m_crossIndex = k;
    m_crossY = y;
    RefreshInfo();
    // Neighbouring indexes are m_step bars apart: m_first 100, step 2 and k 5 give bar 110. The
    // clamp covers a last column that runs past the data.
    m_crossTime = static_cast<int>(m_bars[std::min(m_first + m_step * k, m_total - 1)].time);
    return 1;
}

int CHisTechObj::OnLButtonDblClk(int x, int y) {
    for (int i = 0; i < m_paneCount; ++i) {
        CTechAnalysisBasePic* p = Pane(i);
        if (!p) continue;
        const int hit = p->HitTitle(x, y);
        if (hit == 1 || hit == 2) {
            m_selPane = i;
            OnChartCommand(hit == 1 ? kCmdTitleParams : kCmdSingleParams);
            return 1;
        }
    }
    return 0;
}

int CHisTechObj::OnContextMenu(HWND window, POINT screen) {
    const SKLineWindowOps& ops = KLineWindowOps();
    if (ops.graphoroProperty && ops.graphoroProperty(ChartGraphoro(), window, &screen)) return 1;
    m_selPane = -1;
    POINT pt = screen;
    if (ops.screenToClient) ops.screenToClient(window, &pt);
    bool seriesHit = false;
    for (int i = 0; i < m_paneCount && !seriesHit; ++i) {
        CTechAnalysisBasePic* p = Pane(i);
        if (!p) continue;
        // A series under the pointer ends the search. A frame hit only notes the pane and goes on,
        // so a series found in a later pane takes over.
        if (p->SelectSeriesAt(pt.x, pt.y)) {
            m_selPane = i;
            seriesHit = true;
        } else if (PointIn(p->m_frameRect, pt.x, pt.y)) {
            m_selPane = i;
        }
    }
    TrackChartMenu(window, screen.x, screen.y, kKLineMenu, seriesHit ? 1 : 0, 0);
    // A right click on the price plot starts a drag there; it ends with the menu, so that the
    // cross-hair follows the mouse again.
    for (int i = 0; i < m_paneCount; ++i)
        if (CTechAnalysisKLine* k = dynamic_cast<CTechAnalysisKLine*>(Pane(i))) k->m_drag = 0;
    return 1;
}

// ---- interval statistics

void CHisTechObj::BuildStatTable() {
    // Dropped first, so an empty or out-of-range interval leaves no old table for Draw to show.
    m_stat.reset();
    // Clamps to the loaded bars. With m_first 100 and an interval of 5 to 13, the range holds 8
    // bars, 105 to 112.
    const int start = std::max(0, m_intStart), end = std::min(m_intEnd, m_total - m_first);
    if (end <= start || m_first + start >= m_total) return;
    m_stat.reset(new CDistractStatTable());
    m_stat->InitColumns();
    const int cx = (m_axis.left + m_axis.right) / 2, bottom = m_axis.top - 20;
    const int height = static_cast<int>(7 * m_stat->m_rowHeight);
    m_stat->SetRect(cx - 200, bottom - height, cx + 200, bottom);
    m_stat->SetSymbol(m_symbol);
    SBarRange range = {end - start, &m_bars[m_first + start]};
    m_stat->OnPacket(&range, sizeof range);
}

// ---- painting

int CHisTechObj::Draw(IChartCanvas* dc) {
    Layout(50);
    for (int i = 0; i < m_paneCount; ++i)
        if (CTechAnalysisBasePic* p = Pane(i)) p->DrawFrame(dc);
    if (m_bars.empty() || !dc) return 0;
    for (int i = 0; i < m_paneCount; ++i)
        if (CTechCreator* h = Holder(i)) h->Draw(dc);
    DrawTimeAxis(dc);
    if (m_crossShown && m_mouseInside) {
        DrawCross(dc);
        if (m_total && m_crossIndex >= 0 && m_crossTime != -1) m_info.Draw(dc);
    }
    if (m_mode == 2 && m_stat) m_stat->Draw(dc);
    if (m_mode == 1 || m_mode == 2) DrawIntervalMarks(dc);
    DrawBand(dc);
    const SKLineWindowOps& ops = KLineWindowOps();
    if (ops.graphoroDraw) ops.graphoroDraw(ChartGraphoro(), dc);
    return 1;
}

void CHisTechObj::DrawTimeAxis(IChartCanvas* dc) {
    dc->Save();
    dc->SetFont(ChartFont(2));
    dc->SetTextColour(RGB(255, 50, 50));
    dc->SetTransparent();
    dc->SetPen(RGB(176, 0, 0), 1);
    const int top = m_axis.top;
    int labelEnd = INT32_MIN / 2, earlierX = 0;
    bool earlier = false, labelled = false;
    for (int e = 0; e < m_shown; ++e) {
        const int idx = m_first + e;
        if (idx >= m_total) break;
        int x = static_cast<int>(e * m_pitch) + m_barWidth / 2 + m_axis.left;
        if (x < labelEnd + 30) continue;
        if (earlier && labelled) {
            // Three minor ticks up to the next possible label. A label that starts at 100 and ends
            // at 142 gives, at the next bar past the gap, (42 + 30) / 4 = 18 and ticks at 118, 136
            // and 154.
            const int step = (labelEnd - earlierX + 30) / 4;
            for (int t = 1; t <= 3; ++t) {
                dc->MoveTo(earlierX + t * step, top);
                dc->LineTo(earlierX + t * step, top + 4);
            }
        }
        earlier = true;
        earlierX = x;
        const unsigned k = m_bars[idx].time & 0x7FFFFFFFu;
        const unsigned prev = idx > 0 ? m_bars[idx - 1].time & 0x7FFFFFFFu : 0;
        std::string label;
        // From 101 up the keys are YYYYMMDD. The first bar shows the year, later ones the month
        // when it changes: 20240131 to 20240201 gives 02. Period 103 shows the year when it
        // changes.
        if (m_period >= 101) {
            if (e == 0) label = Printf("%d", static_cast<int>(k / 10000));
            else if (m_period != 103 && (k % 10000) / 100 != (prev % 10000) / 100) label = Printf("%02d", static_cast<int>((k % 10000) / 100));
            else if (m_period == 103 && k / 10000 != prev / 10000) label = Printf("%d", static_cast<int>(k / 10000));
        } else if (e == 0 || k != prev) {
            // Shorter periods use MMDDhhmm: 3151430 gives 14 and 30, shown 14:30. An impossible
            // hour or minute gets no label.
            const int hh = (k % 10000) / 100, mm = k % 100;
            if (hh <= 23 && mm <= 59) label = FormatMinuteOfDay(hh * 60 + mm);
        }
        if (label.empty()) continue;
        dc->MoveTo(x, top);
        dc->LineTo(x, top + 8);
        const SIZE ext = dc->TextExtent(label);
        dc->DrawText(label, x, top + 6, x + ext.cx, top + 6 + ext.cy, kTextLeft | kTextSingleLine);
        labelEnd = x + ext.cx + 2;
        labelled = true;
    }
    dc->Restore();
}

void CHisTechObj::DrawCross(IChartCanvas* dc) {
    if (m_crossIndex < 0 || m_crossIndex >= m_shown || m_crossY < m_rect.top || m_crossY > m_axis.top) return;
    const int x = static_cast<int>(m_crossIndex * m_pitch) + m_barWidth / 2 + m_axis.left;
    dc->Save();
    // Inverting shows the lines on any background whatever the pen colour. The old mode must be
    // back before the labels, or their boxes would be inverted too.
    const int oldRop = dc->SetRop2(kRopNot);
    dc->SetPen(0, 1);
    dc->MoveTo(x, m_rect.top + 16);
    dc->LineTo(x, m_axis.top);
    dc->MoveTo(m_axis.left, m_crossY);
    dc->LineTo(m_axis.right, m_crossY);
    dc->SetRop2(oldRop);
    dc->SetFont(ChartFont(2));
    dc->SetTextColour(ChartColour(20));
    dc->SetTransparent();
    for (int i = 0; i < m_paneCount; ++i) {
        CTechAnalysisBasePic* p = Pane(i);
        if (!p) continue;
        const float v = p->ValueFromY(m_crossY);
        // -1 means this pane has no value at that height; the first pane that has one gets the
        // label and ends the loop.
        if (v == -1.0f) continue;
        const bool price = p->m_name.find("KLINE") != std::string::npos || p->m_name == "MA" || p->m_name == "BOLL";
        const std::string text = FormatFloat(v, price && m_symbol ? m_symbol->decimals : 2);
        const SIZE ext = dc->TextExtent(text);
        int l = m_main.right + 2, r = l + ext.cx + 6;
        // Shifts the label left without narrowing it: 360 to 410 with the edge at 400 becomes 350
        // to 400.
        if (r > m_rect.right) { l -= r - m_rect.right; r = m_rect.right; }
        const int t = m_crossY - ext.cy / 2, b = t + ext.cy;
        dc->SetPen(RGB(175, 50, 50), 1);
        dc->SetNullBrush();
        dc->Rectangle(l - 3, t - 3, r + 3, b + 3);
        dc->FillSolidRect(l - 2, t - 2, r + 2, b + 2, RGB(0, 0, 255));
        dc->DrawText(text, l, t, r, b, kTextCenter | kTextVCenter | kTextSingleLine);
        break;
    }
    if (!m_bars.empty()) {
        const std::string text = FormatQuoteTime(m_bars[CrossBar()].time & 0x7FFFFFFFu, m_period);
        const SIZE ext = dc->TextExtent(text);
        int l = x, r = x + ext.cx + 2;
        if (r > m_axis.right) { l -= r - m_axis.right; r = m_axis.right; }
        dc->SetPen(ChartColour(6), 1);
        dc->SetBrush(ChartColour(1));
        dc->Rectangle(l, m_axis.top, r, m_axis.bottom);
        dc->FillSolidRect(l + 1, m_axis.top + 1, r - 1, m_axis.bottom - 1, RGB(0, 0, 255));
        dc->DrawText(text, l, m_axis.top, r, m_axis.bottom, kTextCenter | kTextVCenter | kTextSingleLine);
    }
    dc->Restore();
}

void CHisTechObj::DrawIntervalMarks(IChartCanvas* dc) {
    auto centre = [&](int index) { return static_cast<int>(index * m_pitch) + m_barWidth / 2 + m_axis.left; };
    dc->Save();
    const int oldRop = dc->SetRop2(kRopNot);
    dc->SetPen(0, 1);
    const int xs = centre(m_intStart);
    dc->MoveTo(xs, m_main.top + 16);
    dc->LineTo(xs, m_main.bottom);
    int xe;
    if (m_mode == 2) {
        // The end is exclusive, so the mark stands on the bar before it. If that bar is scrolled
        // out of view, the joining line runs to the plot's edge and no upright is drawn.
        const int endBar = m_intEnd - 1;
        xe = endBar >= m_shown ? m_main.right : endBar < 0 ? m_main.left : centre(endBar);
        if (endBar >= 0 && endBar < m_shown) {
            dc->MoveTo(xe, m_main.top + 16);
            dc->LineTo(xe, m_main.bottom);
        }
    } else {
        xe = centre(std::max(0, m_crossIndex));
    }
    const int mid = (m_main.top + m_main.bottom) / 2;
    dc->MoveTo(xs, mid);
    dc->LineTo(xe, mid);
    dc->SetRop2(oldRop);
    dc->Restore();
}

void CHisTechObj::DrawBand(IChartCanvas* dc) {
    if (!m_bandActive) return;
    dc->Save();
    const int oldRop = dc->SetRop2(kRopNot);
    dc->SetPen(0, 1);
    dc->SetNullBrush();
    // The corners are ordered because the drag can go left or up.
    dc->Rectangle(std::min(m_bandStart.x, m_bandEnd.x), std::min(m_bandStart.y, m_bandEnd.y),
                  std::max(m_bandStart.x, m_bandEnd.x), std::max(m_bandStart.y, m_bandEnd.y));
    dc->SetRop2(oldRop);
    dc->Restore();
}
