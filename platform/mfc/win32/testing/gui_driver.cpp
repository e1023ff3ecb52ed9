// Driving windows from a test: message pumping, modal dialogs run under a script, input.
#include "yav_gui_test.h"

namespace yavgui {

// Handles messages for about ms milliseconds. With 0 it empties the queue once and returns.
// Elapsed time is an unsigned difference, which stays right when the tick count wraps.
void Pump(DWORD ms) {
    DWORD start = ::GetTickCount();
    do {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // The quit message is posted again so that the loop around this one ends as well.
            if (msg.message == WM_QUIT) {
                ::PostQuitMessage((int)msg.wParam);
                return;
            }
            // Messages pass the framework's own filters first, as in its main loop, so
            // accelerators and dialog keys work under test.
            if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
            // A window that repaints on a timer about as fast as it paints never leaves the
            // queue empty. Paints and timers come only after every posted message, so stopping
            // after one of them once the time is up leaves nothing posted behind.
            if (ms && ::GetTickCount() - start >= ms && (msg.message == WM_PAINT || msg.message == WM_TIMER)) break;
        }
        if (ms) ::Sleep(5);
    } while (::GetTickCount() - start < ms);
}

bool PumpUntil(const std::function<bool()>& cond, DWORD timeoutMs) {
    DWORD start = ::GetTickCount();
    while (!cond()) {
        // The condition gets one last look at the deadline, since the final pump may have made it
        // true.
        if (::GetTickCount() - start >= timeoutMs) return cond();
        Pump(10);
    }
    return true;
}

namespace {
// State of one RunModal call. It lives on that call's stack, and the timer, which carries no data
// of its own, reaches it through g_run.
struct ModalRun {
    CDialog* dlg;
    const std::function<void(CDialog&)>* script;
    bool started = false;
    bool done = false;
    DWORD doneAt = 0;
    DWORD timeoutMs = 0;
    UINT_PTR timer = 0;
};
ModalRun* g_run = nullptr;

// Runs from the dialog's own message loop. Ticks do nothing until the window is visible, then one
// tick runs the script, and later ticks only watch for a dialog left open.
void CALLBACK ModalTimer(HWND, UINT, UINT_PTR, DWORD) {
    ModalRun* run = g_run;
    if (!run) return;
    HWND h = run->dlg->GetSafeHwnd();
    if (!run->started) {
        if (!h || !::IsWindowVisible(h)) return;
        // Set before the script runs: a script that pumps messages lets this timer fire again, and
        // the script would otherwise start twice.
        run->started = true;
        ::UpdateWindow(h);
        (*run->script)(*run->dlg);
        run->done = true;
        run->doneAt = ::GetTickCount();
        return;
    }
    if (run->done && h && ::GetTickCount() - run->doneAt > run->timeoutMs) {
        // The script is over and the time since then has run out, so DoModal is made to return -2.
        run->dlg->EndDialog(-2);
    }
}
}  // namespace

INT_PTR RunModal(CDialog& dlg, const std::function<void(CDialog&)>& script, DWORD timeoutMs) {
    ModalRun run {&dlg, &script};
    run.timeoutMs = timeoutMs;
    // A script may itself call RunModal. The inner run takes over g_run, and the outer one gets it
    // back when the inner dialog has closed.
    ModalRun* outer = g_run;
    g_run = &run;
    run.timer = ::SetTimer(nullptr, 0, 20, ModalTimer);
    INT_PTR r = dlg.DoModal();
    ::KillTimer(nullptr, run.timer);
    g_run = outer;
    return r;
}

namespace {
// State for a dialog that the called code creates itself. Since no object is known in advance, the
// dialog is recognised as a window that was not in the list taken beforehand.
struct CallRun {
    const std::function<void(CWnd&)>* script;
    std::vector<HWND> before;
    HWND dialog = nullptr;
    bool done = false;
    DWORD doneAt = 0;
    DWORD timeoutMs = 0;
};
CallRun* g_call = nullptr;

BOOL CALLBACK CollectWindow(HWND h, LPARAM p) {
    reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
    return TRUE;
}

// A framework dialog: bound to an object (message boxes are not).
bool IsDialogWindow(HWND h) {
    char cls[16] = {0};
    ::GetClassNameA(h, cls, sizeof cls);
    // "#32770" is the window class of system dialogs. Longer class names are cut to the buffer and
    // cannot match it.
    return std::string(cls) == "#32770" && CWnd::FromHandlePermanent(h) != nullptr;
}

void CALLBACK CallTimer(HWND, UINT, UINT_PTR, DWORD) {
    CallRun* run = g_call;
    if (!run) return;
    if (!run->dialog) {
        std::vector<HWND> now;
        ::EnumThreadWindows(::GetCurrentThreadId(), CollectWindow, (LPARAM)&now);
        for (HWND h : now) {
            bool known = false;
            for (HWND b : run->before) known = known || b == h;
            if (known || !IsDialogWindow(h) || !::IsWindowVisible(h)) continue;
            // Recorded before the script runs, so that ticks during the script do not take the
            // dialog for a new one.
            run->dialog = h;
            ::UpdateWindow(h);
            (*run->script)(*CWnd::FromHandle(h));
            run->done = true;
            run->doneAt = ::GetTickCount();
            return;
        }
        return;
    }
    if (run->done && ::IsWindow(run->dialog) && ::GetTickCount() - run->doneAt > run->timeoutMs) {
        ::PostMessageA(run->dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        // Restarts the wait, so a dialog that ignores Cancel is asked again after another full
        // timeout.
        run->doneAt = ::GetTickCount();
    }
}
}  // namespace

// Runs the call and drives the first new framework dialog it opens. True means that a dialog
// appeared, even if it has closed since.
bool RunWithDialog(const std::function<void()>& call, const std::function<void(CWnd&)>& script, DWORD timeoutMs) {
    CallRun run;
    run.script = &script;
    run.timeoutMs = timeoutMs;
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectWindow, (LPARAM)&run.before);
    CallRun* outer = g_call;
    g_call = &run;
    UINT_PTR timer = ::SetTimer(nullptr, 0, 20, CallTimer);
    call();
    ::KillTimer(nullptr, timer);
    g_call = outer;
    return run.dialog != nullptr;
}

