// What the chart objects use of the main program's process context: the request serial and
// data source, the symbol table, the minute-mode setting, Trade's binding, the windows and the
// chart and order calls, with the colour scheme and the language table. The process context
// implements it; tests put a fake in its place.
#pragma once
#include <cstdint>
#include <string>

#include "chart_canvas.h"
#include "chart_types.h"
#include "yavwin.h"

class IChartContext {
public:
    virtual ~IChartContext() {}

    // The request serial: NextRequestSerial increments it and answers the new value.
    virtual uint16_t NextRequestSerial() = 0;
    virtual uint16_t RequestSerial() const = 0;
    // SHOWMINUTEDATA: non-zero is minute mode.
    virtual int ShowMinuteData() const = 0;
    virtual void SetHistoryPending(int pending) = 0;
    // Queues a request on the current quote link; the caller keeps its buffer.
    virtual int AskData(const char* data, unsigned length) = 0;

    // Trade's GetCustomUnit: 1 and the outputs when Trade knows the symbol, else 0 (outputs
    // unchanged); 0 too when Trade is not loaded.
    virtual int GetCustomUnit(const char* code, float* first, float* second, int* position) = 0;
    virtual bool IsTradeBound() const = 0;

    virtual SSymbolInfo* FindSymbol(const char* code) = 0;
    virtual void ClearSymbolTradable(const char* code) = 0;

    // Ends with a backslash.
    virtual std::string GetProgramFolder() const = 0;
    virtual std::string GetSystemTitle() const = 0;
    virtual HWND FindWindow(int kind, int group) = 0;
    // mode 16 time-share, 32 history.
    virtual void ShowSymbolChart(const SSymbolKey* key, int mode) = 0;
    virtual void QuickOrder(const SSymbolKey* key, int side, int unused, float price) = 0;

    // The colour scheme: (COLORREF)-1 and a null font when the item is absent.
    virtual COLORREF GetColor(int id) const = 0;
    virtual HFONT GetFont(int id) const = 0;
    // MAIN text of the language table; empty when unknown.
    virtual std::string GetText(int id) const = 0;
    // Renames or removes the items of popup `kind` of the chart's context menu from the language
    // table (kinds 0 to 4).
    virtual void ApplyMenuTexts(int kind, HMENU popup) = 0;
    // A message box: iconFlags as MessageBox takes them.
    virtual void ShowMessage(const std::string& text, const std::string& caption, unsigned iconFlags) = 0;
};

// The context the chart objects use; null until the program (or a test) sets it.
void SetChartContext(IChartContext* context);
IChartContext* ChartContext();

// The current context's colour item, scheme font (its id kept for the record) and MAIN text;
// 0, no font and empty without a context.
COLORREF ChartColour(int id);
SChartFont ChartFont(int id);
std::string ChartText(int id);

// 10^decimals for a decimal count (0 and below give 1).
int DecimalDivisor(int decimals);
