/*
 * Connects the K-line chart with the drawing tools, the formula dialogs and the window calls
 * through replaceable tables of functions. In the other direction, the klinecb callbacks translate
 * between prices, times and pixels by asking pane 0 of the current K-line object. They look that
 * object up on each call, so its replacement needs no new binding, and they return a fallback when
 * there is no pane.
 */
#include "klinebinding.h"

#include "afxgeom.h"
#include "afxtempl.h"
#include "histechobj.h"

namespace {
// Only the pointer is kept, so the table must stay alive while it is set here.
SGraphoroApi* g_graphoro = nullptr;

int DescDialog(const char* name) { return CFormulaFace::OnOpenFormulaDesc(name); }
int SingleParamsDialog(const char* name) { return CFormulaFace::OnOpenSingleFormulaParasSet(CString(name)); }
int DefineDialog(SDefineReturn& ret, const char* name, HWND parent) {
    return CFormulaFace::OnOpenDefineTechDlg(ret, name, KLineWndOf(parent));
}
// The dialog works on a CString, whose text is copied back whatever the result, so the caller must
// check the return value.
int ParamsDialog(std::string& name) {
    CString n(name.c_str());
    const int r = CFormulaFace::OnOpenFormulaParasSet(n);
    name = static_cast<const char*>(n);
    return r;
}
const SFormulaDialogs kLibraryDialogs = {DescDialog, SingleParamsDialog, DefineDialog, ParamsDialog};
SFormulaDialogs g_dialogs = kLibraryDialogs;
SKLineWindowOps g_ops = PlatformKLineWindowOps();

// The first pane of the current K-line object, which every callback answers for.
CTechAnalysisBasePic* FirstPane() {
    CHisTechObj* obj = CurrentKLineObject();
    return obj ? obj->Pane(0) : nullptr;
}
}  // namespace

void SetChartGraphoro(SGraphoroApi* api) { g_graphoro = api; }
SGraphoroApi* ChartGraphoro() { return g_graphoro; }

void GraphoroSetCurSymbol(const std::string& code) {
    // Both the table and the single entry may be null.
    if (!g_graphoro || !g_graphoro->SetCurSymbol) return;
    std::wstring wide;
    // The pointer refers to a local string and is valid only during this call.
    g_graphoro->SetCurSymbol(AnsiToWide(code, &wide) ? wide.c_str() : nullptr);
}

// The table is copied, so the caller's struct may go away afterwards.
void SetFormulaDialogs(const SFormulaDialogs* dialogs) { g_dialogs = dialogs ? *dialogs : kLibraryDialogs; }
const SFormulaDialogs& FormulaDialogs() { return g_dialogs; }

void SetKLineWindowOps(const SKLineWindowOps* ops) { g_ops = ops ? *ops : PlatformKLineWindowOps(); }
const SKLineWindowOps& KLineWindowOps() { return g_ops; }

namespace klinecb {
int GetYFromValue(double value) {
    CTechAnalysisBasePic* p = FirstPane();
    return p ? p->YFromValue(static_cast<float>(value)) : 0;
}

int GetXFromTime(int64_t time) {
    // Only the low 32 bits of the time are kept, the width the pane works with.
    CTechAnalysisBasePic* p = FirstPane();
    return p ? p->TimeToX(static_cast<int>(static_cast<uint32_t>(time))) : 0;
}

double GetValueFromY(int y) {
    // Without a K-line object the answer is 0; with an object that lacks a first pane it is -1.
    if (!CurrentKLineObject()) return 0;
    CTechAnalysisBasePic* p = FirstPane();
    return p ? p->ValueFromY(y) : -1;
}

int64_t* GetTimeFromX(int64_t* result, int x) {
    CTechAnalysisBasePic* p = FirstPane();
    // The time goes into the caller's variable and the same pointer is returned; without a pane
    // the time is 0.
    if (result) *result = p ? static_cast<int64_t>(p->XToTime(x)) : 0;
    return result;
}

double GetUnitLength() {
    CHisTechObj* obj = CurrentKLineObject();
    CTechAnalysisBasePic* p = FirstPane();
    // A pane implies an object, so obj needs no check of its own. The test of m_shown prevents a
    // division by zero; 600 pixels and 60 bars give 10 per bar.
    if (!p || obj->m_shown <= 0) return 0;
    return double(p->m_valueRect.right - p->m_valueRect.left) / obj->m_shown;
}

void GetKLineRect(void* rect) {
    CTechAnalysisBasePic* p = FirstPane();
    // Without a pane the caller's rectangle stays unchanged, so it should be initialised
    // beforehand.
    if (p && rect) *static_cast<RECT*>(rect) = p->m_valueRect;
}

int GetHighLowFromTime(const int64_t* time, double* high, double* low) {
    CTechAnalysisBasePic* p = FirstPane();
    // The return value is 0 in each case, so success cannot be read from it.
    if (p && time && high && low) p->HighLowAtTime(static_cast<int>(static_cast<uint32_t>(*time)), high, low);
    return 0;
}

void GetCloseFromXSgmt(const int* x1, const int* x2, void* points) {
    CTechAnalysisBasePic* p = FirstPane();
    if (!p || !x1 || !x2 || !points) return;
    std::vector<POINT> closes;
    p->ClosePointsBetween(p->XToTime(*x1), p->XToTime(*x2), &closes);
    // The untyped pointer must really be a CArray of CPoint. Its old contents are replaced, but
    // stay when the early return is taken.
    CArray<CPoint, CPoint>* out = static_cast<CArray<CPoint, CPoint>*>(points);
    out->RemoveAll();
    for (const POINT& c : closes) out->Add(CPoint(c.x, c.y));
}

int GetHighLowFromXSgmt(int x1, int x2, void* high, void* low) {
    CTechAnalysisBasePic* p = FirstPane();
    if (!p || !high || !low) return 0;
    // The pixel positions become times first, because the pane selects its bars by time. Both
    // outputs must point to POINT storage.
    return p->HighLowPointsBetween(p->XToTime(x1), p->XToTime(x2), static_cast<POINT*>(high), static_cast<POINT*>(low));
}
}  // namespace klinecb
