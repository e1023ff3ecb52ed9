// The session-control requests: login (on every connect and when the server demands it),
// password change and logout, the login reply's parser, and the SHA-1 digest the host
// computes passwords with. The client never sends a password, only its digest.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "fixcodec.h"
#include "traderequest.h"
#include "tradetexts.h"

namespace trade {

class CTradeSession;

enum { TXT_LOGIN_ACCEPTED = 1272 };

class CLoginFlow {
public:
    using WallSecondsFn = int64_t (*)();

    // signer may be null while signing is off.
    CLoginFlow(CTradeSession& session, const ITradeTexts& texts, IRequestSigner* signer,
               WallSecondsFn wallSeconds = nullptr);

    void SetSigner(IRequestSigner* signer) { signer_ = signer; }

    // Request 1001 (connection thread). The result of the send; -1 when nothing was sent
    // (signing failed or the re-login flood rule held it back: both post (0, 2)).
    int SendLogin();
    // Request 1003 (UI thread): false, nothing sent, when the link is not usable. For kind 0
    // the new digest waits in pendingHash until reply 1004 succeeds. True also when signing
    // held the request back.
    bool ChangePassword(int kind, const std::string& oldDigest, const std::string& newDigest);
    // Request 1005, only once a login was accepted (a session id exists).
    void SendLogout();
    // Reply 1002, success or failure: the new login status, 1 or -3.
    int ParseLoginReply(const FixReply& reply);

private:
    int SendChangePassword(int kind, const std::string& oldDigest, const std::string& newDigest);
    int64_t Now() const;

    CTradeSession& session_;
    const ITradeTexts& texts_;
    IRequestSigner* signer_;
    WallSecondsFn wallSeconds_;
};

// The SHA-1 digest of the data as 40 lower-case hexadecimal characters, written without a
// terminator; *outLength becomes 40. False (nothing written) when out holds fewer than 40.
bool Sha1Hex(const void* data, size_t length, char* out, size_t outSize, int* outLength);
std::string Sha1Hex(const std::string& data);

}  // namespace trade
