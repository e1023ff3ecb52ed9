#pragma once
// Puts Trade's language texts on one of its dialogs (control id 0 is the caption).
#include "afxwin.h"

namespace trade {

void ApplyTradeDialogTexts(CWnd& dialog, int dialogId);

}  // namespace trade
