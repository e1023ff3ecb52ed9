// The reply dispatcher: every body the trade connection receives (heartbeats aside) is checked,
// parsed and turned into session updates, follow-up requests and notifications to the panels
// and the host. Runs on the connection thread, one message at a time; a body that fails its
// trailer check or cannot be parsed is dropped without harm.
#pragma once
#include <cstddef>
#include <string>

#include "commthread.h"
#include "fixcodec.h"
#include "loginflow.h"
#include "tradetexts.h"

namespace trade {

class CTradeSession;

class CReplyDispatcher : public ITradeConnHandler {
public:
    CReplyDispatcher(CTradeSession& session, const ITradeTexts& texts, CLoginFlow& login);

    void DispatchReply(const char* body, size_t length);

    void OnLinkUp() override;
    void OnReply(const char* body, size_t length) override { DispatchReply(body, length); }
    bool LoginRefused() override;

private:
    void OnFailure(const std::string& type, const FixReply& reply, const std::string& code,
                   const std::string& text);
    void OnSuccess(const std::string& type, const FixReply& reply);
    // The rows tested before the spot and warehouse handlers; true when the message is done.
    bool OnSuccessFirst(int type, const FixReply& reply);
    void OnSuccessLast(int type, const FixReply& reply);
    void OnLoginAccepted();

    CTradeSession& session_;
    const ITradeTexts& texts_;
    CLoginFlow& login_;
};

}  // namespace trade
