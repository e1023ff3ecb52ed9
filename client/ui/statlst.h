// CStatLst: the multi-column text list of the quote pages, a static control taken over by
// subclassing and painted with GDI+ off screen; rows by id, a header whose columns can be
// widened by dragging, and two hidden image scroll bars that hold the scroll state.
#pragma once
#include "afxwin.h"
#include "gdipaint.h"
#include "statlstlogic.h"
#include "uscrollbar.h"

// Joins the MFC static with the window-free list logic. The short public methods hide the logic's
// methods of the same name and add m_sink, so a host passes no sink itself; the hidden ones stay
// reachable only with the CStatLstLogic:: prefix.
class CStatLst : public CStatic, public CStatLstLogic {
public:
    CUScrollBar m_vbar;
    CUScrollBar m_hbar;

    // The area every paint and hit test uses: the client rectangle.
    virtual void GetDrawRect(RECT* r);

    // Returns the number of columns, which is also the new column's 1-based position. Once the
    // declared count is reached nothing is added and the number stays: with 3 declared, a fourth
    // call returns 3 again.
    int AddColumnText(const char* title, int alignment, int minWidth) {
        AddColumn(title, alignment, minWidth, m_sink);
        return (int)columns.size();
    }
    int AddRow() { return CStatLstLogic::AddRow(m_sink); }
    // Columns count from 1. The colour is 64 bits wide so that -1 lies outside the ARGB range and
    // 0xFFFFFFFF, opaque white, can still be set.
    void SetCellText(int rowId, int column, const char* text, int alignment, int64_t colour = -1) {
        CStatLstLogic::SetCellText(rowId, column, text, alignment, colour, m_sink);
    }
    // index counts from 0 and stands for the row with id index + 1.
    void SelectRow(int index) { CStatLstLogic::SelectRow(index, m_sink); }
    void ClearSelection() { CStatLstLogic::ClearSelection(m_sink); }
    void GetRowsRect(RECT* r);
    void InvalidateRows() { m_sink.InvalidateRows(); }

protected:
    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnMouseHWheel(UINT nFlags, short zDelta, CPoint pt) {}
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

private:
    // Gives the logic its access to the window through a back pointer to the list that holds it,
    // so it must not outlive that list.
    struct Sink : IStatLstSink {
        CStatLst* self;
        explicit Sink(CStatLst* s) : self(s) {}
        CUScrollBar& Bar(bool vertical) { return vertical ? self->m_vbar : self->m_hbar; }
        CRect ClientRect() override;
        int MeasureTextWidth(const CString& text, int points) override;
        // Hands out a copy: a change reaches the bar only through SetBarInfo.
        SScrollState GetBarInfo(bool vertical) override { return Bar(vertical).info; }
        void SetBarInfo(bool vertical, const SScrollState& s, bool repaint) override;
        void ShowBar(bool vertical, bool show) override;
        bool IsBarVisible(bool vertical) override;
        bool VerticalThumbAtEnd() override;
        void InvalidateRows() override;
        void InvalidateAll() override;
        void TakeFocus() override;
        void Capture() override;
        void ReleaseCapture() override;
        bool HasCapture() override;
        void TrackLeave() override;
        void PostToParent(unsigned message, int wParam, int lParam) override;
    } m_sink{this};
    void DrawHeader(Gdiplus::Graphics& g);
    void DrawRows(Gdiplus::Graphics& g);
};
