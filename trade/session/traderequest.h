// What every request of the session shares: the message bytes from a field list in the
// session's envelope, and the send that hands them to the link only when it is usable.
#pragma once
#include <string>
#include <vector>

#include "fixcodec.h"

namespace trade {

class CTradeSession;

// The complete message of a request: the type's four digits, the fields in order and the
// session's current session id (empty before the first login).
std::string BuildRequest(const CTradeSession& session, int msgType, const std::vector<STagField>& fields);
// BuildRequest then CTradeSession::SendRequest: 0 queued; non-zero when the link was not
// usable (the message is dropped and nothing is reported).
int SendFields(CTradeSession& session, int msgType, const std::vector<STagField>& fields);

// The one-field query "账户ID".
std::vector<STagField> AccountFields(const std::string& accountId);

// The certificate signer of requests that are signed when the certificate flag is set. On
// failure it has shown its error text to the user itself, and the request is not sent.
class IRequestSigner {
public:
    virtual ~IRequestSigner() = default;
    virtual bool Sign(const std::string& text, std::string& signature) = 0;
};
// Tag and label of the signature field.
constexpr int kSignatureTag = 8146;
extern const char kSignatureLabel[];

// Appends the signature of text when signing is on. False when signing is on and fails (or
// no signer is there): the request must not go out.
bool AppendSignature(const CTradeSession& session, IRequestSigner* signer, const std::string& text,
                     std::vector<STagField>& fields);

}  // namespace trade
