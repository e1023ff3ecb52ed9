// What the K-line chart reaches outside the chart engine: the drawing-tool library's exports
// (bound at run time by the process context), the formula library's dialogs and the few window
// calls of its mouse handling. Each sits behind a table that tests replace.
#pragma once
#include <string>

#include "chart_canvas.h"
#include "formula_face.h"
#include "graphoroapi.h"
#include "yavwin.h"

// The drawing tools' table the K-line chart calls through; null entries (or no table) are
// skipped and count as not handled.
void SetChartGraphoro(SGraphoroApi* api);
SGraphoroApi* ChartGraphoro();
// SetCurSymbol with the code as UTF-16 through the ANSI code page (null when it cannot convert).
void GraphoroSetCurSymbol(const std::string& code);

// The formula library's dialogs as the K-line chart opens them.
struct SFormulaDialogs {
    int (*openDesc)(const char* name);
    int (*openSingleParams)(const char* name);
    int (*openDefine)(SDefineReturn& ret, const char* name, HWND parent);
    // name in: the pane's formula; out: the formula chosen.
    int (*openParams)(std::string& name);
};
// The formula library's own dialogs unless a test set others; null restores them.
void SetFormulaDialogs(const SFormulaDialogs* dialogs);
const SFormulaDialogs& FormulaDialogs();

// Window calls of the K-line chart's mouse handling.
struct SKLineWindowOps {
    void (*screenToClient)(HWND window, POINT* point);
    // Confines the cursor to a rectangle of the window's client area; null releases it.
    void (*confineCursor)(HWND window, const RECT* clientRect);
    void (*capture)(HWND window, int on);
    // 0 arrow, 1 west-east sizing, 2 hand.
    void (*setCursor)(int kind);
    int (*isVisible)(HWND window);
    int (*ctrlDown)();
    // The drawing tools' calls that take the framework's window and device context.
    void (*graphoroDraw)(SGraphoroApi* api, IChartCanvas* dc);
    int (*graphoroProperty)(SGraphoroApi* api, HWND window, POINT* screen);
};
void SetKLineWindowOps(const SKLineWindowOps* ops);
const SKLineWindowOps& KLineWindowOps();
// The platform's own (window calls on Windows, nothing elsewhere).
const SKLineWindowOps& PlatformKLineWindowOps();
class CWnd;
// The framework's window object of a handle; null without one.
CWnd* KLineWndOf(HWND window);
// The ANSI code page's text as UTF-16; false when it does not convert.
bool AnsiToWide(const std::string& text, std::wstring* out);

// The nine coordinate callbacks the K-line object hands the drawing tools.
namespace klinecb {
int GetYFromValue(double value);
int GetXFromTime(int64_t time);
double GetValueFromY(int y);
int64_t* GetTimeFromX(int64_t* result, int x);
double GetUnitLength();
void GetKLineRect(void* rect);
int GetHighLowFromTime(const int64_t* time, double* high, double* low);
void GetCloseFromXSgmt(const int* x1, const int* x2, void* points);
int GetHighLowFromXSgmt(int x1, int x2, void* high, void* low);
}  // namespace klinecb
