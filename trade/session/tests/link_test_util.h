// Shared pieces of the connection, login and dispatcher tests: a link that records what is
// sent, a host window that keeps the texts of its message boxes, the texts the tests use, a
// fake signing component, and server messages built the way the venue builds them.
#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "fixcodec.h"
#include "session_test_util.h"
#include "signing.h"
#include "tradenotify.h"
#include "tradesession.h"
#include "tradetexts.h"
#include "yav_msg.h"

namespace linktest {

// What the session posts its events to the test's notify window as.
constexpr unsigned kEventMsg = 1030;

using sessiontest::FakeLink;

inline trade::CTradeTextMap Texts() {
    trade::CTradeTextMap t;
    t.Set(5, "账户已冻结");
    t.Set(3, "密码错误");
    t.Set(1059, "错误信息");
    t.Set(1133, "no account");
    t.Set(1134, "错误码");
    t.Set(1137, "密码修改成功");
    t.Set(1272, "登录成功");
    t.Set(2056, "no class");
    t.Set(2057, "no interface");
    t.Set(2058, "no certificate");
    return t;
}

// A component whose answers the test decides.
struct FakeCertState {
    std::atomic<int> createResult{trade::CERT_CREATED};
    std::atomic<bool> initOk{true};
    std::atomic<bool> signOk{true};
    std::mutex mu;
    std::string subjectSeen;
    std::vector<std::string> signedTexts;
};

class FakeCert : public trade::ICertComponent {
public:
    explicit FakeCert(FakeCertState& s) : s_(s) {}
    bool Initialize(const std::string& subject) override {
        std::lock_guard<std::mutex> g(s_.mu);
        s_.subjectSeen = subject;
        return s_.initOk.load();
    }
    bool SignData(const std::string& text, std::string& sig) override {
        std::lock_guard<std::mutex> g(s_.mu);
        s_.signedTexts.push_back(text);
        if (!s_.signOk.load()) return false;
        sig = "SIG(" + text + ")";
        return true;
    }
    std::string LastErrorText() override { return s_.initOk.load() ? "sign failed" : "certificate not found"; }

private:
    FakeCertState& s_;
};

inline trade::CertComponentFactory FakeFactory(FakeCertState& s) {
    return [&s](int* result) -> std::unique_ptr<trade::ICertComponent> {
        *result = s.createResult.load();
        if (*result != trade::CERT_CREATED) return nullptr;
        return std::unique_ptr<trade::ICertComponent>(new FakeCert(s));
    };
}

// Server message text (the envelope built independently of the client's codec).
std::string ServerMessage(const std::string& type, const std::vector<std::pair<int, std::string>>& fields,
                          const std::string& session = "SID-7F3A");

// Field of a sent message (first value), "" when missing.
std::string FieldOf(const std::string& message, int tag);
bool HasField(const std::string& message, int tag);

inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

}  // namespace linktest
