// A server on 127.0.0.1 that answers whatever it is asked with bytes that mean nothing (no
// HTTP, no package), then closes: a broken server for the program's start-up to meet.
#pragma once
#include <atomic>
#include <cstdint>
#include <thread>

namespace e2e {

class CGarbageServer {
public:
    CGarbageServer();
    ~CGarbageServer();
    CGarbageServer(const CGarbageServer&) = delete;
    CGarbageServer& operator=(const CGarbageServer&) = delete;

    // The port it listens on, 0 when it could not listen.
    unsigned short Port() const { return port_; }
    // How many connections it has answered.
    int Answered() const { return answered_.load(); }

private:
    void Serve();
    uintptr_t listener_ = ~uintptr_t(0);  // a SOCKET: the header leaves winsock out
    unsigned short port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> answered_{0};
    std::thread thread_;
};

}  // namespace e2e
