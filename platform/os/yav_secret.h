// Secrets kept in settings files, protected for the current Windows user with the system's
// data-protection service. Only Windows can open them; elsewhere both calls fail.
#pragma once
#include <string>

namespace yavos {

// The clear bytes of a protected blob; false when it cannot be opened (other user, damaged,
// no protection service).
bool UnprotectSecret(const std::string& blob, std::string& clear);
// The protected blob of the clear bytes; false when the service is not there.
bool ProtectSecret(const std::string& clear, std::string& blob);

}  // namespace yavos
