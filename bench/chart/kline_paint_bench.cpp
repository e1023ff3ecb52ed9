// The K-line chart painted under Wine: 50,000 daily bars, the price pane with its MA overlay and
// the VOL, MACD, KDJ and RSI panes of the shipped formula store, into a 1280 x 800 memory device
// context.
//   BM_FullPaint        a quote push for the symbol (the newest bar moves, so every pane computes
//                       again) and the whole chart painted, as the chart does per push
//   BM_StepPageZoom     a step, a page and a zoom (and back), each painted
// Beside each, in the same run, the floor: the same indicators by plain loops over the same bars
// and, into the same device context, the same candles and sticks with one Polyline per series.
// Counter "ratio" = chart / floor (goal at most 2).
#include <benchmark/benchmark.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <direct.h>
#include <memory>
#include <string>
#include <vector>

#include "alternating.h"
#include "analisysobj.h"
#include "fake_chart_context.h"
#include "formula_face.h"
#include "gdi_chart_canvas.h"
#include "packet_builder.h"
#include "wave_history.h"

namespace {

// CChartRig loads a chart panel with generated bars and paints it into a memory bitmap; the
// benchmarks then drive it by quote pushes or view moves. ComputeFloor derives one SFloorSeries
// per pane from the chart's own bars, and PaintFloor draws them where the chart's view fields and
// pane rectangles say. The floor keeps no view of its own, so it must run after the chart has
// moved. Pane order is fixed throughout: MA, VOL, MACD, KDJ, RSI.
const int kBars = 50000;
const int kWidth = 1280, kHeight = 800;

std::string ProgramFolder() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s = path;
    return s.substr(0, s.find_last_of('\\') + 1);
}

// The chart on a memory device context, loaded with the bars.
class CChartRig {
public:
    bool ok = false;

    CChartRig() {
        ctx.folder = ProgramFolder() + "kline_bench\\";
        _mkdir(ctx.folder.c_str());
        if (std::FILE* f = std::fopen((ctx.folder + "yav.ini").c_str(), "w")) {
            std::fputs("[INDEX]\nNUM=5\nINDEX=MA,VOL,MACD,KDJ,RSI,\n", f);
            std::fclose(f);
        }
        sym = &ctx.AddSymbol("AU9999", 2, "AU", '1', 1200, 1440);
        FormulaUseProgramFolder(ProgramFolder().c_str());
        CFormulaFace::InitDefineTech();
        screen = ::GetDC(nullptr);
        dc = ::CreateCompatibleDC(screen);
        // Made from the screen context: a new memory context holds a 1 x 1 monochrome bitmap, and
        // a bitmap compatible with it would be monochrome too.
        bitmap = ::CreateCompatibleBitmap(screen, kWidth, kHeight);
        old = ::SelectObject(dc, bitmap);
        panel.reset(new CAnalisysObj());
        panel->SetRect(0, 0, kWidth, kHeight);
        panel->BuildTypeTabs();
        panel->SetSymbol(sym);
        panel->SelectView(1, 1);
        CHisTechObj& k = panel->m_kline;
        // Built after SetSymbol and SelectView so that it carries the serial the context holds
        // once they have run.
        std::vector<char> reply = MakePacket<SHistoryItem>(kPacketHistory, ctx.serial, WaveHistoryItems(kBars, 1890));
        panel->OnPacket(reply.data(), static_cast<int>(reply.size()));
        ok = k.m_total == kBars && k.PaneCount() == 5;
    }
    ~CChartRig() {
        // The panel goes first, while the contexts it was given still exist. The bitmap is deleted
        // only after the old one is selected back, and _rmdir needs an empty folder, so the ini
        // file goes before it.
        panel.reset();
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
        ::ReleaseDC(nullptr, screen);
        std::remove((ctx.folder + "yav.ini").c_str());
        _rmdir(ctx.folder.c_str());
    }
    void Paint() {
        RECT all = {0, 0, kWidth, kHeight};
        ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        CGdiChartCanvas canvas(dc);
        panel->Draw(&canvas);
    }

    CFakeChartContext ctx;
    SSymbolInfo* sym = nullptr;
    std::unique_ptr<CAnalisysObj> panel;
    HDC screen = nullptr, dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
};

// ---- the floor: plain loops and plain GDI

