/*
 * Runs login, re-login and password change for a session, and provides the SHA-1 hex digest.
 * SendLogin marks the login as pending, signs and sends it; ParseLoginReply later stores either
 * the refusal or the account's details. The session ID saved by an accepted login is what makes a
 * later SendLogin count as a re-login and pass through the rate limit.
 */
#include "loginflow.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <openssl/sha.h>

#include "trademsgtype.h"
#include "tradesession.h"

namespace trade {

namespace {

int64_t SystemWallSeconds() { return static_cast<int64_t>(time(nullptr)); }

// Clears first, so a tag missing from the reply can't leave the previous login's value behind.
void SetFromTag(std::string& member, const FixReply& reply, int tag) {
    member.clear();
    GetField(reply, tag, member);
}

}  // namespace

CLoginFlow::CLoginFlow(CTradeSession& session, const ITradeTexts& texts, IRequestSigner* signer,
                       WallSecondsFn wallSeconds)
    : session_(session), texts_(texts), signer_(signer), wallSeconds_(wallSeconds) {}

// A null clock function falls back to the system time; either way the unit is whole seconds, which
// the re-login limit relies on.
int64_t CLoginFlow::Now() const { return (wallSeconds_ ? wallSeconds_ : SystemWallSeconds)(); }

int CLoginFlow::SendLogin() {
    std::string userId, loginHash, sessionId;
    // Status and credentials are handled in one update, so the copies used below belong together.
    session_.UpdateTexts([&](SSessionTexts& t) {
        t.loginStatus = -1;
        userId = t.userId;
        loginHash = t.loginHash;
        sessionId = t.sessionId;
    });
    std::vector<STagField> fields;
    AddFixField("用户ID", fields, 1, userId);
    AddFixField("用户密码", fields, 91, loginHash);
    if (!AppendSignature(session_, signer_, userId, fields)) {
        session_.PostTradeEvent(TE_LINK, TL_GAVE_UP);
        return -1;
    }
    if (!sessionId.empty()) {
        // At most six re-logins in one calendar second: a server that keeps demanding one
        // must not make the client flood it.
        int64_t now = Now();
        // The first re-login of a second stores 0 and the next five raise the count to 5. A
        // seventh makes it 6, which is refused; a new second starts again at 0.
        if (now == session_.lastReloginTime.load())
            session_.reloginCount.fetch_add(1);
        else
            session_.reloginCount.store(0);
        if (session_.reloginCount.load() > 5) {
            session_.PostTradeEvent(TE_LINK, TL_GAVE_UP);
            return -1;
        }
        session_.lastReloginTime.store(now);
    }
    std::string msg;
    // The context is the session's address and never null, the one case in which the build returns
    // false.
    BuildFixMessage(MsgTypeText(TMT_LOGIN).c_str(), &fields, &session_, sessionId, msg);
    // Must follow the build, which reads these values; the finished message has its own copy of
    // them.
    for (STagField& f : fields) std::fill(f.value.begin(), f.value.end(), '\0');
    return session_.SendRequest(std::move(msg));
}

bool CLoginFlow::ChangePassword(int kind, const std::string& oldDigest, const std::string& newDigest) {
    if (!session_.IsLinkUsable()) return false;
    // Stored before the request goes out, so the new digest is already in place when the answer
    // arrives. Other kinds leave it alone.
    if (kind == 0) session_.UpdateTexts([&](SSessionTexts& t) { t.pendingHash = newDigest; });
    SendChangePassword(kind, oldDigest, newDigest);
    return true;
}

int CLoginFlow::SendChangePassword(int kind, const std::string& oldDigest, const std::string& newDigest) {
    std::vector<STagField> fields;
    char k[16];
    snprintf(k, sizeof k, "%d", kind);
    AddFixField("密码类型", fields, 8131, k);
    AddFixField("用户密码", fields, 91, oldDigest);
    AddFixField("新密码", fields, 9107, newDigest);
    if (!AppendSignature(session_, signer_, session_.AccountId(), fields)) return -1;
    return SendFields(session_, TMT_CHANGE_PASSWORD, fields);
}

void CLoginFlow::SendLogout() { session_.SendLogout(); }

int CLoginFlow::ParseLoginReply(const FixReply& reply) {
    std::string code;
    GetField(reply, FIX_TAG_RESULT, code);
    // Anything but exactly "0" is a refusal, an empty code included. It changes only the status
    // and its text, so the session ID and account texts stay.
    if (code != "0") {
        std::string text = texts_.GetText(atoi(code.c_str()));
        session_.UpdateTexts([&](SSessionTexts& t) {
            t.loginStatus = -3;
            t.loginStatusText = text;
        });
        return -3;
    }
    std::string access;
    GetField(reply, 9318, access);
    std::string accepted = texts_.GetText(TXT_LOGIN_ACCEPTED);
    session_.UpdateTexts([&](SSessionTexts& t) {
        SetFromTag(t.sessionId, reply, FIX_TAG_SESSION);
        SetFromTag(t.accountId, reply, 1);
        SetFromTag(t.customerName, reply, 9103);
        SetFromTag(t.mustChangePassword, reply, 9095);
        // Tags 8136 to 8140 count only when 8135 is present, and each one that is missing keeps
        // its earlier text. 9305 is read independently of that group.
        if (reply.Has(8135)) {
            GetField(reply, 8135, t.signStatus);
            if (reply.Has(8136)) GetField(reply, 8136, t.signBankText);
            if (reply.Has(8137)) GetField(reply, 8137, t.updateLink);
            if (reply.Has(8139)) GetField(reply, 8139, t.fundSignCode);
            if (reply.Has(8140)) GetField(reply, 8140, t.fundSignStatus);
        }
        if (reply.Has(9305)) GetField(reply, 9305, t.fundSignBank);
        SetFromTag(t.accountType, reply, 9096);
        t.loginStatus = 1;
        t.loginStatusText = accepted;
    });
    session_.SetAccessMask(access);  // stores accessText too
    return 1;
}

// Writes 40 lowercase digits without a terminating zero, so callers must use the length. Too small
// a buffer returns false with nothing written.
bool Sha1Hex(const void* data, size_t length, char* out, size_t outSize, int* outLength) {
    if (!out || outSize < 40) return false;
    unsigned char md[SHA_DIGEST_LENGTH];
    SHA1(static_cast<const unsigned char*>(data), length, md);
    static const char hex[] = "0123456789abcdef";
    for (int i = 0; i < SHA_DIGEST_LENGTH; ++i) {
        // High half first: a byte 0xA7 at i = 1 puts 'a' in out[2] and '7' in out[3].
        out[2 * i] = hex[md[i] >> 4];
        out[2 * i + 1] = hex[md[i] & 15];
    }
    if (outLength) *outLength = 40;
    return true;
}

std::string Sha1Hex(const std::string& data) {
    char out[40];
    Sha1Hex(data.data(), data.size(), out, sizeof out, nullptr);
    return std::string(out, 40);
}

}  // namespace trade
