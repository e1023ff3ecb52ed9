// Drives YAVClient.exe from outside, as a user would: starts it from its folder, finds its
// windows by process, reads the verification code off the login picture (drawn without noise
// when [DEFAULT] ISCLEAR=1), types into the dialogs, answers its message boxes, and steers the
// venue through its control file. The program test and the demo driver are built on it; each
// step waits on what it needs with a bound, never a fixed sleep.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace yavdriver {

std::string ReadFileText(const std::string& path);
// A text of a program folder's language.dat (GBK; the folder ends with a backslash); empty when absent.
std::string LanguageText(const std::string& folder, int id);
// A Unix path from the environment (with_venue.sh) as Wine names it.
std::string WinePathFromEnv(const char* name);
// What the venue logged of the quote logins it received.
std::string VenueLog();
// Appends a command for the venue (yav_venue --control-file); false without a control file.
bool VenueCommand(const std::string& command);
// How often `what` occurs in `text`.
size_t Count(const std::string& text, const std::string& what);

// The program, started from its folder (ending with a backslash); ended, if it still runs,
// when the object goes.
class CProgram {
public:
    explicit CProgram(const std::string& folder);
    ~CProgram();
    CProgram(const CProgram&) = delete;
    CProgram& operator=(const CProgram&) = delete;

    bool Started() const { return started_; }
    // Lets the program run on after this object goes.
    void Detach() { keep_ = true; }
    DWORD Pid() const { return pi_.dwProcessId; }
    bool Running() const;
    // The first visible top-level window of the program that `match` accepts, or null after ms.
    HWND WaitForWindow(bool (*match)(HWND), DWORD ms) const;
    HWND WaitForLoginDialog(DWORD ms) const;
    // The main frame, once it is shown maximised.
    HWND WaitForMainFrame(DWORD ms) const;
    // The quick-input box.
    HWND WaitForInputBox(DWORD ms) const;
    // A message box showing this text (GBK), or any message box for an empty text.
    HWND WaitForMessageBox(const std::string& text, DWORD ms) const;
    // The exit code, or -1 while it still runs after ms.
    long WaitForExit(DWORD ms) const;

private:
    PROCESS_INFORMATION pi_ = {};
    bool started_ = false;
    bool keep_ = false;
};

// The four digits of the verification-code picture, or fewer when they cannot be read.
std::string ReadCode(HWND picture);
// Fills the login dialog (user, password, the code read off its picture) and presses OK;
// false when the code cannot be read.
bool LogIn(HWND login, const std::string& user, const std::string& password);
// The lines of a list box of another process.
std::vector<std::string> ListLines(HWND list);
// Presses a button of a dialog of another process.
void Press(HWND dialog, int id);
// The window's picture as a PNG file at path.
bool SaveShot(HWND window, const std::string& path);

}  // namespace yavdriver
