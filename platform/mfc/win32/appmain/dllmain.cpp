// The entry of a library with its own application object: initialises it on load and ends
// it on unload.
#include "afxwin.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstDll, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) return AfxDllProcessAttach(hInstDll);
    if (reason == DLL_PROCESS_DETACH) AfxDllProcessDetach(hInstDll);
    return TRUE;
}
