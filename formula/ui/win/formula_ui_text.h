// Formula's language texts applied to its windows, and its message boxes.
#pragma once
#include "afxwin.h"

#include <string>
#include <vector>

namespace formula {

// The caption (text of the dialog id), buttons 1 and 2, and the dialog's own controls.
void ApplyFormulaDialogTexts(int dialogId, CWnd* dialog);
// The editor's pop-up menu items.
void ApplyFormulaMenuTexts(CMenu* menu);

// A message box with a language text (its "%d"/"%s" marks filled from args) and caption.
int FormulaMessage(CWnd* owner, int textId, int captionId = 0, UINT type = MB_OK, const std::vector<std::string>& args = {});

// A control's text.
std::string ItemText(CWnd* dialog, int id);

}  // namespace formula
