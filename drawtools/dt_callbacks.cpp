/*
 * Links the figures to the host's chart. Conversions go through one callback table that starts all
 * null, so each wrapper checks its entry and has a fallback. A depth counter and a cached
 * rectangle let one drawing pass ask for the chart area once.
 */
#include "dt_callbacks.h"

DtCallbacks& DtCb() {
  static DtCallbacks callbacks = {};
  return callbacks;
}

int DtYFromValue(double value) { return DtCb().GetYFromValue ? DtCb().GetYFromValue(value) : 0; }
int DtXFromTime(int64_t time) { return DtCb().GetXFromTime ? DtCb().GetXFromTime(time) : 0; }
double DtValueFromY(int y) { return DtCb().GetValueFromY ? DtCb().GetValueFromY(y) : 0.0; }

int64_t DtTimeFromX(int x) {
  if (!DtCb().GetTimeFromX) return 0;
  int64_t t = 0;
  // The host may answer through the returned pointer or only fill t; on a null return t is used,
  // still 0 if untouched.
  int64_t* p = DtCb().GetTimeFromX(&t, x);
  return p ? *p : t;
}

double DtUnitLength() { return DtCb().GetUnitLength ? DtCb().GetUnitLength() : 0.0; }

DtPassRect g_dtPassRect = {0, false, {0, 0, 0, 0}, {0, 0, 0, 0}};

CDtDrawPass::CDtDrawPass() {
  // Only the step from depth 0 to 1 drops the cached rectangle; a nested pass keeps it.
  if (g_dtPassRect.depth++ == 0) g_dtPassRect.known = false;
}

CDtDrawPass::~CDtDrawPass() {
  if (--g_dtPassRect.depth == 0) g_dtPassRect.known = false;
}

DtRect DtKLineRectRaw() {
  if (g_dtPassRect.known) return g_dtPassRect.raw;
  DtRect r = {0, 0, 0, 0};
  if (DtCb().GetKLineRect) DtCb().GetKLineRect(&r);
  if (g_dtPassRect.depth > 0) {
    g_dtPassRect.raw = r;
    g_dtPassRect.normal = DtNormalize(r);
    g_dtPassRect.known = true;
  }
  return r;
}

DtPointArrayAdapter& DtPointArrays() {
  static DtPointArrayAdapter adapter = {nullptr, nullptr, nullptr};
  return adapter;
}

std::vector<DtPoint> DtClosesBetween(int x1, int x2) {
  std::vector<DtPoint> out;
  if (!DtCb().GetCloseFromXSgmt) return out;
  const DtPointArrayAdapter& a = DtPointArrays();
  // The adapter must be complete, since a created array also has to be read and destroyed.
  if (a.create && a.read && a.destroy) {
    void* array = a.create();
    if (!array) return out;
    DtCb().GetCloseFromXSgmt(&x1, &x2, array);
    a.read(array, &out);
    a.destroy(array);
  } else {
    DtCb().GetCloseFromXSgmt(&x1, &x2, &out);
  }
  return out;
}
