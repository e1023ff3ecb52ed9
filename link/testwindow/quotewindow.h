// The quote link's test window: asks a balance server for the server pairs, links to their
// quote servers through Link.dll, sends a few raw requests once the link is up, and lists
// every link state and every reply or push as a line of hex.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct SQuoteWindowSetup {
    std::string balanceHost = "127.0.0.1";
    int balancePort = 0;
    int kind = 1;
    std::vector<std::string> requests;  // raw request payloads, sent on every link-up
    bool quitOnClose = true;            // a program's main window ends the message loop
};

// The window (shown), or null. The link starts once the window is up.
HWND CreateQuoteWindow(HINSTANCE instance, const SQuoteWindowSetup& setup);
// The lines of the window's list, oldest first.
std::vector<std::string> QuoteWindowLines(HWND window);
// A code-list request (type 0x1000) and a history request (type 0x06A0, 500 bars).
std::vector<std::string> DefaultQuoteRequests();
