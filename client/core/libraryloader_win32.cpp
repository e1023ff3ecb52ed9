/*
 * Wraps the system's library calls in a table of function pointers. Modules travel as void* and
 * are cast back, so Find and Free need a handle from Load.
 */
#include <windows.h>

#include "libraryloader.h"

namespace {
void* LoadSystem(const char* fileName) { return reinterpret_cast<void*>(LoadLibraryA(fileName)); }
void* FindSystem(void* module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}
void FreeSystem(void* module) { FreeLibrary(static_cast<HMODULE>(module)); }
}  // namespace

const SLibraryLoader& SystemLibraryLoader() {
    static const SLibraryLoader loader = {&LoadSystem, &FindSystem, &FreeSystem};
    return loader;
}
