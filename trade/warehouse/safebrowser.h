// Opening a bank web page whose address comes from the server. Only an absolute http or https
// address is opened, with every value percent-encoded into its query: an address from outside
// must never start a program or name a file. Tests put a recorder in place of the browser.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bankurl.h"  // IsWebAddress, PercentEncode

namespace trade {

// prefix, then "key=encoded value" joined by "&".
std::string BuildQuery(const std::string& prefix, const std::vector<std::pair<std::string, std::string>>& values);

using BrowserLauncher = std::function<void(const std::string& address)>;
// Replaces the launcher (the system's "open" on Windows, none natively); returns the old one.
BrowserLauncher SetBrowserLauncher(BrowserLauncher launcher);
// False, and nothing is opened, for an address that is not a web address.
bool OpenInBrowser(std::string address);

}  // namespace trade
