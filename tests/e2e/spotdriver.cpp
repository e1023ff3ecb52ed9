#include "spotdriver.h"

#include <commctrl.h>

#include <cstdlib>
#include <vector>

#include "e2edriver.h"
#include "venueport.h"
#include "yav_gui_test.h"

namespace e2e {

namespace {

const DWORD kAnswerMs = 2000;

LRESULT Ask(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    DWORD_PTR result = 0;
    if (!::SendMessageTimeoutA(w, msg, wp, lp, SMTO_ABORTIFHUNG, kAnswerMs, &result)) return -1;
    return static_cast<LRESULT>(result);
}

// A block of memory in the process that owns a window: the list messages that fill a record
// need it there, and nothing marshals their records between processes.
class CRemoteBlock {
public:
    CRemoteBlock(HWND owner, size_t size) : size_(size) {
        DWORD pid = 0;
        ::GetWindowThreadProcessId(owner, &pid);
        process_ = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
        if (process_) at_ = ::VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    }
    ~CRemoteBlock() {
        if (at_) ::VirtualFreeEx(process_, at_, 0, MEM_RELEASE);
        if (process_) ::CloseHandle(process_);
    }
    CRemoteBlock(const CRemoteBlock&) = delete;
    CRemoteBlock& operator=(const CRemoteBlock&) = delete;

