/*
 * Makes throw-away certificates with OpenSSL: a self-signed authority that signs a server and a
 * client certificate, and a second authority unrelated to them. MakeCert fills in and signs each
 * certificate, using AddExt and AddPrivateExt for the extensions, and WritePem stores it with or
 * without a key. The TestPki constructor frees its OpenSSL objects once the files are written, so
 * later use goes through the file paths; ServerContext therefore has to be called while the
 * TestPki object lives, as its destructor deletes the folder. MakeQueryCert skips the files and
 * returns a single certificate in memory.
 */
#include "test_pki.h"

#include <openssl/asn1.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace {

// The caller owns the key and releases it with EVP_PKEY_free.
EVP_PKEY* NewKey() { return EVP_EC_gen("P-256"); }

void AddExt(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    // The context names issuer and subject for extension values that refer to either; for a
    // self-signed certificate both are the same object.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ex = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (ex) {
        X509_add_ext(cert, ex, -1);
        // X509_add_ext stores a copy, so this one still has to be freed.
        X509_EXTENSION_free(ex);
    }
}

// An extension holds an octet string, and its content here is a complete DER string. "HELLO-EXT"
// as a PrintableString becomes 13 09 and the 9 characters, 11 bytes in all; as a UTF8String the
// first byte is 0C.
void AddPrivateExt(X509* cert, const char* text, bool utf8) {
    ASN1_STRING* s = ASN1_STRING_type_new(utf8 ? V_ASN1_UTF8STRING : V_ASN1_PRINTABLESTRING);
    ASN1_STRING_set(s, text, -1);
    unsigned char* der = nullptr;
    // With der null the encoder allocates the output itself, which is why it is released with
    // OPENSSL_free below.
    int n = utf8 ? i2d_ASN1_UTF8STRING(s, &der) : i2d_ASN1_PRINTABLESTRING(s, &der);
    ASN1_OCTET_STRING* os = ASN1_OCTET_STRING_new();
    ASN1_OCTET_STRING_set(os, der, n);
    // The 1 accepts the dotted number form only, with no lookup by name.
    ASN1_OBJECT* obj = OBJ_txt2obj("1.2.86.100.4.3.2", 1);
    X509_EXTENSION* ex = X509_EXTENSION_create_by_OBJ(nullptr, obj, 0, os);
    X509_add_ext(cert, ex, -1);
    X509_EXTENSION_free(ex);
    ASN1_OBJECT_free(obj);
    ASN1_OCTET_STRING_free(os);
    OPENSSL_free(der);
    ASN1_STRING_free(s);
}

