// What the end-to-end tests do to YAVClient.exe beyond the program driver: find its windows by
// control id, click at a window's coordinates, read what the windows show, and photograph the
// screen, also when a check fails.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "programdriver.h"

namespace e2e {

// The program folder given on the command line (ends with a backslash).
const std::string& Folder();
void SetFolder(std::string folder);
void SetIni(const char* section, const char* key, const std::string& value);

// The first visible descendant of top with this id (and class, when given), or null.
HWND FindChild(HWND top, int id, const char* cls = nullptr);
// Waits, within ms, for such a descendant.
HWND WaitChild(HWND top, int id, DWORD ms, const char* cls = nullptr);
// The tree of visible windows under top (class, id, text, place): for failure messages.
std::string Tree(HWND top);

// A press and release of the left button at client coordinates, as a user's click arrives.
void ClickAt(HWND w, int x, int y);
void DoubleClickAt(HWND w, int x, int y);
void RightClickAt(HWND w, int x, int y);
// A key pressed in a window (down and up).
void KeyTo(HWND w, UINT vk);
// Text put into an edit (WM_SETTEXT, with the change reported to its dialog).
void TypeInto(HWND edit, const std::string& text);
std::string TextOf(HWND w);

// The colour at client coordinates of a window as the screen shows it.
COLORREF PixelAt(HWND w, int x, int y);
// How many pixels of the window's client area differ between two looks.
long ChangedPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b);
std::vector<unsigned char> Look(HWND w);

// The status bar's link dots (the quote link's label 1090, the trade link's 1089): 'g' green,
// 'r' red, '?' neither seen on the label.
char DotOf(HWND frame, int label);
const int kQuoteDot = 1090, kTradeDot = 1089;

// The whole screen as build/win/screenshots/<name>.png.
void Shot(const std::string& name);

// The program of the test program: started (ending one still running) from the folder; it
// stays until the next start or the end, so that a failed test's screen can still show it.
yavdriver::CProgram& StartProgram();
yavdriver::CProgram* Program();
void EndProgram();
// Starts the program and logs in as trader01; the main frame, or null.
HWND StartAndLogIn(const std::string& shotName = std::string());
// Closes the program through its exit question; true when it ended with 0.
bool CloseThroughQuestion(HWND frame);

// Installs a listener that saves the screen as e2e_failed_<test>.png when a test fails.
void SaveScreenOnFailure();

}  // namespace e2e
