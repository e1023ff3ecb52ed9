/*
 * Writes each language text to the dialog or one of its controls; the callback returns false for a
 * control the dialog lacks.
 */
#include "dialogtexts.h"

#include <string>

#include "tradetexttable.h"

namespace trade {

void ApplyTradeDialogTexts(CWnd& dialog, int dialogId) {
    ApplyDialogTexts(dialogId, CTradeTextTable::Instance(), [&dialog](int id, const std::string& text) {
        CWnd* w = id == 0 ? &dialog : dialog.GetDlgItem(id);
        if (!w) return false;
        w->SetWindowText(text.c_str());
        return true;
    });
}

}  // namespace trade
