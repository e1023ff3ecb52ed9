/*
 * Sorts a URL into an action by its first four characters and then by the exact rest, so
 * "APP:Beep" beeps while "app:beep" is unexpected.
 */
#include "applink.h"

#include <cstring>

const char kUnexpectedCommandCaption[] = "Unexpected Command";

SAppLink ParseAppLink(const char* url) {
    SAppLink link;
    if (!url) return link;
    static const char prefix[] = "app:";
    for (int i = 0; i < 4; ++i) {
        char c = url[i];
        if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
        if (c != prefix[i]) return link;  // also stops at the end of a short text
    }
    // A bare "app:" leaves the command empty, which counts as unexpected.
    link.command = url + 4;
    if (link.command == "Minimise")
        link.action = APPLINK_MINIMISE;
    else if (link.command == "Beep")
        link.action = APPLINK_BEEP;
    else
        link.action = APPLINK_UNEXPECTED;
    return link;
}
