/*
 * Shows the traffic of a quote link in a list box. Creating the window posts a start message; its
 * handler asks the balance server for server pairs and links to their quote servers, naming this
 * window as the receiver. The link then reports by window message: a state, which on link-up
 * triggers the configured requests, or a payload, which is listed and freed. One heap state per
 * window hangs on its user data from WM_CREATE until WM_DESTROY, which ends the link, frees
 * payloads still queued and deletes the state.
 */
#include "quotewindow.h"

#include <cstdio>
#include <cstring>

#include "balancereply.h"
#include "clientdatasource.h"

namespace {

// A nonzero wParam is a payload pointer with its length in lParam; with wParam zero, lParam is a
// link state.
const UINT WM_QUOTE_PACKET = WM_USER + 1;
const UINT WM_START_LINK = WM_APP + 1;
const int kListId = 100;
const char kClassName[] = "YavQuoteTestWindow";

struct SWindowState {
    SQuoteWindowSetup setup;
    CClientDataSource source;
    HWND list = nullptr;
    HFONT font = nullptr;
    int replies = 0;
};

// Null before WM_CREATE has stored the state and again after WM_DESTROY has cleared it, so callers
// must check.
SWindowState* StateOf(HWND w) { return reinterpret_cast<SWindowState*>(GetWindowLongPtrA(w, GWLP_USERDATA)); }

// The list is unsorted, so a new line lands at the end; making it the top line scrolls it into
// view.
void AddLine(SWindowState* s, const std::string& line) {
    LRESULT i = SendMessageA(s->list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    SendMessageA(s->list, LB_SETTOPINDEX, WPARAM(i), 0);
}

std::string Hex(const char* bytes, int n, int most) {
    std::string out;
    char buf[4];
    for (int i = 0; i < n && i < most; ++i) {
        // Two digits, a space and the NUL fill the four bytes. Without the cast a byte like 0xA0
        // could be sign-extended and print as FFFFFFA0.
        snprintf(buf, sizeof buf, "%02X ", static_cast<unsigned char>(bytes[i]));
        out += buf;
    }
    if (n > most) out += "...";
    return out;
}

// The type is the first two bytes, low byte first: A0 06 gives 0x06A0. Anything shorter gives 0.
unsigned Type(const char* bytes, int n) {
    return n >= 2 ? unsigned(static_cast<unsigned char>(bytes[0]) | (static_cast<unsigned char>(bytes[1]) << 8)) : 0;
}

void StartLink(HWND w, SWindowState* s) {
    char* reply = nullptr;
    // A copy, because the call takes a writable pointer to the host text.
    std::string host = s->setup.balanceHost;
    char line[256];
    if (!s->source.GetBalanceServer(&host[0], s->setup.balancePort, char(s->setup.kind), &reply)) {
        snprintf(line, sizeof line, "balance %s:%d: no reply", host.c_str(), s->setup.balancePort);
        AddLine(s, line);
        return;
    }
    SBalanceServerPair pairs[kBalanceMaxPairs];
    int n = ParseBalanceReplyBlock(reply, pairs);
    s->source.FreeBuffer(reply);
    snprintf(line, sizeof line, "balance %s:%d: %d server pairs", host.c_str(), s->setup.balancePort, n);
    AddLine(s, line);
    for (int i = 0; i < n; ++i) {
        snprintf(line, sizeof line, "  pair %d: trade %s:%d  quote %s:%d", i, pairs[i].tradeHost, pairs[i].tradePort,
                 pairs[i].quoteHost, pairs[i].quotePort);
        AddLine(s, line);
    }
    // Only the quote addresses are linked; the trade addresses are just listed.
    s->source.Link(pairs[0].quoteHost, pairs[0].quotePort, pairs[1].quoteHost, pairs[1].quotePort, pairs[2].quoteHost,
                   pairs[2].quotePort, pairs[3].quoteHost, pairs[3].quotePort, pairs[4].quoteHost, pairs[4].quotePort,
                   w, WM_QUOTE_PACKET);
}

void OnQuotePacket(SWindowState* s, WPARAM wParam, LPARAM lParam) {
    char line[512];
    if (!wParam) {
        static const char* const kStates[] = {"?", "link up", "connect failed", "link lost"};
        // A state outside 1 to 3 is shown as "?" instead of indexing past the table.
        snprintf(line, sizeof line, "state %d: %s", int(lParam), kStates[lParam >= 1 && lParam <= 3 ? lParam : 0]);
        AddLine(s, line);
        if (lParam != 1) return;
        for (const std::string& r : s->setup.requests) {
            // The size goes along with the pointer because the requests contain NUL bytes.
            int result = s->source.AskData(r.data(), unsigned(r.size()));
            snprintf(line, sizeof line, "ask 0x%04X (%d bytes): %d", Type(r.data(), int(r.size())), int(r.size()), result);
            AddLine(s, line);
        }
        return;
    }
    char* payload = reinterpret_cast<char*>(wParam);
    int n = static_cast<int>(lParam);
    ++s->replies;
    snprintf(line, sizeof line, "reply 0x%04X %5d bytes: %s", Type(payload, n), n, Hex(payload, n, 24).c_str());
    AddLine(s, line);
    // The window owns each payload it receives, so it is freed here, after its last use in the
    // line above.
    s->source.FreeBuffer(payload);
}

LRESULT CALLBACK WndProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
    SWindowState* s = StateOf(w);
    switch (msg) {
        case WM_CREATE: {
            // The state pointer handed to CreateWindowExA arrives here; messages sent before this
            // one find none and fall through to the default handling.
            s = static_cast<SWindowState*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
            SetWindowLongPtrA(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(s));
            s->list = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "",
                                      WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT, 0, 0, 10,
                                      10, w, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), nullptr, nullptr);
            s->font = CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "Courier New");
            SendMessageA(s->list, WM_SETFONT, reinterpret_cast<WPARAM>(s->font), TRUE);
            SendMessageA(s->list, LB_SETHORIZONTALEXTENT, 1600, 0);
            // Posted rather than called, so that window creation returns before the balance
            // exchange begins, which then runs from the message loop.
            PostMessageA(w, WM_START_LINK, 0, 0);
            return 0;
        }
        case WM_SIZE:
            if (s && s->list) MoveWindow(s->list, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
            return 0;
        case WM_START_LINK:
            if (s) StartLink(w, s);
            return 0;
        case WM_QUOTE_PACKET:
            // With no state left the payload still has to be freed, so a temporary source does it.
            if (s)
                OnQuotePacket(s, wParam, lParam);
            else if (wParam)
                CClientDataSource().FreeBuffer(reinterpret_cast<char*>(wParam));
            return 0;
        case WM_DESTROY:
            if (s) {
                // The link ends before the queue is emptied; in the other order a payload posted
                // between the two steps would be left behind.
                s->source.UnLink();
                // Payloads posted before the link ended would be lost with the window.
                MSG m;
                while (PeekMessageA(&m, w, WM_QUOTE_PACKET, WM_QUOTE_PACKET, PM_REMOVE))
                    if (m.wParam) s->source.FreeBuffer(reinterpret_cast<char*>(m.wParam));
                // Read before the state is deleted, used after.
                bool quit = s->setup.quitOnClose;
                // Messages still to come, such as WM_NCDESTROY, must not find the pointer to the
                // deleted state.
                SetWindowLongPtrA(w, GWLP_USERDATA, 0);
                if (s->font) DeleteObject(s->font);
                delete s;
                if (quit) PostQuitMessage(0);
            }
            return 0;
    }
    return DefWindowProcA(w, msg, wParam, lParam);
}

}  // namespace

