// Opening a bank web page whose address comes from the server. Only an absolute http or https
// address is opened, with every value percent-encoded into its query: an address from outside
// must never start a program or name a file. Tests put a recorder in place of the browser.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace trade {

// Letters, digits and "-._~" stay; every other byte (GBK bytes included) becomes %XX.
std::string PercentEncode(const std::string& value);
// prefix, then "key=encoded value" joined by "&".
std::string BuildQuery(const std::string& prefix, const std::vector<std::pair<std::string, std::string>>& values);
// "http://" or "https://" (any case) followed by a host, and no control character or blank.
bool IsWebAddress(const std::string& address);

using BrowserLauncher = std::function<void(const std::string& address)>;
// Replaces the launcher (the system's "open" on Windows, none natively); returns the old one.
BrowserLauncher SetBrowserLauncher(BrowserLauncher launcher);
// False, and nothing is opened, for an address that is not a web address.
bool OpenInBrowser(std::string address);

}  // namespace trade
