// Common controls.
#pragma once
#include "afxwin.h"
#include "afx_commctrl.h"
#include "afx_treectrl.h"
