// Graphoro.dll's plain exports (undecorated names, bound by the host at run time by name).
// Every export that may show a menu or dialog, or reads the library's resources, makes this
// library's resources current while it runs; the symbol and callback setters need not.
#include "afxwin.h"
#include "graphoro_calls.h"
#include "paintor_map.h"
#include "ui/dlg_input_text.h"
#include "ui/dlg_line_property.h"
#include "ui/dlg_select_char.h"
#include "ui/graphoro_res.h"
#include "win/gdi_canvas.h"

static_assert(sizeof(POINT) == sizeof(DtPoint), "POINT and DtPoint share one layout");
static_assert(sizeof(RECT) == sizeof(DtRect), "RECT and DtRect share one layout");

#define GRAPHORO_API extern "C" __declspec(dllexport)
#define GRAPHORO_STATE AFX_MANAGE_STATE(AfxGetStaticModuleState())

namespace {

int CreateFromSymbolPicker() {
  CDlg_SelectChar dlg;
  if (dlg.DoModal() != IDOK || dlg.m_char.IsEmpty()) return 0;
  return DtCreateCharIcon(static_cast<LPCSTR>(dlg.m_char));
}

int CreateFromTextDialog() {
  CDlg_InputText dlg(CString(""));
  if (dlg.DoModal() != IDOK || dlg.m_text.IsEmpty()) return 0;
  return DtCreateCharIcon(static_cast<LPCSTR>(dlg.m_text));
}

void ShowPropertyDialog(CWnd* owner, CPaintor* paintor) {
  CDlg_LineProperty dlg(owner);
  dlg.m_fontAllowed = paintor->currentItem->GetName() == "CharIcon";
  if (dlg.DoModal() != IDOK) return;
  const DtDefaults chosen = {dlg.m_lineColour.GetCurColor(), dlg.m_chooseColour.GetCurColor(),
                             dlg.m_lineStyle.GetCurStyle(), dlg.m_width};
  const DtFont font = DtFromLogFont(dlg.m_logFont);
  paintor->ApplyProperties(chosen, &font, dlg.m_saveDefault != 0);
}

}  // namespace

GRAPHORO_API void SetCurSymbol(const wchar_t* code) { DtSetCurSymbol(code); }
GRAPHORO_API void Draw(CDC* dc) {
  GRAPHORO_STATE;
  if (dc) DtDrawBuffered(dc->GetSafeHdc());
}
GRAPHORO_API int KeyDown(int key) {
  GRAPHORO_STATE;
  return DtKeyDown(key);
}
GRAPHORO_API int LButtonDown(POINT* point) {
  GRAPHORO_STATE;
  return DtLButtonDown(reinterpret_cast<const DtPoint*>(point));
}
GRAPHORO_API int MouseMove(POINT* point) {
  GRAPHORO_STATE;
  return DtMouseMove(reinterpret_cast<const DtPoint*>(point));
}
GRAPHORO_API int LButtonUp(POINT* point) {
  GRAPHORO_STATE;
  return DtLButtonUp(reinterpret_cast<const DtPoint*>(point));
}
GRAPHORO_API int CreateGraph(int toolId) {
  GRAPHORO_STATE;
  if (!DtPaintors().Current()) return 0;
  if (toolId == 30) return CreateFromSymbolPicker();
  if (toolId == 31) return CreateFromTextDialog();
  return DtCreateGraph(toolId);
}
GRAPHORO_API void PreStep() {
  GRAPHORO_STATE;
  DtPreStep();
}
GRAPHORO_API void NextStep() {
  GRAPHORO_STATE;
  DtNextStep();
}
GRAPHORO_API int CanPreStep() {
  GRAPHORO_STATE;
  return DtCanPreStep();
}
GRAPHORO_API int CanNextStep() {
  GRAPHORO_STATE;
  return DtCanNextStep();
}

// The result is 1 whether or not a command was chosen; no snapshot, no redraw: the host
// repaints when it sees fit.
GRAPHORO_API int SetGraphicProperty(CWnd* owner, POINT* point) {
  GRAPHORO_STATE;
  CPaintor* paintor = DtPaintors().Current();
  if (!paintor || !paintor->currentItem) return 0;
  POINT at = {0, 0};
  if (point) at = *point; else ::GetCursorPos(&at);
  CMenu menu;
  if (!menu.LoadMenu(IDR_GRAPHIC_MENU)) return 1;
  CMenu* popup = menu.GetSubMenu(0);
  CWnd* window = owner ? owner : CWnd::FromHandle(::GetActiveWindow());
  if (!popup || !window || !window->GetSafeHwnd()) return 1;
  const UINT command = static_cast<UINT>(popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, at.x, at.y, window));
  if (command == ID_GRAPHIC_SETTINGS && paintor->currentItem) ShowPropertyDialog(owner, paintor);
  return 1;
}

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
