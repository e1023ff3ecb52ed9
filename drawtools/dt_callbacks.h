// The host's coordinate callbacks, one process-wide set; any may be missing, and then the
// tools use 0 (0.0 for values) or an empty chart rectangle in its place.
#pragma once
#include <cstdint>
#include <vector>

#include "dt_types.h"

struct DtCallbacks {
  int (*GetYFromValue)(double value);
  int (*GetXFromTime)(int64_t time);
  double (*GetValueFromY)(int y);
  int64_t* (*GetTimeFromX)(int64_t* result, int x);
  double (*GetUnitLength)();
  void (*GetKLineRect)(DtRect* out);
  int (*GetHighLowFromTime)(const int64_t* time, double* high, double* low);
  // The third argument is the host's growable point array; only the host touches it.
  void (*GetCloseFromXSgmt)(const int* x1, const int* x2, void* points);
  int (*GetHighLowFromXSgmt)(int x1, int x2, DtPoint* high, DtPoint* low);
};

DtCallbacks& DtCb();

// How the host's point array is made and read; the Windows layer supplies one for the
// framework's array. Unset, the array handed to the host is a std::vector<DtPoint>.
struct DtPointArrayAdapter {
  void* (*create)();
  void (*read)(void* array, std::vector<DtPoint>* out);
  void (*destroy)(void* array);
};
DtPointArrayAdapter& DtPointArrays();

// The screen points of the closes of the bars between two columns; empty when the callback
// is missing.
std::vector<DtPoint> DtClosesBetween(int x1, int x2);

int DtYFromValue(double value);
int DtXFromTime(int64_t time);
double DtValueFromY(int y);
int64_t DtTimeFromX(int x);
double DtUnitLength();
// The chart rectangle kept for the drawing pass under way (see CDtDrawPass); known only
// inside a pass.
struct DtPassRect {
  int depth;
  bool known;
  DtRect raw, normal;
};
extern DtPassRect g_dtPassRect;

// As the host gives it (not normalised); all zero without the callback.
DtRect DtKLineRectRaw();
// Normalised.
inline DtRect DtKLineRect() { return g_dtPassRect.known ? g_dtPassRect.normal : DtNormalize(DtKLineRectRaw()); }

// For the lifetime of one drawing pass the chart rectangle is asked of the host once: every
// member line clips against it, and the host cannot move its chart in the middle of a pass
// that it called. Passes nest; the rectangle is asked again at the next outermost pass.
class CDtDrawPass {
 public:
  CDtDrawPass();
  ~CDtDrawPass();
  CDtDrawPass(const CDtDrawPass&) = delete;
  CDtDrawPass& operator=(const CDtDrawPass&) = delete;
};
