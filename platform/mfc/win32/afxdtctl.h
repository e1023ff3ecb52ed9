// Common controls.
#pragma once
#include "afxwin.h"
#include "afx_commctrl.h"