void Ma(const std::vector<double>& in, int n, std::vector<double>& out) {
    out.assign(in.size(), 0);
    double sum = 0;
    for (size_t i = 0; i < in.size(); ++i) {
        sum += in[i];
        // Drops the value that leaves the window, which keeps the cost per bar constant whatever n
        // is. Until the window is full the mean covers the bars so far: with n = 5, the third bar
        // divides by 3.
        if (i >= static_cast<size_t>(n)) sum -= in[i - n];
        out[i] = sum / std::min<size_t>(i + 1, n);
    }
}
// The first value seeds the average; after that the new value weighs 2 / (n + 1). With n = 12,
// inputs 10 and 23 give 10, then (2 * 23 + 11 * 10) / 13 = 12.
void Ema(const std::vector<double>& in, int n, std::vector<double>& out) {
    out.assign(in.size(), 0);
    for (size_t i = 0; i < in.size(); ++i) out[i] = i ? (2 * in[i] + (n - 1) * out[i - 1]) / (n + 1) : in[i];
}
// Works as Ema does, but the new value weighs m / n. With n = 3 and m = 1, inputs 60 and 90 give
// 60, then (90 + 2 * 60) / 3 = 70.
void Sma(const std::vector<double>& in, int n, int m, std::vector<double>& out) {
    out.assign(in.size(), 0);
    for (size_t i = 0; i < in.size(); ++i) out[i] = i ? (m * in[i] + (n - m) * out[i - 1]) / n : in[i];
}

// One pane's values. Each line, and sticks when not empty, has one entry per computed bar, so one
// index serves them all; empty sticks mean the pane draws no sticks.
struct SFloorSeries {
    std::vector<std::vector<double>> lines;
    std::vector<double> sticks;
};

// The indicators over the bars the chart computes on (the newest 32,767 up to the last shown).
void ComputeFloor(const std::vector<SHistoryUnit>& bars, int last, SFloorSeries* panes) {
    // end is exclusive: last = 49999 gives end 50000 and begin 17233. PaintFloor repeats this
    // formula to find the shown bars in the series, so the two must change together.
    const int end = last + 1, begin = std::max(0, end - 32767);
    std::vector<double> close, high, low, vol;
    for (int i = begin; i < end; ++i) {
        close.push_back(bars[i].close);
        high.push_back(bars[i].high);
        low.push_back(bars[i].low);
        vol.push_back(bars[i].volume);
    }
    for (auto& p : std::vector<SFloorSeries*>{panes, panes + 1, panes + 2, panes + 3, panes + 4}) {
        p->lines.clear();
        p->sticks.clear();
    }
    for (int n : {5, 10, 20, 60}) { panes[0].lines.emplace_back(); Ma(close, n, panes[0].lines.back()); }
    panes[1].sticks = vol;
    for (int n : {5, 10}) { panes[1].lines.emplace_back(); Ma(vol, n, panes[1].lines.back()); }
    std::vector<double> e12, e26, dif(close.size()), dea;
    Ema(close, 12, e12);
    Ema(close, 26, e26);
    for (size_t i = 0; i < close.size(); ++i) dif[i] = e12[i] - e26[i];
    Ema(dif, 9, dea);
    panes[2].sticks.resize(close.size());
    for (size_t i = 0; i < close.size(); ++i) panes[2].sticks[i] = 2 * (dif[i] - dea[i]);
    panes[2].lines = {dif, dea};
    std::vector<double> rsv(close.size()), k, d, j(close.size());
    for (size_t i = 0; i < close.size(); ++i) {
        double hi = high[i], lo = low[i];
        // The window is the bar itself plus up to eight before it, nine in all; bar 3 looks at
        // bars 0 to 3. A window with no range gives 0 instead of a division by zero.
        for (size_t b = i >= 8 ? i - 8 : 0; b < i; ++b) { hi = std::max(hi, high[b]); lo = std::min(lo, low[b]); }
        rsv[i] = hi > lo ? (close[i] - lo) / (hi - lo) * 100 : 0;
    }
    Sma(rsv, 3, 1, k);
    Sma(k, 3, 1, d);
    for (size_t i = 0; i < close.size(); ++i) j[i] = 3 * k[i] - 2 * d[i];
    panes[3].lines = {k, d, j};
    for (int n : {6, 12, 24}) {
        std::vector<double> up(close.size()), all(close.size()), su, sa;
        // Bar 0 has no previous close, so its two entries stay 0 and seed the averages. sa is then
        // 0 until the first price change, and the test below yields 0 for those bars; later, su
        // 0.3 over sa 0.5 gives 60.
        for (size_t i = 1; i < close.size(); ++i) {
            up[i] = std::max(close[i] - close[i - 1], 0.0);
            all[i] = std::fabs(close[i] - close[i - 1]);
        }
        Sma(up, n, 1, su);
        Sma(all, n, 1, sa);
        panes[4].lines.emplace_back(close.size());
        for (size_t i = 0; i < close.size(); ++i) panes[4].lines.back()[i] = sa[i] ? su[i] / sa[i] * 100 : 0;
    }
}

