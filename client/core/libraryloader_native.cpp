/*
 * Supplies a loader whose Load and Find give null and whose Free does nothing.
 */
#include "libraryloader.h"

namespace {
void* LoadNone(const char*) { return nullptr; }
void* FindNone(void*, const char*) { return nullptr; }
void FreeNone(void*) {}
}  // namespace

const SLibraryLoader& SystemLibraryLoader() {
    static const SLibraryLoader loader = {&LoadNone, &FindNone, &FreeNone};
    return loader;
}
