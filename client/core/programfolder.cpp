/*
 * Holds one process-wide path string, empty until the setter has run.
 */
#include "programfolder.h"

namespace {
CString& Folder() {
    static CString folder;
    return folder;
}
}  // namespace

void SetCoreProgramFolder(LPCTSTR folder) { Folder() = folder; }
CString GetCoreProgramFolder() { return Folder(); }
