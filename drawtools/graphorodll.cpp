// Graphoro.dll's entry point and its plain exports (undecorated names, bound by the host at
// run time). The property menu and its dialogs are not here yet.
#include "afxwin.h"
#include "afxtempl.h"
#include "graphoro_calls.h"
#include "win/gdi_canvas.h"

static_assert(sizeof(POINT) == sizeof(DtPoint), "POINT and DtPoint share one layout");
static_assert(sizeof(RECT) == sizeof(DtRect), "RECT and DtRect share one layout");

namespace {

// The host appends the closes of a bar range to the framework's point array.
typedef CArray<CPoint, CPoint> CPointArray;
void* NewPointArray() { return new CPointArray(); }
void ReadPointArray(void* array, std::vector<DtPoint>* out) {
  const CPointArray* a = static_cast<const CPointArray*>(array);
  for (INT_PTR i = 0; i < a->GetSize(); ++i) out->push_back({a->GetAt(i).x, a->GetAt(i).y});
}
void DeletePointArray(void* array) { delete static_cast<CPointArray*>(array); }

}  // namespace

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) DtPointArrays() = {NewPointArray, ReadPointArray, DeletePointArray};
  return TRUE;
}

#define GRAPHORO_API extern "C" __declspec(dllexport)

GRAPHORO_API void SetCurSymbol(const wchar_t* code) { DtSetCurSymbol(code); }
GRAPHORO_API void Draw(CDC* dc) {
  if (dc) DtDrawBuffered(dc->GetSafeHdc());
}
GRAPHORO_API int KeyDown(int key) { return DtKeyDown(key); }
GRAPHORO_API int LButtonDown(POINT* point) { return DtLButtonDown(reinterpret_cast<const DtPoint*>(point)); }
GRAPHORO_API int MouseMove(POINT* point) { return DtMouseMove(reinterpret_cast<const DtPoint*>(point)); }
GRAPHORO_API int LButtonUp(POINT* point) { return DtLButtonUp(reinterpret_cast<const DtPoint*>(point)); }
GRAPHORO_API int CreateGraph(int toolId) { return DtCreateGraph(toolId); }
GRAPHORO_API void PreStep() { DtPreStep(); }
GRAPHORO_API void NextStep() { DtNextStep(); }
GRAPHORO_API int CanPreStep() { return DtCanPreStep(); }
GRAPHORO_API int CanNextStep() { return DtCanNextStep(); }
// The line-property menu comes with its dialog; until then a right click is never handled here.
GRAPHORO_API int SetGraphicProperty(CWnd*, POINT*) { return 0; }

GRAPHORO_API void SetCallbakGetYFromValue(int (*f)(double)) { DtCb().GetYFromValue = f; }
GRAPHORO_API void SetCallbakGetXFromTime(int (*f)(int64_t)) { DtCb().GetXFromTime = f; }
GRAPHORO_API void SetCallbakGetValueFromY(double (*f)(int)) { DtCb().GetValueFromY = f; }
GRAPHORO_API void SetCallbakGetTimeFromX(int64_t* (*f)(int64_t*, int)) { DtCb().GetTimeFromX = f; }
GRAPHORO_API void SetCallbakGetUnitLength(double (*f)()) { DtCb().GetUnitLength = f; }
GRAPHORO_API void SetCallbakGetKLineRect(void (*f)(RECT*)) {
  DtCb().GetKLineRect = reinterpret_cast<void (*)(DtRect*)>(f);
}
GRAPHORO_API void SetCallbakGetHighLowFromTime(int (*f)(const int64_t*, double*, double*)) {
  DtCb().GetHighLowFromTime = f;
}
GRAPHORO_API void SetCallbakGetCloseFromXSgmt(void (*f)(const int*, const int*, void*)) {
  DtCb().GetCloseFromXSgmt = f;
}
GRAPHORO_API void SetCallbakGetHighLowFromXSgmt(int (*f)(int, int, POINT*, POINT*)) {
  DtCb().GetHighLowFromXSgmt = reinterpret_cast<int (*)(int, int, DtPoint*, DtPoint*)>(f);
}
