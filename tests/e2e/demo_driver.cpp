// The demo's driver: starts YAVClient.exe from its folder against the running venue, logs in
// with the demo account, waits for moving quotes and photographs what a trader sees into the
// picture folder: login.png, metals.png, spot.png, warehouse.png, funds.png, exit.png. Then it
// closes the program through its exit question, or with --stay leaves it to the user.
// Exits 1 when the login or the quotes did not come.
//   yav_demo_driver FOLDER USER PASSWORD PICTURE_FOLDER [--stay]
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "e2edriver.h"
#include "yav_gui_test.h"

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: yav_demo_driver FOLDER USER PASSWORD PICTURE_FOLDER [--stay]\n");
        return 2;
    }
    e2e::SetFolder(argv[1]);
    std::string out = argv[4];
    if (out.back() != '\\') out += '\\';
    const bool stay = argc > 5 && std::strcmp(argv[5], "--stay") == 0;
    HWND frame = e2e::StartAndLogIn(std::string(), argv[2], argv[3], out + "login.png");
    if (!frame) return std::fprintf(stderr, "demo: the login did not come\n"), 1;
    if (!e2e::PriceListMoves(frame, 60000)) {
        e2e::ShotTo(out + "no_quotes.png");
        return std::fprintf(stderr, "demo: no moving quotes\n"), 1;
    }
    e2e::ShotTo(out + "metals.png");
    const struct {
        e2e::EMarketTab tab;
        const char* name;
    } tabs[] = {{e2e::TAB_SPOT, "spot.png"}, {e2e::TAB_WAREHOUSE, "warehouse.png"}, {e2e::TAB_FUNDS, "funds.png"},
                {e2e::TAB_METALS, nullptr}};
    for (const auto& t : tabs) {
        if (!e2e::ShowTab(frame, t.tab)) std::fprintf(stderr, "demo: the tab at %d did not show\n", t.tab);
        yavgui::Pump(1000);
        if (t.name) e2e::ShotTo(out + t.name);
    }
    std::printf("demo: logged in, quotes moving; pictures in %s\n", argv[4]);
    if (stay) {
        e2e::Program()->Detach();
        return 0;
    }
    ::PostMessageA(frame, WM_CLOSE, 0, 0);
    HWND ask = e2e::Program()->WaitForMessageBox("", 20000);
    if (!ask) return std::fprintf(stderr, "demo: no exit question\n"), 1;
    e2e::ShotTo(out + "exit.png");
    ::PostMessageA(ask, WM_COMMAND, IDYES, 0);
    return e2e::Program()->WaitForExit(30000) == 0 ? 0 : 1;
}
