// Applying the language texts to real windows, menus and the toolbar.
#include "languagetable.h"

#include <commctrl.h>

#include "afxwin.h"

// Blocks until the user closes the box, so Load returns only after that. Without an active window
// of this thread the box has no owner; the null title gives the system's default one.
void LanguageTableDefaultNotify(LPCTSTR text) { MessageBoxA(GetActiveWindow(), text, nullptr, MB_OK); }

void CLanguageTable::ApplyDialogTexts(int templateId, HWND wnd) const {
    if (!wnd) return;
    SDialogPlan plan = PlanDialogTexts(templateId);
    for (const SDialogText& c : plan.controls) {
        // A control missing from the dialog is passed over, but an empty text is still set and
        // clears the control.
        if (HWND child = GetDlgItem(wnd, c.controlId)) SetWindowTextA(child, c.text);
    }
    if (plan.hasCaption) SetWindowTextA(wnd, plan.caption);
}

void CLanguageTable::ApplyMenuTexts(int menuKind, HMENU menu) const {
    if (!menu) return;
    for (const SMenuText& item : PlanMenuTexts(menuKind)) {
        if (item.byPosition) {
            // Captions by position name submenus only: a plain item at that place keeps its text.
            if (static_cast<int>(item.id) >= GetMenuItemCount(menu) || !GetSubMenu(menu, static_cast<int>(item.id)))
                continue;
        } else if (GetMenuState(menu, item.id, MF_BYCOMMAND) == static_cast<UINT>(-1)) {
            continue;  // not in this menu
        }
        if (item.removeWhenEmpty && item.text.IsEmpty()) {
            DeleteMenu(menu, item.id, MF_BYCOMMAND);
            continue;
        }
        // Only the text changes: check marks, states and attached submenus stay.
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STRING;
        // The cast only satisfies the structure's non-const field; the call reads the text, which
        // belongs to the plan and lives until the loop ends.
        info.dwTypeData = const_cast<LPSTR>(static_cast<LPCSTR>(item.text));
        SetMenuItemInfoA(menu, item.id, item.byPosition ? TRUE : FALSE, &info);
    }
}

void CLanguageTable::ApplyToolbarTexts(HWND toolbar) const {
    if (!toolbar) return;
    std::vector<CString> texts = PlanToolbarTexts();
    for (size_t i = 0; i < texts.size(); ++i) {
        TBBUTTONINFOA info = {};
        info.cbSize = sizeof info;
        // TBIF_BYINDEX makes the message's WPARAM a button index instead of a command id, which is
        // what ties text i to button i.
        info.dwMask = TBIF_BYINDEX | TBIF_TEXT;
        info.pszText = const_cast<LPSTR>(static_cast<LPCSTR>(texts[i]));
        // Sent, not posted, because the structure and its text must still exist when the toolbar
        // reads them.
        SendMessageA(toolbar, TB_SETBUTTONINFOA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info));
    }
}

void CLanguageTable::ApplyDialogTexts(int templateId, CWnd* dialog) const {
    // A null dialog becomes a null handle, which the HWND overload turns away.
    ApplyDialogTexts(templateId, dialog ? dialog->GetSafeHwnd() : static_cast<HWND>(nullptr));
}

void CLanguageTable::ApplyMenuTexts(int menuKind, CMenu* menu) const {
    ApplyMenuTexts(menuKind, menu ? menu->GetSafeHmenu() : static_cast<HMENU>(nullptr));
}
