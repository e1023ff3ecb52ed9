// Gann angle fan, Gann box and speed-resistance lines: fans and grids rebuilt from two
// key points at every drawing.
#pragma once
#include <memory>
#include <vector>

#include "../graphic_item.h"
#include "line_tools.h"

// MovePoint that keeps the second point at or right of the first.
bool DtClampedMovePoint(CGraphicItem& item, int x, int y, int index);

// A member is copied with CopyTo; a vertical line also brings the inner line it draws with.
template <class Line>
void DtCopyMember(const Line& from, Line* to) {
  from.CopyTo(to);
}
inline void DtCopyMember(const CAplombLine& from, CAplombLine* to) {
  from.CopyTo(to);
  from.inner.CopyTo(&to->inner);
}

// A growable array of member lines, emptied and refilled at each drawing.
template <class Line>
class CMemberArray {
 public:
  void Clear() { items_.clear(); }
  void Append(const Line& line) {
    items_.emplace_back(new Line());
    DtCopyMember(line, items_.back().get());
  }
  size_t Size() const { return items_.size(); }
  Line& operator[](size_t i) { return *items_[i]; }
  bool HitAny(int x, int y) {
    for (auto& l : items_)
      if (l->HitTest(x, y)) return true;
    return false;
  }
  void DrawAll(const CGraphicItem& owner, IDtCanvas* dc, IKLine* kline) {
    for (auto& l : items_) {
      l->lineColour = owner.lineColour;
      l->handleColour = owner.handleColour;
      l->DrawShape(dc, kline);
    }
  }

 private:
  std::vector<std::unique_ptr<Line>> items_;
};

class CGennAngle : public CGraphicItem {
 public:
  CGennAngle() : CGraphicItem(2, 1) {}
  bool HitTest(int x, int y) override { return PointCount() >= 2 && rays.HitAny(x, y); }
  bool MovePoint(int x, int y, int index) override { return DtClampedMovePoint(*this, x, y, index); }
  CGraphicItem* Clone() const override;
  std::string GetName() const override { return "GennAngle"; }
  void DrawShape(IDtCanvas* dc, IKLine* kline) override;
  void DrawSelected(IDtCanvas* dc, IKLine* kline) override;

  CMemberArray<CRadialLine> rays;

 private:
  void BuildMembers();
};

class CSpeedLine : public CGraphicItem {
 public:
  CSpeedLine() : CGraphicItem(2, 1) {}
  bool HitTest(int x, int y) override { return PointCount() >= 2 && rays.HitAny(x, y); }
  CGraphicItem* Clone() const override;
  std::string GetName() const override { return "SpeedLine"; }
  void DrawShape(IDtCanvas* dc, IKLine* kline) override;
  void DrawSelected(IDtCanvas* dc, IKLine* kline) override;

  CMemberArray<CRadialLine> rays;

 private:
  void BuildMembers();
};

class CGennBox : public CGraphicItem {
 public:
  CGennBox() : CGraphicItem(2, 1) {}
  bool HitTest(int x, int y) override {
    return PointCount() >= 2 && (rays.HitAny(x, y) || segments.HitAny(x, y));
  }
  bool MovePoint(int x, int y, int index) override { return DtClampedMovePoint(*this, x, y, index); }
  CGraphicItem* Clone() const override;
  std::string GetName() const override { return "GennBox"; }
  void DrawShape(IDtCanvas* dc, IKLine* kline) override;
  void DrawSelected(IDtCanvas* dc, IKLine* kline) override;

  CMemberArray<CRadialLine> rays;
  CMemberArray<CLimitLine> segments;

 private:
  void BuildMembers();
};