    bool Ok() const { return at_ != nullptr; }
    char* At(size_t offset = 0) const { return static_cast<char*>(at_) + offset; }
    bool Write(size_t offset, const void* data, size_t n) {
        return offset + n <= size_ && ::WriteProcessMemory(process_, At(offset), data, n, nullptr);
    }
    bool Read(size_t offset, void* data, size_t n) const {
        return offset + n <= size_ && ::ReadProcessMemory(process_, At(offset), data, n, nullptr);
    }

private:
    HANDLE process_ = nullptr;
    void* at_ = nullptr;
    size_t size_;
};

std::string ClassOf(HWND h) {
    char name[64] = {};
    ::GetClassNameA(h, name, sizeof name);
    return name;
}

// The program's visible top-level windows of a class.
std::vector<HWND> TopWindows(DWORD pid, const char* cls) {
    std::vector<HWND> out;
    for (HWND h = ::GetTopWindow(nullptr); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(h, &owner);
        if (owner == pid && ::IsWindowVisible(h) && ClassOf(h) == cls) out.push_back(h);
    }
    return out;
}

// A message box: a dialog whose text sits in the static the system gives id 0xFFFF.
const int kBoxTextId = 0xFFFF;

}  // namespace

bool PickComboEntry(HWND combo, const std::string& prefix) {
    const LRESULT count = Ask(combo, CB_GETCOUNT, 0, 0);
    if (count <= 0) return false;
    // From the first entry down, one key at a time, each waited for.
    KeyTo(combo, VK_HOME);
    if (!yavgui::PumpUntil([&] { return Ask(combo, CB_GETCURSEL, 0, 0) == 0; }, 5000)) return false;
    for (LRESULT i = 0;; ++i) {
        if (TextOf(combo).rfind(prefix, 0) == 0) return true;
        if (i + 1 >= count) return false;
        KeyTo(combo, VK_DOWN);
        if (!yavgui::PumpUntil([&] { return Ask(combo, CB_GETCURSEL, 0, 0) == i + 1; }, 5000)) return false;
    }
}

int ListRows(HWND list) { return static_cast<int>(Ask(list, LVM_GETITEMCOUNT, 0, 0)); }

std::string ListCell(HWND list, int row, int column) {
    const size_t textAt = sizeof(LVITEMA), textSize = 512;
    CRemoteBlock block(list, textAt + textSize);
    if (!block.Ok()) return std::string();
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = block.At(textAt);
    item.cchTextMax = static_cast<int>(textSize);
    const char nothing = 0;
    if (!block.Write(0, &item, sizeof item) || !block.Write(textAt, &nothing, 1)) return std::string();
    if (Ask(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(block.At())) < 0)
        return std::string();
    std::vector<char> text(textSize + 1, '\0');
    block.Read(textAt, text.data(), textSize);
    return text.data();
}

bool ListRowSelected(HWND list, int row) {
    return (Ask(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

int FindListRow(HWND list, int column, const std::string& text) {
    const int rows = ListRows(list);
    for (int row = 0; row < rows; ++row)
        if (ListCell(list, row, column) == text) return row;
    return -1;
}

namespace {

// The middle of the row's first cell (the row scrolled into view first), or false.
bool RowPoint(HWND list, int row, POINT& at) {
    Ask(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
    CRemoteBlock block(list, sizeof(RECT));
    RECT r = {};
    r.left = LVIR_LABEL;
    if (!block.Ok() || !block.Write(0, &r, sizeof r)) return false;
    if (Ask(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(block.At())) <= 0) return false;
    if (!block.Read(0, &r, sizeof r) || r.bottom <= r.top) return false;
    at = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    return true;
}

// The program's open context menu, or null.
HWND OpenMenu(DWORD pid) {
    const std::vector<HWND> menus = TopWindows(pid, "#32768");
    return menus.empty() ? nullptr : menus.front();
}

}  // namespace

bool ClickListRow(HWND list, int row) {
    POINT at;
    if (!RowPoint(list, row, at)) return false;
    ClickAt(list, at.x, at.y);
    return true;
}

bool ChooseRowMenuItem(HWND list, int row, int pick, DWORD ms) {
    POINT at;
    if (!RowPoint(list, row, at)) return false;
    DWORD pid = 0;
    ::GetWindowThreadProcessId(list, &pid);
    // The list reads the pointer itself for a right click (which row the release hit, where
    // the menu opens): the pointer goes to the row first, as a trader's hand does, and back
    // afterwards. The end-to-end tests have the display to themselves.
    POINT saved = {};
    ::GetCursorPos(&saved);
    PointerTo(list, at.x, at.y, 2000);
    RightClickAt(list, at.x, at.y);
    HWND menu = nullptr;
    bool chosen = yavgui::PumpUntil([&] { return (menu = OpenMenu(pid)) != nullptr; }, ms);
    if (chosen) {
        // The menu's own loop reads the keys of its thread, whichever window they are posted to.
        for (int i = 0; i < pick; ++i) KeyTo(menu, VK_DOWN);
        KeyTo(menu, VK_RETURN);
        chosen = yavgui::PumpUntil([&] { return OpenMenu(pid) == nullptr; }, ms);
    }
    ::SetCursorPos(saved.x, saved.y);
    return chosen;
}

HWND WaitForBox(DWORD pid, DWORD ms, std::string* text) {
    HWND box = nullptr;
    yavgui::PumpUntil(
        [&] {
            for (HWND h : TopWindows(pid, "#32770"))
                if (HWND t = ::GetDlgItem(h, kBoxTextId)) {
                    box = h;
                    if (text) *text = TextOf(t);
                    return true;
                }
            return false;
        },
        ms);
    return box;
}

bool AnswerBox(HWND box, int button) {
    if (!box) return false;
    ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(box, button)));
    return yavgui::PumpUntil([&] { return !::IsWindow(box) || !::IsWindowVisible(box); }, 10000);
}

}  // namespace e2e

namespace e2e {

namespace {

// The order list menu's refresh of every spot list.
const int kRefreshAllOrders = 32835;

}  // namespace

HWND ShowSpotPage(HWND frame, int button, int control, const char* cls) {
    HWND b = WaitChild(frame, button, 20000, "Button");
    if (!b) return nullptr;
    RECT r;
    ::GetClientRect(b, &r);
    ClickAt(b, r.right / 2, r.bottom / 2);
    return WaitChild(frame, control, 20000, cls);
}

HWND ReadySpotTicket(HWND frame, const std::string& code) {
    if (!FindChild(frame, SPOT_BUY_BUTTON, "Button") && !ShowTab(frame, TAB_SPOT)) return nullptr;
    HWND combo = ShowSpotPage(frame, SPOT_BUY_BUTTON, TICKET_SYMBOL, "ComboBox");
    // The list fills once the session holds the spot symbols.
    if (!combo || !yavgui::PumpUntil([&] { return Ask(combo, CB_GETCOUNT, 0, 0) > 0; }, 30000)) return nullptr;
    return PickComboEntry(combo, code + " ") ? ::GetParent(combo) : nullptr;
}

bool PlaceSpotOrder(HWND ticket, const std::string& price, const std::string& quantity, const std::string& shot) {
    HWND priceEdit = ::GetDlgItem(ticket, TICKET_PRICE), quantityEdit = ::GetDlgItem(ticket, TICKET_QUANTITY);
    HWND order = ::GetDlgItem(ticket, TICKET_ORDER);
    if (!priceEdit || !quantityEdit || !order) return false;
    // The pick has filled in the symbol's price and quantity by now (its key was handled
    // before the selection was seen): both are typed over.
    TypeInto(priceEdit, price);
    TypeInto(quantityEdit, quantity);
    if (!yavgui::PumpUntil([&] { return TextOf(priceEdit) == price && TextOf(quantityEdit) == quantity; }, 5000))
        return false;
    if (!shot.empty()) {
        yavgui::Pump(300);
        Shot(shot);
    }
    RECT r;
    ::GetClientRect(order, &r);
    ClickAt(order, r.right / 2, r.bottom / 2);
    return true;
}

HWND OrderFromSpotTicket(HWND frame, DWORD pid, const std::string& code, const std::string& price,
                         const std::string& quantity, const std::string& shot, std::string* answer) {
    HWND ticket = ReadySpotTicket(frame, code);
    if (!ticket || !PlaceSpotOrder(ticket, price, quantity, shot)) return nullptr;
    return WaitForBox(pid, 20000, answer);
}

int SpotOrdersShown(HWND frame, int orders, DWORD ms) {
    HWND list = ShowSpotPage(frame, SPOT_ORDERS_BUTTON, SPOT_ORDERS_LIST);
    if (!list) return -1;
    int shown = -1;
    DWORD asked = 0;
    yavgui::PumpUntil(
        [&] {
            // Asked again now and then: a link that is still logging in drops the question.
            if (asked == 0 || ::GetTickCount() - asked > 5000) {
                ::PostMessageA(::GetParent(list), WM_COMMAND, kRefreshAllOrders, 0);
                asked = ::GetTickCount();
            }
            shown = ListRows(list) - 1;
            return shown == orders;
        },
        ms);
    return shown;
}

int VenueRestingSpotOrders() {
    bool ok = false;
    const std::vector<std::string> lines = VenueRun("spot-orders", &ok);
    const std::string head = "spot-orders ";
    if (!ok || lines.size() != 1 || lines[0].rfind(head, 0) != 0) return -1;
    return std::atoi(lines[0].c_str() + head.size());
}

}  // namespace e2e
