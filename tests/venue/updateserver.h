// The venue's update server: a small HTTP/1.x server on 127.0.0.1 that answers a GET of its
// manifest path (with or without the leading "/") with the manifest text, and anything else
// with 404. Switches make it misbehave the ways a real one does: answer 404 to everything,
// send no length (the body ends with the connection), accept and never answer, or send a body
// far larger than a manifest.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

enum UPDATE_FAULT { UPDATE_FAULT_NONE, UPDATE_FAULT_404, UPDATE_FAULT_NO_LENGTH, UPDATE_FAULT_STALL, UPDATE_FAULT_OVERSIZE };

bool ParseUpdateFault(const std::string& name, UPDATE_FAULT* fault);

class CUpdateServer {
public:
    CUpdateServer() = default;
    ~CUpdateServer() { Close(); }
    CUpdateServer(const CUpdateServer&) = delete;
    CUpdateServer& operator=(const CUpdateServer&) = delete;

    // Before Open.
    void SetManifest(const std::string& path, const std::string& text);
    void SetFault(UPDATE_FAULT fault) { fault_.store(fault); }
    // The size of the body the oversize fault announces and sends.
    static const size_t kOversizeBytes = 2u * 1024u * 1024u;

    // Listens on 127.0.0.1 (0: any free port); the port, or 0 when it cannot.
    uint16_t Open(uint16_t port);
    void Close();
    uint16_t Port() const { return port_; }
    // The request lines received so far ("GET /path HTTP/1.1").
    std::vector<std::string> RequestLines();

    // The answer to one request head, as bytes on the wire ("" for a stall).
    std::string Answer(const std::string& head);

private:
    void AcceptLoop();
    void Serve(int socket);

    std::string manifestPath_, manifest_;
    std::atomic<int> fault_{UPDATE_FAULT_NONE};
    std::atomic<bool> stop_{false};
    int listen_ = -1;
    uint16_t port_ = 0;
    std::thread acceptThread_;
    std::mutex mu_;
    std::vector<std::thread> workers_;
    std::vector<std::string> requestLines_;
};
