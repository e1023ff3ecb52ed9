// SGraphoroApi: the drawing-tool library's 21 exports, bound by name at run time. A missing
// library leaves every entry null; a missing export leaves the others bound. Callers skip a
// null entry (a skipped query counts as not handled).
#pragma once
#include <cstdint>

#include "libraryloader.h"

struct SGraphoroApi {
    // Points and rectangles are the platform's POINT and RECT; windows and device contexts the
    // framework's objects.
    typedef void (*PFN_SetCurSymbol)(const wchar_t* code);
    typedef void (*PFN_Draw)(void* dc);
    typedef int (*PFN_KeyDown)(int key);
    typedef int (*PFN_MouseEvent)(void* point);
    typedef int (*PFN_CreateGraph)(int tool);
    typedef void (*PFN_Step)();
    typedef int (*PFN_CanStep)();
    typedef int (*PFN_SetGraphicProperty)(void* wnd, void* screenPoint);
    typedef int (*CB_GetYFromValue)(double value);
    typedef int (*CB_GetXFromTime)(int64_t time);
    typedef double (*CB_GetValueFromY)(int y);
    typedef int64_t* (*CB_GetTimeFromX)(int64_t* result, int x);
    typedef double (*CB_GetUnitLength)();
    typedef void (*CB_GetKLineRect)(void* rect);
    typedef int (*CB_GetHighLowFromTime)(const int64_t* time, double* high, double* low);
    typedef void (*CB_GetCloseFromXSgmt)(const int* x1, const int* x2, void* points);
    typedef int (*CB_GetHighLowFromXSgmt)(int x1, int x2, void* high, void* low);

    enum { ENTRY_COUNT = 21 };
    static const char* const kExportNames[ENTRY_COUNT];

    void* module = nullptr;
    PFN_SetCurSymbol SetCurSymbol = nullptr;
    PFN_Draw Draw = nullptr;
    PFN_KeyDown KeyDown = nullptr;
    PFN_MouseEvent LButtonDown = nullptr;
    PFN_MouseEvent MouseMove = nullptr;
    PFN_MouseEvent LButtonUp = nullptr;
    PFN_CreateGraph CreateGraph = nullptr;
    PFN_Step PreStep = nullptr;
    PFN_Step NextStep = nullptr;
    PFN_CanStep CanPreStep = nullptr;
    PFN_CanStep CanNextStep = nullptr;
    PFN_SetGraphicProperty SetGraphicProperty = nullptr;
    void (*SetCallbakGetYFromValue)(CB_GetYFromValue) = nullptr;
    void (*SetCallbakGetXFromTime)(CB_GetXFromTime) = nullptr;
    void (*SetCallbakGetValueFromY)(CB_GetValueFromY) = nullptr;
    void (*SetCallbakGetTimeFromX)(CB_GetTimeFromX) = nullptr;
    void (*SetCallbakGetUnitLength)(CB_GetUnitLength) = nullptr;
    void (*SetCallbakGetKLineRect)(CB_GetKLineRect) = nullptr;
    void (*SetCallbakGetHighLowFromTime)(CB_GetHighLowFromTime) = nullptr;
    void (*SetCallbakGetCloseFromXSgmt)(CB_GetCloseFromXSgmt) = nullptr;
    void (*SetCallbakGetHighLowFromXSgmt)(CB_GetHighLowFromXSgmt) = nullptr;

    // 0 bound; 1 no library ("打开Dll失败1"); 2 an export missing ("打开Dll失败2"), the
    // others stay bound. *missing names the first missing export.
    int Load(const SLibraryLoader& loader, const char** missing = nullptr);
    void Unload(const SLibraryLoader& loader);
    void* Entry(int index) const;
    static const char* FailureText(int result);
};
