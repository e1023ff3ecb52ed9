// The framework's window half in one include: windows, message maps, dialogs, controls,
// drawing, menus, the application object and the single-document frame.
#pragma once
#include "afx_frame.h"
#include "afx_oledate.h"
#include "afx_bars.h"
