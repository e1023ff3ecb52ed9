/*
 * Lays out the parameter fields the dialogs share and reads them back. Layout selects the
 * indicator in the engine, loads its description, measures the dialog's controls, passes texts and
 * sizes to LayoutParamFields, and then moves, fills or hides the controls by the result. Selecting
 * changes the engine's current formula, which is shared state. Filling replaces what the user
 * typed, so typed values must be read before the next layout.
 */
#include "techparamarea.h"

#include <climits>

#include "calc_face.h"
#include "desc_files.h"
#include "formula_store.h"
#include "formula_ui_ids.h"
#include "param_layout.h"
#include "param_texts.h"

namespace formula {

namespace {

// The label slots, in the order they are used.
const int kLabelSlots[14] = {11057, 11058, 11059, 11060, 11061, 11062, 11063, 11078, 11079, 11072, 11073, 11074, 11075, 11076};

// A missing control yields an all-zero rectangle; otherwise the result is in the dialog's client
// coordinates, as Place needs.
CRect ItemRect(CDialog* dialog, int id) {
  CRect r(0, 0, 0, 0);
  if (CWnd* item = dialog->GetDlgItem(id)) {
    item->GetWindowRect(&r);
    dialog->ScreenToClient(&r);
  }
  return r;
}

void Place(CDialog* dialog, int id, int left, int top, int width, int height) {
  if (CWnd* item = dialog->GetDlgItem(id)) {
    item->SetWindowPos(nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    item->ShowWindow(SW_SHOW);
  }
}

void Hide(CDialog* dialog, int id) {
  if (CWnd* item = dialog->GetDlgItem(id)) item->ShowWindow(SW_HIDE);
}

}  // namespace

std::vector<SParamDecl> CTechParamArea::SelectParams(const std::string& name) {
  std::vector<SParamDecl> out;
  // An empty name returns before the engine is touched, so its selection stays as it was.
  if (name.empty() || !TheCalcFace().SelectFormular(0, name.c_str())) return out;
  for (const SFormulaParam& p : TheCalcFace().Params()) out.push_back({p.name, p.minimum, p.maximum, p.defaultValue, p.testStep});
  return out;
}

std::vector<std::string> CTechParamArea::FieldTexts(CDialog* dialog) {
  std::vector<std::string> out;
  // Hidden fields are read as well, so the result has kMaxParamFields entries whatever the
  // indicator's parameter count.
  for (int i = 0; i < kMaxParamFields; ++i) {
    CString text;
    dialog->GetDlgItemText(IDC_PARAM_EDIT0 + i, text);
    out.push_back(text.GetString());
  }
  return out;
}

int CTechParamArea::Layout(CDialog* dialog, const std::string& name) {
  const std::vector<SParamDecl> params = SelectParams(name);
  const int n = static_cast<int>(params.size());
  if (CWnd* notice = dialog->GetDlgItem(IDC_NO_PARAMS)) notice->ShowWindow(n == 0 ? SW_SHOW : SW_HIDE);

  CParamsDescParse desc;
  if (n > 0) desc.Load(ReadFormulaDescription(TheFormulaStore().FormulaFolder(), kParamsDescFile, 0, name.c_str()).c_str());
  std::vector<std::string> names;
  for (const SParamDecl& p : params) names.push_back(p.name);
  const std::vector<SParamFieldText> texts = ParamFieldTexts(names, desc);

  std::vector<SParamFieldBox> boxes;
  for (int i = 0; i < kMaxParamFields; ++i) {
    // Tops, heights and widths are read here and given back to Place unchanged; only the left
    // edges move, so the layout can be repeated without drifting.
    const CRect e = ItemRect(dialog, IDC_PARAM_EDIT0 + i);
    const CRect s = ItemRect(dialog, IDC_PARAM_SPIN0 + i);
    boxes.push_back({e.top, e.Height(), e.Width(), s.Width()});
  }
  const int margin = ItemRect(dialog, -1).left;
  CClientDC dc(dialog);
  // Widths must be measured in the dialog's own font; a fresh DC has the system font selected.
  CFont* old = dc.SelectObject(dialog->GetFont());
  const SParamLayout layout = LayoutParamFields(texts, boxes, margin, unitGap_, [&dc](const std::string& s) {
    return dc.GetTextExtent(s.c_str(), static_cast<int>(s.size())).cx;
  });
  dc.SelectObject(old);

  for (size_t i = 0; i < layout.fields.size(); ++i) {
    const int edit = IDC_PARAM_EDIT0 + static_cast<int>(i);
    const int spin = IDC_PARAM_SPIN0 + static_cast<int>(i);
    const SParamFieldBox& b = boxes[i];
    if (HWND spinner = ::GetDlgItem(dialog->GetSafeHwnd(), spin)) {
      ::SendMessageA(spinner, UDM_SETBUDDY, reinterpret_cast<WPARAM>(::GetDlgItem(dialog->GetSafeHwnd(), edit)), 0);
      ::SendMessageA(spinner, UDM_SETRANGE32, ClampedParamInt(params[i].minimum, SHRT_MIN, SHRT_MAX),
                     ClampedParamInt(params[i].maximum, SHRT_MIN, SHRT_MAX));
      ::SendMessageA(spinner, UDM_SETPOS32, 0, ClampedParamInt(params[i].defaultValue, INT_MIN, INT_MAX));
    }
    // Set after the spin button, whose position is confined to its range: a default of 40000
    // exceeds the limit of 32767 but still reaches the edit field. TRUE keeps the sign of a
    // negative default.
    dialog->SetDlgItemInt(edit, static_cast<UINT>(ClampedParamInt(params[i].defaultValue, INT_MIN, INT_MAX)), TRUE);
    Place(dialog, edit, layout.fields[i].editLeft, b.top, b.editWidth, b.height);
    Place(dialog, spin, layout.fields[i].spinLeft, b.top, b.spinWidth, b.height);
  }
  for (int i = static_cast<int>(layout.fields.size()); i < kMaxParamFields; ++i) {
    Hide(dialog, IDC_PARAM_EDIT0 + i);
    Hide(dialog, IDC_PARAM_SPIN0 + i);
  }
  bool used[14] = {};
  for (const SLabelPlace& l : layout.labels) {
    if (l.slot < 0 || l.slot >= 14) continue;
    used[l.slot] = true;
    dialog->SetDlgItemText(kLabelSlots[l.slot], l.text.c_str());
    Place(dialog, kLabelSlots[l.slot], l.left, l.top, l.right - l.left, l.height);
  }
  // Unused slots may still hold the labels of the indicator shown before, so they are hidden.
  for (int s = 0; s < 14; ++s)
    if (!used[s]) Hide(dialog, kLabelSlots[s]);
  return n;
}

}  // namespace formula
