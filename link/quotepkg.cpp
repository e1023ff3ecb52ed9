/*
 * Adapts the shared frame functions to the quote link: it frames requests and sorts received
 * packages into dropped, heartbeat or payload. TakeQuotePayload leaves the check and the copying
 * to VerifyQuotePackage, then frees the copy of a heartbeat or passes the block on to its caller.
 */
#include "quotepkg.h"

#include <cstdint>
#include <cstring>

int BuildQuotePackage(CMyBuffer* buffer, const char* bytes, unsigned length) {
    if (!buffer || !bytes) return -1;
    // Compared while still unsigned, so a huge length cannot turn negative in the cast below.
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
    // A caller that wants only the check passes null, and the copy is freed here.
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

int TakeQuotePayload(const CMyBuffer& package, char** payload, int* length) {
    *payload = nullptr;
    *length = 0;
    char* body = nullptr;
    int n = 0;
    if (VerifyQuotePackage(package, nullptr, &body, &n) != 0) return QUOTE_PKG_DROPPED;
    if (IsQuoteHeartbeat(body, n)) {
        delete[] body;
        return QUOTE_PKG_HEARTBEAT;
    }
    *payload = body;
    *length = n;
    return QUOTE_PKG_PAYLOAD;
}

char* MakeReplyBlock(const char* payload, int length) {
    if (length < 0) length = 0;
    char* block = new char[size_t(length) + 4];
    uint32_t n = static_cast<uint32_t>(length);
    memcpy(block, &n, 4);
    // An empty payload may be null, as it is not touched. Three bytes give a block of 7 that
    // starts with the number 3.
    if (length) memcpy(block + 4, payload, size_t(length));
    return block;
}
