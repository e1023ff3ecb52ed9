/*
 * Seals and opens byte strings with the Windows data-protection service through one shared
 * routine.
 */
#include "yav_secret.h"

#include <windows.h>
#include <wincrypt.h>

namespace yavos {

namespace {

bool Transform(const std::string& in, std::string& out, bool protect) {
    DATA_BLOB src{static_cast<DWORD>(in.size()), reinterpret_cast<BYTE*>(const_cast<char*>(in.data()))};
    DATA_BLOB dst{0, nullptr};
    // A request that would need a prompt fails instead of showing one.
    BOOL ok = protect ? CryptProtectData(&src, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &dst)
                      : CryptUnprotectData(&src, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &dst);
    if (!ok) return false;
    out.assign(reinterpret_cast<const char*>(dst.pbData), dst.cbData);
    // The service allocated dst, and after unprotecting it holds the clear bytes, so it is wiped
    // before it is freed.
    SecureZeroMemory(dst.pbData, dst.cbData);
    LocalFree(dst.pbData);
    return true;
}

}  // namespace

bool UnprotectSecret(const std::string& blob, std::string& clear) { return Transform(blob, clear, false); }
bool ProtectSecret(const std::string& clear, std::string& blob) { return Transform(clear, blob, true); }

}  // namespace yavos
