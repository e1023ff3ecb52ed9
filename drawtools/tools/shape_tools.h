// Shapes: rectangle, triangle, box over the high and low of a bar range, circle, ellipse,
// half-ellipse arc and sine wave.
#pragma once
#include "../graphic_item.h"
#include "line_tools.h"

// Members of composite tools: placeholders first, then placed with MovePoint.
void DtSetUpMember(CGraphicItem& member, IKLine* kline);
// Selection variant shared by the analysis tools: the figure, then squares on every point.
void DtDrawSelectedA(CGraphicItem& item, IDtCanvas* dc, IKLine* kline, int minPoints);

class CRectangle : public CGraphicItem {
 public:
  CRectangle() : CGraphicItem(2, 1) {}
  bool HitTest(int x, int y) override;
  CGraphicItem* Clone() const override;
  std::string GetName() const override { return "Rectangle"; }
  void DrawShape(IDtCanvas* dc, IKLine* kline) override;
  void DrawSelected(IDtCanvas* dc, IKLine* kline) override;

  CLimitLine edges[4];
};

class CTriangle : public CGraphicItem {
 public:
  CTriangle() : CGraphicItem(3, 1) {}
  bool HitTest(int x, int y) override;
  CGraphicItem* Clone() const override;
  std::string GetName() const override { return "Triangle"; }
  void DrawShape(IDtCanvas* dc, IKLine* kline) override;
  void DrawSelected(IDtCanvas* dc, IKLine* kline) override;

  CLimitLine sides[3];
};

class CRectBox : public CGraphicItem {
 public:
  CRectBox() : CGraphicItem(2, 1) {}
  bool HitTest(int x, int y) override { return box.HitTest(x, y); }
  CGraphicItem* Clone() const override;
  std::string GetName() const override { return "RectBox"; }
  void Render(IDtCanvas* dc, IKLine* kline) override;
  void RenderSelected(IDtCanvas* dc, IKLine* kline) override;
  void DrawShape(IDtCanvas* dc, IKLine* kline) override;
  void DrawSelected(IDtCanvas* dc, IKLine* kline) override;

  CRectangle box;

 private:
  void PlaceBox(DtPoint a, DtPoint b, IKLine* kline);
};

class CCircle : public CGraphicItem {
 public:
  CCircle() : CGraphicItem(2, 1) {}
  bool HitTest(int x, int y) override;
  CGraphicItem* Clone() const override;
  std::string GetName() const override { return "Circle"; }
  void DrawShape(IDtCanvas* dc, IKLine* kline) override;
  void DrawSelected(IDtCanvas* dc, IKLine* kline) override;
};

class CEllipse : public CGraphicItem {
 public:
  CEllipse() : CGraphicItem(2, 1) {}
  bool HitTest(int x, int y) override;
  CGraphicItem* Clone() const override;
  std::string GetName() const override { return "Ellipse"; }
  void DrawShape(IDtCanvas* dc, IKLine* kline) override;
  void DrawSelected(IDtCanvas* dc, IKLine* kline) override;
  DtRect Box() const;
};

class CCirArc : public CGraphicItem {
 public:
  CCirArc() : CGraphicItem(2, 1) {}
  bool HitTest(int x, int y) override;
  CGraphicItem* Clone() const override;
  std::string GetName() const override { return "Circle"; }
  void DrawShape(IDtCanvas* dc, IKLine* kline) override;
  void DrawSelected(IDtCanvas* dc, IKLine* kline) override;

  struct Geometry {
    bool valid;
    bool vertical;  // true for the upper and lower halves
    long long cx, cy, a, b;
    DtRect box;
    DtPoint end;
  };
  Geometry Geom() const;
};

class CSineGraphic : public CGraphicItem {
 public:
  CSineGraphic() : CGraphicItem(2, 1) {}
  bool HitTest(int x, int y) override;
  CGraphicItem* Clone() const override;
  std::string GetName() const override { return "SineGraphic"; }
  void DrawShape(IDtCanvas* dc, IKLine* kline) override;
  void DrawSelected(IDtCanvas* dc, IKLine* kline) override;
  // The curve's row at column x; false when the wave has no period.
  bool CurveY(int x, int* y) const;

 private:
  // The rows of the last curve drawn, column by column: a wave that did not move (every
  // other figure while one is dragged) is drawn again without one sine per pixel.
  std::vector<int> curve_;
  DtPoint curveP0_ = {0, 0}, curveP1_ = {0, 0};
  long long curveFirst_ = 0, curveLast_ = -1;
};
