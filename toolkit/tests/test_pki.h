// A throw-away certificate authority with a server and a client certificate, made at test
// time with OpenSSL into a temporary folder that is removed again. The client file holds the
// certificate and its pass-phrase protected key, as the trade link expects.
#pragma once

#include <string>

#include "hmsockdefs.h"

struct TestPki {
    TestPki();
    ~TestPki();
    bool ok = false;
    std::string dir;
    std::string caFile;       // the CA certificate
    std::string otherCaFile;  // a CA that signed nothing here
    std::string serverFile;   // server certificate and plain key
    std::string clientFile;   // client certificate and encrypted key
    std::string password = "s3cret-Pass/phrase";

    // A server context: its certificate, client certificates required and checked.
    SSL_CTX* ServerContext() const;
};

// A certificate for the date and extension queries. notAfter in ASN.1 text form (13
// characters: UTCTime, 15: GeneralizedTime); ext, when given, under 1.2.86.100.4.3.2 as a
// PrintableString (utf8: as a UTF8String instead). Free with X509_free.
X509* MakeQueryCert(const char* notAfter, const char* ext, bool utf8 = false);
void FreeCert(X509* cert);
