// Packages of the quote link: the 12-byte frame of both server links around a quote request
// or reply, and the heartbeat the quote server sends.
#pragma once

#include "mytoolkit_buffer.h"
#include "pkgframe.h"

// Appends the framed package of 'length' bytes to buffer. 0, or -1 for a null buffer, null
// bytes or a package too long for the link (nothing is appended then).
int BuildQuotePackage(CMyBuffer* buffer, const char* bytes, unsigned length);

// Checks the package at the buffer's read position. On a match: 0, a copy of the header, and
// the payload in a new char[] of exactly *length bytes (at least one byte is allocated, so
// an empty payload is still a block to free). Otherwise -1 and nothing is produced: a wrong
// checksum, or fewer bytes than the header announces.
int VerifyQuotePackage(const CMyBuffer& package, SPkgHeader* header, char** payload, int* length);

// The length of the first package in the received bytes: 0 while fewer than 12 bytes are
// there, negative when the header announces more than the link takes.
int QuotePkgLen(const char* data, int available);

// A payload that starts with 'H', 'B', 0.
bool IsQuoteHeartbeat(const char* payload, int length);

// What a received package holds for the quote link.
enum { QUOTE_PKG_DROPPED = -1, QUOTE_PKG_HEARTBEAT = 0, QUOTE_PKG_PAYLOAD = 1 };
// QUOTE_PKG_PAYLOAD with the payload in a new char[] of exactly *length bytes; the other
// results produce nothing (a package that fails its check is dropped, a heartbeat ignored).
int TakeQuotePayload(const CMyBuffer& package, char** payload, int* length);
// A reply block: the 32-bit length in host byte order, then a copy of the payload, in one
// new[] allocation of length + 4 bytes.
char* MakeReplyBlock(const char* payload, int length);
