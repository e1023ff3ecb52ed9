/*
 * Both calls fail whatever the input and leave their output untouched.
 */
#include "yav_secret.h"

namespace yavos {

bool UnprotectSecret(const std::string&, std::string&) { return false; }
bool ProtectSecret(const std::string&, std::string&) { return false; }

}  // namespace yavos
