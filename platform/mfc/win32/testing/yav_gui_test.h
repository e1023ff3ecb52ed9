// GUI test harness for the Windows build: drive dialogs and windows on the test's own thread,
// answer message boxes while recording what they said, and save screenshots as PNG.
//
//   yavgui::MessageBoxAnswerer boxes;          // every message box from now on is answered
//   boxes.Queue(IDYES);                         // the next box gets "yes", later ones IDOK/IDCANCEL
//   INT_PTR r = yavgui::RunModal(dlg, [&](CDialog& d) {
//       yavgui::SetText(d, IDC_PRICE, "12.5");
//       yavgui::SaveScreenshot(d, "order_dialog");
//       yavgui::Click(d, IDOK);
//   });
//   EXPECT_EQ(boxes.Boxes()[0].text, "...");
#pragma once
#include "afxwin.h"

#include <functional>
#include <string>
#include <vector>

namespace yavgui {

// Handles pending messages, for at least ms milliseconds (0: only what is queued now).
void Pump(DWORD ms = 0);
// Pumps until cond() holds or timeoutMs passes; returns cond().
bool PumpUntil(const std::function<bool()>& cond, DWORD timeoutMs = 5000);

// Runs a modal dialog; once it is shown, script runs inside its modal loop. A dialog still
// open timeoutMs after the script has returned is ended with -2, so a test never hangs.
INT_PTR RunModal(CDialog& dlg, const std::function<void(CDialog&)>& script, DWORD timeoutMs = 10000);

// Runs a call that shows a modal dialog of its own (a library's export, a button that opens
// one): once a dialog of this thread that was not there before is shown, script runs on it.
// A dialog still open timeoutMs after the script has returned gets IDCANCEL, so a test never
// hangs. Returns false when no new dialog appeared while the call ran.
bool RunWithDialog(const std::function<void()>& call, const std::function<void(CWnd&)>& script, DWORD timeoutMs = 10000);
// The same for a call that shows several dialogs one after the other (an agreement, then a
// form): each new dialog gets the next script; dialogs beyond the scripts are cancelled.
// Returns how many new dialogs appeared.
int RunWithDialogs(const std::function<void()>& call, const std::vector<std::function<void(CWnd&)>>& scripts);

// ---- control access by id (in a dialog or any parent window)
HWND Item(CWnd& parent, int id);
std::string TextOf(HWND h);
std::string TextOf(CWnd& parent, int id);
// Sets the text as the user's edit would (the control reports EN_CHANGE).
void SetText(CWnd& parent, int id, const char* text);
// A full button click, with its notification to the parent.
void Click(CWnd& parent, int id);
// Selects a combo-box entry and notifies the parent as a user's choice would.
void SelectCombo(CWnd& parent, int id, int index);
int CheckOf(CWnd& parent, int id);
// Posts a key press to a window (so PreTranslateMessage sees it) and handles it.
void PressKey(HWND h, UINT vk);
// Keys for the next popup menu (TrackPopupMenu) of the thread: posted now, read by the
// menu's own loop once it opens. {VK_DOWN, VK_DOWN, VK_RETURN} picks the second item.
void QueueMenuKeys(HWND owner, const std::vector<UINT>& keys);
// Characters typed into a window, posted as WM_CHAR. Under Wine the edit control does not
// take double-byte characters this way: put Chinese texts in with SetText.
void TypeText(HWND h, const char* text);

// ---- message boxes
struct BoxRecord {
    std::string caption;
    std::string text;
    int pressed = 0; // the button id pressed
};

// Answers every message box of this thread while it lives. Each box is left on screen
// briefly so it paints (and may be photographed), then a button is pressed: the next queued
// answer, else the default (IDOK, or IDCANCEL when the box has no OK button).
class MessageBoxAnswerer {
public:
    explicit MessageBoxAnswerer(int defaultAnswer = IDOK);
    ~MessageBoxAnswerer();
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;
    void Queue(int answer) { m_queue.push_back(answer); }
    // Saves a screenshot of each box as <name>_<n>.png in the screenshot folder.
    void PhotographAs(const std::string& name) { m_photoName = name; }
    const std::vector<BoxRecord>& Boxes() const { return m_boxes; }
    void Clear() { m_boxes.clear(); }

private:
    friend struct AnswererAccess;
    int m_default;
    std::vector<int> m_queue;
    std::vector<BoxRecord> m_boxes;
    std::string m_photoName;
    HHOOK m_hook = nullptr;
    MessageBoxAnswerer* m_prev = nullptr;
};

// ---- screenshots
// Folder for screenshots of this build (created on first use).
std::string ScreenshotDir();
// Captures the window as it is on screen (after letting it repaint) into a PNG file;
// name without folder or extension. Returns the full path, empty on failure.
std::string SaveScreenshot(HWND h, const std::string& name);
inline std::string SaveScreenshot(CWnd& w, const std::string& name) { return SaveScreenshot(w.GetSafeHwnd(), name); }
// 32-bit top-down BGRA pixels of a window.
bool CaptureWindow(HWND h, int& width, int& height, std::vector<unsigned char>& bgra);
// Writes 8-bit RGB PNG (stored deflate blocks) from BGRA pixels.
bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& bgra);

}  // namespace yavgui
