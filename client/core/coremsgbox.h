// Message boxes of the main program's core. Windows show a real box; a test (or the native
// build) replaces the shower to record what would have been said.
#pragma once

enum CORE_BOX_ICON { CORE_BOX_INFO = 0x40, CORE_BOX_ERROR = 0x10, CORE_BOX_WARNING = 0x30 };

typedef void (*PFN_CoreMessageBox)(const char* text, const char* caption, unsigned icon, void* owner);
// Null restores the platform's own box.
void SetCoreMessageBox(PFN_CoreMessageBox shower);
void CoreMessageBox(const char* text, const char* caption, unsigned icon, void* owner = nullptr);
