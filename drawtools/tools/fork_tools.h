// Andrew's pitchfork, channel lines, parallel lines and grid lines: families of parallel
// lines from three key points.
#pragma once
#include "../graphic_item.h"
#include "gann_tools.h"
#include "line_tools.h"

class CAndrew : public CGraphicItem {
 public:
  CAndrew() : CGraphicItem(3, 1) {}
  bool HitTest(int x, int y) override;
  CGraphicItem* Clone() const override;
  std::string GetName() const override { return "Andrew"; }
  void DrawShape(IDtCanvas* dc, IKLine* kline) override;
  void DrawSelected(IDtCanvas* dc, IKLine* kline) override;

  CLimitLine segs[3];   // S0 handle, S1 across P1-P2, S2 P1 to P2
  CRadialLine rays[9];  // R1 .. R9

 private:
  void BuildMembers();
  CBuildInputs builtFrom_;
};

class CChannels : public CGraphicItem {
 public:
  CChannels() : CGraphicItem(3, 1) {}
  bool HitTest(int x, int y) override { return Complete() && lines.HitAny(x, y); }
  CGraphicItem* Clone() const override;
  std::string GetName() const override { return "Channels"; }
  void DrawShape(IDtCanvas* dc, IKLine* kline) override;
  void DrawSelected(IDtCanvas* dc, IKLine* kline) override;

  CMemberArray<CBeeLine> lines;

 private:
  void BuildMembers();
  CBuildInputs builtFrom_;
};

class CParallel : public CGraphicItem {
 public:
  CParallel() : CGraphicItem(3, 1) {}
  bool HitTest(int x, int y) override { return a.HitTest(x, y) || b.HitTest(x, y); }
  CGraphicItem* Clone() const override;
  std::string GetName() const override { return "PARALLEL"; }
  void DrawShape(IDtCanvas* dc, IKLine* kline) override;
  void DrawSelected(IDtCanvas* dc, IKLine* kline) override;

  CLimitLine a, b;

 private:
  void BuildMembers();
};

class CGridLine : public CGraphicItem {
 public:
  CGridLine() : CGraphicItem(3, 1) {}
  bool HitTest(int x, int y) override { return Complete() && lines.HitAny(x, y); }
  CGraphicItem* Clone() const override;
  std::string GetName() const override { return "GridLine"; }
  void DrawShape(IDtCanvas* dc, IKLine* kline) override;
  void DrawSelected(IDtCanvas* dc, IKLine* kline) override;

  CMemberArray<CBeeLine> lines;
  // Lines a grid draws on each side of P0-P1 at most; a one-pixel spacing across a bogus
  // chart rectangle must not cost millions of lines.
  static const int kMaxLinesPerSide = 4096;

 private:
  void BuildMembers();
  CBuildInputs builtFrom_;
};
