// Loading a library by file name and finding its exports by name. The process context binds
// the trade and drawing-tool libraries through this seam, so the binding's reporting can be
// tested with a fake loader; on Windows the system loader is LoadLibrary/GetProcAddress.
#pragma once

struct SLibraryLoader {
    void* (*Load)(const char* fileName);               // null when the library cannot be loaded
    void* (*Find)(void* module, const char* name);     // null when the export is missing
    void (*Free)(void* module);
};

// The platform's loader (natively no library can be loaded).
const SLibraryLoader& SystemLibraryLoader();
