/*
 * Shows a modal OK box; owner must be an HWND or null.
 */
#include <windows.h>

void PlatformCoreMessageBox(const char* text, const char* caption, unsigned icon, void* owner) {
    MessageBoxA(static_cast<HWND>(owner), text, caption, MB_OK | icon);
}
