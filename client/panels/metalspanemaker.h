// How the metals board and its pack make the windows they host by template id: the quote list
// (348) and the quote cards (350). The maker creates the window as a child of parent and hands
// it over; tests and a page without those windows use a plain stand-in child.
#pragma once
#include "afxwin.h"

#include <memory>

enum { IDD_METALS_PRICELIST = 348, IDD_METALS_PRICEINFO = 350 };

using MetalsPaneMaker = std::unique_ptr<CWnd> (*)(UINT templateId, CWnd* parent);
extern MetalsPaneMaker g_makeMetalsPane;

// An empty child window with the template id as its control id.
std::unique_ptr<CWnd> MakeStandInPane(UINT templateId, CWnd* parent);
