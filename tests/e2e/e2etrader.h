// What a trader does with the program's order windows, seen from outside: the windows that
// open beside the main frame, choices in drop-down lists, and what the lists and message
// boxes of the program show.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

// The program's visible top-level windows.
std::vector<HWND> ProgramTopWindows();
// A visible top-level window of the program that is not among before, within ms; null after.
HWND WaitNewTopWindow(const std::vector<HWND>& before, DWORD ms);

// The window with the keyboard focus in the thread of top, or null.
HWND FocusOf(HWND top);

// Picks the drop-down list's first entry that starts with text, as a trader's choice arrives:
// the selection, then its notice to the dialog. False when no entry starts with it.
bool ChooseInCombo(HWND combo, const std::string& text);
// The edit field of a drop-down combo box, or null.
HWND ComboEdit(HWND combo);

// A list view's rows, and the text of one cell (GBK), read from the program's memory.
int ListViewRows(HWND list);
std::string ListViewCell(HWND list, int row, int column);
// The row whose cells hold every text in cells (any column), or -1.
int FindListViewRow(HWND list, const std::vector<std::string>& cells);

// The middle of a list view's row (client coordinates), read from the program's memory; false
// when the row is not there.
bool ListViewRowCentre(HWND list, int row, POINT& centre);
// The middle of a tab control's tab (client coordinates), read from the program's memory.
bool TabCentre(HWND tabs, int index, POINT& centre);
// Characters typed into an edit key by key at its caret (posted as WM_CHAR), after selecting
// all its text, as a trader types over a selected text.
void TypeOverSelection(HWND edit, const std::string& text);

// The message of a message box (its text control).
std::string MessageBoxText(HWND box);

}  // namespace e2e
