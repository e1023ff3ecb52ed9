// The drawing seam over a GDI device context.
#pragma once
#include <windows.h>

#include <vector>

#include "dt_canvas.h"

class CGdiCanvas : public IDtCanvas {
 public:
  explicit CGdiCanvas(HDC dc) : dc_(dc) {}
  ~CGdiCanvas() override;
  void SelectPen(const DtPen& pen) override;
  void DeselectPen() override;
  void MoveTo(int x, int y) override { ::MoveToEx(dc_, x, y, nullptr); }
  void LineTo(int x, int y) override { ::LineTo(dc_, x, y); }
  void Arc(const DtRect& box, DtPoint start, DtPoint end) override;
  void FillSolidRect(const DtRect& r, DtColor colour) override;
  void TextOut(const DtFont& font, const std::string& text, int x, int y, DtColor colour) override;
  void Polygon(const DtPoint* points, int count, const DtPen& pen, DtColor brush) override;
  void FillBrushRect(const DtRect& r, DtColor colour) override;
  DtPoint TextExtent(const DtFont& font, const std::string& text) override;

 private:
  HFONT MakeFont(const DtFont& font) const;
  HDC dc_;
  std::vector<std::pair<HPEN, HGDIOBJ>> pens_;  // made, replaced
};

// A figure's font and the system's font record, field for field.
LOGFONTA DtToLogFont(const DtFont& font);
DtFont DtFromLogFont(const LOGFONTA& lf);

// Draws the current controller's figures double-buffered over the chart area of dc.
void DtDrawBuffered(HDC dc);
