#include "metalspanemaker.h"

std::unique_ptr<CWnd> MakeStandInPane(UINT templateId, CWnd* parent) {
    std::unique_ptr<CWnd> wnd(new CWnd);
    if (!parent || !wnd->CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), parent, templateId))
        return nullptr;
    return wnd;
}

MetalsPaneMaker g_makeMetalsPane = MakeStandInPane;
