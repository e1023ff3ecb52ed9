// The folder of the running program, ending with a backslash: the base of the language file
// and the colour scheme. The process context sets it at start-up.
#pragma once
#include "afxstr.h"

void SetCoreProgramFolder(LPCTSTR folder);
CString GetCoreProgramFolder();
