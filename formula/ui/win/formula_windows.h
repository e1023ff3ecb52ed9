// Formula's window half: installs the windows CFormulaFace opens.
#pragma once

class CFormularDlg;

namespace formula {

// Called once when the library starts.
void InstallFormulaWindows();
// The open formula editor, or null.
CFormularDlg* OpenFormulaEditor();

}  // namespace formula
