// Regression line, band and channel: a least-squares line through the closes of a bar
// range, refitted in screen pixels at every drawing.
#pragma once
#include "../graphic_item.h"
#include "line_tools.h"

// False when fewer than 2 points or all share one x.
bool LeastSquares(const double* xs, const double* ys, int n, double* slope, double* intercept);

class CRegressBase : public CGraphicItem {
 public:
  enum Kind { kLine = 0, kStrap = 1, kChannel = 2 };
  explicit CRegressBase(Kind kind) : CGraphicItem(2, 1), kind_(kind) {}
  bool HitTest(int x, int y) override;
  bool MovePoint(int x, int y, int index) override;
  void Render(IDtCanvas* dc, IKLine* kline) override;
  void RenderSelected(IDtCanvas* dc, IKLine* kline) override;
  void DrawShape(IDtCanvas* dc, IKLine* kline) override;
  void DrawSelected(IDtCanvas* dc, IKLine* kline) override;

  CLimitLine s, u, l;
  CRadialLine rs, ru, rl;
  CAplombLine v0, v1;

 protected:
  Kind kind_;

 private:
  void BuildMembers();
  void DrawLines(IDtCanvas* dc, IKLine* kline);
  bool HasBand() const { return kind_ != kLine; }
  bool HasRays() const { return kind_ == kChannel; }
};

class CRegressLine : public CRegressBase {
 public:
  CRegressLine() : CRegressBase(kLine) {}
  CGraphicItem* Clone() const override;
  std::string GetName() const override { return "RegressLine"; }
};

class CRegressStrap : public CRegressBase {
 public:
  CRegressStrap() : CRegressBase(kStrap) {}
  CGraphicItem* Clone() const override;
  std::string GetName() const override { return "RegressStrap"; }
};

class CRegressChannel : public CRegressBase {
 public:
  CRegressChannel() : CRegressBase(kChannel) {}
  CGraphicItem* Clone() const override;
  std::string GetName() const override { return "RegressChannel"; }
};
