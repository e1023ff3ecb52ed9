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
// A text of the program folder's language.dat (GBK), or empty.
std::string LanguageText(int id);
// A visible descendant of top whose text holds this text (GBK), or null.
HWND FindText(HWND top, const std::string& text);

// The first visible descendant of top with this id (and class, when given), or null.
HWND FindChild(HWND top, int id, const char* cls = nullptr);
// Waits, within ms, for such a descendant.
HWND WaitChild(HWND top, int id, DWORD ms, const char* cls = nullptr);
// The tree of visible windows under top (class, id, text, place): for failure messages.
std::string Tree(HWND top);

// A press and release of the left button at client coordinates, as a user's click arrives.
void ClickAt(HWND w, int x, int y);
// Puts the pointer on the window's client point and waits until the system reports it there.
// Wine refuses a warp while another program holds the pointer, so the move is asked again until
// it holds or `ms` have passed.
bool PointerTo(HWND w, int x, int y, DWORD ms = 10000);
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
// How many pixels of the band of client rows [top, bottom) differ from the band's first pixel:
// text or a drawing there, none on an empty row.
long InkInBand(HWND w, int top, int bottom);

// The status bar's link dots (the quote link's label 1090, the trade link's 1089): 'g' green,
// 'r' red, '?' neither seen on the label.
char DotOf(HWND frame, int label);
const int kQuoteDot = 1090, kTradeDot = 1089;

// The whole screen as build/win/screenshots/<name>.png, or at a path.
void Shot(const std::string& name);
bool ShotTo(const std::string& path);

// The market tabs of the strip at the main page's left, by their place (client coordinates).
enum EMarketTab { TAB_METALS = 60, TAB_SPOT = 165, TAB_WAREHOUSE = 245, TAB_FUNDS = 375 };
// Clicks the tab and waits until the page below the tool bar has changed.
bool ShowTab(HWND frame, EMarketTab tab);
// The price list's picture changes (pushes arrive) within the bound.
bool PriceListMoves(HWND frame, DWORD ms);
const int kPriceList = 1085;

// The program of the test program: started (ending one still running) from the folder; it
// stays until the next start or the end, so that a failed test's screen can still show it.
yavdriver::CProgram& StartProgram();
yavdriver::CProgram* Program();
void EndProgram();
// Starts the program and logs in (trader01 unless told); the main frame, or null. With a shot
// path the login dialog is photographed there first.
HWND StartAndLogIn(const std::string& shotName = std::string(), const std::string& user = "trader01",
                   const std::string& password = "secret", const std::string& shotPath = std::string());
// Closes the program through its exit question; true when it ended with 0.
bool CloseThroughQuestion(HWND frame);

// Installs a listener that saves the screen as e2e_failed_<test>.png when a test fails.
void SaveScreenOnFailure();
// A test program's main: the program folder from the command line, the screen saved on a
// failure, the tests run, the program ended.
int RunTests(int argc, char** argv);

}  // namespace e2e
