// Links of the form "app:<command>" that pages use to ask the program for something instead
// of navigating. Shared by every HTML view of the program: the prefix is matched without
// regard to case, the command exactly.
#pragma once
#include <string>

enum APP_LINK_ACTION {
    APPLINK_NAVIGATE = 0,  // not an "app:" link: navigate as usual
    APPLINK_MINIMISE,      // "Minimise": minimise the main window
    APPLINK_BEEP,          // "Beep": the information beep
    APPLINK_UNEXPECTED,    // anything else: a question box showing the command
};

struct SAppLink {
    APP_LINK_ACTION action = APPLINK_NAVIGATE;
    std::string command;  // the text after the prefix
};

SAppLink ParseAppLink(const char* url);

// The caption of the box for a command the program does not know.
extern const char kUnexpectedCommandCaption[];
