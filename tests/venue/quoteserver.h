// The venue's quote server: answers each request with the reply configured for its type (the
// little-endian 16-bit word at its start) or, for a type without one, with the request itself
// sent back; pushes a quote update to every client at a steady interval when asked to.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "venueserver.h"

class CQuoteServer : public CVenueServer {
public:
    explicit CQuoteServer(int timeUnitMs = 1000) : CVenueServer(timeUnitMs) {}
    // The thread ends before this class's part of the object goes.
    ~CQuoteServer() override { Close(); }

    void SetReply(uint16_t type, const std::string& payload);
    // A reply built from each request of this type (before a fixed reply of the same type);
    // an empty reply sends nothing.
    using Responder = std::function<std::string(const std::string& request)>;
    void SetResponder(uint16_t type, Responder responder);
    // Sees every request before it is answered (a log, for tests driving a program).
    void SetObserver(std::function<void(const std::string& request)> observer);
    // Before Open: every intervalMs each client gets 'payload' (nothing for 0 or empty).
    void SetPush(const std::string& payload, int intervalMs);
    // Before Open: every intervalMs each client gets the payloads the source makes then.
    using PushSource = std::function<std::vector<std::string>()>;
    void SetPushSource(PushSource source, int intervalMs);
    int Answered() { return answered_.load(); }

    // The request type of a payload, or -1 when it is shorter than two bytes.
    static int RequestType(const std::string& payload);

protected:
    bool Answer(const std::string& request, std::string* reply) override;
    void OnTick() override;

private:
    std::mutex mu_;
    std::map<uint16_t, std::string> replies_;
    std::map<uint16_t, Responder> responders_;
    std::function<void(const std::string& request)> observer_;
    std::string push_;
    PushSource pushSource_;
    std::atomic<int> answered_{0};
};