namespace {
// State for a call that opens several dialogs: the scripts are used up in order of appearance, and
// seen grows so that each window is served once.
struct QueueRun {
    const std::vector<std::function<void(CWnd&)>>* scripts;
    std::vector<HWND> seen;
    size_t next = 0;
    int appeared = 0;
};
QueueRun* g_queue = nullptr;

void CALLBACK QueueTimer(HWND, UINT, UINT_PTR, DWORD) {
    QueueRun* run = g_queue;
    if (!run) return;
    std::vector<HWND> now;
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectWindow, (LPARAM)&now);
    for (HWND h : now) {
        bool known = false;
        for (HWND s : run->seen) known = known || s == h;
        if (known || !IsDialogWindow(h) || !::IsWindowVisible(h)) continue;
        run->seen.push_back(h);
        ++run->appeared;
        ::UpdateWindow(h);
        // The index moves on before the script is entered, so a dialog opened from within a script
        // gets the next one. Dialogs beyond the last script are cancelled, yet still counted.
        if (run->next < run->scripts->size())
            (*run->scripts)[run->next++](*CWnd::FromHandle(h));
        else
            ::PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        // One dialog per tick: after a script has run, the list of windows may be out of date.
        return;
    }
}
}  // namespace

// Returns how many dialogs appeared, which a test can compare with the number it expected.
int RunWithDialogs(const std::function<void()>& call, const std::vector<std::function<void(CWnd&)>>& scripts) {
    QueueRun run;
    run.scripts = &scripts;
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectWindow, (LPARAM)&run.seen);
    QueueRun* outer = g_queue;
    g_queue = &run;
    UINT_PTR timer = ::SetTimer(nullptr, 0, 20, QueueTimer);
    call();
    ::KillTimer(nullptr, timer);
    g_queue = outer;
    return run.appeared;
}

HWND Item(CWnd& parent, int id) { return ::GetDlgItem(parent.GetSafeHwnd(), id); }

std::string TextOf(HWND h) {
    int len = ::GetWindowTextLengthA(h) * 2 + 2; // the length may count characters, not bytes
    std::string s((size_t)len + 1, '\0');
    int got = ::GetWindowTextA(h, &s[0], len + 1);
    s.resize(got > 0 ? (size_t)got : 0);
    return s;
}

std::string TextOf(CWnd& parent, int id) { return TextOf(Item(parent, id)); }

void SetText(CWnd& parent, int id, const char* text) {
    HWND h = Item(parent, id);
    ::SetFocus(h);
    ::SendMessageA(h, WM_SETTEXT, 0, (LPARAM)text);
    // Not every control version reports a programmatic change: report it as typing would.
    ::SendMessageA(parent.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), (LPARAM)h);
}

void Click(CWnd& parent, int id) {
    HWND h = Item(parent, id);
    ::SendMessageA(h, BM_CLICK, 0, 0);
}

// CB_SETCURSEL does not notify the parent, so the selection change is reported by hand as a user's
// choice would be.
void SelectCombo(CWnd& parent, int id, int index) {
    HWND h = Item(parent, id);
    ::SendMessageA(h, CB_SETCURSEL, (WPARAM)index, 0);
    ::SendMessageA(parent.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)h);
}

int CheckOf(CWnd& parent, int id) { return (int)::SendMessageA(Item(parent, id), BM_GETCHECK, 0, 0); }

void PressKey(HWND h, UINT vk) {
    // Key messages carry a repeat count of 1 in the low word and the scan code from bit 16; a
    // release also sets bits 30 and 31. Scan code 0x1C gives 0x001C0001 down and 0xC01C0001 up.
    UINT scan = ::MapVirtualKeyA(vk, 0);
    ::PostMessageA(h, WM_KEYDOWN, vk, 1 | (scan << 16));
    ::PostMessageA(h, WM_KEYUP, vk, 1 | (scan << 16) | (1u << 30) | (1u << 31));
    Pump();
}

// Only posts the keys. Call it before opening a menu: the menu's own loop takes them from the
// queue, and the opening call does not return until the menu closes.
void QueueMenuKeys(HWND owner, const std::vector<UINT>& keys) {
    for (UINT vk : keys) {
        UINT scan = ::MapVirtualKeyA(vk, 0);
        ::PostMessageA(owner, WM_KEYDOWN, vk, 1 | (scan << 16));
        ::PostMessageA(owner, WM_KEYUP, vk, 1 | (scan << 16) | (1u << 30) | (1u << 31));
    }
}

void TypeText(HWND h, const char* text) {
    // Posted as UTF-16 characters: double-byte GBK characters posted byte by byte would not
    // be put back together.
    int n = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring w(n > 0 ? (size_t)n : 1, L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text, -1, &w[0], n);
    // The converted text includes its terminator, which is skipped here rather than typed.
    for (wchar_t c : w)
        if (c) ::PostMessageW(h, WM_CHAR, c, 1);
    // The characters are only posted above; pumping delivers them before the caller looks at the
    // result.
    Pump();
}

}  // namespace yavgui
