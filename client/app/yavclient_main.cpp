// The main program's entry. Start-up and the main frame grow here; until then the program
// binds the libraries it links at load time and, with --check-libraries, reports whether
// each one answers, so packaging faults (a missing DLL or export) show in the tests.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "clientdatasource.h"
#include "formula_face.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR cmdLine, int) {
    bool check = cmdLine && std::strstr(cmdLine, "--check-libraries") != nullptr;
    CFormulaFace::InitDefineTech();
    int formulas = CFormulaFace::SizeAtSet(0);
    int online;
    {
        CClientDataSource quotes;
        online = quotes.IsOnline();
    }
    CFormulaFace::ExitDefineTech();
    HMODULE trade = LoadLibraryA("trade.dll");
    HMODULE graphoro = LoadLibraryA("Graphoro.dll");
    int rc = (formulas >= 0 && online == 0 && trade && graphoro) ? 0 : 1;
    if (check) std::printf("formulas %d, quote link online %d, trade %s, Graphoro %s\n", formulas, online,
                           trade ? "loaded" : "missing", graphoro ? "loaded" : "missing");
    if (graphoro) FreeLibrary(graphoro);
    if (trade) FreeLibrary(trade);
    return rc;
}
