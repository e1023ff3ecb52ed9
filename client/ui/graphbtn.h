// CGraphBtn: an owner-drawn button showing a quote card (mode 5) or the funds strip (mode 4)
// made of text items, reporting hover, clicks and double clicks on items to its parent.
#pragma once
#include "afxwin.h"
#include "gdipaint.h"
#include "graphbtnlogic.h"

class CGraphBtn : public CButton, public CGraphBtnLogic {
public:
    void SetCardItems(const SGraphBtnItem* nine, const char* caption);
    void SetStripItems(const SGraphBtnItem* nine, const char* caption);

protected:
    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    struct Sink : IGraphBtnSink {
        CGraphBtn* self;
        explicit Sink(CGraphBtn* s) : self(s) {}
        void TakeFocus() override;
        void TrackLeave() override;
        void Invalidate() override;
        void PostToParent(unsigned message, int wParam, bool withSelf) override;
    } m_sink{this};
    void PaintCard(Gdiplus::Graphics& g, int w, int h);
    void PaintStrip(Gdiplus::Graphics& g, int w, int h);
};
