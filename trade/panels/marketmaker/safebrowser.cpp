/*
 * Turns an address and its query values into a page opened by the system browser. A caller joins
 * the values with BuildQuery, which encodes them through PercentEncode, and OpenInBrowser passes
 * the result to the launcher once IsWebAddress accepts it. The launcher is one shared function
 * object that SetBrowserLauncher swaps.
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

// The static inside the function is built on first use, so a replacement works however early it is
// made. Off Windows it starts empty, which OpenInBrowser tests before calling.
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

// Only s is lowered, so prefix must already be in lower case.
bool StartsWithNoCase(const std::string& s, const char* prefix) {
    const size_t n = strlen(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

std::string PercentEncode(const std::string& value) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : value) {
        if (isalnum(c) && c < 0x80) {
            out += static_cast<char>(c);
        } else if (c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High four bits, then low four: '&' is 0x26 and becomes "%26".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string BuildQuery(const std::string& prefix, const std::vector<std::pair<std::string, std::string>>& values) {
    std::string out = prefix;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += '&';
        out += values[i].first + "=" + PercentEncode(values[i].second);
    }
    return out;
}

bool IsWebAddress(const std::string& address) {
    size_t start = 0;
    if (StartsWithNoCase(address, "http://")) start = 7;
    else if (StartsWithNoCase(address, "https://")) start = 8;
    else return false;
    if (address.size() <= start || address[start] == '/') return false;
    for (unsigned char c : address)
        if (c <= 0x20 || c == 0x7F || c == '"') return false;
    return true;
}

BrowserLauncher SetBrowserLauncher(BrowserLauncher launcher) {
    BrowserLauncher old = std::move(Launcher());
    Launcher() = std::move(launcher);
    return old;
}

bool OpenInBrowser(std::string address) {
    if (!IsWebAddress(address)) return false;
    // True means the address was accepted; a launcher's failure isn't reported.
    if (Launcher()) Launcher()(address);
    return true;
}

}  // namespace trade
