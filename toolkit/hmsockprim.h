// Socket and TLS primitives of the socket engine: outgoing and listening sockets, address
// texts, readiness waits, reading and writing a link with or without TLS, the non-blocking
// handshakes, releasing a link, and the peer-certificate queries.
#pragma once

#include <cstdint>
#include <string>

#include "hmsockdefs.h"
#include "mytoolkit_lock.h"

class CHMBaseSockIf;

// Socket buffers of every link.
const int kLinkSockBufBytes = 65536;
// One readiness wait of a link's reading or writing.
const int kLinkWaitMs = 500;

// The dotted IPv4 text as a host-order address. An empty or null text is the any-address.
// Returns false for anything but four decimal bytes separated by dots.
bool MakeSockAddr(const char* text, uint32_t* addr);
// "%d.%d.%d.%d", first byte first.
std::string AddrText(uint32_t addr);

// 0 connected at once, 1 connect in progress, 2 failed (no socket is left open then).
// A local host of at least 7 characters is bound first. No name resolution.
int OpenConnectSocket(yavsock::Handle* out, const char* peerHost, uint16_t peerPort, const char* localHost,
                      uint16_t localPort);
// A non-blocking listening socket; 0 done, -1 failed. *boundPort receives the port in use.
int OpenListenSocket(yavsock::Handle* out, const char* localHost, uint16_t localPort, uint16_t* boundPort);
// Whichever outputs are given: the local pair from the socket's own address, the peer pair
// from its peer's.
void GetSockAddrTexts(uint16_t* peerPort, std::string* localText, yavsock::Handle s, std::string* peerText,
                      uint16_t* localPort);

int WaitReadable(yavsock::Handle s);
int WaitWritable(yavsock::Handle s);

// 1 bytes read (*got), 2 bytes read and TLS holds more, 0 nothing now, -1 failure or closed.
int LinkRecv(yavsock::Handle s, int size, char* buffer, SSL* ssl, CMyLock* ioLock, int* got, int* sslError);
// Bytes written (may be fewer), 0 would block, -1 failure.
int LinkSend(yavsock::Handle s, int length, const char* data, SSL* ssl, CMyLock* ioLock, int* sslError);

// The OpenSSL I/O result as a value >= 0 (0: try again later) or -1 (fatal).
int ClassifySslResult(SSL* ssl, int* sslError, int result);

// 0 complete (or no TLS wanted), 1 in progress, 2 failed. Failures are logged through the owner.
int TrySSLConnect(SHMLinkCtx* ctx, CHMBaseSockIf* owner);
int TrySSLAccept(SHMLinkCtx* ctx, CHMBaseSockIf* owner);

// Shuts down and frees the TLS object, closes the socket, clears both. The lock, when given,
// keeps the link's other thread out while the object goes.
void ReleaseLinkSocket(yavsock::Handle* socket, SSL** ssl, CMyLock* ioLock = nullptr);
inline void ReleaseLinkSocket(SHMLinkCtx* ctx) { ReleaseLinkSocket(&ctx->info.socket, &ctx->ssl); }

// Keys "CertSubject", "CertIssuer", "CertExtOid", "CertExpired". Nothing without a TLS object.
void FillPeerCertInfo(SSL* ssl, SHMCertMap* certInfo);
void GetCertNames(X509* cert, std::string* subject, std::string* issuer, std::string* ext);
// 0 found, -1 when the certificate has no PrintableString under 1.2.86.100.4.3.2.
int GetCertExtText(X509* cert, std::string* text);
// The not-after date as YYYYMMDD; empty without a certificate.
void CertNotAfterDate(X509* cert, std::string* text);

void SeedSslRandom();

// The client context of a trade link: trust anchors from the CA file, certificate and the
// pass-phrase protected key both from certFile, peer verification to depth 4, the usual
// work-arounds and the cipher list "ALL:!ADH:!LOW:!EXP:!MD5:@STRENGTH". Null on failure, with
// the step that failed in *error (never the pass phrase). The caller frees it with FreeSslContext.
SSL_CTX* MakeClientSslContext(const char* caFile, const char* certFile, const char* keyPassword,
                              std::string* error);
void FreeSslContext(SSL_CTX* ctx);
// True when this build carries TLS (the quote library's build does not).
bool ToolkitHasTls();
