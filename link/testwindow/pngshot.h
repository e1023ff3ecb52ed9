// A window's picture as it stands on the screen, saved as a PNG file (for GUI tests).
#pragma once

#include <windows.h>

#include <string>

// True when the file was written.
bool SaveWindowPng(HWND window, const std::string& path);
