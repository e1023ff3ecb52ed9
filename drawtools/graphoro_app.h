// Graphoro's application object: initialised when the host loads the library.
#pragma once
#include "afxwin.h"

class CGraphoroApp : public CWinApp {
 public:
  BOOL InitInstance() override;
};
