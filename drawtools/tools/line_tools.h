// The five plain lines; the straight line, segment, ray and vertical line are also the
// member lines the composite tools are built from.
#pragma once
#include "../graphic_item.h"
#include "line_math.h"

class CBeeLine : public CGraphicItem {
 public:
  explicit CBeeLine(int showLabel = 1) : CGraphicItem(2, showLabel) {}
  bool HitTest(int x, int y) override;
  CGraphicItem* Clone() const override;
  std::string GetName() const override { return "BeeLine"; }
  void DrawShape(IDtCanvas* dc, IKLine* kline) override;
  void DrawSelected(IDtCanvas* dc, IKLine* kline) override;

 protected:
  // Draws a line between two points with the item's pen.
  void DrawLine(IDtCanvas* dc, DtPoint a, DtPoint b) const;
  // Writes the angle of the line a-b at its middle; keeps the old label for a vertical line.
  void DrawAngleLabel(IDtCanvas* dc, DtPoint a, DtPoint b);
  // The figure's line clipped to the chart, through the cache.
  const DtClip& ClipToChart(const DtRect& chart) { return clip_.Clip(screenPoints[0], screenPoints[1], chart); }

 private:
  CClipCache clip_;
};

class CLimitLine : public CBeeLine {
 public:
  CLimitLine() : CBeeLine(1) {}
  bool HitTest(int x, int y) override;
  CGraphicItem* Clone() const override;
  std::string GetName() const override { return "LimitLine"; }
  void DrawShape(IDtCanvas* dc, IKLine* kline) override;
  void DrawSelected(IDtCanvas* dc, IKLine* kline) override;

  // The part of the figure last drawn.
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;

  // Copies the line and the part last drawn, as a figure made of such lines clones itself.
  void CopyWithDrawnTo(CLimitLine* to) const {
    CopyTo(to);
    to->x1 = x1;
    to->y1 = y1;
    to->x2 = x2;
    to->y2 = y2;
  }

 protected:
  // Computes the visible part into the drawn segment; false when nothing shows.
  virtual bool ComputeDrawn();
};

class CRadialLine : public CLimitLine {
 public:
  CRadialLine() {}
  CGraphicItem* Clone() const override;
  std::string GetName() const override { return "RadialLine"; }
  void DrawSelected(IDtCanvas* dc, IKLine* kline) override;

 protected:
  bool ComputeDrawn() override;
};

// Horizontal line: one anchor, drawn through an inner straight line across the chart.
class CLevelLine : public CGraphicItem {
 public:
  CLevelLine() : CGraphicItem(1, 1), inner(0) {}
  bool HitTest(int x, int y) override { return inner.HitTest(x, y); }
  bool MovePoint(int x, int y, int index) override;
  bool AddPoint(int x, int y) override;
  void Offset(int dx, int dy) override;
  CGraphicItem* Clone() const override;
  std::string GetName() const override { return "LevelLine"; }
  void Render(IDtCanvas* dc, IKLine* kline) override;
  void DrawShape(IDtCanvas* dc, IKLine* kline) override;
  void DrawSelected(IDtCanvas* dc, IKLine* kline) override;
  void SetKLine(IKLine* kline) override;
  bool Recalc(bool toScreen) override;

  CBeeLine inner;

 protected:
  // Puts the inner line's points where the anchor says and converts them.
  virtual void PlaceInner();
  virtual bool AnchorShown() const { return true; }
  void PassPropsToInner();
};

// Vertical line: the same with the inner line running from top to bottom.
class CAplombLine : public CLevelLine {
 public:
  CAplombLine() { inner.showLabel = 1; }
  bool MovePoint(int x, int y, int index) override;
  CGraphicItem* Clone() const override;
  std::string GetName() const override { return "AplombLine"; }
  void DrawLabel(IDtCanvas* dc);

 protected:
  void PlaceInner() override;
  bool AnchorShown() const override;
};
