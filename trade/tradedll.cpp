// trade.dll's entry point. The session's process-wide objects are created on first use and
// deleted by the exported exit path, never from DllMain, where the loader lock is held.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
