// QuoteTestWindow: the quote link's test window as a program, for trying Link.dll against the
// venue by hand:  QuoteTestWindow.exe [BALANCE_PORT [BALANCE_HOST [KIND]]]
// Without arguments the balance port comes from YAV_VENUE_BALANCE_PORT.
#include <windows.h>

#include <cstdlib>

#include "quotewindow.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    SQuoteWindowSetup setup;
    const char* env = getenv("YAV_VENUE_BALANCE_PORT");
    if (env) setup.balancePort = atoi(env);
    if (__argc > 1) setup.balancePort = atoi(__argv[1]);
    if (__argc > 2) setup.balanceHost = __argv[2];
    if (__argc > 3) setup.kind = atoi(__argv[3]);
    setup.requests = DefaultQuoteRequests();
    if (!CreateQuoteWindow(instance, setup)) return 1;
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    return 0;
}
