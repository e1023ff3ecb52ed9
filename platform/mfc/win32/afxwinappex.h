// Feature-pack and extension classes live in the same headers as the base classes.
#pragma once
#include "afxwin.h"
#include "afx_commctrl.h"
