// The quote list's symbol stepping as the chart panes reach it: the window registered as the
// metals quote list (kind 6, group 1) implements this, and a chart asks it to make the
// neighbouring symbol current.
#pragma once

class ISymbolStepper {
public:
    virtual ~ISymbolStepper() {}
    // step +1 the next row, -1 the previous one, from the row of code; the result is the list's own.
    virtual int StepSymbol(const char* code, int step) = 0;
};
