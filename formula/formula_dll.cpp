// Formula.dll's entry: the engine, bar store and formula store are built on first use and
// torn down with the library; nothing else happens at load.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
