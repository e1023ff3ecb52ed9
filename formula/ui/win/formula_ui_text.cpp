/*
 * Puts the texts that FormulaText returns into dialogs, the pop-up menu and message boxes that
 * already exist, and reads a control's text back. Each lookup pairs a control or menu id with a
 * text id, and an id the dialog lacks is skipped.
 */
#include "formula_ui_text.h"

#include "editor_logic.h"
#include "formula_texts.h"

namespace formula {

void ApplyFormulaDialogTexts(int dialogId, CWnd* dialog) {
  if (dialog == nullptr || dialog->GetSafeHwnd() == nullptr) return;
  const HWND h = dialog->GetSafeHwnd();
  for (const auto& pair : FormulaDialogTextIds(dialogId))
    if (HWND item = ::GetDlgItem(h, pair.first)) ::SetWindowTextA(item, FormulaText(pair.second).c_str());
  ::SetWindowTextA(h, FormulaText(dialogId).c_str());
  if (HWND ok = ::GetDlgItem(h, IDOK)) ::SetWindowTextA(ok, FormulaText(1).c_str());
  if (HWND cancel = ::GetDlgItem(h, IDCANCEL)) ::SetWindowTextA(cancel, FormulaText(2).c_str());
}

void ApplyFormulaMenuTexts(CMenu* menu) {
  if (menu == nullptr || menu->GetSafeHmenu() == nullptr) return;
  // The id is passed twice: once to find the item, once as the id it keeps, so its command still
  // reaches the same handler.
  for (const auto& pair : FormulaMenuTextIds())
    ::ModifyMenuA(menu->GetSafeHmenu(), pair.first, MF_BYCOMMAND | MF_STRING, pair.first, FormulaText(pair.second).c_str());
}

int FormulaMessage(CWnd* owner, int textId, int captionId, UINT type, const std::vector<std::string>& args) {
  const std::string text = FillTextArgs(FormulaText(textId), args);
  const std::string caption = captionId ? FormulaText(captionId) : std::string();
  return ::MessageBoxA(owner ? owner->GetSafeHwnd() : nullptr, text.c_str(), caption.c_str(), type);
}

std::string ItemText(CWnd* dialog, int id) {
  HWND h = ::GetDlgItem(dialog->GetSafeHwnd(), id);
  if (h == nullptr) return std::string();
  const int n = ::GetWindowTextLengthA(h);
  // Twice the length plus two leaves room for the terminator even when n is 0, and for a text
  // longer than reported: n = 10 gives 22 bytes.
  std::string s(static_cast<size_t>(n) * 2 + 2, '\0');
  const int got = ::GetWindowTextA(h, &s[0], static_cast<int>(s.size()));
  s.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return s;
}

}  // namespace formula
