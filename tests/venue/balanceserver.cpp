/*
 * Plays back one stored reply to each well-formed request and logs the request's kind. SetPairs
 * encodes a reply and SetRawReply stores one as it stands; Answer hands it out whatever the kind.
 * One mutex guards the reply and the log, so either can be changed or read while requests are
 * being answered.
 */
#include "balanceserver.h"

#include <cstring>

namespace {

void PutEntryText(std::string& out, const std::string& text) {
    char field[16] = {};
    memcpy(field, text.data(), text.size() < 16 ? text.size() : 16);
    out.append(field, 16);
}

// Low byte first: 8080 (0x1F90) goes out as 0x90, 0x1F.
void PutPort(std::string& out, int port) {
    uint16_t v = static_cast<uint16_t>(port);
    out.push_back(static_cast<char>(v & 255u));
    out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

std::string CBalanceServer::EncodePairs(const std::vector<SVenueServerPair>& pairs, bool two) {
    std::string out;
    size_t n = two ? 2 : 5;
    for (size_t i = 0; i < n; ++i) {
        SVenueServerPair p = i < pairs.size() ? pairs[i] : SVenueServerPair();
        PutEntryText(out, p.tradeHost);
        PutPort(out, p.tradePort);
        PutEntryText(out, p.quoteHost);
        PutPort(out, p.quotePort);
    }
    return out;
}

void CBalanceServer::SetPairs(const std::vector<SVenueServerPair>& pairs, bool two) {
    std::lock_guard<std::mutex> g(mu_);
    reply_ = EncodePairs(pairs, two);
}

void CBalanceServer::SetRawReply(const std::string& payload) {
    std::lock_guard<std::mutex> g(mu_);
    reply_ = payload;
}

std::vector<int> CBalanceServer::Kinds() {
    std::lock_guard<std::mutex> g(mu_);
    return kinds_;
}

bool CBalanceServer::Answer(const std::string& request, std::string* reply) {
    if (request.size() != 2 || request[0] != 1) return false;
    std::lock_guard<std::mutex> g(mu_);
    // The unsigned cast keeps kinds above 127 positive: 0xC8 is logged as 200, not -56.
    kinds_.push_back(static_cast<unsigned char>(request[1]));
    *reply = reply_;
    return true;
}
