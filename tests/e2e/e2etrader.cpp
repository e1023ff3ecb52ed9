/*
 * Reads and drives another process's windows by window messages. Windows carries strings across
 * processes for standard messages such as CB_SELECTSTRING, but not the pointers of list view and
 * tab messages. Those calls therefore allocate memory inside the program, write the input there,
 * send the message, read the answer back and free the block. Finding a row builds on the cell
 * reader, and new windows are found by comparing two listings of the program's top-level windows.
 */
#include "e2etrader.h"

#include <commctrl.h>

#include <algorithm>

#include "e2edriver.h"
#include "yav_gui_test.h"

namespace e2e {

std::vector<HWND> ProgramTopWindows() {
    struct SFind {
        DWORD pid;
        std::vector<HWND> found;
    } f{Program() ? Program()->Pid() : 0, {}};
    if (!f.pid) return {};
    ::EnumWindows(
        [](HWND w, LPARAM l) -> BOOL {
            auto* f = reinterpret_cast<SFind*>(l);
            DWORD pid = 0;
            ::GetWindowThreadProcessId(w, &pid);
            // The enumeration covers the whole desktop, so windows of other processes and hidden
            // ones are filtered out here.
            if (pid == f->pid && ::IsWindowVisible(w)) f->found.push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&f));
    return f.found;
}

// The listing in before must be taken ahead of the action that opens the window, or the new window
// already counts as old. If several appear at once, the last one enumerated is returned.
HWND WaitNewTopWindow(const std::vector<HWND>& before, DWORD ms) {
    HWND found = nullptr;
    yavgui::PumpUntil(
        [&] {
            for (HWND w : ProgramTopWindows())
                if (std::find(before.begin(), before.end(), w) == before.end()) found = w;
            return found != nullptr;
        },
        ms);
    return found;
}

HWND FocusOf(HWND top) {
    // GetFocus would report only the calling thread's focus; this call can ask about a thread of
    // another process, and needs cbSize set.
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(top, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

// CB_SELECTSTRING does not make the combo box send CBN_SELCHANGE, so without the second message
// the dialog would not learn of the choice. The start index -1 searches from the first entry.
bool ChooseInCombo(HWND combo, const std::string& text) {
    // The combo box's strings cross to the program's process with the message.
    const LRESULT i = ::SendMessageA(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    if (i == CB_ERR) return false;
    ::SendMessageA(::GetParent(combo), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(combo), CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(combo));
    return true;
}

HWND ComboEdit(HWND combo) { return ::FindWindowExA(combo, nullptr, "Edit", nullptr); }

int ListViewRows(HWND list) { return static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }

// Any failure gives an empty string, just as an empty cell does. The record is written in this
// process's layout, so the program must share its pointer size.
std::string ListViewCell(HWND list, int row, int column) {
    // A list view's item record holds pointers: it and its text buffer live in the program.
    DWORD pid = 0;
    ::GetWindowThreadProcessId(list, &pid);
    HANDLE process = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (!process) return std::string();
    const size_t textBytes = 512;
    char* remote = static_cast<char*>(
        ::VirtualAllocEx(process, nullptr, sizeof(LVITEMA) + textBytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    std::string out;
    if (remote) {
        LVITEMA item = {};
        item.iSubItem = column;
        // One remote block holds the record and, right behind it, the text buffer; this address is
        // valid only in the program.
        item.pszText = remote + sizeof(LVITEMA);
        item.cchTextMax = static_cast<int>(textBytes);
        // Zeroed and filled to at most 511 bytes, so the text stays terminated.
        char text[512] = {};
        if (::WriteProcessMemory(process, remote, &item, sizeof item, nullptr) &&
            ::SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(remote)) >= 0 &&
            ::ReadProcessMemory(process, remote + sizeof(LVITEMA), text, sizeof text - 1, nullptr))
            out = text;
        ::VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    ::CloseHandle(process);
    return out;
}

int FindListViewRow(HWND list, const std::vector<std::string>& cells) {
    const int rows = ListViewRows(list);
    const HWND header = reinterpret_cast<HWND>(::SendMessageA(list, LVM_GETHEADER, 0, 0));
    const int columns = header ? static_cast<int>(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    for (int r = 0; r < rows; ++r) {
        size_t seen = 0;
        for (const std::string& want : cells)
            for (int c = 0; c < columns; ++c)
                if (ListViewCell(list, r, c) == want) {
                    ++seen;
                    // A text found in two columns counts once; otherwise a repeat could stand in
                    // for another wanted text that is absent.
                    break;
                }
        if (seen == cells.size()) return r;
    }
    return -1;
}

namespace {

// A rectangle a control of the program writes into memory of the program, for this message.
bool RemoteRect(HWND control, UINT message, WPARAM index, RECT& r) {
    // r goes both ways: its initial content is sent along because LVM_GETITEMRECT reads the wanted
    // part from left. A zero reply, as for a missing row, gives false.
    DWORD pid = 0;
    ::GetWindowThreadProcessId(control, &pid);
    HANDLE process = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (!process) return false;
    bool got = false;
    if (void* remote = ::VirtualAllocEx(process, nullptr, sizeof(RECT), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {
        got = ::WriteProcessMemory(process, remote, &r, sizeof r, nullptr) &&
              ::SendMessageA(control, message, index, reinterpret_cast<LPARAM>(remote)) &&
              ::ReadProcessMemory(process, remote, &r, sizeof r, nullptr);
        ::VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    ::CloseHandle(process);
    return got;
}

}  // namespace

bool ListViewRowCentre(HWND list, int row, POINT& centre) {
    RECT r = {LVIR_BOUNDS, 0, 0, 0};
    if (!RemoteRect(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), r)) return false;
    // The right edge is capped at 200 to keep the point near the row's left end: bounds 0 to 600
    // across and 40 to 58 down give (100, 49).
    centre = POINT{(r.left + std::min<LONG>(r.right, 200)) / 2, (r.top + r.bottom) / 2};
    return true;
}

bool TabCentre(HWND tabs, int index, POINT& centre) {
    RECT r = {};
    if (!RemoteRect(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), r)) return false;
    centre = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    return true;
}

void TypeOverSelection(HWND edit, const std::string& text) {
    ::PostMessageA(edit, EM_SETSEL, 0, -1);
    // Posted messages keep their order, so the selection precedes the characters, but the edit may
    // not have handled them on return. Each byte becomes one UTF-16 unit, which suits ASCII text
    // only.
    for (char c : text) ::PostMessageW(edit, WM_CHAR, static_cast<wchar_t>(static_cast<unsigned char>(c)), 1);
}

std::string MessageBoxText(HWND box) {
    // The message is the box's static text control (id 0xFFFF); the icon is a static too.
    std::string text;
    for (HWND c = ::GetWindow(box, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        char cls[32] = {};
        ::GetClassNameA(c, cls, sizeof cls);
        if (lstrcmpiA(cls, "Static") == 0) {
            const std::string t = TextOf(c);
            // The longest static text wins, so the icon's does not replace the message.
            if (t.size() > text.size()) text = t;
        }
    }
    return text;
}

}  // namespace e2e
