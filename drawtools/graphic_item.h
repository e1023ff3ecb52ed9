// The base of every figure: key points in chart coordinates (the truth that survives
// scrolling and zooming) and screen points in chart client pixels (what is drawn and hit).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "dt_canvas.h"
#include "dt_types.h"

class CKeyPoint {
 public:
  CKeyPoint() {}
  CKeyPoint(double v, int64_t t) : value(v), time(t) {}
  virtual ~CKeyPoint() {}
  double value = 0.0;
  int64_t time = 0;  // opaque chart time, only handed back to the host
};

// The chart interface an item is attached to; every conversion goes through the callbacks.
class IKLine {
 public:
  int ValueToY(double value) const;
};

class CGraphicItem {
 public:
  CGraphicItem(int keyPointCount, int showLabel);
  virtual ~CGraphicItem();
  CGraphicItem(const CGraphicItem&) = delete;
  CGraphicItem& operator=(const CGraphicItem&) = delete;

  virtual bool HitTest(int x, int y) = 0;
  virtual int HitKeyPoint(int x, int y);
  virtual bool MovePoint(int x, int y, int index);
  virtual bool AddPoint(int x, int y);
  virtual void Offset(int dx, int dy);
  virtual CGraphicItem* Clone() const = 0;
  virtual std::string GetName() const = 0;
  virtual void Render(IDtCanvas* dc, IKLine* kline);
  virtual void DrawShape(IDtCanvas* dc, IKLine* kline) = 0;
  virtual void DrawSelected(IDtCanvas* dc, IKLine* kline) = 0;
  virtual void RenderSelected(IDtCanvas* dc, IKLine* kline);
  virtual void SetKLine(IKLine* kline);
  virtual bool Recalc(bool toScreen);

  // Copies points and properties into a member line (not the handle colour, not the font).
  CGraphicItem* CopyTo(CGraphicItem* target) const;
  static void DrawItemText(const DtFont& font, IDtCanvas* dc, const std::string& text, int x, int y,
                           DtColor colour);

  int PointCount() const { return static_cast<int>(screenPoints.size()); }
  bool Complete() const {
    return PointCount() >= keyPointCount && static_cast<int>(keyPoints.size()) >= keyPointCount;
  }

  IKLine* kline = nullptr;
  DtColor lineColour = 0;
  DtColor handleColour = 0;
  int penStyle = 0;
  int penWidth = 1;
  DtFont font;
  int showLabel;
  int visible = 1;
  std::vector<CKeyPoint> keyPoints;
  std::vector<DtPoint> screenPoints;
  int handleSize = 5;
  std::string label;
  int keyPointCount;

 protected:
  // What every clone keeps: points, line colour, pen, show label and font.
  void CopyCloneProps(CGraphicItem* copy) const;
  DtPen Pen() const { return {penStyle, penWidth, lineColour}; }
  // Filled handle squares on the first `limit` screen points that lie inside the chart.
  void DrawHandles(IDtCanvas* dc, const DtRect& chart, size_t limit = SIZE_MAX) const;
  bool ConvertPoint(size_t i, bool toScreen);
};

// Hit tolerance of a line by pen width.
int DtLineTolerance(int penWidth);
