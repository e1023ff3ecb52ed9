/*
 * Builds query strings and opens addresses through one launcher shared by the whole process.
 * OpenInBrowser lets an address reach the launcher only after IsWebAddress accepts it.
 */
#include "safebrowser.h"

#include <cctype>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

namespace trade {

namespace {

BrowserLauncher& Launcher() {
#ifdef _WIN32
    static BrowserLauncher launcher = [](const std::string& address) {
        ::ShellExecuteA(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    };
#else
    static BrowserLauncher launcher;
#endif
    return launcher;
}

}  // namespace

std::string BuildQuery(const std::string& prefix, const std::vector<std::pair<std::string, std::string>>& values) {
    std::string out = prefix;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += '&';
        // Only the value is encoded; prefix and keys go in as given, so "p?" with a=1 and b=2
        // gives "p?a=1&b=2".
        out += values[i].first + "=" + PercentEncode(values[i].second);
    }
    return out;
}

BrowserLauncher SetBrowserLauncher(BrowserLauncher launcher) {
    BrowserLauncher old = std::move(Launcher());
    Launcher() = std::move(launcher);
    return old;
}

bool OpenInBrowser(std::string address) {
    if (!IsWebAddress(address)) return false;
    // Without a launcher an accepted address still returns true, because the result reports the
    // address check and not the opening.
    if (Launcher()) Launcher()(address);
    return true;
}

}  // namespace trade
