// The drawing seam: figures draw through this interface. On Windows it wraps a device
// context; natively a recording canvas keeps every call for the tests to inspect.
#pragma once
#include <string>
#include <vector>

#include "dt_types.h"

class IDtCanvas {
 public:
  virtual ~IDtCanvas() {}
  // Selects a pen made from the record; later MoveTo/LineTo/Arc use it.
  virtual void SelectPen(const DtPen& pen) = 0;
  // Puts the previous pen back.
  virtual void DeselectPen() = 0;
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  // Counterclockwise elliptic arc inside box from the ray through start to the ray through end.
  virtual void Arc(const DtRect& box, DtPoint start, DtPoint end) = 0;
  // Fills without touching the pen; the background colour is restored afterwards.
  virtual void FillSolidRect(const DtRect& r, DtColor colour) = 0;
  // Transparent text, top-left at (x, y); font, colour and mode restored afterwards.
  virtual void TextOut(const DtFont& font, const std::string& text, int x, int y, DtColor colour) = 0;
  // Filled polygon: outline with pen, inside with a solid brush of colour.
  virtual void Polygon(const DtPoint* points, int count, const DtPen& pen, DtColor brush) = 0;
  // Solid brush fill that leaves the background colour alone.
  virtual void FillBrushRect(const DtRect& r, DtColor colour) = 0;
  // Width (x) and height (y) of a line of text in the font.
  virtual DtPoint TextExtent(const DtFont& font, const std::string& text) = 0;
};

// Keeps every call as a record; segments are gathered from MoveTo/LineTo pairs.
class CRecordingCanvas : public IDtCanvas {
 public:
  struct Segment { DtPoint a, b; DtPen pen; };
  struct ArcCall { DtRect box; DtPoint start, end; DtPen pen; };
  struct Fill { DtRect r; DtColor colour; };
  struct Text { std::string text; int x, y; DtColor colour; DtFont font; };

  void SelectPen(const DtPen& pen) override { pen_ = pen; ++penDepth_; }
  void DeselectPen() override { --penDepth_; }
  void MoveTo(int x, int y) override { cur_ = {x, y}; }
  void LineTo(int x, int y) override {
    segments.push_back({cur_, {x, y}, pen_});
    cur_ = {x, y};
  }
  void Arc(const DtRect& box, DtPoint s, DtPoint e) override { arcs.push_back({box, s, e, pen_}); }
  void FillSolidRect(const DtRect& r, DtColor c) override { fills.push_back({r, c}); }
  void TextOut(const DtFont& f, const std::string& t, int x, int y, DtColor c) override {
    texts.push_back({t, x, y, c, f});
  }
  void Polygon(const DtPoint* p, int n, const DtPen& pen, DtColor brush) override {
    polygons.push_back({std::vector<DtPoint>(p, p + (n > 0 ? n : 0)), pen, brush});
  }
  void FillBrushRect(const DtRect& r, DtColor c) override { brushFills.push_back({r, c}); }
  // Every character is charWidth wide; every line lineHeight high.
  DtPoint TextExtent(const DtFont&, const std::string& t) override {
    return {static_cast<int32_t>(t.size()) * charWidth, lineHeight};
  }
  void Clear() {
    polygons.clear();
    brushFills.clear(); segments.clear(); arcs.clear(); fills.clear(); texts.clear(); }
  bool Empty() const {
    return segments.empty() && arcs.empty() && fills.empty() && texts.empty() && polygons.empty() &&
           brushFills.empty();
  }
  int penDepth() const { return penDepth_; }

  std::vector<Segment> segments;
  std::vector<ArcCall> arcs;
  std::vector<Fill> fills;
  std::vector<Text> texts;
  struct Poly { std::vector<DtPoint> points; DtPen pen; DtColor brush; };
  std::vector<Poly> polygons;
  std::vector<Fill> brushFills;
  int charWidth = 6;
  int lineHeight = 12;

 private:
  DtPen pen_ = {0, 1, 0};
  DtPoint cur_ = {0, 0};
  int penDepth_ = 0;
};
