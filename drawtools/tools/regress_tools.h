// Regression line, band and channel: a least-squares line through the closes of a bar
// range, refitted in screen pixels at every drawing (its lines are placed again only when the
// fit moved).
#pragma once
#include <vector>

#include "../graphic_item.h"
#include "gann_tools.h"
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
  // The least-squares line through the closes between two columns, and the chart's extremes
  // there for a band.
  struct SFit {
    bool fitted = false;
    double slope = 0, intercept = 0;
    int w = 0, v = 0;  // the first and last close's columns
    DtPoint high = {0, 0}, low = {0, 0};
  };
  SFit Fit(DtPoint p0, DtPoint p1);
  void BuildMembers();
  void DrawLines(IDtCanvas* dc, IKLine* kline);
  bool HasBand() const { return kind_ != kLine; }
  bool HasRays() const { return kind_ == kChannel; }
  std::vector<DtPoint> closes_;
  std::vector<double> xs_, ys_;
  CBuildInputs builtFrom_;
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
