// A library standing in for trade.dll's windows: it links the toolkit's list, image button and
// scroll bar the way trade.dll does, borrows its skin the same way (at load, then through
// SetSkinAttribute), and lets a test create the controls inside it.
#include "afxwin.h"

#include "hostattributes.h"
#include "skinattribute.h"
#include "statlst.h"
#include "translucentbtn.h"
#include "uscrollbar.h"
#include "tradeui_probe.h"

namespace {

// Held on the heap as one object, so ProbeDestroy can end all three windows before the C++
// controls go.
struct SProbe {
    CStatLst list;
    CTranslucentBtn button;
    CUScrollBar bar;
};
// Null means no probe. A ProbeCreate that stops halfway leaves it set, so ProbeDestroy has to run
// before the next try.
SProbe* g_probe = nullptr;

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    // Nothing is lent until SetSkinAttribute is called; the test paints in this state and expects
    // no registry to appear here.
    if (reason == DLL_PROCESS_ATTACH) LendSkinRegistry(nullptr);  // as trade.dll's application object does
    return TRUE;
}

extern "C" __declspec(dllexport) void WINAPI SetSkinAttribute(CSkinAttributeMap* map) {
    trade::CHostAttributes::Instance().SetSkinMap(map);
}

// Asks about this library's own copy of the map, not the lent one; the test expects FALSE before
// and after lending.
extern "C" __declspec(dllexport) BOOL ProbeOwnRegistryExists() { return CSkinAttributeMap::Exists(); }

extern "C" __declspec(dllexport) BOOL ProbeCreate(HWND parent, const char* buttonImage, SProbeWindows* out) {
    if (g_probe || !out) return FALSE;
    g_probe = new SProbe;
    CWnd* p = CWnd::FromHandle(parent);
    // The list takes over an ordinary STATIC window by subclassing, so the host window has to
    // exist first.
    HWND listHost = ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, kProbeListX, kProbeListY, kProbeListW,
                                      kProbeListH, parent, (HMENU)7308, AfxGetInstanceHandle(), nullptr);
    if (!g_probe->list.SubclassWindow(listHost)) return FALSE;
    CStatLst& list = g_probe->list;
    const char* titles[] = {"申请编号", "状态", "数量"};
    list.SetColumnCount(3);
    for (int i = 0; i < 3; ++i) list.AddColumnText(titles[i], i == 0 ? 0 : 2, 80);
    for (int i = 0; i < kProbeRows; ++i) {
        // Cells are addressed by the id AddRow returns and by columns 1 to 3, while titles is
        // indexed from 0. The first row, i = 0, gets the code RK0001.
        int id = list.AddRow();
        char code[16];
        snprintf(code, sizeof code, "RK%04d", i + 1);
        list.SetCellText(id, 1, code, 0);
        list.SetCellText(id, 2, i % 2 ? "已受理" : "待审核", 2);
        list.SetCellText(id, 3, "20", 2);
    }
    list.SelectRow(kProbeSelectedRow);

    CTranslucentBtn& button = g_probe->button;
    if (!button.Create("买入", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                       CRect(kProbeButtonX, kProbeButtonY, kProbeButtonX + kProbeButtonW, kProbeButtonY + kProbeButtonH), p,
                       7008))
        return FALSE;
    button.captionMode = 5;  // whatever came before, Trade's form draws the caption over the image
    button.SetImage(buttonImage, 4, 2);
    button.fontSize = 12;
    button.fontStyle = Gdiplus::FontStyleBold;
    button.textColour = kProbeCaptionColour;
    button.captionX = 1;
    button.captionY = 3;

    CUScrollBar& bar = g_probe->bar;
    if (!bar.Create(1, CRect(kProbeBarX, kProbeBarY, kProbeBarX + 17, kProbeBarY + kProbeBarH), p)) return FALSE;
    bar.LoadSkin(17);
    // Minimum 0, maximum 100, page 20, position 0; the mask leaves out the last field, the track
    // position.
    SCROLLINFO si = {sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 20, 0, 0};
    bar.SetScrollInfo(&si, TRUE);

    out->list = list.GetSafeHwnd();
    out->button = button.GetSafeHwnd();
    out->bar = bar.GetSafeHwnd();
    // Read after SetImage: the button was given 5 before that call, so the 0 the test expects
    // shows that SetImage reset it.
    out->captionMode = button.captionMode;
    out->buttonHasImage = button.HasImage();
    return TRUE;
}

extern "C" __declspec(dllexport) void ProbeDestroy() {
    if (!g_probe) return;
    // The handle is checked because ProbeCreate may have stopped before every window was made.
    for (CWnd* w : {(CWnd*)&g_probe->list, (CWnd*)&g_probe->button, (CWnd*)&g_probe->bar})
        if (w->GetSafeHwnd()) w->DestroyWindow();
    delete g_probe;
    g_probe = nullptr;
}
