// The venue's balance server: answers the two-byte request {1, kind} with five (or two)
// 36-byte entries, each a trade server and a quote server as a 16-byte address text and a
// 16-bit little-endian port.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "venueserver.h"

struct SVenueServerPair {
    std::string tradeHost;
    int tradePort = 0;
    std::string quoteHost;
    int quotePort = 0;
};

class CBalanceServer : public CVenueServer {
public:
    explicit CBalanceServer(int timeUnitMs = 1000) : CVenueServer(timeUnitMs) {}
    // The thread ends before this class's part of the object goes.
    ~CBalanceServer() override { Close(); }

    // Up to five pairs; entries left over are sent empty. With 'two' the reply is the first two
    // entries only (72 bytes).
    void SetPairs(const std::vector<SVenueServerPair>& pairs, bool two = false);
    // Sends these bytes as the reply instead, whatever their length.
    void SetRawReply(const std::string& payload);
    // The kind bytes of the requests answered so far.
    std::vector<int> Kinds();

    // The reply payload for these pairs (a host text longer than 15 characters fills its 16
    // bytes without a terminator, as a careless server would send it).
    static std::string EncodePairs(const std::vector<SVenueServerPair>& pairs, bool two);

protected:
    bool Answer(const std::string& request, std::string* reply) override;

private:
    std::mutex mu_;
    std::string reply_;
    std::vector<int> kinds_;
};
