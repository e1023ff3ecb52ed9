// CDlgPriceList: the metals page's quote list (code, name, sell, buy, time, high, low) beside an
// 11-pixel bar with two hide arrows and a drag edge. It takes every quote packet as kind 6 of the
// quote group: a full list rebuilds the rows in display order, pushes update them in place.
// The host creates it by id in its own client area (CreateChild) and forwards nothing: packets
// come from the broadcast, the bar reports WM_TOGGLE_PANE and WM_PANE_RESIZED to the parent.
#pragma once
#include <mutex>

#include "embeddeddialog.h"
#include "pricelistlogic.h"
#include "statlst.h"
#include "symbolstepper.h"

class CDlgPriceList : public CEmbeddedDialog, public ISymbolStepper {
public:
    enum { IDD = 348, IDC_LIST = 1085 };
    CDlgPriceList() : CEmbeddedDialog(IDD) {}
    ~CDlgPriceList() override;

    // Makes the row delta rows from code current (wrapping); with code absent, the context's
    // "no symbol" box. Returns 0.
    int StepSymbol(const char* code, int delta) override;
    // The list registered as kind 6 of the quote group, or null.
    static CDlgPriceList* Find();

    CPriceListModel m_model;
    int m_barWidth = 11;
    CRect m_collapse, m_expand;  // hide arrows, client coordinates, set by every erase
    std::mutex m_lock;           // held for the whole of one packet
    CStatLst m_list;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnQuotePacket(WPARAM, LPARAM);
    afx_msg LRESULT OnShowSymbol(WPARAM, LPARAM);
    afx_msg LRESULT OnRowClick(WPARAM, LPARAM);
    afx_msg LRESULT OnRowDblClick(WPARAM, LPARAM);
    afx_msg LRESULT OnColumnResized(WPARAM, LPARAM);
    afx_msg LRESULT OnSkinChanged(WPARAM, LPARAM);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    afx_msg void OnNcPaint() {}  // no frame is drawn: the window is all client area
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcLButtonDown(UINT hitTest, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnContextMenu(CWnd*, CPoint) {}
    DECLARE_MESSAGE_MAP()

private:
    void Rebuild();
    void FillRow(int rowId, const SQuoteRowText& d);
    void SelectCurrent();
    void DrawArrows(int hot);
};

// The bar's size loop: the system's outline drag for the loop, the user's setting after it.
void RunSizeLoop(CWnd& wnd, UINT sizeCommand, CPoint point);
