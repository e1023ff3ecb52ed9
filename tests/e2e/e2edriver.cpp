/*
 * Drives the program from outside for the tests: it finds windows by control id or text, posts
 * mouse and key messages to them, reads pixels off the screen or a captured window, and starts,
 * logs in and ends the program. The folder and the one running program are shared state, so
 * SetFolder has to come before StartProgram, SetIni and LanguageText. Posted input returns before
 * the program has handled it. Success is therefore seen by polling, either for a window to appear
 * or go, or for a picture taken beforehand to differ from a new one.
 */
#include "e2edriver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "resource.h"
#include "yav_gui_test.h"

namespace e2e {

namespace {

// Empty, or ends in a backslash: SetIni appends the file name directly.
std::string g_folder;
// Null until StartProgram and again after EndProgram, so Program() can return null.
std::unique_ptr<yavdriver::CProgram> g_program;

std::string ClassOf(HWND h) {
    char name[64] = {};
    ::GetClassNameA(h, name, sizeof name);
    return name;
}

// What OnChild looks for and its answer; a null cls accepts every class, and found stays null when
// nothing matches.
struct SFind {
    int id;
    const char* cls;
    HWND found;
};

// Returning FALSE ends the enumeration, so the first visible match wins; a hidden control with the
// same id is passed over.
BOOL CALLBACK OnChild(HWND h, LPARAM lp) {
    SFind* f = reinterpret_cast<SFind*>(lp);
    if (::GetDlgCtrlID(h) == f->id && ::IsWindowVisible(h) && (!f->cls || ClassOf(h) == f->cls)) {
        f->found = h;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK OnTreeChild(HWND h, LPARAM lp) {
    if (!::IsWindowVisible(h)) return TRUE;
    std::string& out = *reinterpret_cast<std::string*>(lp);
    RECT r;
    ::GetWindowRect(h, &r);
    char line[400];
    std::snprintf(line, sizeof line, "%p<%p> %s id=%d [%ld,%ld %ldx%ld] \"%.40s\"\n", (void*)h, (void*)::GetParent(h),
                  ClassOf(h).c_str(), ::GetDlgCtrlID(h), r.left, r.top, r.right - r.left, r.bottom - r.top,
                  TextOf(h).c_str());
    out += line;
    return TRUE;
}

// Coordinates are in w's client area. Posting does not move the real pointer; code that asks for
// the cursor position needs PointerTo first.
void PostMouse(HWND w, UINT msg, WPARAM keys, int x, int y) { ::PostMessageA(w, msg, keys, MAKELPARAM(x, y)); }

// OnTestEnd runs after the fixture is torn down, so the picture shows the screen as the teardown
// left it.
class CShotOnFailure : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& info) override {
        if (info.result()->Failed()) Shot(std::string("e2e_failed_") + info.test_suite_name() + "_" + info.name());
    }
};

}  // namespace

const std::string& Folder() { return g_folder; }
void SetFolder(std::string folder) {
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    g_folder = folder;
}

void SetIni(const char* section, const char* key, const std::string& value) {
    ::WritePrivateProfileStringA(section, key, value.c_str(), (g_folder + "yav.ini").c_str());
}

std::string LanguageText(int id) { return yavdriver::LanguageText(g_folder, id); }

namespace {

struct STextFind {
    const std::string* text;
    HWND found;
};

BOOL CALLBACK OnTextChild(HWND h, LPARAM lp) {
    STextFind* f = reinterpret_cast<STextFind*>(lp);
    // A part of the text is enough. TextOf asks each visible window in turn and may wait up to two
    // seconds for one that does not answer.
    if (::IsWindowVisible(h) && TextOf(h).find(*f->text) != std::string::npos) {
        f->found = h;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND FindText(HWND top, const std::string& text) {
    STextFind f = {&text, nullptr};
    // An empty text would be found in every string and so match the first visible child; it is
    // refused here.
    if (top && !text.empty()) ::EnumChildWindows(top, &OnTextChild, reinterpret_cast<LPARAM>(&f));
    return f.found;
}

HWND FindChild(HWND top, int id, const char* cls) {
    SFind f = {id, cls, nullptr};
    if (top) ::EnumChildWindows(top, &OnChild, reinterpret_cast<LPARAM>(&f));
    return f.found;
}

HWND WaitChild(HWND top, int id, DWORD ms, const char* cls) {
    HWND h = nullptr;
    // The condition stores each lookup in h, so after a timeout h holds the last, failed one:
    // null.
    yavgui::PumpUntil([&] { return (h = FindChild(top, id, cls)) != nullptr; }, ms);
    return h;
}

std::string Tree(HWND top) {
    std::string out;
    if (top) ::EnumChildWindows(top, &OnTreeChild, reinterpret_cast<LPARAM>(&out));
    // And the program's other top-level windows.
    DWORD pid = 0;
    ::GetWindowThreadProcessId(top, &pid);
    for (HWND h = ::GetTopWindow(nullptr); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(h, &owner);
        if (owner == pid && h != top) OnTreeChild(h, reinterpret_cast<LPARAM>(&out));
    }
    return out;
}

void ClickAt(HWND w, int x, int y) {
    PostMouse(w, WM_MOUSEMOVE, 0, x, y);
    PostMouse(w, WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    PostMouse(w, WM_LBUTTONUP, 0, x, y);
}

bool PointerTo(HWND w, int x, int y, DWORD ms) {
    POINT screen = {x, y};
    ::ClientToScreen(w, &screen);
    auto there = [&] {
        POINT now = {};
        return ::GetCursorPos(&now) && now.x == screen.x && now.y == screen.y;
    };
    // Wine reports a position it was just given for a moment without asking the display, so the
    // pointer counts as there only when it still is a while later; and it passes a move on to
    // the display only when the position it holds changes, so a refused move is asked again by
    // way of a neighbouring point.
    const DWORD start = ::GetTickCount();
    for (int attempt = 0;; ++attempt) {
        if (attempt) ::SetCursorPos(screen.x + 1, screen.y);
        ::SetCursorPos(screen.x, screen.y);
        yavgui::Pump(250);
        if (there()) {
            yavgui::Pump(250);
            if (there()) return true;
        }
        // Checked only after a try, so even ms = 0 makes one, and the call can overrun ms by a try
        // of up to half a second. The unsigned subtraction stays right when the tick count wraps.
        if (::GetTickCount() - start >= ms) return false;
    }
}

void DoubleClickAt(HWND w, int x, int y) {
    ClickAt(w, x, y);
    // Windows makes double clicks out of real input, not out of posted button messages, so this
    // message is posted explicitly, in its usual place after a full click.
    PostMouse(w, WM_LBUTTONDBLCLK, MK_LBUTTON, x, y);
    PostMouse(w, WM_LBUTTONUP, 0, x, y);
}

void RightClickAt(HWND w, int x, int y) {
    PostMouse(w, WM_MOUSEMOVE, 0, x, y);
    PostMouse(w, WM_RBUTTONDOWN, MK_RBUTTON, x, y);
    PostMouse(w, WM_RBUTTONUP, 0, x, y);
}

void KeyTo(HWND w, UINT vk) {
    ::PostMessageA(w, WM_KEYDOWN, vk, 1);
    ::PostMessageA(w, WM_KEYUP, vk, 0xC0000001);
}

void TypeInto(HWND edit, const std::string& text) {
    ::SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    ::SendMessageA(::GetParent(edit), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(edit), EN_CHANGE), reinterpret_cast<LPARAM>(edit));
}

std::string TextOf(HWND w) {
    // Asked in UTF-16: across processes Wine hands the ANSI form of the text back as UTF-16.
    wchar_t wide[512] = {};
    // The 512 wide characters include the ending zero: 511 characters of two bytes each make 1022
    // bytes, which fit with their zero. When the window does not answer in time, the text comes
    // back empty.
    char text[1024] = {};
    ::SendMessageTimeoutW(w, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(wide), SMTO_ABORTIFHUNG, 2000, nullptr);
    ::WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
    return text;
}

COLORREF PixelAt(HWND w, int x, int y) {
    POINT p = {x, y};
    ::ClientToScreen(w, &p);
    HDC screen = ::GetDC(nullptr);
    const COLORREF c = ::GetPixel(screen, p.x, p.y);
    ::ReleaseDC(nullptr, screen);
    return c;
}

// Samples every second pixel of the label's left 24 columns for pure green or pure red and stops
// at the first hit. '?' stands both for a missing label and for neither colour seen.
char DotOf(HWND frame, int label) {
    HWND h = FindChild(frame, label, "Static");
    if (!h) return '?';
    RECT r;
    ::GetClientRect(h, &r);
    POINT origin = {0, 0};
    ::ClientToScreen(h, &origin);
    HDC screen = ::GetDC(nullptr);
    char seen = '?';
    // The dot sits at the label's left, before its text.
    for (int y = 0; y < r.bottom && seen == '?'; y += 2)
        for (int x = 0; x < 24 && x < r.right && seen == '?'; x += 2) {
            const COLORREF c = ::GetPixel(screen, origin.x + x, origin.y + y);
            if (c == RGB(0, 255, 0)) seen = 'g';
            if (c == RGB(255, 0, 0)) seen = 'r';
        }
    ::ReleaseDC(nullptr, screen);
    return seen;
}

std::vector<unsigned char> Look(HWND w) {
    int width = 0, height = 0;
    std::vector<unsigned char> px;
    yavgui::CaptureWindow(w, width, height, px);
    return px;
}

long InkInBand(HWND w, int top, int bottom) {
    int width = 0, height = 0;
    std::vector<unsigned char> px;
    if (!yavgui::CaptureWindow(w, width, height, px) || top < 0 || bottom > height || top >= bottom) return -1;
    // The band's top-left pixel serves as the background, so the band must start on an empty spot.
    // Row bottom itself is not counted.
    const unsigned char* base = &px[static_cast<size_t>(top) * width * 4];
    long n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = &px[(static_cast<size_t>(y) * width + x) * 4];
            n += p[0] != base[0] || p[1] != base[1] || p[2] != base[2];
        }
    return n;
}

long ChangedPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    // Pictures of different sizes give -1, which a wait for "more than n" takes as no change yet.
    if (a.size() != b.size()) return -1;
    long n = 0;
    for (size_t i = 0; i + 3 < a.size(); i += 4)
        if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++n;
    return n;
}

bool ShotTo(const std::string& path) {
    if (yavdriver::SaveShot(::GetDesktopWindow(), path)) return true;
    std::fprintf(stderr, "e2e: could not save %s\n", path.c_str());
    return false;
}

void Shot(const std::string& name) { ShotTo(yavgui::ScreenshotDir() + "/" + name + ".png"); }

bool ShowTab(HWND frame, EMarketTab tab) {
    HWND strip = WaitChild(frame, 1072, 20000, "Static");
    if (!strip) return false;
    // The tab's page replaces the one shown: much of the screen changes.
    const std::vector<unsigned char> before = Look(::GetDesktopWindow());
    // The enum's value is itself the y position of the tab on the strip. Clicking the tab already
    // shown changes little, so the wait then runs out and gives false.
    ClickAt(strip, 10, tab);
    return yavgui::PumpUntil([&] { return ChangedPixels(before, Look(::GetDesktopWindow())) > 20000; }, 20000);
}

bool PriceListMoves(HWND frame, DWORD ms) {
    HWND list = WaitChild(frame, kPriceList, ms);
    if (!list) return false;
    const std::vector<unsigned char> first = Look(list);
    // Compared with the first picture, not the previous one, so small changes add up. ms applies
    // to each of the two waits: 60000 can take two minutes in all.
    return yavgui::PumpUntil([&] { return ChangedPixels(first, Look(list)) > 20; }, ms);
}

yavdriver::CProgram& StartProgram() {
    // The old program has to be gone before the new one is constructed; the next line alone would
    // construct the new one first. References from an earlier call end here.
    g_program.reset();
    g_program.reset(new yavdriver::CProgram(g_folder));
    return *g_program;
}

yavdriver::CProgram* Program() { return g_program.get(); }
void EndProgram() { g_program.reset(); }

// A null return leaves the program in g_program, so the caller can still photograph or inspect it.
// shotName goes to the screenshot folder through Shot, while shotPath is used as given.
HWND StartAndLogIn(const std::string& shotName, const std::string& user, const std::string& password,
                   const std::string& shotPath) {
    yavdriver::CProgram& program = StartProgram();
    if (!program.Started()) return nullptr;
    HWND login = program.WaitForLoginDialog(60000);
    if (!login) return nullptr;
    if (!shotName.empty() || !shotPath.empty()) {
        yavgui::Pump(300);
        if (!shotName.empty()) Shot(shotName);
        if (!shotPath.empty()) ShotTo(shotPath);
    }
    if (!yavdriver::LogIn(login, user, password)) return nullptr;
    HWND frame = program.WaitForMainFrame(60000);
    if (!frame) return nullptr;
    // The login dialog goes once the code list has arrived.
    if (!yavgui::PumpUntil([&] { return !::IsWindow(login); }, 60000)) return nullptr;
    return frame;
}

// The close is posted because a sent one would not return while the question is open, and the
// question is answered further down here.
bool CloseThroughQuestion(HWND frame) {
    if (!g_program) return false;
    yavdriver::CProgram& program = *g_program;
    ::PostMessageA(frame, WM_CLOSE, 0, 0);
    HWND ask = program.WaitForMessageBox("", 20000);
    if (!ask) return false;
    Shot("e2e_exit_question");
    yavdriver::Press(ask, IDYES);
    return program.WaitForExit(30000) == 0;
}

// The listener list takes ownership and deletes the listener.
void SaveScreenOnFailure() { ::testing::UnitTest::GetInstance()->listeners().Append(new CShotOnFailure); }

int RunTests(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has already removed its own flags from argv, so the first argument left is
    // the folder.
    if (argc > 1) SetFolder(argv[1]);
    SaveScreenOnFailure();
    const int rc = RUN_ALL_TESTS();
    EndProgram();
    return rc;
}

}  // namespace e2e
