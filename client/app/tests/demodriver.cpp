// The demo's driver: starts YAVClient.exe from its folder against the running venue, logs in
// with the demo account, and photographs the login dialog and the maximised main window with
// the quick-input box open. Then it closes the program (answering its question with yes), or
// with --stay leaves it to the user.
//   yav_demo_driver FOLDER USER PASSWORD LOGIN_PNG FRAME_PNG [--stay]
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "programdriver.h"
#include "resource.h"
#include "yav_gui_test.h"

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: yav_demo_driver FOLDER USER PASSWORD LOGIN_PNG FRAME_PNG [--stay]\n");
        return 2;
    }
    std::string folder = argv[1];
    if (folder.back() != '\\') folder += '\\';
    const bool stay = argc > 6 && std::strcmp(argv[6], "--stay") == 0;
    yavdriver::CProgram program(folder);
    if (!program.Started()) return std::fprintf(stderr, "demo: the program does not start\n"), 1;
    HWND login = program.WaitForLoginDialog(60000);
    if (!login) return std::fprintf(stderr, "demo: no login dialog\n"), 1;
    yavgui::Pump(500);
    yavdriver::SaveShot(login, argv[4]);
    if (!yavdriver::LogIn(login, argv[2], argv[3])) return std::fprintf(stderr, "demo: the code cannot be read\n"), 1;
    HWND frame = program.WaitForMainFrame(60000);
    if (!frame) return std::fprintf(stderr, "demo: no main window after the login\n"), 1;
    yavgui::PumpUntil([&] { return !::IsWindow(login); }, 30000);
    ::SetForegroundWindow(frame);
    ::PostMessageA(frame, WM_CHAR, 'A', 0);
    HWND input = program.WaitForInputBox(20000);
    yavgui::PumpUntil([&] { return input && ::SendDlgItemMessageA(input, IDC_INPUT_LIST, LB_GETCOUNT, 0, 0) > 0; }, 10000);
    yavgui::Pump(500);
    yavdriver::SaveShot(frame, argv[5]);
    std::printf("demo: logged in; pictures in %s and %s\n", argv[4], argv[5]);
    if (stay) {
        // The program stays when the driver goes.
        program.Detach();
        return 0;
    }
    if (input) yavdriver::Press(input, IDCANCEL);
    yavgui::PumpUntil([&] { return !input || !::IsWindow(input); }, 10000);
    ::PostMessageA(frame, WM_CLOSE, 0, 0);
    if (HWND ask = program.WaitForMessageBox("", 20000)) yavdriver::Press(ask, IDYES);
    return program.WaitForExit(30000) == 0 ? 0 : 1;
}
