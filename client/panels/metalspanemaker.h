// How the metals board and its pack make the windows they host by template id: the quote list
// (348) and the quote cards (350). The maker creates the window as a child of parent and hands
// it over.
#pragma once
#include "afxwin.h"

#include <memory>

enum { IDD_METALS_PRICELIST = 348, IDD_METALS_PRICEINFO = 350 };

using MetalsPaneMaker = std::unique_ptr<CWnd> (*)(UINT templateId, CWnd* parent);
extern MetalsPaneMaker g_makeMetalsPane;

// The page's own windows: CDlgPriceList for 348, CDlgPriceInfo for 350; null for another id.
std::unique_ptr<CWnd> MakeMetalsPane(UINT templateId, CWnd* parent);
