// Gann angle fan, Gann box and speed-resistance lines: fans and grids built from two key
// points, again whenever the points or the figure change.
#pragma once
#include <cstdint>
#include <cstring>
#include <deque>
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

// A growable array of member lines, refilled when what they are built from changes.
// The lines sit side by side in blocks (they are made in place and never move): every
// drawing walks all of them.
template <class Line>
class CMemberArray {
 public:
  void Clear() { items_.clear(); }
  void Append(const Line& line) {
    items_.emplace_back();
    DtCopyMember(line, &items_.back());
  }
  size_t Size() const { return items_.size(); }
  Line& operator[](size_t i) { return items_[i]; }
  bool HitAny(int x, int y) {
    for (Line& l : items_)
      if (l.HitTest(x, y)) return true;
    return false;
  }
  void DrawAll(const CGraphicItem& owner, IDtCanvas* dc, IKLine* kline) {
    for (Line& l : items_) {
      l.lineColour = owner.lineColour;
      l.handleColour = owner.handleColour;
      l.DrawShape(dc, kline);
    }
  }

 private:
  std::deque<Line> items_;
};

// What a figure's member lines were last built from. A drag redraws every figure on the chart
// each frame, and building members (a heap object per line, each converting its points through
// the chart) costs far more than drawing them: a figure gathers the inputs of its build here and
// builds only when they differ from the last build's. The inputs must be everything the build
// reads (points, chart rectangle, bar width, the figure's properties), so a reused build is
// exactly what a fresh one would make.
class CBuildInputs {
 public:
  CBuildInputs& Add(long long v) {
    next_.push_back(v);
    return *this;
  }
  CBuildInputs& Add(const void* p) { return Add(static_cast<long long>(reinterpret_cast<uintptr_t>(p))); }
  CBuildInputs& AddReal(double d) {
    long long bits;
    static_assert(sizeof bits == sizeof d, "a double keeps its bits");
    std::memcpy(&bits, &d, sizeof bits);
    return Add(bits);
  }
  CBuildInputs& Add(DtPoint p) { return Add(static_cast<long long>(p.x)).Add(static_cast<long long>(p.y)); }
  CBuildInputs& Add(const DtRect& r) {
    return Add(static_cast<long long>(r.left)).Add(static_cast<long long>(r.top)).Add(static_cast<long long>(r.right))
        .Add(static_cast<long long>(r.bottom));
  }
  CBuildInputs& Add(const std::vector<DtPoint>& points) {
    Add(static_cast<long long>(points.size()));
    for (DtPoint p : points) Add(p);
    return *this;
  }
  // The properties a figure's members may take from it.
  CBuildInputs& AddProperties(const CGraphicItem& item) {
    return Add(static_cast<long long>(item.lineColour)).Add(static_cast<long long>(item.handleColour))
        .Add(static_cast<long long>(item.penStyle)).Add(static_cast<long long>(item.penWidth))
        .Add(static_cast<long long>(item.showLabel));
  }
  // True when the inputs added since the last call differ from the last build's, which they
  // then become; the caller builds. False: the members built last time stand.
  bool Changed() {
    const bool changed = !built_ || next_ != last_;
    if (changed) last_.swap(next_);
    built_ = true;
    next_.clear();
    return changed;
  }
  // The next Changed() answers true.
  void Forget() { built_ = false; }

 private:
  std::vector<long long> last_, next_;
  bool built_ = false;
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
  CBuildInputs builtFrom_;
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
  CBuildInputs builtFrom_;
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
  CBuildInputs builtFrom_;
};
