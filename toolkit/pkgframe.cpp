/*
 * Builds and takes apart packages made of a 12-byte header and a body. MakePkg appends one to a
 * buffer; for received bytes, GetFramePkgLen tells how long the first package is, and UnpackPkg
 * checks length and checksum and hands out a copy of the body. Announced lengths are held in 64
 * bits and compared with the limit before they are narrowed to int.
 */
#include "pkgframe.h"

#include <cstring>

#include "mytoolkit_checksum.h"

namespace {

uint32_t ReadBigEndian(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Header plus body in 64 bits: the 32-bit sum wraps for body lengths near 0xFFFFFFFF.
int64_t AnnouncedPkgLen(const unsigned char* header) {
    // An announced body of 0xFFFFFFFF gives 4294967307 here; in 32 bits it would wrap to 11.
    return int64_t(ReadBigEndian(header + 4)) + kPkgHeaderLen;
}

}  // namespace

uint32_t PkgBodyLength(const SPkgHeader& h) { return ReadBigEndian(h.bodyLength); }

int MakePkg(CMyBuffer* target, const void* body, int32_t bodyLength) {
    if (!target || !body || bodyLength < 0) return -1;
    // Keeps the int additions below from overflowing.
    if (int64_t(bodyLength) + kPkgHeaderLen > INT32_MAX) return -1;
    if (target->Reserve(kPkgHeaderLen + bodyLength) != 0) return -1;
    // The body is checksummed while it is copied in behind the header's place. Its checksum
    // equals that of the body followed by its zero padding, so no padded copy is needed.
    SPkgHeader h;
    h.marker[0] = 1;
    h.marker[1] = h.marker[2] = h.marker[3] = 0;
    uint32_t n = static_cast<uint32_t>(bodyLength);
    h.bodyLength[0] = static_cast<unsigned char>(n >> 24);
    h.bodyLength[1] = static_cast<unsigned char>(n >> 16);
    h.bodyLength[2] = static_cast<unsigned char>(n >> 8);
    h.bodyLength[3] = static_cast<unsigned char>(n);
    char* at = target->write;
    ComputeFrameChecksumCopy(body, at + kPkgHeaderLen, size_t(bodyLength), h.checksum);
    // The header goes in last because its checksum is known only after the body has been copied.
    memcpy(at, &h, sizeof h);
    // The write position stays on the NUL, so the NUL is not part of the package and the next
    // append overwrites it.
    target->write = at + kPkgHeaderLen + bodyLength;
    *target->write = '\0';
    return 0;
}

int GetFramePkgLen(const void* data, int available) {
    if (!data || available < kPkgHeaderLen) return 0;
    int64_t len = AnnouncedPkgLen(static_cast<const unsigned char*>(data));
    // The limit includes the header, so the longest accepted body is 5242867 bytes.
    if (len >= kMaxPkgLen) return kPkgBadLength;
    return static_cast<int>(len);
}

int UnpackPkg(const void* pkg, int size, SPkgHeader* header, char** body, int* bodyLength) {
    // Cleared first, so each failure return below leaves a null body and length 0.
    if (body) *body = nullptr;
    if (bodyLength) *bodyLength = 0;
    if (!pkg || size < kPkgHeaderLen) return kPkgBadLength;
    const unsigned char* p = static_cast<const unsigned char*>(pkg);
    int64_t len = AnnouncedPkgLen(p);
    if (len >= kMaxPkgLen || len > size) return kPkgBadLength;
    SPkgHeader h;
    memcpy(&h, p, sizeof h);
    // Filled before the checksum test, so the caller also gets the header with kPkgBadChecksum.
    if (header) *header = h;
    int32_t n = static_cast<int32_t>(len - kPkgHeaderLen);
    unsigned char sum[4];
    // At least one byte is allocated, so an empty body also gives the caller an array to free.
    char* copy = new char[size_t(n) ? size_t(n) : 1];
    ComputeFrameChecksumCopy(p + kPkgHeaderLen, copy, size_t(n), sum);
    if (memcmp(sum, h.checksum, 4) != 0) {
        delete[] copy;
        return kPkgBadChecksum;
    }
    if (body)
        *body = copy;
    else
        delete[] copy;
    if (bodyLength) *bodyLength = n;
    return 0;
}

int UnpackPkg(const CMyBuffer& pkg, SPkgHeader* header, char** body, int* bodyLength) {
    if (!pkg.IsValid() || !pkg.data) {
        if (body) *body = nullptr;
        if (bodyLength) *bodyLength = 0;
        return kPkgBadLength;
    }
    return UnpackPkg(pkg.read, pkg.Used(), header, body, bodyLength);
}

CMyBuffer* MakeHeartbeatPkg(PkgFreeFn* freeFn) {
    static const char kBody[3] = {'H', 'B', '\0'};
    CMyBuffer* b = new CMyBuffer;
    MakePkg(b, kBody, sizeof kBody);
    if (freeFn) *freeFn = &CMyBuffer::Delete;
    return b;
}

bool IsHeartbeatBody(const char* body, int bodyLength) {
    if (!body || bodyLength < 2) return false;
    if (body[0] != 'H' || body[1] != 'B') return false;
    // A two-byte body is accepted without reading body[2]. "HB", NUL and further bytes pass; "HBX"
    // does not.
    return bodyLength == 2 || body[2] == '\0';
}