// Without an issuer the certificate is issued in its own name, and without an issuer key it is
// signed with its own key. The caller frees the result.
X509* MakeCert(const char* cn, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey, bool ca, long serial,
               const char* notAfter, const char* ext, bool utf8 = false) {
    X509* x = X509_new();
    // Version numbers count from zero, so 2 means X.509 v3, which extensions require.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), serial);
    // Valid from an hour ago, so a small clock difference does not make it "not yet valid".
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    ASN1_TIME_set_string(X509_getm_notAfter(x), notAfter);
    X509_set_pubkey(x, key);
    // Points into the certificate, so the entries land there directly and the name must not be
    // freed.
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("YAV Test"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
    // Chain building matches this name with the authority's subject. In the self-signed case the
    // subject must be complete before it is copied here.
    X509_set_issuer_name(x, issuer ? X509_get_subject_name(issuer) : name);
    AddExt(x, issuer ? issuer : x, NID_basic_constraints, ca ? "critical,CA:TRUE" : "CA:FALSE");
    if (ca) AddExt(x, x, NID_key_usage, "critical,keyCertSign,cRLSign");
    if (ext) AddPrivateExt(x, ext, utf8);
    // Signing comes last because the signature covers every field and extension set above.
    X509_sign(x, issuerKey ? issuerKey : key, EVP_sha256());
    return x;
}

// Certificate and key share one file, each in its own PEM block. A null key leaves the key out,
// and a null password writes it unencrypted.
bool WritePem(const std::string& path, X509* cert, EVP_PKEY* key, const std::string* password) {
    BIO* b = BIO_new_file(path.c_str(), "w");
    if (!b) return false;
    bool ok = PEM_write_bio_X509(b, cert) == 1;
    if (key) {
        if (password)
            ok = ok && PEM_write_bio_PrivateKey(b, key, EVP_aes_256_cbc(),
                                                reinterpret_cast<const unsigned char*>(password->data()),
                                                static_cast<int>(password->size()), nullptr, nullptr) == 1;
        else
            ok = ok && PEM_write_bio_PrivateKey(b, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    }
    BIO_free(b);
    return ok;
}

}  // namespace

TestPki::TestPki() {
    namespace fs = std::filesystem;
    // The clock reading gives each object its own folder name.
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    fs::path d = fs::temp_directory_path() / ("yav-pki-" + std::to_string(stamp));
    std::error_code ec;
    fs::create_directories(d, ec);
    // Here ok is still false and dir still empty, so the destructor has nothing to remove.
    if (ec) return;
    dir = d.string();
    caFile = (d / "ca.pem").string();
    otherCaFile = (d / "other-ca.pem").string();
    serverFile = (d / "server.pem").string();
    clientFile = (d / "client.pem").string();
    EVP_PKEY* caKey = NewKey();
    EVP_PKEY* otherKey = NewKey();
    EVP_PKEY* serverKey = NewKey();
    EVP_PKEY* clientKey = NewKey();
    X509* ca = MakeCert("yav-test-ca", caKey, nullptr, nullptr, true, 1, "491231235959Z", nullptr);
    X509* other = MakeCert("yav-other-ca", otherKey, nullptr, nullptr, true, 2, "491231235959Z", nullptr);
    X509* server = MakeCert("yav-test-server", serverKey, ca, caKey, false, 3, "491231235959Z", "HELLO-EXT");
    X509* client = MakeCert("yav-test-client", clientKey, ca, caKey, false, 4, "491231235959Z", nullptr);
    // The chain stops at the first failed write and leaves ok false. dir is already set by then,
    // so files written so far are still cleaned up.
    ok = WritePem(caFile, ca, nullptr, nullptr) && WritePem(otherCaFile, other, nullptr, nullptr) &&
         WritePem(serverFile, server, serverKey, nullptr) && WritePem(clientFile, client, clientKey, &password);
    for (X509* x : {ca, other, server, client}) X509_free(x);
    for (EVP_PKEY* k : {caKey, otherKey, serverKey, clientKey}) EVP_PKEY_free(k);
}

TestPki::~TestPki() {
    std::error_code ec;
    // The error_code overload reports failures without throwing, which suits a destructor.
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
}

// Returns null when a file cannot be loaded; otherwise the caller owns the context and frees it
// with SSL_CTX_free.
SSL_CTX* TestPki::ServerContext() const {
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    if (SSL_CTX_use_certificate_file(ctx, serverFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_use_PrivateKey_file(ctx, serverFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_load_verify_locations(ctx, caFile.c_str(), nullptr) != 1) {
        SSL_CTX_free(ctx);
        return nullptr;
    }
    // The second flag works only together with the first: a client that sends no certificate is
    // then refused instead of let through.
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
    return ctx;
}

X509* MakeQueryCert(const char* notAfter, const char* ext, bool utf8) {
    EVP_PKEY* key = NewKey();
    X509* x = MakeCert("yav-query", key, nullptr, nullptr, false, 9, notAfter, ext, utf8);
    // The certificate keeps its own hold on the public key, so the local key can go.
    EVP_PKEY_free(key);
    return x;
}

void FreeCert(X509* cert) { X509_free(cert); }
