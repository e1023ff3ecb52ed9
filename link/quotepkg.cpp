#include "quotepkg.h"

#include <cstdint>

int BuildQuotePackage(CMyBuffer* buffer, const char* bytes, unsigned length) {
    if (!buffer || !bytes) return -1;
    if (length >= unsigned(kMaxPkgLen - kPkgHeaderLen)) return -1;
    return MakePkg(buffer, bytes, static_cast<int32_t>(length)) == 0 ? 0 : -1;
}

int VerifyQuotePackage(const CMyBuffer& package, SPkgHeader* header, char** payload, int* length) {
    char* body = nullptr;
    int n = 0;
    SPkgHeader h;
    if (UnpackPkg(package, &h, &body, &n) != 0) {
        if (payload) *payload = nullptr;
        if (length) *length = 0;
        return -1;
    }
    if (header) *header = h;
    if (payload)
        *payload = body;
    else
        delete[] body;
    if (length) *length = n;
    return 0;
}

int QuotePkgLen(const char* data, int available) { return GetFramePkgLen(data, available); }

bool IsQuoteHeartbeat(const char* payload, int length) {
    return payload && length >= 3 && payload[0] == 'H' && payload[1] == 'B' && payload[2] == '\0';
}
