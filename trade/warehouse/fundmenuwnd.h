#pragma once
// The four fund commands on Windows: boxes owned by the panel window, the dialogs modal.
#include <windows.h>

namespace trade {

// True for the withdraw, deposit, sign-up and sign-off commands, false for every other one.
bool DoFundMenuCmd(HWND panel, int command);

}  // namespace trade
