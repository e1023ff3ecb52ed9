// Automatic answers to message boxes: a CBT hook notices each system dialog box that is not
// a framework window; a timer on the box then records its texts and presses a button.
#include "yav_gui_test.h"

namespace yavgui {

namespace {
MessageBoxAnswerer* g_answerer = nullptr;
const UINT_PTR kAnswerTimer = 0x5941;
}  // namespace

struct AnswererAccess {
    static BOOL CALLBACK CollectStatic(HWND h, LPARAM lp) {
        char cls[32] = {};
        ::GetClassNameA(h, cls, sizeof cls);
        if (lstrcmpiA(cls, "Static") != 0) return TRUE;
        std::string t = TextOf(h);
        if (t.empty()) return TRUE;
        auto* out = reinterpret_cast<std::string*>(lp);
        if (!out->empty()) *out += "\n";
        *out += t;
        return TRUE;
    }

    static void CALLBACK Answer(HWND box, UINT, UINT_PTR id, DWORD) {
        ::KillTimer(box, id);
        MessageBoxAnswerer* a = g_answerer;
        if (!a || !::IsWindow(box)) return;
        BoxRecord rec;
        rec.caption = TextOf(box);
        ::EnumChildWindows(box, CollectStatic, (LPARAM)&rec.text);
        if (!a->m_photoName.empty()) {
            SaveScreenshot(box, a->m_photoName + "_" + std::to_string(a->m_boxes.size()));
        }
        int want = a->m_default;
        if (!a->m_queue.empty()) {
            want = a->m_queue.front();
            a->m_queue.erase(a->m_queue.begin());
        }
        if (!::GetDlgItem(box, want)) want = ::GetDlgItem(box, IDOK) ? IDOK : IDCANCEL;
        rec.pressed = want;
        a->m_boxes.push_back(rec);
        ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(want, BN_CLICKED), (LPARAM)::GetDlgItem(box, want));
    }

    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        MessageBoxAnswerer* a = g_answerer;
        if (a && code == HCBT_ACTIVATE) {
            HWND h = (HWND)wParam;
            char cls[16] = {};
            ::GetClassNameA(h, cls, sizeof cls);
            // Dialogs of the framework are bound to an object; a system box is not.
            if (lstrcmpA(cls, "#32770") == 0 && !CWnd::FromHandlePermanent(h)) ::SetTimer(h, kAnswerTimer, 60, Answer);
        }
        return ::CallNextHookEx(a ? a->m_hook : nullptr, code, wParam, lParam);
    }
};

MessageBoxAnswerer::MessageBoxAnswerer(int defaultAnswer) : m_default(defaultAnswer) {
    m_prev = g_answerer;
    g_answerer = this;
    m_hook = ::SetWindowsHookExA(WH_CBT, AnswererAccess::Hook, nullptr, ::GetCurrentThreadId());
}

MessageBoxAnswerer::~MessageBoxAnswerer() {
    if (m_hook) ::UnhookWindowsHookEx(m_hook);
    g_answerer = m_prev;
}

}  // namespace yavgui
