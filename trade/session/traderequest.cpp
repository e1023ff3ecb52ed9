/*
 * Builds request messages from field lists and passes them to the session's send, with an optional
 * signature field added beforehand.
 */
#include "traderequest.h"

#include "tradesession.h"

namespace trade {

const char kSignatureLabel[] = "CFCA验签数据";

std::string BuildRequest(const CTradeSession& session, int msgType, const std::vector<STagField>& fields) {
    std::string msg;
    BuildFixMessage(std::to_string(msgType).c_str(), &fields, &session, session.SessionId(), msg);
    return msg;
}

// The session id is copied while the message is built, so textLock is already released when
// SendRequest takes linkLock.
int SendFields(CTradeSession& session, int msgType, const std::vector<STagField>& fields) {
    return session.SendRequest(BuildRequest(session, msgType, fields));
}

std::vector<STagField> AccountFields(const std::string& accountId) {
    std::vector<STagField> f;
    AddFixField("账户ID", f, 1, accountId);
    return f;
}

bool AppendSignature(const CTradeSession& session, IRequestSigner* signer, const std::string& text,
                     std::vector<STagField>& fields) {
    if (session.localSetup.Get().signingEnabled == 0) return true;
    std::string signature;
    if (!signer || !signer->Sign(text, signature)) return false;
    // Added after the fields already present; on the failure path above, the list is left
    // unchanged.
    AddFixField(kSignatureLabel, fields, kSignatureTag, signature);
    return true;
}

}  // namespace trade