// The shown bars of the chart, drawn as plainly as GDI allows.
void PaintFloor(CChartRig& rig, const SFloorSeries* panes) {
    CHisTechObj& k = rig.panel->m_kline;
    RECT all = {0, 0, kWidth, kHeight};
    ::FillRect(rig.dc, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    const int end = k.m_last + 1, begin = std::max(0, end - 32767), shown = k.m_shown;
    const int offset = k.m_first - begin;  // index of the first shown bar in the series
    const int w = std::max(1, k.m_barWidth);
    HPEN up = ::CreatePen(PS_SOLID, 1, RGB(255, 60, 60)), down = ::CreatePen(PS_SOLID, 1, RGB(0, 220, 220));
    HBRUSH downFill = ::CreateSolidBrush(RGB(0, 220, 220));
    HPEN lines[4] = {::CreatePen(PS_SOLID, 1, RGB(255, 255, 255)), ::CreatePen(PS_SOLID, 1, RGB(255, 255, 0)),
                     ::CreatePen(PS_SOLID, 1, RGB(255, 0, 255)), ::CreatePen(PS_SOLID, 1, RGB(0, 255, 0))};
    // The first selections return the context's own pen and brush. They are selected back before
    // the deletions at the end, as GDI objects must not be deleted while selected.
    HGDIOBJ oldPen = ::SelectObject(rig.dc, up), oldBrush = ::SelectObject(rig.dc, ::GetStockObject(NULL_BRUSH));
    std::vector<POINT> pts(shown);
    for (int p = 0; p < 5; ++p) {
        CTechAnalysisBasePic* pane = k.Pane(p);
        if (!pane) continue;
        const RECT r = pane->m_valueRect;
        double lo = 1e300, hi = -1e300;
        for (int i = 0; i < shown; ++i) {
            // Two index bases are in use: the series start at begin, m_bars at bar 0, so the same
            // shown bar is offset + i in one and m_first + i in the other.
            const int s = offset + i;
            if (p == 0) {
                lo = std::min<double>(lo, k.m_bars[k.m_first + i].low);
                hi = std::max<double>(hi, k.m_bars[k.m_first + i].high);
            }
            for (const auto& l : panes[p].lines) { lo = std::min(lo, l[s]); hi = std::max(hi, l[s]); }
            if (!panes[p].sticks.empty()) { lo = std::min(lo, panes[p].sticks[s]); hi = std::max(hi, panes[p].sticks[s]); }
        }
        // lo lands on the pane's bottom and hi on its top. With 200 pixels for a range of 10, a
        // value 3 above lo sits 60 pixels above the bottom; a flat range puts everything on the
        // bottom.
        const double scale = hi > lo ? (r.bottom - r.top) / (hi - lo) : 0;
        auto y = [&](double v) { return r.bottom - static_cast<int>((v - lo) * scale); };
        if (p == 0) {
            for (int i = 0; i < shown; ++i) {
                const SHistoryUnit& b = k.m_bars[k.m_first + i];
                const bool rising = b.close >= b.open;
                ::SelectObject(rig.dc, rising ? up : down);
                ::SelectObject(rig.dc, rising ? ::GetStockObject(NULL_BRUSH) : downFill);
                // The wick is drawn in two parts so it does not cross a hollow body. Rectangle
                // leaves out its right and bottom edges, hence the + 1 on both.
                const int x = k.m_xs[i], mid = x + w / 2;
                ::MoveToEx(rig.dc, mid, y(b.high), nullptr);
                ::LineTo(rig.dc, mid, y(std::max(b.open, b.close)));
                ::MoveToEx(rig.dc, mid, y(std::min(b.open, b.close)), nullptr);
                ::LineTo(rig.dc, mid, y(b.low));
                ::Rectangle(rig.dc, x, y(std::max(b.open, b.close)), x + w + 1, y(std::min(b.open, b.close)) + 1);
            }
        } else if (!panes[p].sticks.empty()) {
            ::SelectObject(rig.dc, up);
            // Volume sticks stand on the pane's bottom, as lo is the smallest shown value and need
            // not be 0; MACD sticks go up or down from the zero line.
            const int zero = p == 1 ? r.bottom : y(0);
            for (int i = 0; i < shown; ++i) {
                const int x = k.m_xs[i] + w / 2;
                ::MoveToEx(rig.dc, x, zero, nullptr);
                ::LineTo(rig.dc, x, y(panes[p].sticks[offset + i]));
            }
        }
        int c = 0;
        for (const auto& l : panes[p].lines) {
            for (int i = 0; i < shown; ++i) pts[i] = {k.m_xs[i] + w / 2, y(l[offset + i])};
            ::SelectObject(rig.dc, lines[c++ % 4]);
            ::Polyline(rig.dc, pts.data(), shown);
        }
    }
    ::SelectObject(rig.dc, oldPen);
    ::SelectObject(rig.dc, oldBrush);
    for (HPEN p : lines) ::DeleteObject(p);
    ::DeleteObject(up);
    ::DeleteObject(down);
    ::DeleteObject(downFill);
}

void BM_FullPaint(benchmark::State& state) {
    CChartRig rig;
    if (!rig.ok) { state.SkipWithError("the chart did not load its bars and five panes"); return; }
    CHisTechObj& k = rig.panel->m_kline;
    SFloorSeries floor[5];
    // Converts to whole hundredths; the added half keeps a float such as 1889.9999 from being cut
    // to 1889.
    const uint32_t close = static_cast<uint32_t>(k.m_bars.back().close * 100 + 0.5f);
    int pushes = 0;
    // The price alternates between close and close + 1, so each push moves the newest bar instead
    // of repeating the last price.
    auto push = [&] {
        const std::vector<char> p =
            MakePacket(kPacketQuotePush, 0, std::vector<SQuotePushItem>{PushItem("AU9999", close + pushes++ % 2, 0)});
        return rig.panel->OnPacket(p.data(), static_cast<int>(p.size()));
    };
    // Tried once up front, since chart ignores the result: a refused push would leave little but
    // the painting to be timed.
    if (!push()) { state.SkipWithError("the chart did not take the quote push"); return; }
    auto chart = [&] { push(); rig.Paint(); };
    auto hand = [&] { ComputeFloor(k.m_bars, k.m_last, floor); PaintFloor(rig, floor); };
    yavbench::PairTimes t = yavbench::TimeAlternating(state, chart, hand);
    state.counters["ratio"] = t.handNs > 0 ? t.subjectNs / t.handNs : 0;
    state.SetLabel("chart vs plain loops and GDI, goal ratio <= 2");
}
BENCHMARK(BM_FullPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

// The six moves in turn, each followed by its paint; the floor computes and paints the view
// each move leaves.
void BM_StepPageZoom(benchmark::State& state) {
    CChartRig rig;
    if (!rig.ok) { state.SkipWithError("the chart did not load its bars and five panes"); return; }
    CHisTechObj& k = rig.panel->m_kline;
    k.PageLeft();  // room to step and page both ways without asking for more history
    k.PageLeft();
    SFloorSeries floor[5];
    int move = 0;
    auto chart = [&] {
        // Opposite moves come in pairs, so the view does not drift away over a long run.
        switch (move % 6) {
        case 0: k.StepLeft(); break;
        case 1: k.StepRight(); break;
        case 2: k.PageLeft(); break;
        case 3: k.PageRight(); break;
        case 4: k.ZoomIn(); break;
        default: k.ZoomOut(); break;
        }
        rig.Paint();
    };
    auto hand = [&] { ComputeFloor(k.m_bars, k.m_last, floor); PaintFloor(rig, floor); };
    yavbench::PairTimes t = yavbench::TimeAlternating(state, [&] { chart(); }, hand, [&] { ++move; });
    state.counters["ratio"] = t.handNs > 0 ? t.subjectNs / t.handNs : 0;
    state.counters["shown"] = k.m_shown;
    state.SetLabel("chart vs plain loops and GDI, goal ratio <= 2");
}
BENCHMARK(BM_StepPageZoom)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
