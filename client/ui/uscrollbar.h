// CUScrollBar: a scroll bar window drawn from the skin folder's four PNG images. It keeps its
// own scroll state and reports the user's actions to its owner as WM_VSCROLL / WM_HSCROLL
// with the standard codes; the owner writes the new position back with SetScrollInfo.
#pragma once
#include "afxwin.h"
#include "gdipaint.h"
#include "scrollbarlogic.h"

class CUScrollBar : public CWnd, public CUScrollBarLogic {
public:
    CUScrollBar() {}
    ~CUScrollBar() override { FreeImages(); }

    HWND owner = nullptr;

    // direction 1 vertical, 0 horizontal; the parent becomes the owner.
    BOOL Create(int dir, const RECT& rect, CWnd* parent);
    // Loads the images and takes the arrow length from the up arrow, or size without images.
    void LoadSkin(int size);
    void LoadImages();
    void FreeImages();
    BOOL SetScrollInfo(const SCROLLINFO* si, BOOL repaint = TRUE);
    BOOL HasBackgroundImage() const { return m_background != nullptr; }
    // The images' folder: the program folder's "interface"; tests point it elsewhere.
    static void SetImageFolder(const char* folder);

protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void PreSubclassWindow() override;
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    DECLARE_MESSAGE_MAP()

private:
    struct Sink : IScrollBarSink {
        CUScrollBar* self;
        explicit Sink(CUScrollBar* s) : self(s) {}
        void PostScroll(bool vertical, int code, int pos) override;
        void StartTimer(int id, int ms) override;
        void StopTimer(int id) override;
        void Capture() override;
        void ReleaseCapture() override;
        void Invalidate() override;
    } m_sink{this};
    void DrawBar(Gdiplus::Graphics& g, int width, int height);
    void DrawFrame(Gdiplus::Graphics& g, Gdiplus::Bitmap* image, int frame, const CRect& to);
    void DrawThumb(Gdiplus::Graphics& g, const CRect& thumb, int frame);

    Gdiplus::Bitmap* m_background = nullptr;
    Gdiplus::Bitmap* m_up = nullptr;
    Gdiplus::Bitmap* m_down = nullptr;
    Gdiplus::Bitmap* m_box = nullptr;
};
