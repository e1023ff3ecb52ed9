// The time ruler: connects each key point to its bar's range and spans the time between.
#pragma once
#include "../graphic_item.h"
#include "line_tools.h"

class CTimeRuler : public CGraphicItem {
 public:
  CTimeRuler() : CGraphicItem(2, 1) {}
  bool HitTest(int x, int y) override {
    return first.HitTest(x, y) || second.HitTest(x, y) || span.HitTest(x, y);
  }
  CGraphicItem* Clone() const override;
  std::string GetName() const override { return "TiimeRuler"; }
  void Render(IDtCanvas* dc, IKLine* kline) override;
  void RenderSelected(IDtCanvas* dc, IKLine* kline) override;
  void DrawShape(IDtCanvas* dc, IKLine* kline) override;
  void DrawSelected(IDtCanvas* dc, IKLine* kline) override;

  CLimitLine first, second, span;

 private:
  // Draws the ruler; false when the chart's high/low query for the first point failed.
  bool DrawRuler(IDtCanvas* dc, IKLine* kline);
};
