// Graphoro.dll's entry point; the drawing tools keep no state that needs DllMain.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
