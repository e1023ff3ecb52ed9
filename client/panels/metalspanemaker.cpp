/*
 * Makes the board's pane for a template id and returns it only once its window exists.
 */
#include "metalspanemaker.h"

#include "dlgpriceinfo.h"
#include "dlgpricelist.h"

std::unique_ptr<CWnd> MakeMetalsPane(UINT templateId, CWnd* parent) {
    std::unique_ptr<CEmbeddedDialog> pane;
    if (templateId == IDD_METALS_PRICELIST) pane.reset(new CDlgPriceList);
    if (templateId == IDD_METALS_PRICEINFO) pane.reset(new CDlgPriceInfo);
    // On a failed creation the local unique_ptr still owns the pane and deletes it.
    if (!pane || !parent || !pane->CreateChild(parent, true)) return nullptr;
    return std::unique_ptr<CWnd>(pane.release());
}

MetalsPaneMaker g_makeMetalsPane = MakeMetalsPane;
