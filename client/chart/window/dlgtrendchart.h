// CDlgTrendChart: the chart beside the metals price board. A thin window around the chart
// engine's analysis panel: it is the chart ShowSymbolChart drives (kind 10, group 1), takes
// quote packets under its lock, paints off screen every 50 ms, draws eleven period and seven
// drawing-tool buttons along its bottom edge in K-line view, steps through the quote list and
// takes the main frame's chart commands.
#pragma once
#include "afxmt.h"
#include "afxwin.h"

#include <vector>

#include "analisysobj.h"
#include "metalchartbuttons.h"

class CDlgTrendChart : public CDialog {
public:
    enum { IDD = 367, TIMER_CURSOR = 100, TIMER_SLOW = 101 };
    CDlgTrendChart();
    ~CDlgTrendChart() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    // The main frame's commands routed to the chart.
    LRESULT OnChartCommand(int command);
    // The drawing tools draw over this pane's K-line chart: its coordinate callbacks, its symbol.
    void BindGraphoro();
    // 1 enabled, 0 disabled, -1 left unchanged: what the analysis panel answers for a command.
    int CommandState(int command);
    // The K-line view of the current symbol, as its tab gives it.
    void ShowHistoryView();
    // The selected indicator pane of the K-line view takes the formula.
    void SetPaneIndicator(const char* name);

    UINT_PTR m_cursorTimer = 0, m_slowTimer = 0;
    CPoint m_lastCursor{0, 0};
    int m_symbolPending = 0;
    char* m_symbolKey = nullptr;  // twelve bytes: code, NUL, decimals
    CAnalisysObj m_panel;
    CCriticalSection m_lock;
    std::vector<SChartButton> m_periodButtons;
    std::vector<SChartButton> m_toolButtons;
    int m_selectedPeriod = -1;
    int m_pressedTool = -1;

protected:
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg LRESULT OnQuotePacket(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnShowSymbol(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg LRESULT OnContextMenuMessage(WPARAM, LPARAM lParam);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg LRESULT OnSkinChanged(WPARAM, LPARAM);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void RedrawNow();
    void ApplySymbol();
    void Step(int step);
    void BuildButtons();
    void ReleaseButtons();
    void FollowView();
    bool m_registered = false;
    int m_shownMode = 0;
};
