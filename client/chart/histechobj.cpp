/*
 * Holds the bars of one symbol and period and shows a window of them, m_first to m_last, in a
 * stack of indicator panes. ResetForSymbol clears the state and RequestHistory asks for bars;
 * replies reach OnPacket, which puts older bars in front or applies a pushed price. Scrolling and
 * zooming move the window inside the held bars when they can; otherwise they set m_ask and
 * m_reason, send a request, and OnHistory finishes the move on the reply. Layout sets the
 * rectangles, then Recalc clamps the window, computes the geometry and hands bars and positions to
 * the panes.
 */
#include "histechobj.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "chart_context.h"
#include "chart_format.h"
#include "inifile.h"
#include "klinebinding.h"

namespace {
// The object last constructed or last given to MakeCurrent. It becomes null when that object is
// destroyed, even if an older one still lives.
CHisTechObj* g_current = nullptr;
const unsigned kIconInformation = 0x40;
// Indexed by the offset from kCmdPanesFirst, so the order must match the command ids.
const int kPaneCounts[] = {1, 2, 3, 4, 6, 9};
const char* const kMenuIndicators[] = {"MACD", "RSI", "BOLL", "KDJ", "DMI", "WR", "MA", "VOL"};

// Items of a "A,B,C," list: each up to a comma, text after the last comma ignored.
std::vector<std::string> SplitList(const std::string& list) {
    // A doubled comma yields an empty item, which keeps later names at their positions: "MA,,KDJ,"
    // gives three items.
    std::vector<std::string> items;
    size_t start = 0, comma;
    while ((comma = list.find(',', start)) != std::string::npos) {
        items.push_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    return items;
}

// "KLINEMA" is the price pane with its moving averages: the formula behind it is MA.
std::string FormulaOf(const std::string& paneName) { return paneName == "KLINEMA" ? "MA" : paneName; }
}  // namespace

// OnChartCommand indexes this by command offset and Recalc by caption text, so the order is shared
// with both. Values from 101 up stamp bars with a full date, lower ones with month, day and time.
const int CHisTechObj::kPeriods[11] = {1, 5, 10, 15, 30, 60, 62, 64, 101, 102, 103};

CHisTechObj* CurrentKLineObject() { return g_current; }

CHisTechObj::CHisTechObj() {
    m_random = [] { return std::rand(); };
    if (IChartContext* ctx = ChartContext()) m_iniPath = ctx->GetProgramFolder() + "yav.ini";
    LoadIndexSettings();
    m_period = 101;
    m_periodCmd = kCmdPeriodDay;
    SetInfoPeriod();
    m_mode = 3;
    // Stands in until ComputeGeometry derives the fit from a real width; the first ResetForSymbol
    // sizes its request with it.
    m_fit = 60;
    m_step = 1;
    m_selPane = -1;
    m_crossIndex = -1;
    g_current = this;
    BindGraphoro();
}

CHisTechObj::~CHisTechObj() {
    // Only the current object's pointer is cleared: a newer object stays bound.
    if (g_current == this) g_current = nullptr;
}

// Null when there is no holder or the holder has no pane, so callers test the result.
CTechAnalysisBasePic* CHisTechObj::Pane(int i) const {
    CTechCreator* h = Holder(i);
    return h ? h->Pane() : nullptr;
}

void CHisTechObj::SetInfoPeriod() {
    m_info.m_barsAlways = true;
    m_info.m_mode = m_period;
    m_info.InitColumns();
}

void CHisTechObj::SetDefaultPeriod() {
    m_period = 101;
    SetInfoPeriod();
    m_periodCmd = kCmdPeriodDay;
}

// ---- settings

int CHisTechObj::LoadIndexSettings() {
    // Returns 1 only when DEFAULTINDEX was read too; with the built-in default list it returns 0
    // although the panes are loaded. NUM decides the pane count, from 1 to 9: with NUM 3 and
    // "KLINEMA,VOL," the third pane gets an empty name, and names beyond NUM are dropped.
    IChartContext* ctx = ChartContext();
    auto refuse = [&]() {
        // Leaves no panes at all, so the loops over m_paneCount do nothing until a later load or a
        // pane command.
        m_panes.clear();
        m_paneCount = 0;
        if (ctx) ctx->ShowMessage(ctx->GetText(10003), ctx->GetSystemTitle(), kIconInformation);
        return 0;
    };
    CIniFile ini;
    ini.Open(m_iniPath.c_str());
    int n = 0;
    if (!ini.GetInt("INDEX", "NUM", n) || n < 1 || n > 9) return refuse();
    CString list;
    if (!ini.GetString("INDEX", "INDEX", list)) return refuse();
    m_panes.clear();
    const std::vector<std::string> names = SplitList(static_cast<const char*>(list));
    for (int i = 0; i < n; ++i) {
        m_panes.emplace_back(new CTechCreator());
        m_panes.back()->SetIndicator(i < (int)names.size() ? names[i] : std::string());
    }
    m_paneCount = n;
    CString defaults;
    if (ini.GetString("INDEX", "DEFAULTINDEX", defaults)) {
        m_defaultPanes = static_cast<const char*>(defaults);
        return 1;
    }
    m_defaultPanes = "MA,MACD,KDJ,";
    return 0;
}

// Reloads the panes when the program folder has changed since the last load. The result 1 means a
// reload was tried, not that it succeeded.
int CHisTechObj::FollowProgramFolder() {
    IChartContext* ctx = ChartContext();
    if (!ctx) return 0;
    const std::string path = ctx->GetProgramFolder() + "yav.ini";
    if (path == m_iniPath) return 0;
    m_iniPath = path;
    LoadIndexSettings();
    Layout(50);
    return 1;
}

int CHisTechObj::SaveIndexSettings() {
    CIniFile ini;
    ini.Open(m_iniPath.c_str());
    std::string list;
    // Each name gets a comma, the last one included, because SplitList ignores text after the last
    // comma.
    for (int i = 0; i < m_paneCount; ++i) list += (Holder(i) ? Holder(i)->GetName() : std::string()) + ",";
    ini.SetInt("INDEX", "NUM", m_paneCount);
    ini.SetString("INDEX", "INDEX", list.c_str());
    return 1;
}

// ---- panes

void CHisTechObj::SetPaneCount(int n) {
    // Growing builds new holders, carries over the names of the present panes and fills the rest
    // from the start of the formula list: from 2 to 4 panes, panes 2 and 3 get formulas 0 and 1.
    // Shrinking just lowers the count, and a later growth does not bring the hidden names back.
    // The caller must run Layout afterwards to place the panes and give them data.
    if (n > m_paneCount) {
        std::vector<std::string> names;
        for (int i = 0; i < m_paneCount; ++i) names.push_back(Holder(i)->GetName());
        std::vector<std::unique_ptr<CTechCreator>> panes;
        int k = 0;
        for (int i = 0; i < n; ++i) {
            panes.emplace_back(new CTechCreator());
            if (i < (int)names.size()) {
                panes.back()->SetIndicator(names[i]);
            } else {
                const char* code = CFormulaFace::FormuCode(k++, 0);
                if (code && *code) panes.back()->SetIndicator(code);
            }
        }
        m_panes.swap(panes);
    }
    m_paneCount = n;
}

// Pane 0, the price area, cannot be deleted, nor can the last remaining pane. The others are
// rebuilt by name, and the selection is dropped because the indexes after the deleted pane shift
// down.
void CHisTechObj::DeletePane() {
    if (m_paneCount <= 1 || m_selPane <= 0 || m_selPane >= m_paneCount) return;
    std::vector<std::unique_ptr<CTechCreator>> panes;
    for (int i = 0; i < m_paneCount; ++i) {
        if (i == m_selPane) continue;
        panes.emplace_back(new CTechCreator());
        panes.back()->SetIndicator(Holder(i)->GetName());
    }
    m_panes.swap(panes);
    --m_paneCount;
    m_selPane = -1;
    Layout(50);
}

void CHisTechObj::SetPaneIndicator(const char* name) {
    if (CTechCreator* h = Holder(m_selPane)) h->SetIndicator(name ? name : "");
    // Layout ends in Recalc, which is what hands the bars to the newly set indicator.
    Layout(50);
    SaveIndexSettings();
}

// ---- history

void CHisTechObj::ResetForSymbol(const SSymbolInfo* symbol) {
    // A null symbol keeps the present m_symbol and just drops its bars, as a period change needs.
    // Otherwise m_symbol keeps the caller's pointer, not a copy, so the record must outlive its
    // use here.
    m_crossShown = 0;
    // Starting at -1 turns the number of bars received into the index of the last one when
    // OnHistory adds it.
    m_counter = -1;
    for (int i = 0; i < m_paneCount; ++i)
        if (CTechAnalysisBasePic* p = Pane(i)) {
            p->m_lines.clear();
            p->m_selectedLine = -1;
            p->SetCursorIndex(-1);
        }
    GraphoroSetCurSymbol(symbol ? CodeOf(symbol->code) : std::string());
    m_bars.clear();
    m_barsPtr = nullptr;
    ++m_barsRevision;
    m_xs.clear();
    for (int i = 0; i < m_paneCount; ++i)
        if (CTechAnalysisBasePic* p = Pane(i)) p->Reset();
    if (symbol) {
        m_info.SetSymbol(symbol);
        m_symbol = const_cast<SSymbolInfo*>(symbol);
    }
    m_crossIndex = m_crossY = m_crossTime = -1;
    m_historyState = kStateMore;
    m_total = 0;
    m_barWidth = 2;
    m_step = 1;
    m_infoDrag = 0;
    m_warmUp = 0;
    // The longest look-back of the panes: this many bars are wanted before the first visible one
    // so that its indicators can be computed.
    for (int i = 0; i < m_paneCount; ++i)
        if (CTechAnalysisBasePic* p = Pane(i)) m_warmUp = std::max(m_warmUp, p->GetMaxParameter());
    m_warmUpFirst = m_warmUp;
    // The cap keeps the request small. With a warm-up of 60 and a fit of 60, m_ask becomes 120: 60
    // bars to show and 60 ahead of them.
    m_fit = std::min(m_fit, 200);
    m_ask = static_cast<int16_t>(m_warmUp + m_fit);
    m_reason = kReasonFirst;
    // A window of fewer than 12 bars starts again at 0. A wider one keeps its indexes until the
    // first filled reply, which sets both from m_total and m_fit.
    if (m_last - 11 < m_first) m_first = m_last = 0;
    m_shown = 0;
    m_stat.reset();
    m_mode = 3;
    m_bandActive = 0;
    m_bandStart = m_bandEnd = POINT{0, 0};
}

// Sends the request that m_ask and the held count describe; the caller sets m_ask and m_reason
// first. For kPacketHistory it raises m_pending, which OnHistory clears. StepLeft, PageLeft and
// ZoomOut return while it is set, so they cannot overwrite the reason of a request still under
// way.
void CHisTechObj::RequestHistory() {
    IChartContext* ctx = ChartContext();
    if (!m_symbol || !ctx) return;
    SHistoryRequest r;
    // The struct goes out as raw bytes, so padding and unset fields are zeroed first.
    std::memset(&r, 0, sizeof r);
    r.type = m_kind == 1 ? kPacketHistoryMore : kPacketHistory;
    r.serial = ctx->NextRequestSerial();
    r.one = 1;
    r.period = m_period;
    r.held = m_total;
    r.ask = m_ask;  // sign-extended
    // Copies from the start of the symbol record, so the key must stay its first bytes.
    std::memcpy(r.key, m_symbol, sizeof r.key);
    if (r.type == kPacketHistory) {
        ctx->SetHistoryPending(1);
        m_pending = 1;
    }
    ctx->AskData(reinterpret_cast<const char*>(&r), sizeof r);
}

// A null packet drops the bars but leaves the window indexes alone; the view methods therefore
// test m_bars for empty first. Returns 1 for a packet that was taken, and for two types that are
// accepted without being read.
int CHisTechObj::OnPacket(const void* packet, int length) {
    if (!packet) {
        m_bars.clear();
        m_barsPtr = nullptr;
        ++m_barsRevision;
        m_total = 0;
        return 1;
    }
    switch (PacketType(packet, length)) {
        case kPacketHistory: return OnHistory(packet, length);
        case kPacketQuotePush: return OnPush(packet, length);
        case kPacketHistoryMore:
        case 0x0BA0: return 1;
        default: return 0;
    }
}

int CHisTechObj::OnHistory(const void* packet, int length) {
    // Cleared before the packet is read, so a short reply cannot block later scrolling.
    m_pending = 0;
    std::vector<SHistoryItem> items;
    if (!ReadItems(packet, length, items)) {
        ReportShortPacket(kPacketHistory, length);
        return 0;
    }
    if (!m_symbol) return 0;
    if (items.empty()) return 1;
    const float div = static_cast<float>(DecimalDivisor(m_symbol->decimals));
    std::vector<SHistoryUnit> bars;
    bars.reserve(items.size() + m_bars.size());
    for (const SHistoryItem& it : items) {
        SHistoryUnit u;
        // Below 101 the year is dropped: 20240315 at 935 becomes 3150935. OnPush relies on the
        // last four digits being the time as hhmm.
        u.time = m_period >= 101 ? it.date : (it.date % 10000) * 10000 + it.time;
        u.open = it.open / div;
        u.high = it.high / div;
        u.low = it.low / div;
        u.close = it.close / div;
        u.volume = 1000 + static_cast<uint32_t>(m_random() % 100);
        u.amount = it.time;
        bars.push_back(u);
    }
    size_t held = m_bars.size();
    // A single held week or month bar may cover the same span as the newest received one. If they
    // share a week or a month they are folded into one, with close and time from the held bar; a
    // low of 0 counts as no value. Setting held to 0 then keeps the old bar from being added a
    // second time.
    if (held == 1 && (m_period == 102 || m_period == 103)) {
        SHistoryUnit& r = bars.back();
        const SHistoryUnit& h = m_bars[0];
        if (IsSameWeek(r.time, h.time) || r.time / 100 == h.time / 100) {
            r.high = std::max(r.high, h.high);
            if (h.low != 0) r.low = std::min(r.low, h.low);
            r.close = h.close;
            r.time = h.time;
            r.volume += h.volume;
            r.amount += h.amount;
            held = 0;
        }
    }
    // How far the held bars move right. It is taken before the insert, while bars holds just the
    // received ones. With 120 received it is 120, but 119 after a fold, since the folded bar takes
    // the place of the held one.
    const int inserted = static_cast<int>(bars.size()) - (m_bars.size() != held ? 1 : 0);
    bars.insert(bars.end(), m_bars.begin(), m_bars.begin() + held);
    for (int i = 0; i < m_paneCount; ++i)
        if (CTechAnalysisBasePic* p = Pane(i)) p->Reset();
    const int oldFirst = m_first, oldLast = m_last;
    m_bars.swap(bars);
    // Recalc gives the panes the address of m_barsPtr, so it must be refreshed whenever m_bars is
    // swapped or grows.
    m_barsPtr = m_bars.data();
    ++m_barsRevision;
    m_total = static_cast<int>(m_bars.size());
    // Fewer bars than asked for means there are no older ones, so later moves stop requesting.
    if ((int)items.size() < m_ask) {
        m_historyState = kStateAll;
        m_ask = static_cast<int16_t>(items.size());
    }
    // Shifting both ends keeps the same bars in view; the reason below then completes the move
    // that was waiting.
    m_first += inserted;
    m_last += inserted;
    switch (m_reason) {
        case kReasonFirst:
            // Shows the newest bars with the crosshair counted past the warm-up. With 120 bars
            // asked and received, a fit of 60, a warm-up of 60 and a step of 1, the window is 60
            // to 119; m_counter is 119 and the crosshair index 59, the last bar shown.
            m_last = m_total - 1;
            m_first = std::max(0, m_total - m_fit);
            m_counter += static_cast<int>(items.size());
            if (m_historyState == kStateAll) m_counter -= m_first;
            m_crossIndex = m_counter / std::max(1, m_step) - m_warmUpFirst;
            m_counter = 0;
            break;
        case kReasonStep:
            // Finishes StepLeft: the window moves one bar back and the crosshair sits on the bar
            // just revealed.
            m_first = std::max(0, m_first - 1);
            m_last -= 1;
            m_reason = kReasonFirst;
            m_crossIndex = 0;
            m_crossTime = -1;
            break;
        case kReasonPage:
            m_first = std::max(0, m_first - m_fit);
            m_last = std::min(m_total - 1, m_last + m_fit - 1);
            m_reason = kReasonFirst;
            m_crossTime = -1;
            break;
        case kReasonZoomOut:
            // The right end stays and the span grows by a tenth. A view of 100 to 159 becomes 300
            // to 359 after 200 inserted bars, and its span of 59 becomes 64, so m_first is 295.
            m_first = std::max(0, m_last - (oldLast - oldFirst) * 11 / 10);
            m_reason = kReasonFirst;
            break;
        default: break;
    }
    Recalc();
    return 1;
}

// Uses the first item alone. Periods above 60 change the last bar; shorter ones start a new bar
// once the time passes the end of the last.
int CHisTechObj::OnPush(const void* packet, int length) {
    std::vector<SQuotePushItem> items;
    if (!ReadItems(packet, length, items)) {
        ReportShortPacket(kPacketQuotePush, length);
        return 0;
    }
    if (items.empty() || m_bars.empty() || !m_symbol) return 0;
    const SQuotePushItem& item = items[0];
    const float p = item.price / static_cast<float>(DecimalDivisor(m_symbol->decimals));
    // Good until the push_back below, which may move the array; the code after it goes through
    // m_bars.back().
    SHistoryUnit* last = &m_bars.back();
    auto takePrice = [&](SHistoryUnit* bar) {
        bar->high = std::max(bar->high, p);
        // A price of 0 must not pull the low down to zero.
        if (p != 0) bar->low = std::min(bar->low, p);
        bar->close = p;
    };
    if (m_period > 60) {
        takePrice(last);
    } else {
        int date = 0, time = 0;
        LocalDateTime(item.time, &date, &time);
        const int hhmm = time / 100, mmdd = date % 10000;
        const int k = static_cast<int>(last->time % 10000);
        // With period 5 and a last bar at 935, a price at 938 still belongs to it and one at 940
        // opens a new bar. Midnight is tested apart and matches a bar stamped 0.
        if ((hhmm != 0 && hhmm < k + m_period) || (hhmm == 0 && k == 0)) {
            takePrice(last);
        } else {
            SHistoryUnit u;
            u.open = u.high = u.close = p;
            u.low = p;
            u.amount = 0;
            // Rounds down in minutes, not on hhmm: for period 60, 1047 is 647 minutes, which gives
            // 600 and so 1000, while taking 1047 modulo 60 would give 1020.
            int minute = (hhmm / 100) * 60 + hhmm % 100;
            if (m_period != 1) minute -= minute % m_period;
            u.time = static_cast<uint32_t>(mmdd * 10000 + (m_period == 1 ? hhmm : (minute / 60) * 100 + minute % 60));
            // Tested before the indexes move. A window whose span has reached m_ask slides by one
            // bar; a shorter one grows by one.
            const bool full = m_last - m_first >= m_ask;
            m_bars.push_back(u);
            m_barsPtr = m_bars.data();
            ++m_total;
            ++m_last;
            if (full) ++m_first;
        }
    }
    m_bars.back().volume = 1000 + static_cast<uint32_t>(m_random() % 100);
    ++m_barsRevision;
    Recalc();
    return 1;
}

// ---- geometry

void CHisTechObj::ComputeGeometry() {
    // Turns the window into pixels. At width 600, 60 bars give a pitch of 10, a bar width of 7 and
    // a fit of 60. 1500 bars give a step of 3, as there are more bars than pixels. A single bar,
    // or a width not yet known, uses a pitch of 10.
    const int width = m_axis.right - m_axis.left;
    const int shown = m_last - m_first + 1;
    m_pitch = m_first < m_last && width > 0 ? static_cast<float>(width) / shown : 10.0f;
    m_step = width > 0 && shown > width ? shown / width + 1 : 1;
    const int g = static_cast<int>(m_pitch);
    if (g > 66) {
        m_barWidth = 61;
        // Caps the spacing for very few bars: 5 bars at width 600 would be 120 apart but get 65,
        // and m_fit becomes 9, more than are shown.
        m_pitch = 65;
    } else if (g > 20) {
        m_barWidth = static_cast<int>(m_pitch / 1.3);
    } else {
        // These widths are all odd, so the bar has a middle pixel.
        m_barWidth = g > 17 ? 15 : g > 14 ? 13 : g > 12 ? 11 : g > 10 ? 9 : g > 8 ? 7 : g > 5 ? 5 : g > 2 ? 3 : 1;
    }
    m_fit = width > 0 ? static_cast<int>(width / m_pitch) : 0;
}

void CHisTechObj::Recalc() {
    if (m_bars.empty() || m_first < 0) return;
    // A view past the held bars would read past them.
    m_last = std::min(m_last, m_total - 1);
    m_first = std::min(m_first, m_last);
    if (m_symbol) {
        std::string caption = CodeOf(m_symbol->code);
        if (IChartContext* ctx = ChartContext())
            if (SSymbolInfo* s = ctx->FindSymbol(caption.c_str())) caption += CodeOf(s->name);
        // The position in kPeriods picks the period's text: 101 is at position 8, giving text
        // 20086.
        const int pos = static_cast<int>(std::find(kPeriods, kPeriods + 11, m_period) - kPeriods);
        caption += "(" + ChartText(20078 + pos) + ")";
        if (CTechAnalysisBasePic* p = Pane(0)) p->SetCaption(caption, m_period);
    }
    ComputeGeometry();
    m_barsPtr = m_bars.data();
    // The first field is one past the last visible bar, while m_first is the bar shown first.
    SPaneData data = {m_last + 1, m_first, m_barWidth, m_symbol ? m_symbol->decimals : 0, m_step, 0, &m_barsPtr};
    m_shown = m_last - m_first + 1;
    if (m_crossIndex > m_last - m_first) m_crossIndex = m_last - m_first;
    m_xs.resize(m_shown);
    // Each position comes from the float product, so rounding does not add up across the window.
    // With a pitch below 1, neighbouring bars share a pixel.
    for (int i = 0; i < m_shown; ++i) m_xs[i] = static_cast<int>(i * m_pitch) + m_axis.left;
    for (int i = 0; i < m_paneCount; ++i)
        if (CTechAnalysisBasePic* p = Pane(i)) p->SetData(m_xs.data(), m_shown);
    for (int i = 0; i < m_paneCount; ++i)
        if (CTechCreator* h = Holder(i)) {
            // Raised with each change to m_bars, so a holder can tell new bars from a mere move of
            // the window.
            h->SetBarsRevision(m_barsRevision);
            h->SetPaneData(data);
        }
    RefreshInfo();
}

// Needs at least one held bar: with none the result is -1, so callers check m_bars first.
int CHisTechObj::CrossBar() const {
    return std::min(m_total - 1, std::max(0, m_first + m_crossIndex));
}

void CHisTechObj::RefreshInfo() {
    // With no crosshair the info box keeps what it last showed.
    if (m_crossIndex < 0 || m_bars.empty()) return;
    for (int i = 0; i < m_paneCount; ++i)
        if (CTechAnalysisBasePic* p = Pane(i)) p->SetCursorIndex(m_crossIndex);
    const int b = std::max(0, std::min(m_first + m_crossIndex, m_last));
    if (b >= m_total) return;
    // The oldest bar has no predecessor, so its own open serves as the previous close.
    const float previous = b > 0 ? m_bars[b - 1].close : m_bars[0].open;
    // Points at a local and into m_bars, so it is valid just for the call below.
    SInfoRecord rec = {&previous, &m_bars[b]};
    m_info.m_mode = m_period;
    m_info.OnPacket(&rec, sizeof rec);
}

void CHisTechObj::Layout(int rightMargin) {
    const RECT& r = m_rect;
    // Without a size yet, nothing is placed and Recalc is not reached.
    if (r.right <= r.left || r.bottom <= r.top) return;
    const int right = r.right - rightMargin;
    const int n = m_paneCount;
    // Splits the height into n + 2 shares: one for each lower pane, about three for the main one.
    // With a height of 536 and 3 panes, h is 100 and the main pane gets 318. The last 18 pixels
    // hold the axis, and each lower pane starts a pixel above the end of the one before.
    const int h = (r.bottom - r.top - 36) / (n + 2);
    m_main = MakeRect(r.left, r.top, right, r.bottom - (n - 1) * h - 18);
    if (CTechCreator* c = Holder(0)) c->SetRect(m_main.left, m_main.top, m_main.right, m_main.bottom);
    for (int i = 1; i < n; ++i)
        if (CTechCreator* c = Holder(i)) c->SetRect(r.left, m_main.bottom + (i - 1) * h - 1, right, m_main.bottom + i * h);
    // Its width drives the pitch in ComputeGeometry, so it must be set before Recalc.
    m_axis = MakeRect(r.left + 3, r.bottom - 18, right - 3, r.bottom);
    m_infoRect = MakeRect(r.left + 10, r.top + 16, r.left + 130, r.top + 146);
    m_info.SetRect(m_infoRect.left, m_infoRect.top, m_infoRect.right, m_infoRect.bottom);
    Recalc();
}

// ---- scrolling and zooming

void CHisTechObj::ZoomIn() {
    // Keeps the right end and narrows the window: a fit of 60 gives 600 / 11 = 54, so 55 bars are
    // shown. Stops when fewer than 11 fit.
    if (m_bars.empty() || m_fit < 11) return;
    m_crossIndex = std::max(0, m_crossIndex);
    m_first = std::max(0, m_last - m_fit * 10 / 11);
    if (m_total < m_last) {
        m_last = m_total;
        m_first = std::max(0, m_total - m_fit * 10 / 11);
    }
    Recalc();
}

void CHisTechObj::ZoomOut() {
    if (m_bars.empty() || m_pending || m_step > 2) return;
    if (m_historyState == kStateAll && m_first <= 0 && m_last >= m_total - 1) return;
    m_crossIndex = std::max(0, m_crossIndex);
    const int span = (m_last - m_first) * 11 / 10;
    // The warm-up bars must be held as well. In a window of 60 to 119 the span grows from 59 to 64
    // and would start at 55, inside a warm-up of 60, so 64 - 119 + 200 = 145 bars are requested
    // and OnHistory does the zoom.
    if (m_warmUp >= m_last - span && m_historyState == kStateMore) {
        m_ask = static_cast<int16_t>(span - m_last + 200);
        m_reason = kReasonZoomOut;
        RequestHistory();
        return;
    }
    m_first = m_last - span;
    if (m_warmUp >= m_first) {
        m_first = 0;
        m_last = std::min(span, m_total - 1);
    }
    Recalc();
}

void CHisTechObj::PlaceCrossOnBar() {
    if (m_bars.empty()) return;
    const int b = CrossBar();
    CTechAnalysisBasePic* p = Pane(0);
    // The crosshair keeps its height while that lies on the price scale; -1 is taken as no value
    // there, and the close of the bar is used instead.
    if (!p || p->ValueFromY(m_crossY) == -1.0f) m_crossY = p ? p->YFromValue(m_bars[b].close) : 0;
    RefreshInfo();
    m_crossTime = static_cast<int>(m_bars[b].time);
}

void CHisTechObj::StepLeft() {
    if (m_bars.empty() || m_pending) return;
    // Without a crosshair the walk starts from the last bar shown, so the first press lands one
    // bar left of it.
    if (!m_crossShown || m_crossIndex < 0) m_crossIndex = std::max(0, m_shown - 1);
    if (m_crossIndex > 0) {
        // Three cases: move inside the window, fetch older bars when the warm-up would run short,
        // or shift the window. The fetch returns without placing the crosshair, since OnHistory
        // sets its index when the bars arrive.
        --m_crossIndex;
    } else if (m_warmUp >= m_first && m_historyState == kStateMore) {
        m_ask = 200;
        m_reason = kReasonStep;
        RequestHistory();
        return;
    } else {
        m_first = std::max(0, m_first - 1);
        if (m_last - m_first + 1 > m_fit) --m_last;
        Recalc();
    }
    PlaceCrossOnBar();
}

void CHisTechObj::StepRight() {
    if (m_bars.empty()) return;
    if (m_crossShown && m_crossIndex >= 0) {
        if (m_crossIndex < m_shown - 1) {
            ++m_crossIndex;
        } else {
            // On the right edge the window itself must move, unless this is already the newest
            // held bar.
            if (m_first + m_crossIndex >= m_total - 1) return;
            ++m_crossIndex;
            if (m_crossIndex >= m_shown - 1 && (m_first > 0 || m_total != m_last + 1)) {
                const int oldFirst = m_first;
                ++m_first;
                m_last = std::min(oldFirst + m_step * m_shown + 1, m_total - 1);
                m_crossTime = -1;
                m_crossIndex = m_shown - 1;
                Recalc();
            }
        }
    } else {
        m_crossIndex = 0;
    }
    PlaceCrossOnBar();
}

void CHisTechObj::PageLeft() {
    if (m_bars.empty() || m_pending) return;
    int span = m_last - m_first + 1;
    // Moves at once if a page and its warm-up are held, or if there is no older history. A window
    // of 300 to 359 with a warm-up of 60 becomes 240 to 300, so the old first bar stays in view at
    // the right.
    if (m_first >= m_warmUp + span || m_historyState == kStateAll) {
        span = std::max(span, m_fit);
        m_first = std::max(0, m_first - span);
        m_last = std::min(m_total - 1, m_first + span);
        m_crossIndex = m_crossTime = -1;
        Recalc();
    } else {
        m_ask = static_cast<int16_t>(span);
        m_reason = kReasonPage;
        RequestHistory();
    }
}

void CHisTechObj::PageRight() {
    if (m_bars.empty() || m_last >= m_total - 1) return;
    m_last = std::min(m_total - 1, m_last + m_fit);
    // Counted back from the clipped end, so the last page is still full: with 330 bars and a fit
    // of 60 it shows 270 to 329.
    m_first = std::max(0, m_last - m_fit + 1);
    m_crossIndex = m_crossTime = -1;
    Recalc();
}

// ---- commands

int CHisTechObj::RunFormulaDialog(int id) {
    CTechCreator* h = Holder(m_selPane);
    if (!h) return 0;
    const std::string name = FormulaOf(h->GetName());
    const SFormulaDialogs& d = FormulaDialogs();
    // The dialogs below may change a formula's parameters or text: every pane computes again,
    // counted when the dialog has closed, since a push and a repaint while it was open compute
    // with the formula as it was.
    if (id == kCmdFormulaDesc) {
        if (d.openDesc) d.openDesc(name.c_str());
        return 1;
    }
    if (id == kCmdSingleParams) {
        const int changed = d.openSingleParams ? d.openSingleParams(name.c_str()) : 0;
        IndicatorsChanged();
        if (!changed) return 1;
        // For MA the name may stand for a "KLINEMA" pane, and setting it would turn the price pane
        // into a plain MA pane.
        if (!SameName(name, "MA")) h->SetIndicator(name);
        Layout(50);
        // Fetched after SetIndicator, which may have changed the pane. A price pane's overlay has
        // a title of its own to rebuild.
        if (CTechAnalysisBasePic* p = h->Pane()) {
            p->BuildTitle();
            if (CTechAnalysisKLine* k = dynamic_cast<CTechAnalysisKLine*>(p))
                if (k->Overlay()) k->Overlay()->BuildTitle();
        }
        RefreshInfo();
        return 1;
    }
    if (id == kCmdDefineFormula) {
        SDefineReturn ret = {0, 0};
        IChartContext* ctx = ChartContext();
        HWND parent = ctx ? ctx->FindWindow(11, 2) : nullptr;
        const int done = d.openDefine ? d.openDefine(ret, name.c_str(), parent) : 0;
        IndicatorsChanged();
        if (done == 1) {
            Layout(50);
            if (CTechAnalysisBasePic* p = h->Pane()) p->BuildTitle();
            RefreshInfo();
        }
        return 1;
    }
    return 0;
}

void CHisTechObj::RemoveBuiltInLine() {
    // Removes the selected line from the first pane that has both lines and a selection, then
    // stops. A selection past the end is merely cleared.
    for (int i = 0; i < m_paneCount; ++i) {
        CTechAnalysisBasePic* p = Pane(i);
        if (!p || p->m_selectedLine < 0 || p->m_lines.empty()) continue;
        if (p->m_selectedLine < (int)p->m_lines.size()) p->m_lines.erase(p->m_lines.begin() + p->m_selectedLine);
        p->m_selectedLine = -1;
        break;
    }
}

int CHisTechObj::OnChartCommand(int id) {
    SGraphoroApi* g = ChartGraphoro();
    if (id >= kCmdPeriodFirst && id <= kCmdPeriodLast) {
        const int period = kPeriods[id - kCmdPeriodFirst];
        m_periodCmd = id;
        if (period != m_period) {
            m_period = period;
            // The order matters: the new period is already set, the reset drops the old bars so
            // that the request reports none held, and the same symbol is asked for again.
            m_first = m_last = 0;
            ResetForSymbol(nullptr);
            SetInfoPeriod();
            RequestHistory();
        }
        return 1;
    }
    if (id >= kCmdPanesFirst && id <= kCmdPanesLast) {
        const int n = kPaneCounts[id - kCmdPanesFirst];
        if (n != m_paneCount) {
            SetPaneCount(n);
            Layout(50);
            SaveIndexSettings();
        }
        return 1;
    }
    switch (id) {
        case kCmdDefaultPanes: {
            if (m_defaultPanes.empty()) return 1;
            const std::vector<std::string> names = SplitList(m_defaultPanes);
            if ((int)names.size() != m_paneCount) SetPaneCount(static_cast<int>(names.size()));
            // Sets every name, since SetPaneCount may have kept old indicators or filled in
            // others.
            for (int i = 0; i < (int)names.size(); ++i)
                if (CTechCreator* h = Holder(i)) h->SetIndicator(names[i]);
            Layout(50);
            SaveIndexSettings();
            return 1;
        }
        case kCmdFormulaDesc:
        case kCmdSingleParams:
        case kCmdDefineFormula: RunFormulaDialog(id); return 1;
        case kCmdDeletePane: DeletePane(); return 1;
        case kCmdZoomIn: ZoomIn(); return 1;
        case kCmdZoomOut: ZoomOut(); return 1;
        case kCmdInterval:
            // Toggles between 3, the resting value also set by ResetForSymbol, and 0; going back
            // to 3 discards the statistics.
            if (m_mode == 3) {
                m_mode = 0;
            } else {
                m_mode = 3;
                m_stat.reset();
            }
            return 1;
        case kCmdTitleParams: {
            CTechCreator* h = Holder(m_selPane);
            if (m_paneCount <= 1 || m_selPane <= 0 || !h) return 1;
            std::string name = h->GetName();
            // Counted after the dialog, as for the formula dialogs.
            const int chosen = FormulaDialogs().openParams ? FormulaDialogs().openParams(name) : 0;
            IndicatorsChanged();
            if (chosen == 1 && !name.empty()) {
                h->SetIndicator(name);
                Layout(50);
                RefreshInfo();
                SaveIndexSettings();
            }
            return 1;
        }
        case kCmdDeleteLine:
            RemoveBuiltInLine();
            m_tool = -1;
            return 1;
        case kCmdUndo:
            // Undo, redo and graph creation return 0 even when the call was made.
            if (g && g->PreStep) g->PreStep();
            return 0;
        case kCmdRedo:
            if (g && g->NextStep) g->NextStep();
            return 0;
        default: break;
    }
    if (id >= kCmdIndicatorFirst && id <= kCmdIndicatorVol) {
        SetPaneIndicator(kMenuIndicators[id - kCmdIndicatorFirst]);
        return 1;
    }
    if (id >= kCmdToolFirst && id <= kCmdToolLast) {
        // The offset is copied to each pane so that they agree on the tool. Deleting a line sets
        // m_tool to -1, which no tool command yields.
        m_tool = id - kCmdToolFirst;
        for (int i = 0; i < m_paneCount; ++i)
            if (CTechAnalysisBasePic* p = Pane(i)) p->m_tool = m_tool;
        m_pointerState = id == kCmdToolFirst ? 4 : 1;
        return 1;
    }
    if (id >= kCmdGraphFirst && id <= kCmdGraphLast) {
        if (g && g->CreateGraph) g->CreateGraph(id - kCmdGraphFirst);
        return 0;
    }
    return 0;
}

int CHisTechObj::OnUpdateCmdUI(IChartCmdUI* cmdUI) {
    if (!cmdUI) return 0;
    const int id = cmdUI->GetId();
    SGraphoroApi* g = ChartGraphoro();
    if ((id >= kCmdPeriodFirst && id <= 26390) || (id >= kCmdPeriodDay && id <= kCmdPeriodLast)) {
        // The current period is greyed out, as choosing it again would do nothing.
        cmdUI->Enable(id != m_periodCmd);
        return 1;
    }
    if (id == kCmdIndicatorVol) {
        cmdUI->Enable(0);
        return 0;
    }
    if ((id >= 29984 && id <= 30014) || (id >= 30017 && id <= 30031)) {
        cmdUI->Enable(1);
        return 1;
    }
    if (id == kCmdUndo || id == kCmdRedo) {
        // A missing interface or function gives null here, which disables the command.
        auto can = id == kCmdUndo ? (g ? g->CanPreStep : nullptr) : (g ? g->CanNextStep : nullptr);
        cmdUI->Enable(can ? can() : 0);
        return 1;
    }
    return 0;
}

void CHisTechObj::MakeCurrent() { g_current = this; }

void CHisTechObj::BindGraphoro() {
    SGraphoroApi* g = ChartGraphoro();
    // Each setter is tested on its own, so an interface that offers just some of them still gets
    // those callbacks.
    if (!g) return;
    if (g->SetCallbakGetYFromValue) g->SetCallbakGetYFromValue(klinecb::GetYFromValue);
    if (g->SetCallbakGetXFromTime) g->SetCallbakGetXFromTime(klinecb::GetXFromTime);
    if (g->SetCallbakGetValueFromY) g->SetCallbakGetValueFromY(klinecb::GetValueFromY);
    if (g->SetCallbakGetTimeFromX) g->SetCallbakGetTimeFromX(klinecb::GetTimeFromX);
    if (g->SetCallbakGetUnitLength) g->SetCallbakGetUnitLength(klinecb::GetUnitLength);
    if (g->SetCallbakGetKLineRect) g->SetCallbakGetKLineRect(klinecb::GetKLineRect);
    if (g->SetCallbakGetHighLowFromTime) g->SetCallbakGetHighLowFromTime(klinecb::GetHighLowFromTime);
    if (g->SetCallbakGetCloseFromXSgmt) g->SetCallbakGetCloseFromXSgmt(klinecb::GetCloseFromXSgmt);
    if (g->SetCallbakGetHighLowFromXSgmt) g->SetCallbakGetHighLowFromXSgmt(klinecb::GetHighLowFromXSgmt);
}
