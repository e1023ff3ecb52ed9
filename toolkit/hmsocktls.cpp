// Reading, writing and releasing a link, the TLS handshakes and the certificate queries.
// The quote library's build compiles this file with YAV_TOOLKIT_NO_TLS: every link is then
// plain TCP, and a link that asks for TLS fails rather than going out unencrypted.
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

#include "hmbasesockif.h"
#include "hmsockprim.h"

#ifndef YAV_TOOLKIT_NO_TLS
#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/objects.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#endif

namespace {

// Maps Recv onto LinkRecv's codes: zero is passed on as nothing to read now, a negative result as
// -1. *got is written only when bytes arrived.
int ReadPlain(yavsock::Handle s, int size, char* buffer, int* got) {
    if (s == yavsock::kNoSocket) return -1;
    int r = yavsock::Recv(s, buffer, size);
    if (r > 0) {
        *got = r;
        return 1;
    }
    return r == 0 ? 0 : -1;
}

int WritePlain(yavsock::Handle s, int length, const char* data) {
    if (s == yavsock::kNoSocket) return -1;
    return yavsock::Send(s, data, length);
}

}  // namespace

#ifndef YAV_TOOLKIT_NO_TLS

namespace {

const char kExtOid[] = "1.2.86.100.4.3.2";

// Looks the OID up first and registers it only if OpenSSL does not know it yet. call_once keeps
// two link threads from registering it together; if both steps fail, nid stays NID_undef, which
// GetCertExtText checks for.
int ExtNid() {
    static std::once_flag once;
    static int nid = NID_undef;
    std::call_once(once, [] {
        nid = OBJ_txt2nid(kExtOid);
        if (nid == NID_undef) nid = OBJ_create(kExtOid, "newOID", "new Object Id");
    });
    return nid;
}

const char* NextErrorText() {
    const char* t = ERR_reason_error_string(ERR_get_error());
    return t ? t : "NULL";
}

// Tells a handshake step that has to be repeated from one that failed. It only peeks at the error
// queue, where ClassifySslResult takes the entry out, so NextErrorText can still fetch the reason
// for the log.
bool InProgress(SSL* ssl, int result) {
    int e = SSL_get_error(ssl, result);
    switch (e) {
        case SSL_ERROR_NONE:
        case SSL_ERROR_WANT_READ:
        case SSL_ERROR_WANT_WRITE:
        case SSL_ERROR_WANT_X509_LOOKUP:
        case SSL_ERROR_WANT_CONNECT:
        case SSL_ERROR_WANT_ACCEPT:
            return true;
        case SSL_ERROR_SYSCALL:
            return result == -1 && yavsock::LastWouldBlock() && ERR_peek_error() == 0;
        default:
            return false;
    }
}

// Raw bytes through the TLS object's BIOs in both directions. Handshake compares the sum before
// and after a step to see whether that step made progress.
uint64_t BytesMoved(SSL* ssl) {
    BIO* r = SSL_get_rbio(ssl);
    BIO* w = SSL_get_wbio(ssl);
    return (r ? BIO_number_read(r) : 0) + (w ? BIO_number_written(w) : 0);
}

// One step of a handshake; 'accept' picks the side.
int Handshake(SHMLinkCtx* ctx, CHMBaseSockIf* owner, bool accept) {
    SHMLinkInfo& info = ctx->info;
    if (!info.sslContext) return 0;
    // The TLS object is made on the first step and kept in ctx, so later calls carry on the same
    // handshake.
    if (!ctx->ssl) {
        ctx->ssl = SSL_new(info.sslContext);
        if (!ctx->ssl) {
            // Only the accepting side closes the socket here; a connecting context keeps it open
            // for its caller to release.
            if (accept) {
                owner->Log(__FILE__, __LINE__, -1, "SSL_new failed on accept\n");
                yavsock::Close(info.socket);
                info.socket = yavsock::kNoSocket;
            }
            return 2;
        }
        // Partial writes let SSL_write return once some of the data is out, which LinkSend reports
        // as a short count. The moving buffer mode lets a blocked write be retried from another
        // address, provided the bytes are the same.
        SSL_set_mode(ctx->ssl, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
        SSL_set_fd(ctx->ssl, static_cast<int>(info.socket));
    }
    // The time-out counts from the last step that moved bytes: a peer that never answers
    // must not keep a handshake pending for ever.
    uint64_t movedBefore = BytesMoved(ctx->ssl);
    // SSL_get_error also looks at this thread's error queue, so an entry left by another link
    // could make a step that merely has to wait look fatal.
    ERR_clear_error();
    int r = accept ? SSL_accept(ctx->ssl) : SSL_connect(ctx->ssl);
    if (BytesMoved(ctx->ssl) != movedBefore) ctx->start = GetMonotonicTime();
    if (r == 1) {
        // Collected in a new map and swapped in, so no entry from an earlier fill survives.
        SHMCertMap fresh;
        owner->GetPeerCertInfo(&info, ctx->ssl, &fresh);
        ctx->certInfo.swap(fresh);
        return 0;
    }
    if (InProgress(ctx->ssl, r)) return 1;
    ctx->start = GetMonotonicTime();
    if (accept)
        owner->Log(__FILE__, __LINE__, -1, "TrySSLAccept[%s,M%u] failed: %s\n", info.peerHost.c_str(),
                   unsigned(info.localPort), NextErrorText());
    else
        owner->Log(__FILE__, __LINE__, -1, "TrySSLConnect[%s,%u] failed: %s\n", info.peerHost.c_str(),
                   unsigned(info.peerPort), NextErrorText());
    return 2;
}

// With a null buffer X509_NAME_oneline allocates the text itself, and it has to go back through
// OPENSSL_free. A missing name gives an empty string.
std::string NameText(X509_NAME* name) {
    std::string out;
    char* text = name ? X509_NAME_oneline(name, nullptr, 0) : nullptr;
    if (text) {
        out = text;
        OPENSSL_free(text);
    }
    return out;
}

// Refuses a pass phrase that does not fit with its terminator instead of cutting it: a size of
// 1024 takes at most 1023 characters. Returning 0 makes the key's loading fail.
int PasswordCallback(char* buf, int size, int, void* user) {
    const std::string* pw = static_cast<const std::string*>(user);
    if (!pw || size < static_cast<int>(pw->size()) + 1) return 0;
    memcpy(buf, pw->c_str(), pw->size() + 1);
    return static_cast<int>(pw->size());
}

}  // namespace

bool ToolkitHasTls() { return true; }

// The WANT codes mean the call must be repeated later. The peer's orderly TLS close
// (SSL_ERROR_ZERO_RETURN) lands in the default branch, so it ends the link just as a failure does.
int ClassifySslResult(SSL* ssl, int* sslError, int result) {
    int e = SSL_get_error(ssl, result);
    if (sslError) *sslError = e;
    switch (e) {
        case SSL_ERROR_NONE:
            return result < 0 ? 0 : result;
        case SSL_ERROR_WANT_READ:
        case SSL_ERROR_WANT_WRITE:
        case SSL_ERROR_WANT_X509_LOOKUP:
        case SSL_ERROR_WANT_CONNECT:
        case SSL_ERROR_WANT_ACCEPT:
            return 0;
        case SSL_ERROR_SYSCALL:
            // A system-call error is harmless only if the socket would block and OpenSSL has
            // queued no error of its own.
            return (result == -1 && yavsock::LastWouldBlock() && ERR_get_error() == 0) ? 0 : -1;
        default:
            return -1;
    }
}

int LinkRecv(yavsock::Handle s, int size, char* buffer, SSL* ssl, CMyLock* ioLock, int* got, int* sslError) {
    if (!ssl) return ReadPlain(s, size, buffer, got);
    // The link's receive and send threads share one SSL object, which OpenSSL does not allow two
    // threads to use at once. Plain sockets skip the lock.
    CHMAutoLock g(ioLock);
    ERR_clear_error();
    int r = SSL_read(ssl, buffer, size);
    if (r > 0) {
        *got = r;
        // Bytes already decrypted inside the TLS object do not make the socket readable. The 2
        // tells the caller to read again without waiting for readiness first.
        return SSL_pending(ssl) > 0 ? 2 : 1;
    }
    return ClassifySslResult(ssl, sslError, r) >= 0 ? 0 : -1;
}

int LinkSend(yavsock::Handle s, int length, const char* data, SSL* ssl, CMyLock* ioLock, int* sslError) {
    if (sslError) *sslError = 0;
    if (!ssl) return WritePlain(s, length, data);
    CHMAutoLock g(ioLock);
    ERR_clear_error();
    // After a 0 the caller must offer the same bytes again, because OpenSSL may already hold a
    // record made from them.
    int r = SSL_write(ssl, data, length);
    if (r > 0) return r;
    return ClassifySslResult(ssl, sslError, r) >= 0 ? 0 : -1;
}

int TrySSLConnect(SHMLinkCtx* ctx, CHMBaseSockIf* owner) { return Handshake(ctx, owner, false); }
int TrySSLAccept(SHMLinkCtx* ctx, CHMBaseSockIf* owner) { return Handshake(ctx, owner, true); }

// The TLS object goes first because SSL_shutdown still needs the open socket to send its close
// notice; SSL_free leaves a descriptor set by SSL_set_fd open. Both handles are cleared, so a
// second call does nothing.
void ReleaseLinkSocket(yavsock::Handle* socket, SSL** ssl, CMyLock* ioLock) {
    CHMAutoLock g(ioLock);
    if (*ssl) {
        ERR_clear_error();
        SSL_shutdown(*ssl);
        SSL_free(*ssl);
        ERR_clear_error();
        *ssl = nullptr;
    }
    if (*socket != yavsock::kNoSocket) {
        yavsock::Close(*socket);
        *socket = yavsock::kNoSocket;
    }
}

void FillPeerCertInfo(SSL* ssl, SHMCertMap* certInfo) {
    if (!ssl) return;
    // Takes a reference of its own, which the X509_free at the end gives back; that call accepts
    // null when the peer sent no certificate.
    X509* cert = SSL_get1_peer_certificate(ssl);
    std::string subject, issuer, ext, expiry;
    if (cert) {
        GetCertNames(cert, &subject, &issuer, &ext);
        CertNotAfterDate(cert, &expiry);
    }
    // All four keys are written even without a certificate, with empty values then.
    if (certInfo) {
        (*certInfo)["CertSubject"] = subject;
        (*certInfo)["CertIssuer"] = issuer;
        (*certInfo)["CertExtOid"] = ext;
        (*certInfo)["CertExpired"] = expiry;
    }
    X509_free(cert);
}

void GetCertNames(X509* cert, std::string* subject, std::string* issuer, std::string* ext) {
    if (!cert) return;
    if (subject) *subject = NameText(X509_get_subject_name(cert));
    if (issuer) *issuer = NameText(X509_get_issuer_name(cert));
    if (ext) GetCertExtText(cert, ext);
}

// Reads the first extension with this OID. Its value is an octet string that itself wraps a
// DER-encoded PrintableString, hence the second decoding. *text is left alone on failure.
int GetCertExtText(X509* cert, std::string* text) {
    int nid = ExtNid();
    if (!cert || nid == NID_undef) return -1;
    int pos = X509_get_ext_by_NID(cert, nid, -1);
    if (pos < 0) return -1;
    X509_EXTENSION* ex = X509_get_ext(cert, pos);
    ASN1_OCTET_STRING* value = ex ? X509_EXTENSION_get_data(ex) : nullptr;
    if (!value) return -1;
    // d2i moves the pointer it is given, so it gets this local copy.
    const unsigned char* p = ASN1_STRING_get0_data(value);
    ASN1_PRINTABLESTRING* s = d2i_ASN1_PRINTABLESTRING(nullptr, &p, ASN1_STRING_length(value));
    if (!s) return -1;
    if (ASN1_STRING_type(s) != V_ASN1_PRINTABLESTRING) {
        ASN1_STRING_free(s);
        return -1;
    }
    const char* d = reinterpret_cast<const char*>(ASN1_STRING_get0_data(s));
    int n = ASN1_STRING_length(s);
    // The text is cut at 1023 bytes and then at the first zero byte, if there is one.
    if (n > 1023) n = 1023;
    const void* nul = memchr(d, 0, size_t(n));
    if (nul) n = int(static_cast<const char*>(nul) - d);
    if (text) text->assign(d, size_t(n));
    ASN1_STRING_free(s);
    return 0;
}

// Keeps only the date digits at the front of the ASN.1 time. Any other type, a short value or a
// non-digit leaves the text empty.
void CertNotAfterDate(X509* cert, std::string* text) {
    text->clear();
    const ASN1_TIME* t = cert ? X509_get0_notAfter(cert) : nullptr;
    if (!t) return;
    const char* d = reinterpret_cast<const char*>(ASN1_STRING_get0_data(t));
    int n = ASN1_STRING_length(t);
    int type = ASN1_STRING_type(t);
    // Four-digit years (GeneralizedTime, from 2050 on) are taken as they stand.
    int digits = type == V_ASN1_UTCTIME ? 6 : type == V_ASN1_GENERALIZEDTIME ? 8 : 0;
    if (digits == 0 || n < digits) return;
    for (int i = 0; i < digits; ++i)
        if (d[i] < '0' || d[i] > '9') return;
    // UTCTime has two-digit years with the turn at 50: "491231" becomes 20491231, "500101" becomes
    // 19500101.
    if (digits == 6) *text = (d[0] < '5') ? "20" : "19";
    text->append(d, size_t(digits));
}

// RAND_seed mixes these bytes into OpenSSL's generator and does not replace what is already there.
void SeedSslRandom() {
    srand(static_cast<unsigned>(time(nullptr)));
    unsigned char bytes[400];
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(rand() & 0xFF);
    RAND_seed(bytes, sizeof bytes);
}

SSL_CTX* MakeClientSslContext(const char* caFile, const char* certFile, const char* keyPassword,
                              std::string* error) {
    // Every failing step leaves through here: the newest queued error is added to the step's name,
    // the queue is emptied and the context freed. SSL_CTX_free accepts the null of the first step.
    auto fail = [&](SSL_CTX* ctx, const char* step) -> SSL_CTX* {
        if (error) {
            const char* why = ERR_reason_error_string(ERR_peek_last_error());
            *error = std::string(step) + (why ? std::string(": ") + why : std::string());
        }
        ERR_clear_error();
        SSL_CTX_free(ctx);
        return nullptr;
    };
    ERR_clear_error();
    SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
    if (!ctx) return fail(nullptr, "SSL_CTX_new");
    if (SSL_CTX_load_verify_locations(ctx, caFile, nullptr) != 1) return fail(ctx, "CA file");
    if (SSL_CTX_use_certificate_file(ctx, certFile, SSL_FILETYPE_PEM) != 1) return fail(ctx, "certificate");
    // The pass phrase lives only for the key's loading; the context keeps no copy of it.
    std::string pw = keyPassword ? keyPassword : "";
    SSL_CTX_set_default_passwd_cb(ctx, PasswordCallback);
    SSL_CTX_set_default_passwd_cb_userdata(ctx, &pw);
    int keyOk = SSL_CTX_use_PrivateKey_file(ctx, certFile, SSL_FILETYPE_PEM);
    // The context would otherwise keep a pointer to pw, which dies with this function.
    SSL_CTX_set_default_passwd_cb_userdata(ctx, nullptr);
    SSL_CTX_set_default_passwd_cb(ctx, nullptr);
    // Unlike a plain memset, this wipe is not dropped by the compiler as a dead store. It comes
    // before the return on a failed key, so that path wipes too.
    OPENSSL_cleanse(&pw[0], pw.size());
    if (keyOk != 1) return fail(ctx, "private key");
    if (SSL_CTX_check_private_key(ctx) != 1) return fail(ctx, "key does not match the certificate");
    SeedSslRandom();
    // On a client this ends the handshake when the server's chain does not verify; the null
    // callback keeps OpenSSL's own verdict.
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_verify_depth(ctx, 4);
    SSL_CTX_set_options(ctx, SSL_OP_ALL);
    SSL_CTX_set_cipher_list(ctx, "ALL:!ADH:!LOW:!EXP:!MD5:@STRENGTH");
    return ctx;
}

void FreeSslContext(SSL_CTX* ctx) { SSL_CTX_free(ctx); }

#else  // YAV_TOOLKIT_NO_TLS

bool ToolkitHasTls() { return false; }

int ClassifySslResult(SSL*, int* sslError, int) {
    if (sslError) *sslError = 0;
    return -1;
}

// A non-null TLS object fails the read instead of falling back to the bare socket.
int LinkRecv(yavsock::Handle s, int size, char* buffer, SSL* ssl, CMyLock*, int* got, int*) {
    return ssl ? -1 : ReadPlain(s, size, buffer, got);
}

int LinkSend(yavsock::Handle s, int length, const char* data, SSL* ssl, CMyLock*, int* sslError) {
    if (sslError) *sslError = 0;
    return ssl ? -1 : WritePlain(s, length, data);
}

// Stands in for both handshakes: a link without a context is complete at once, one with a context
// is logged and reported as failed. The socket stays open for the caller to release.
static int NoTls(SHMLinkCtx* ctx, CHMBaseSockIf* owner) {
    if (!ctx->info.sslContext) return 0;
    owner->Log(__FILE__, __LINE__, -1, "TLS link[%s] refused: this build carries no TLS\n",
               ctx->info.peerHost.c_str());
    return 2;
}

int TrySSLConnect(SHMLinkCtx* ctx, CHMBaseSockIf* owner) { return NoTls(ctx, owner); }
int TrySSLAccept(SHMLinkCtx* ctx, CHMBaseSockIf* owner) { return NoTls(ctx, owner); }

void ReleaseLinkSocket(yavsock::Handle* socket, SSL** ssl, CMyLock* ioLock) {
    CHMAutoLock g(ioLock);
    *ssl = nullptr;
    if (*socket != yavsock::kNoSocket) {
        yavsock::Close(*socket);
        *socket = yavsock::kNoSocket;
    }
}

// Leaves the map as it is, so the four keys are not added in this build.
void FillPeerCertInfo(SSL*, SHMCertMap*) {}
void GetCertNames(X509*, std::string*, std::string*, std::string*) {}
int GetCertExtText(X509*, std::string*) { return -1; }
void CertNotAfterDate(X509*, std::string* text) { text->clear(); }
void SeedSslRandom() {}
SSL_CTX* MakeClientSslContext(const char*, const char*, const char*, std::string* error) {
    if (error) *error = "this build carries no TLS";
    return nullptr;
}
void FreeSslContext(SSL_CTX*) {}

#endif
