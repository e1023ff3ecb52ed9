// What the chart windows' Windows tests give the chart context: distinct colours for candles,
// lines and tabs, the texts of the view tabs and the data window, and a program folder of the
// test's own whose yav.ini lists the indicator panes.
#pragma once
#include <cstdio>
#include <direct.h>
#include <string>

#include "chart_gui_support.h"
#include "fake_chart_context.h"

// ctx's program folder becomes `name` beside the test program, its settings listing the panes
// ("MA,VOL,"); false when the settings cannot be written.
inline bool UseChartFolder(CFakeChartContext& ctx, const char* name, int panes, const char* list) {
    ctx.folder = ProgramFolder() + name + "\\";
    _mkdir(ctx.folder.c_str());
    std::FILE* f = std::fopen((ctx.folder + "yav.ini").c_str(), "w");
    if (!f) return false;
    std::fprintf(f, "[INDEX]\nNUM=%d\nINDEX=%s\n", panes, list);
    std::fclose(f);
    return true;
}
inline void DropChartFolder(const CFakeChartContext& ctx) {
    std::remove((ctx.folder + "yav.ini").c_str());
    _rmdir(ctx.folder.c_str());
}

inline void UseChartLook(CFakeChartContext& ctx) {
    const struct { int id; COLORREF colour; } colours[] = {
        {1, RGB(0, 0, 0)},       {2, RGB(255, 60, 60)},  {3, RGB(230, 230, 230)}, {4, RGB(0, 200, 80)},
        {6, RGB(160, 30, 30)},   {7, RGB(255, 255, 0)},  {8, RGB(255, 0, 255)},   {9, RGB(0, 255, 255)},
        {10, RGB(0, 160, 255)},  {11, RGB(200, 120, 0)}, {20, RGB(255, 255, 255)}, {23, RGB(255, 255, 0)},
        {24, RGB(0, 220, 220)},  {29, RGB(0, 0, 128)},   {38, RGB(200, 200, 200)}, {5, RGB(200, 200, 90)},
        {22, RGB(90, 90, 110)},  {25, RGB(120, 200, 255)}, {31, RGB(255, 160, 0)}, {32, RGB(16, 16, 32)},
        {33, RGB(255, 230, 160)}, {40, RGB(180, 180, 180)},
    };
    for (const auto& c : colours) ctx.colours[c.id] = c.colour;
    const struct { int id; const char* text; } texts[] = {
        {20001, "分时走势"}, {20002, "K线图"}, {20003, "实时走势"}, {20011, "时间"}, {20014, "开盘"},
        {20015, "最高"},     {20016, "最低"},  {20017, "收盘"},     {20018, "涨幅"}, {20086, "日线"},
    };
    for (const auto& t : texts) ctx.texts[t.id] = t.text;
}
