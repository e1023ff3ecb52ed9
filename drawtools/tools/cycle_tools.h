// Time cycles and price ratios: average cycle lines, symmetry lines, Fibonacci period
// lines and percentage levels.
#pragma once
#include "../graphic_item.h"
#include "gann_tools.h"
#include "line_tools.h"

// Hit testing walks the lines left by the last build and answers only once the figure is complete.
// It never builds lines itself.
class CAvgCycle : public CGraphicItem {
 public:
  CAvgCycle() : CGraphicItem(2, 1) {}
  bool HitTest(int x, int y) override { return Complete() && lines.HitAny(x, y); }
  CGraphicItem* Clone() const override;
  std::string GetName() const override { return "AvgCycle"; }
  void Render(IDtCanvas* dc, IKLine* kline) override;
  void RenderSelected(IDtCanvas* dc, IKLine* kline) override;
  void DrawShape(IDtCanvas* dc, IKLine* kline) override;
  void DrawSelected(IDtCanvas* dc, IKLine* kline) override;

  CMemberArray<CAplombLine> lines;
  // Use it as a plain value: binding a reference to it, as std::min does, needs a definition
  // outside the class.
  static const int kMaxLines = 65536;

 private:
  // Rebuilds the lines when the spacing is above minStep, else leaves none.
  void Rebuild(bool snap, int minStep);
  std::vector<int> xs_;  // where the lines go, worked out at each drawing
  // Whatever the build reads must be among these inputs, or a redraw keeps lines that no longer
  // fit.
  CBuildInputs builtFrom_;
};

class CSymmetryLine : public CGraphicItem {
 public:
  CSymmetryLine() : CGraphicItem(2, 1) {}
  bool HitTest(int x, int y) override;
  bool AddPoint(int x, int y) override;
  void SetKLine(IKLine* kline) override;
  CGraphicItem* Clone() const override;
  std::string GetName() const override { return "SymmetryLine"; }
  void DrawShape(IDtCanvas* dc, IKLine* kline) override;
  void DrawSelected(IDtCanvas* dc, IKLine* kline) override;

  // A CAplombLine draws with an inner line of its own. Copying one of these therefore takes a
  // CopyTo for the line and another for its inner line, as DtCopyMember does.
  CAplombLine axis, point, mirror;
};

class CFibonacci : public CGraphicItem {
 public:
  CFibonacci() : CGraphicItem(1, 1) {}
  bool HitTest(int x, int y) override { return Complete() && lines.HitAny(x, y); }
  CGraphicItem* Clone() const override;
  std::string GetName() const override { return "Fibonacci"; }
  void Render(IDtCanvas* dc, IKLine* kline) override;
  void RenderSelected(IDtCanvas* dc, IKLine* kline) override;
  void DrawShape(IDtCanvas* dc, IKLine* kline) override;
  void DrawSelected(IDtCanvas* dc, IKLine* kline) override;

  // Held by value and handed out by reference, so a reference into the array dies at the next
  // Clear.
  CMemberArray<CAplombLine> lines;

 private:
  void BuildMembers();
  void DrawMembers(IDtCanvas* dc, IKLine* kline);
  CBuildInputs builtFrom_;
};

// The eleven levels are figures with points of their own, so changes to this figure's points or
// chart have to reach them too.
class CPercent : public CGraphicItem {
 public:
  CPercent();
  bool HitTest(int x, int y) override;
  bool MovePoint(int x, int y, int index) override;
  bool AddPoint(int x, int y) override;
  void Offset(int dx, int dy) override;
  CGraphicItem* Clone() const override;
  std::string GetName() const override { return "Percent"; }
  void Render(IDtCanvas* dc, IKLine* kline) override;
  void DrawShape(IDtCanvas* dc, IKLine* kline) override;
  void DrawSelected(IDtCanvas* dc, IKLine* kline) override;
  void SetKLine(IKLine* kline) override;
  bool Recalc(bool toScreen) override;

  // One fraction for each entry of levels, so the two arrays must keep the same length.
  static const double kFractions[11];
  int LevelY(int k) const;
  CLimitLine levels[11];

 private:
  void PlaceLevels(bool add);
};
