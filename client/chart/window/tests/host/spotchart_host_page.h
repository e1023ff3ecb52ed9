// A small stand-in for the spot market page while the real one is not there: a top-level
// window holding the spot chart as its child, doing exactly what the page does for the chart's
// messages (pane resized, web address text, the forwarded menu commands) and recording them.
// Used by the chart's GUI test and by SpotChartHost.exe.
#pragma once
#include "afxwin.h"

#include <string>
#include <vector>

#include "dlgtrendchart_d.h"

class CSpotChartHostPage : public CWnd {
public:
    // A visible top-level page of that client size with the chart filling it.
    BOOL Open(int width, int height, const char* title = "spot chart");
    void Close();

    CDlgTrendChart_D chart;
    int paneResized = 0;
    std::vector<std::string> symbolTexts;  // WM_SPOT_SYMBOL_TEXT, freed when received
    std::vector<unsigned> orderCommands;   // 30996
    std::vector<std::pair<WPARAM, LPARAM>> chars;  // WM_CHAR reaching the page (the main window)

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
