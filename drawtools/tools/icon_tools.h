// Golden section levels, the arrow icons and the text icon.
#pragma once
#include <vector>

#include "../graphic_item.h"
#include "line_tools.h"

class CGoldenSection : public CGraphicItem {
 public:
  CGoldenSection();
  bool HitTest(int x, int y) override;
  bool MovePoint(int x, int y, int index) override;
  bool AddPoint(int x, int y) override;
  void Offset(int dx, int dy) override;
  CGraphicItem* Clone() const override;
  std::string GetName() const override { return "GoldenSection"; }
  void Render(IDtCanvas* dc, IKLine* kline) override;
  void DrawShape(IDtCanvas* dc, IKLine* kline) override;
  void DrawSelected(IDtCanvas* dc, IKLine* kline) override;
  void SetKLine(IKLine* kline) override;
  bool Recalc(bool toScreen) override;

  static const double kFractions[7];
  // Row of level i from the screen points A and B.
  int LevelY(int i) const;
  CLimitLine levels[7];
};

class CArrowIcon : public CGraphicItem {
 public:
  explicit CArrowIcon(int kind);
  bool HitTest(int x, int y) override { return DtPtInRect(hit, x, y); }
  CGraphicItem* Clone() const override;
  std::string GetName() const override { return "ArrowIcon"; }
  void DrawShape(IDtCanvas* dc, IKLine* kline) override;
  void DrawSelected(IDtCanvas* dc, IKLine* kline) override;

  int kind;  // 1 up, 2 down
  DtRect hit = {0, 0, 0, 0};
};

class CCharIcon : public CGraphicItem {
 public:
  explicit CCharIcon(const std::string& text);
  bool HitTest(int x, int y) override { return DtPtInRect(hit, x, y); }
  CGraphicItem* Clone() const override;
  std::string GetName() const override { return "CharIcon"; }
  void DrawShape(IDtCanvas* dc, IKLine* kline) override;
  void DrawSelected(IDtCanvas* dc, IKLine* kline) override;

  std::vector<std::string> lines;
  std::string text;
  DtRect hit = {0, 0, 0, 0};
};

// Outline of a rectangle in the handle colour, the selection mark of the icons.
void DtDrawOutline(IDtCanvas* dc, const DtRect& r, const DtPen& pen);
