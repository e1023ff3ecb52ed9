// The chart canvas over a device context: pens, brushes and fonts are made on first use and kept
// for the process (one of each look, shared by every canvas); Save/Restore bracket the device
// context's own state.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "afxwin.h"
#include "chart_canvas.h"

class CGdiChartCanvas : public IChartCanvas {
public:
    explicit CGdiChartCanvas(HDC dc);
    ~CGdiChartCanvas() override;

    void Save() override;
    void Restore() override;
    void SetPen(COLORREF colour, int width, int style) override;
    void SetBrush(COLORREF colour) override;
    void SetNullBrush() override;
    void SetFont(const SChartFont& font) override;
    void SetTextColour(COLORREF colour) override;
    void SetTransparent() override;
    int SetRop2(int rop) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int l, int t, int r, int b) override;
    void FillSolidRect(int l, int t, int r, int b, COLORREF colour) override;
    void DrawText(const std::string& text, int l, int t, int r, int b, unsigned format) override;
    SIZE TextExtent(const std::string& text) override;
    void DrawImage(int bitmapId, int index, int x, int y) override;
    bool DrawPicture(const std::string& path, int x, int y) override;
    void Polygon(const POINT* points, int count) override;
    HDC NativeDC() override { return m_dc; }

private:
    struct SState {
        HPEN pen;
        HBRUSH brush;
        HFONT font;
    };
    void Select(HPEN pen, HBRUSH brush, HFONT font);

    HDC m_dc;
    int m_saved = 0;
    HGDIOBJ m_originalPen, m_originalBrush, m_originalFont;
    // Objects made for this canvas alone (past the kept objects' cap), freed with it.
    std::vector<HGDIOBJ> m_made;
};
