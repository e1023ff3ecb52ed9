// The alert file through the system's profile functions, which create the file and its
// section on the first write.
#include <windows.h>

#include "alertfile.h"

namespace trade {

std::string CProfileAlertStore::Read(const std::string& key) {
    char buf[kAlertValueMax + 1] = {};
    ::GetPrivateProfileStringA("ALERT", key.c_str(), "", buf, sizeof buf, path_.c_str());
    return buf;
}

void CProfileAlertStore::Write(const std::string& key, const std::string& value) {
    ::WritePrivateProfileStringA("ALERT", key.c_str(), value.c_str(), path_.c_str());
}

}  // namespace trade
