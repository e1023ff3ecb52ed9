/*
 * Finds, reads and operates the windows of a separately started YAVClient.exe through plain Win32
 * calls. CProgram owns the process handles, and its window searches go through WaitForWindow,
 * which enumerates the top-level windows again and again with a match function until one fits, the
 * program ends or the time is up. The handle found is then passed to LogIn, ListLines, Press or
 * SaveShot, which need no CProgram. WaitForMessageBox hands its text to the match function through
 * a global, so two such searches must not overlap.
 */
#include "programdriver.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "identifycodelogic.h"
#include "resource.h"
#include "yav_gui_test.h"

namespace yavdriver {

// A file that cannot be opened gives an empty string, just like an empty file. Binary mode keeps
// any \r, so LanguageText has to stop at it.
std::string ReadFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string LanguageText(const std::string& folder, int id) {
    const std::string file = ReadFileText(folder + "language.dat");
    // The leading line break ties the number to the start of a line, so looking for 52 does not
    // stop at 152=.
    const std::string key = "\n" + std::to_string(id) + "=";
    size_t at = file.find(key);
    if (at == std::string::npos) return std::string();
    at += key.size();
    // When the last line has no line end, find_first_of gives npos; the count is then huge and
    // substr cuts it at the end of the file.
    return file.substr(at, file.find_first_of("\r\n", at) - at);
}

std::string WinePathFromEnv(const char* name) {
    const char* p = std::getenv(name);
    if (!p || !*p) return std::string();
    // Wine maps Z: to the Unix root by default, so /tmp/v.log becomes Z:\tmp\v.log.
    std::string path = std::string("Z:") + p;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

std::string VenueLog() {
    const std::string path = WinePathFromEnv("YAV_VENUE_REQUEST_LOG");
    return path.empty() ? std::string() : ReadFileText(path);
}

bool VenueCommand(const std::string& command) {
    const std::string path = WinePathFromEnv("YAV_VENUE_CONTROL");
    if (path.empty()) return false;
    std::ofstream out(path, std::ios::app);
    out << command << "\n";
    return static_cast<bool>(out);
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    // Matches do not overlap: "aa" occurs twice in "aaaa". An empty `what` counts as 0, since the
    // search would otherwise never move forward.
    for (size_t at = text.find(what); !what.empty() && at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

namespace {

std::string ClassOf(HWND h) {
    char name[64] = {};
    ::GetClassNameA(h, name, sizeof name);
    return name;
}

bool IsDialog(HWND h) { return ClassOf(h) == "#32770"; }

bool HasChild(HWND h, int id, const char* cls) {
    HWND c = ::GetDlgItem(h, id);
    return c && (!cls || ClassOf(c) == cls);
}

bool IsLoginDialog(HWND h) { return IsDialog(h) && HasChild(h, IDC_LOGIN_CODE_PICTURE, nullptr); }
bool IsInputBox(HWND h) { return IsDialog(h) && HasChild(h, IDC_INPUT_LIST, "ListBox") && HasChild(h, IDC_INPUT_CLOSE, "Button"); }
bool IsMainFrame(HWND h) { return !IsDialog(h) && ::IsZoomed(h) && (::GetWindowLongA(h, GWL_STYLE) & WS_CHILD) == 0; }

struct SSearch {
    DWORD pid;
    bool (*match)(HWND);
    HWND found;
};

BOOL CALLBACK OnTopWindow(HWND h, LPARAM lp) {
    SSearch* s = reinterpret_cast<SSearch*>(lp);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(h, &pid);
    // The process is compared first, so `match` sees only visible windows of the program.
    // Returning FALSE ends the enumeration at the first hit.
    if (pid == s->pid && ::IsWindowVisible(h) && s->match(h)) {
        s->found = h;
        return FALSE;
    }
    return TRUE;
}

// The message box text looked for by WaitForMessageBox (one search at a time).
std::string g_boxText;

BOOL CALLBACK OnBoxChild(HWND h, LPARAM lp) {
    char text[1024] = {};
    ::GetWindowTextA(h, text, sizeof text);
    // The whole text must be equal, not just a part of it.
    if (ClassOf(h) == "Static" && g_boxText == text) {
        *reinterpret_cast<bool*>(lp) = true;
        return FALSE;
    }
    return TRUE;
}

bool IsMessageBox(HWND h) {
    // The login dialog and the input box share the class #32770 with message boxes, so they are
    // ruled out before an empty text accepts what is left.
    if (!IsDialog(h) || IsLoginDialog(h) || IsInputBox(h)) return false;
    if (g_boxText.empty()) return true;
    bool shows = false;
    ::EnumChildWindows(h, &OnBoxChild, reinterpret_cast<LPARAM>(&shows));
    return shows;
}

}  // namespace

CProgram::CProgram(const std::string& folder) {
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    // The quotes keep a folder with spaces in one piece, and CreateProcess gets a writable buffer.
    // The folder is also the working directory, so the program's relative paths start there.
    std::string line = "\"" + folder + "YAVClient.exe\"";
    started_ = ::CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi_) != 0;
}

CProgram::~CProgram() {
    if (!started_) return;
    // A detached program is left running; closing the handles below does not end it.
    if (Running() && !keep_) {
        ::TerminateProcess(pi_.hProcess, 99);
        ::WaitForSingleObject(pi_.hProcess, 10000);
    }
    ::CloseHandle(pi_.hThread);
    ::CloseHandle(pi_.hProcess);
}

bool CProgram::Running() const { return started_ && ::WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT; }

HWND CProgram::WaitForWindow(bool (*match)(HWND), DWORD ms) const {
    SSearch s = {pi_.dwProcessId, match, nullptr};
    yavgui::PumpUntil(
        [&] {
            ::EnumWindows(&OnTopWindow, reinterpret_cast<LPARAM>(&s));
            // A program that has ended can show no more windows, so the wait stops early and gives
            // null.
            return s.found != nullptr || !Running();
        },
        ms);
    return s.found;
}

HWND CProgram::WaitForLoginDialog(DWORD ms) const { return WaitForWindow(&IsLoginDialog, ms); }
HWND CProgram::WaitForMainFrame(DWORD ms) const { return WaitForWindow(&IsMainFrame, ms); }
HWND CProgram::WaitForInputBox(DWORD ms) const { return WaitForWindow(&IsInputBox, ms); }

HWND CProgram::WaitForMessageBox(const std::string& text, DWORD ms) const {
    g_boxText = text;
    HWND h = WaitForWindow(&IsMessageBox, ms);
    g_boxText.clear();
    return h;
}

long CProgram::WaitForExit(DWORD ms) const {
    // A failed wait also gives -1, as it does for a program that never started.
    if (::WaitForSingleObject(pi_.hProcess, ms) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    ::GetExitCodeProcess(pi_.hProcess, &code);
    return static_cast<long>(code);
}

// Each digit's glyph is matched against the screen under the picture.
std::string ReadCode(HWND picture) {
    RECT rc;
    ::GetWindowRect(picture, &rc);
    HDC screen = ::GetDC(nullptr);
    std::string code;
    for (int k = 0; k < 4; ++k) {
        const int x0 = 6 + 20 * k;
        // The size test stops at the first digit that fits. If position k fits none, the size
        // stays at k and no later position is tried, so the result is the readable beginning only.
        for (int d = 0; d < 10 && code.size() == static_cast<size_t>(k); ++d) {
            bool all = true;
            for (int r = 0; r < 10 && all; ++r)
                for (int i = 0; i < 20 && all; ++i) {
                    // A glyph is ten rows of ten characters, each drawn two pixels wide, and the
                    // right part sits one pixel lower. For k=1, r=3, i=12, character 36 is
                    // compared with the pixel 37 right of and 10 below the picture's corner; '0'
                    // must be black and anything else not black.
                    const bool ink = CIdentifyCodeLogic::kGlyphs[d][10 * r + i / 2] == '0';
                    const COLORREF c = ::GetPixel(screen, rc.left + x0 + i - 1, rc.top + r + i / 11 + 6);
                    all = ink == (c == 0);
                }
            if (all) code.push_back(static_cast<char>('0' + d));
        }
    }
    ::ReleaseDC(nullptr, screen);
    return code;
}

bool LogIn(HWND login, const std::string& user, const std::string& password) {
    // The picture must be on top to be read off the screen.
    ::SetWindowPos(login, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Gives the other process time to come to the front and paint before its pixels are read.
    yavgui::Pump(300);
    const std::string code = ReadCode(::GetDlgItem(login, IDC_LOGIN_CODE_PICTURE));
    ::SetWindowPos(login, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (code.size() != 4) return false;
    ::SendMessageA(::GetDlgItem(login, IDC_LOGIN_USER), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(user.c_str()));
    ::SendMessageA(::GetDlgItem(login, IDC_LOGIN_PASSWORD), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(password.c_str()));
    ::SendMessageA(::GetDlgItem(login, IDC_LOGIN_CODE), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(code.c_str()));
    // The texts above were sent, so they are in place before this posted click is handled. True
    // means OK was pressed, not that the login succeeded.
    Press(login, IDOK);
    return true;
}

std::vector<std::string> ListLines(HWND list) {
    std::vector<std::string> lines;
    const int n = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
    // Asked in UTF-16: across processes Wine hands the ANSI form of the text back as UTF-16.
    for (int i = 0; i < n; ++i) {
        wchar_t wide[256] = {};
        char text[512] = {};
        // The buffer holds 255 characters and the terminator. A longer line is added as an empty
        // string, so indexes still agree with the list box.
        if (::SendMessageW(list, LB_GETTEXTLEN, i, 0) < 256) ::SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(wide));
        ::WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
        lines.push_back(text);
    }
    return lines;
}

// The click is posted, not sent: a button that opens a modal dialog would otherwise block the
// caller until that dialog closed.
void Press(HWND dialog, int id) {
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

bool SaveShot(HWND window, const std::string& path) {
    // A maximised window reaches past the screen's edges, where the screen copy reads
    // nothing: the whole screen is taken instead.
    RECT r;
    ::GetWindowRect(window, &r);
    if (r.left < 0 || r.top < 0 || r.right > ::GetSystemMetrics(SM_CXSCREEN) || r.bottom > ::GetSystemMetrics(SM_CYSCREEN))
        window = ::GetDesktopWindow();
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    // No file is written when the capture fails.
    return yavgui::CaptureWindow(window, w, h, px) && yavgui::WritePng(path, w, h, px);
}

}  // namespace yavdriver
