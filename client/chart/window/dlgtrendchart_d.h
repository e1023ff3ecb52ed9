// CDlgTrendChart_D: the continuous spot market's chart window, a child dialog of the spot
// page. One symbol at a time in four views: the all-symbols list, time-share, K-line with its
// indicator panes, and a web page. It owns the chart model (data, handlers, quote channel),
// answers the quote dispatcher as the window of kind 13, group 2, paints everything itself
// into an off-screen picture and hands its mouse, keys and menu to the chart's interaction.
// The page reaches it only through messages.
#pragma once
#include "afxwin.h"

#include <memory>

#include "htmlshow.h"
#include "quotecataloghost.h"
#include "spotchartinteraction.h"
#include "spotchartpainter.h"

enum : unsigned {
    WM_PANE_RESIZED = 4524,        // chart -> page: the user resized the chart
    WM_SPOT_TABLE_RECORD = 0x11B8  // quote table -> chart: accepted, nothing read
};

class CDlgTrendChart_D : public CDialog {
public:
    enum { IDD = 370, IDC_WEB_PANE = 0x1111 };
    CDlgTrendChart_D();
    ~CDlgTrendChart_D() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;

    // The page hands its menu commands back here (periods, drawing tools).
    void OnCommandRange(UINT id);
    // Hands the drawing tools this chart's coordinate callbacks and its symbol.
    void BindGraphoro();
    // Replaces the pane drawing (the frame keeps its layout).
    void SetPanes(std::unique_ptr<ISpotChartPanes> panes);
    int64_t NextBarTime(int64_t time) const { return ::NextBarTime(m_data.bars, time); }
    int64_t PrevBarTime(int64_t time) const { return ::PrevBarTime(m_data.bars, time); }
    CSpotChartModel& Model() { return m_model; }
    CSpotChartInteraction& Interaction() { return m_interaction; }
    CHtmlShow& WebPane() { return m_webPane; }

private:
    // What the model and the interaction ask of the world, answered by this window.
    class CSeams;
    std::unique_ptr<CSeams> m_seams;
    CSpotChartModel m_model;

public:
    // The chart's state under the names the other chart code uses.
    SSpotChartData& m_data;
    SSymbolListData& m_symbolList;
    std::recursive_mutex& m_lock;
    CFormulaFace& m_formula;
    CHtmlShow m_webPane;
    int& m_crossHairOn;

private:
    CSpotChartInteraction m_interaction;

public:
    CPoint& m_mousePoint;
    int& m_barDragActive;
    int& m_viewMode;
    std::unique_ptr<CSpotQuoteDate>& m_quoteChannel;

protected:
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnQuotePacket(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSpotSelectSymbol(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnSpotQuoteDate(WPARAM wParam, LPARAM lParam);
    afx_msg void OnUpdateCommandRange(CCmdUI* pCmdUI);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnCancelMode();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    friend class CSeams;
    void Redraw();
    void ReleaseDrag();

    std::unique_ptr<ISpotChartPanes> m_panes;
    bool m_capturing = false;
    bool m_registered = false;
    bool m_channelLent = false;  // Trade holds m_quoteChannel (RegQuoteDateChannel)
};
