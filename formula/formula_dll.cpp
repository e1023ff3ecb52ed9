// Formula.dll's application object. The engine, the bar store and the formula store are
// built on first use and torn down with the library; the windows the exported interface
// opens are installed when the library starts.
#include "afxwin.h"

#include "formula_windows.h"

class CFormulaApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    // The formula editor's text control is a rich edit.
    AfxInitRichEdit2();
    formula::InstallFormulaWindows();
    return CWinApp::InitInstance();
  }
};

CFormulaApp theFormulaApp;
