/*
 * Builds a fake chart context, held in one global, that gives the chart pane colours, texts,
 * symbols and formulas. It must be started before a history is shown: without it the history
 * function returns 0 and sends nothing.
 */
#include "metalspage_chart.h"

#include <memory>
#include <vector>

#include "dlgtrendchart.h"
#include "fake_chart_context.h"
#include "formula_face.h"
#include "packet_builder.h"
#include "wave_history.h"

namespace {
std::unique_ptr<CFakeChartContext> g_chart;
}

void StartMetalsChartData() {
    g_chart.reset(new CFakeChartContext);
    g_chart->colours[2] = RGB(255, 60, 60);
    g_chart->colours[24] = RGB(0, 220, 220);
    g_chart->colours[1] = RGB(0, 0, 0);
    g_chart->texts[20001] = "分时走势";
    g_chart->texts[20002] = "K线图";
    g_chart->texts[20003] = "实时走势";
    g_chart->AddSymbol("AG1", 0, "白银", '1', 1200, 1440);
    g_chart->AddSymbol("AU9999", 2, "黄金9999", '1', 1200, 1440);
    char program[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, program, MAX_PATH);
    std::string folder = program;
    // The + 1 keeps the last backslash: "C:\t\a.exe" gives "C:\t\".
    folder = folder.substr(0, folder.find_last_of('\\') + 1);
    g_chart->folder = folder;
    FormulaUseProgramFolder(folder.c_str());
    CFormulaFace::InitDefineTech();
}

void StopMetalsChartData() { g_chart.reset(); }

int ShowMetalsHistory(HWND wnd) {
    // Only a window object already attached to this handle is found; otherwise the cast yields
    // null.
    auto* chart = dynamic_cast<CDlgTrendChart*>(CWnd::FromHandlePermanent(wnd));
    if (!chart || !g_chart) return 0;
    SSymbolInfo* gold = g_chart->FindSymbol("AU9999");
    chart->SendMessage(1026, reinterpret_cast<WPARAM>(gold), 32);
    std::vector<char> reply =
        MakePacket<SHistoryItem>(kPacketHistory, g_chart->serial, WaveHistoryItems(chart->m_panel.m_kline.m_ask, 2023));
    // SendMessage returns after the pane has handled the message, so the local buffer outlives its
    // use.
    chart->SendMessage(1025, reinterpret_cast<WPARAM>(reply.data()), static_cast<LPARAM>(reply.size()));
    return chart->m_panel.m_mode;
}
