/*
 * Holds the configured replies, responders and push sources under one mutex and uses them on each
 * request and tick. A request goes to the observer first, then to a responder for its type, then
 * to a fixed reply, and is echoed back when neither exists or it is too short to have a type. Both
 * push setters set the same tick interval, so the later call decides it.
 */
#include "quoteserver.h"

int CQuoteServer::RequestType(const std::string& payload) {
    if (payload.size() < 2) return -1;
    return static_cast<unsigned char>(payload[0]) | (static_cast<unsigned char>(payload[1]) << 8);
}

void CQuoteServer::SetReply(uint16_t type, const std::string& payload) {
    std::lock_guard<std::mutex> g(mu_);
    replies_[type] = payload;
}

void CQuoteServer::SetPush(const std::string& payload, int intervalMs) {
    {
        std::lock_guard<std::mutex> g(mu_);
        push_ = payload;
    }
    SetTickMs(payload.empty() ? 0 : intervalMs);
}

void CQuoteServer::SetPushSource(PushSource source, int intervalMs) {
    {
        std::lock_guard<std::mutex> g(mu_);
        pushSource_ = std::move(source);
    }
    SetTickMs(pushSource_ ? intervalMs : 0);
}

void CQuoteServer::SetResponder(uint16_t type, Responder responder) {
    std::lock_guard<std::mutex> g(mu_);
    responders_[type] = std::move(responder);
}

void CQuoteServer::SetObserver(std::function<void(const std::string& request)> observer) {
    std::lock_guard<std::mutex> g(mu_);
    observer_ = std::move(observer);
}

bool CQuoteServer::Answer(const std::string& request, std::string* reply) {
    int type = RequestType(request);
    {
        std::lock_guard<std::mutex> g(mu_);
        // The observer and the responder run with mu_ held, so neither may call a setter of this
        // server: the mutex is not recursive and the call would deadlock.
        if (observer_) observer_(request);
        auto r = type >= 0 ? responders_.find(static_cast<uint16_t>(type)) : responders_.end();
        if (r != responders_.end()) {
            *reply = r->second(request);
            answered_.fetch_add(1);
            return !reply->empty();  // an empty reply is held back (or never sent)
        }
        auto it = type >= 0 ? replies_.find(static_cast<uint16_t>(type)) : replies_.end();
        *reply = it != replies_.end() ? it->second : request;
    }
    answered_.fetch_add(1);
    return true;
}

void CQuoteServer::OnTick() {
    std::string push;
    PushSource source;
    {
        std::lock_guard<std::mutex> g(mu_);
        push = push_;
        source = pushSource_;
    }
    // Sent from copies after the lock is released, so a slow push source does not hold up Answer.
    if (!push.empty()) PushAll(push);
    if (source)
        for (const std::string& payload : source()) PushAll(payload);
}
