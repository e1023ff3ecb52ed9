#include "graphoro_app.h"

#include "afxtempl.h"
#include "dt_callbacks.h"
#include "dt_defaults.h"

namespace {

// The host appends the closes of a bar range to the framework's point array.
typedef CArray<CPoint, CPoint> CPointArray;
void* NewPointArray() { return new CPointArray(); }
void ReadPointArray(void* array, std::vector<DtPoint>* out) {
  const CPointArray* a = static_cast<const CPointArray*>(array);
  for (INT_PTR i = 0; i < a->GetSize(); ++i) out->push_back({a->GetAt(i).x, a->GetAt(i).y});
}
void DeletePointArray(void* array) { delete static_cast<CPointArray*>(array); }

// "yav.ini" beside the host program (not beside this library): the main program's own file.
std::string HostSettingsPath() {
  char path[MAX_PATH * 2] = {};
  const DWORD n = ::GetModuleFileNameA(nullptr, path, sizeof path);
  std::string s(path, n < sizeof path ? n : 0);
  const size_t slash = s.rfind('\\');
  s.erase(slash == std::string::npos ? 0 : slash + 1);
  return s + "yav.ini";
}

void ShowSettingsMessage(const char* text, const char* caption) {
  ::MessageBoxA(nullptr, text, caption, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

BOOL CGraphoroApp::InitInstance() {
  CWinApp::InitInstance();
  DtPointArrays() = {NewPointArray, ReadPointArray, DeletePointArray};
  DtSettings() = {HostSettingsPath, ShowSettingsMessage};
  return TRUE;
}

CGraphoroApp theApp;