std::vector<std::string> DefaultQuoteRequests() {
    // Code list: type 0x1000, serial 1, count 0.
    std::string codes("\x00\x10\x01\x00\x00\x00\x00\x00", 8);
    // History: type 0x06A0, client id 1, body length, then a 12-byte symbol key, period and 500 bars.
    std::string history("\xA0\x06\x01\x00\x14\x00\x00\x00", 8);
    // Key and parameters make 12 + 8 = 20 bytes, the 0x14 in the header, and 28 with it. F4 01 is
    // 500, low byte first. The explicit lengths keep the NUL bytes in the strings.
    history += std::string("AG\0\0\0\0\0\0\0\0\0\x02", 12);
    history += std::string("\x05\x00\x00\x00\xF4\x01\x00\x00", 8);
    return {codes, history};
}

HWND CreateQuoteWindow(HINSTANCE instance, const SQuoteWindowSetup& setup) {
    WNDCLASSA wc = {};
    // The class is registered once per process; a second window finds it and skips this.
    if (!GetClassInfoA(instance, kClassName, &wc)) {
        wc.lpfnWndProc = WndProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kClassName;
        if (!RegisterClassA(&wc)) return nullptr;
    }
    SWindowState* s = new SWindowState;
    s->setup = setup;
    HWND w = CreateWindowExA(0, kClassName, "Quote link test window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 760,
                             420, nullptr, nullptr, instance, s);
    // Once the window exists, WM_DESTROY deletes the state.
    if (!w) delete s;
    return w;
}

std::vector<std::string> QuoteWindowLines(HWND window) {
    std::vector<std::string> lines;
    SWindowState* s = StateOf(window);
    if (!s) return lines;
    LRESULT n = SendMessageA(s->list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        LRESULT len = SendMessageA(s->list, LB_GETTEXTLEN, WPARAM(i), 0);
        // LB_GETTEXT also writes a NUL, hence one byte more, cut off again below. An error length
        // is negative and counts as an empty line.
        std::string text(size_t(len > 0 ? len : 0) + 1, '\0');
        SendMessageA(s->list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(&text[0]));
        text.resize(size_t(len > 0 ? len : 0));
        lines.push_back(text);
    }
    return lines;
}
