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
  int64_t* p = DtCb().GetTimeFromX(&t, x);
  return p ? *p : t;
}

double DtUnitLength() { return DtCb().GetUnitLength ? DtCb().GetUnitLength() : 0.0; }

DtRect DtKLineRectRaw() {
  DtRect r = {0, 0, 0, 0};
  if (DtCb().GetKLineRect) DtCb().GetKLineRect(&r);
  return r;
}

DtRect DtKLineRect() { return DtNormalize(DtKLineRectRaw()); }
