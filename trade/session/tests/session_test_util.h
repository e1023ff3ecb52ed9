// Pieces the session's tests share: a link that records what is sent instead of sending it,
// and field separators written as '|' in test texts.
#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "fixcodec.h"
#include "tradesession.h"

namespace sessiontest {

// Safe to send through from several threads; single-threaded tests may read `sent` directly.
class FakeLink : public trade::ITradeLink {
public:
    std::atomic<bool> usable{true};
    bool IsUsable() const override { return usable.load(); }
    int SendPkg(std::string&& m) override {
        std::lock_guard<std::mutex> g(mu);
        sent.push_back(std::move(m));
        return 0;
    }
    std::vector<std::string> Sent() {
        std::lock_guard<std::mutex> g(mu);
        return sent;
    }
    // Message types of what was sent, in order.
    std::vector<std::string> Types() {
        std::vector<std::string> out;
        for (const std::string& m : Sent()) {
            trade::FixReply r;
            std::string t;
            if (trade::DecodeReply(m.data(), m.size(), r)) trade::GetField(r, 1035, t);
            out.push_back(t);
        }
        return out;
    }
    void Clear() {
        std::lock_guard<std::mutex> g(mu);
        sent.clear();
    }
    std::mutex mu;
    std::vector<std::string> sent;
};

// Test texts write the separator as '|'.
inline std::string Soh(std::string s) {
    for (char& c : s)
        if (c == '|') c = '\x01';
    return s;
}

}  // namespace sessiontest
