// CTabLst: an owner-drawn static that shows a column or row of text or image tabs and posts a
// click on a tab as WM_COMMAND (tab id, 0) to its parent and, when the tab allows it, to the
// command target. The owner sets the strip's fields (layout, metrics, look) directly.
#pragma once
#include "afxwin.h"
#include "gdipaint.h"
#include "tabstriplogic.h"

class CTabLst : public CStatic, public CTabStripLogic {
public:
    CTabLst();
    ~CTabLst() override;

    CWnd* commandTarget = nullptr;

    // Cuts the image file into cellCount cells side by side, one tab per cell with ids
    // firstId, firstId + 1, ...; nothing when a number is below 1 or the file does not load.
    void AddImageTab(const char* text, int firstId, const char* imageFile, int cellCount, int frameCount);
    // Invalidates the strip, or its rectangle in the parent window.
    void Redraw(BOOL inParent = FALSE);

protected:
    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

private:
    struct Sink : ITabStripSink {
        CTabLst* self;
        explicit Sink(CTabLst* s) : self(s) {}
        void Capture() override;
        void ReleaseCapture() override;
        bool HasCapture() override;
        void Invalidate() override;
        void InvalidateRect(const CRect& r) override;
        void PostCommand(int id, bool forward) override;
    } m_sink{this};
    void PaintSkinLook(Gdiplus::Graphics& g);
    void PaintLightLook(Gdiplus::Graphics& g, const CRect& client);
    void PaintText(Gdiplus::Graphics& g, const STabItem& t, const CRect& r, uint32_t colour, bool light);
};
