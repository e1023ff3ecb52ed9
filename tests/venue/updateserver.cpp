/*
 * Runs a small HTTP server on the loopback address that serves one manifest text and can misbehave
 * on demand. Open binds the port and starts an accept thread, which gives each connection its own
 * worker in Serve. Serve reads the request head, and Answer logs its first line and builds the
 * reply that the current fault calls for. mu_ guards the request log and the worker list, while
 * stop_ ends the loops when Close is called.
 */
#include "updateserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "loopbacklisten.h"

namespace {

std::string WithoutLeadingSlash(const std::string& path) { return path.compare(0, 1, "/") == 0 ? path.substr(1) : path; }

std::string Response(const std::string& status, const std::string& body, bool withLength) {
    std::string head = "HTTP/1.1 " + status + "\r\nContent-Type: text/xml\r\nConnection: close\r\n";
    // Without the length, the client can find the body's end only by the connection closing.
    if (withLength) head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return head + "\r\n" + body;
}

// send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a closed
// link into an error instead of a SIGPIPE that would end the process.
bool SendAll(int s, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = send(s, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;  // the client stopped reading (an oversize body) or left
        sent += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

// An unknown name returns false and leaves *fault as it was.
bool ParseUpdateFault(const std::string& name, UPDATE_FAULT* fault) {
    static const struct {
        const char* name;
        UPDATE_FAULT fault;
    } names[] = {{"none", UPDATE_FAULT_NONE},
                 {"404", UPDATE_FAULT_404},
                 {"nolength", UPDATE_FAULT_NO_LENGTH},
                 {"stall", UPDATE_FAULT_STALL},
                 {"oversize", UPDATE_FAULT_OVERSIZE}};
    for (const auto& n : names)
        if (name == n.name) {
            *fault = n.fault;
            return true;
        }
    return false;
}

// Takes no lock, though the workers read both values in Answer: call it before Open.
void CUpdateServer::SetManifest(const std::string& path, const std::string& text) {
    manifestPath_ = WithoutLeadingSlash(path);
    manifest_ = text;
}

// An empty result tells Serve to stall. The line is logged before the fault is looked at, so
// stalled and refused requests are counted too.
std::string CUpdateServer::Answer(const std::string& head) {
    std::string line = head.substr(0, head.find("\r\n"));
    {
        std::lock_guard<std::mutex> g(mu_);
        requestLines_.push_back(line);
    }
    const UPDATE_FAULT fault = static_cast<UPDATE_FAULT>(fault_.load());
    if (fault == UPDATE_FAULT_STALL) return "";
    // "GET <path> HTTP/1.x"; the path is compared without its leading "/" and query.
    size_t a = line.find(' '), b = line.rfind(' ');
    std::string method = line.substr(0, a);
    // For "GET /a/v.xml?x=1 HTTP/1.1", a is 3 and b is 16, which cuts 12 characters; the next line
    // leaves "a/v.xml".
    std::string path = a != std::string::npos && b > a ? line.substr(a + 1, b - a - 1) : "";
    path = WithoutLeadingSlash(path.substr(0, path.find('?')));
    if (fault == UPDATE_FAULT_404 || method != "GET" || path != manifestPath_)
        return Response("404 Not Found", "not found", true);
    if (fault == UPDATE_FAULT_OVERSIZE) return Response("200 OK", std::string(kOversizeBytes, 'x'), true);
    return Response("200 OK", manifest_, fault != UPDATE_FAULT_NO_LENGTH);
}

uint16_t CUpdateServer::Open(uint16_t port) {
    Close();
    stop_ = false;
    listen_ = OpenLoopbackListener(port, 16, &port_);
    if (listen_ < 0) return 0;
    acceptThread_ = std::thread([this] { AcceptLoop(); });
    return port_;
}

void CUpdateServer::Close() {
    stop_ = true;
    // The accept thread ends first, so that no worker is added after the swap. The workers are
    // joined outside mu_, because Answer takes it and would deadlock.
    if (acceptThread_.joinable()) acceptThread_.join();
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> g(mu_);
        workers.swap(workers_);
    }
    for (std::thread& t : workers) t.join();
    if (listen_ >= 0) close(listen_);
    listen_ = -1;
}

std::vector<std::string> CUpdateServer::RequestLines() {
    std::lock_guard<std::mutex> g(mu_);
    return requestLines_;
}

// Polls in short steps so Close is seen at once, whatever the clients do.
void CUpdateServer::AcceptLoop() {
    while (!stop_) {
        pollfd p = {listen_, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        int s = accept(listen_, nullptr, nullptr);
        if (s < 0) continue;
        std::lock_guard<std::mutex> g(mu_);
        workers_.emplace_back([this, s] { Serve(s); });
    }
}

void CUpdateServer::Serve(int s) {
    // The size is checked before each read, so head can reach 16383 + 2048 = 18431 bytes.
    std::string head;
    char buf[2048];
    // The head, bounded: a client that sends more than a request head is not answered.
    while (!stop_ && head.find("\r\n\r\n") == std::string::npos && head.size() < 16384) {
        pollfd p = {s, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        ssize_t n = recv(s, buf, sizeof buf, 0);
        if (n <= 0) break;
        head.append(buf, static_cast<size_t>(n));
    }
    if (!stop_ && head.find("\r\n\r\n") != std::string::npos) {
        std::string reply = Answer(head);
        if (!reply.empty()) {
            timeval wait = {2, 0};  // a client that stops reading must not hold the server
            setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
            SendAll(s, reply);
        } else {
            // A stall: the link stays open and silent until the client gives up.
            while (!stop_) {
                pollfd p = {s, POLLIN, 0};
                // Bytes that still arrive are dropped; a result of 0 or less means the client has
                // gone.
                if (poll(&p, 1, 50) > 0 && recv(s, buf, sizeof buf, 0) <= 0) break;
            }
        }
    }
    shutdown(s, SHUT_RDWR);
    close(s);
}
