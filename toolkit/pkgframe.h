// The 12-byte package frame of both server links: a marker word, the body length and the
// body's checksum, followed by the body.
#pragma once

#include <cstdint>

#include "mytoolkit_buffer.h"

#pragma pack(push, 1)
struct SPkgHeader {
    unsigned char marker[4];      // 01 00 00 00 (1, little-endian); never checked on receipt
    unsigned char bodyLength[4];  // big-endian
    unsigned char checksum[4];    // ComputeFrameChecksum of the body, as it delivers it
};
#pragma pack(pop)
static_assert(sizeof(SPkgHeader) == 12, "the frame header is 12 bytes on the wire");

const int kPkgHeaderLen = 12;
// Both links refuse a package of this many bytes or more (header included).
const int kMaxPkgLen = 0x500000;
// A received header that announces a package the links would refuse.
const int kPkgBadLength = -2;
const int kPkgBadChecksum = -1;

using PkgFreeFn = void (*)(CMyBuffer*);

uint32_t PkgBodyLength(const SPkgHeader& h);

// Appends the framed package to target. 0, or -1 for a null target or body or a negative
// length (nothing is appended then).
int MakePkg(CMyBuffer* target, const void* body, int32_t bodyLength);

// Length of the first package in the received bytes, header included: 0 while fewer than 12
// bytes are there, kPkgBadLength when the header announces kMaxPkgLen bytes or more.
// Computed so that no announced length can wrap into a short package.
int GetFramePkgLen(const void* data, int available);

// Checks one received package of 'size' bytes and copies its body into a new char[] of
// exactly the announced length (no terminator; the caller frees it with delete[]).
// 0 done; kPkgBadChecksum when the checksum does not match; kPkgBadLength when 'size' is
// shorter than the header or the body it announces, or the announced package is too long.
// Nothing outside the 'size' bytes is read; on failure *body is null.
int UnpackPkg(const void* pkg, int size, SPkgHeader* header, char** body, int* bodyLength);
int UnpackPkg(const CMyBuffer& pkg, SPkgHeader* header, char** body, int* bodyLength);

// The heartbeat package ("HB" and a NUL, 15 bytes framed) in a new CMyBuffer; *freeFn, when
// given, receives CMyBuffer::Delete.
CMyBuffer* MakeHeartbeatPkg(PkgFreeFn* freeFn);
// True when the body up to its first NUL (within its length) is exactly "HB".
bool IsHeartbeatBody(const char* body, int bodyLength);
