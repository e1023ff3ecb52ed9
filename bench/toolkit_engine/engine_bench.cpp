// Framed packages over one loopback link, one direction: through the engine (Send on one
// owner, OnRecvPkg on another) and, in the same run, from a blocking writer to a plain
// blocking reader that cuts the same frames and copies each package out, as the engine does.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "hmbasesockif.h"
#include "hmsockprim.h"
#include "pkgframe.h"

namespace {

using Clock = std::chrono::steady_clock;

class BenchSock : public CHMBaseSockIf {
public:
    int VGetOnePkgLen(const char* data, int available, SHMLinkInfo*) override {
        return GetFramePkgLen(data, available);
    }
    void OnRecvPkg(SHMLinkInfo*, CMyBuffer* pkg, int*) override {
        bytes.fetch_add(pkg->Used(), std::memory_order_relaxed);
        pkgs.fetch_add(1, std::memory_order_release);
    }
    void OnConnected(SHMLinkInfo*) override { up = true; }
    std::atomic<long long> pkgs{0}, bytes{0};
    std::atomic<bool> up{false};
};

// Sleeping between polls leaves the cores to the link's threads, at the price of a measured time
// that may run on 200 microseconds or more past the last package.
void WaitFor(const std::atomic<long long>& v, long long target) {
    while (v.load(std::memory_order_acquire) < target) std::this_thread::sleep_for(std::chrono::microseconds(200));
}

struct EngineLink {
    BenchSock server, client;
    std::string id;
    // Listen and Connect wait until both owners run, and the constructor returns only once the
    // client is connected, so Run can send at once.
    EngineLink() {
        server.Start();
        client.Start();
        while (!server.IsRunning() || !client.IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        uint16_t port = 0;
        server.Listen(nullptr, "127.0.0.1", 0, &port);
        id = client.Connect(nullptr, "127.0.0.1", port);
        while (!client.up) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~EngineLink() {
        client.PostQuit();
        client.Join();
        server.PostQuit();
        server.Join();
    }
    double Run(const std::string& body, int count) {
        // pkgs is never reset: after a first run of 4000 the second waits for 8000. The count is
        // settled here because each run ends only when its packages have arrived.
        long long target = server.pkgs.load() + count;
        auto t0 = Clock::now();
        for (int i = 0; i < count; ++i) {
            CMyBuffer* b = new CMyBuffer;
            MakePkg(b, body.data(), static_cast<int32_t>(body.size()));
            // The buffer goes to the engine together with its deleter, so Run must not touch it
            // afterwards.
            client.Send(id, b, CMyBuffer::Delete, 1, 1, 3);
        }
        WaitFor(server.pkgs, target);
        return std::chrono::duration<double>(Clock::now() - t0).count();
    }
};

struct PlainLink {
    yavsock::Handle listener = yavsock::kNoSocket, writer = yavsock::kNoSocket, reader = yavsock::kNoSocket;
    PlainLink() {
        yavsock::Startup();
        listener = yavsock::OpenTcp();
        yavsock::Bind(listener, 0x7F000001u, 0);
        yavsock::Listen(listener, 4);
        uint16_t port = 0;
        yavsock::LocalAddr(listener, nullptr, &port);
        writer = yavsock::OpenTcp();
        yavsock::SetLinkOptions(writer, kLinkSockBufBytes);
        // One thread can set up both ends: the listen backlog lets the connection complete before
        // Accept is called.
        yavsock::Connect(writer, 0x7F000001u, port);
        reader = yavsock::Accept(listener, nullptr, nullptr);
        yavsock::SetLinkOptions(reader, kLinkSockBufBytes);
    }
    ~PlainLink() {
        yavsock::Close(writer);
        yavsock::Close(reader);
        yavsock::Close(listener);
    }
    // Frames are built as the engine's caller builds them, one buffer each, and written whole.
    double Run(const std::string& body, int count) {
        auto t0 = Clock::now();
        // Writing needs a thread of its own: with blocking sockets, a writer that went first would
        // stall once the socket buffers were full and nobody was reading.
        std::thread w([&] {
            for (int i = 0; i < count; ++i) {
                CMyBuffer b;
                MakePkg(&b, body.data(), static_cast<int32_t>(body.size()));
                int off = 0;
                while (off < b.Used()) {
                    int n = yavsock::Send(writer, b.read + off, b.Used() - off);
                    if (n < 0) return;
                    off += n;
                }
            }
        });
        std::vector<char> buf(65536 + 8);
        int have = 0, got = 0;
        while (got < count) {
            int n = yavsock::Recv(reader, buf.data() + have, static_cast<int>(buf.size()) - 8 - have);
            if (n < 0) break;
            have += n;
            int off = 0;
            for (;;) {
                int len = GetFramePkgLen(buf.data() + off, have - off);
                // Stops at a frame without a positive length or whose end has not arrived; the
                // next Recv adds bytes behind it.
                if (len <= 0 || len > have - off) {
                    // A frame longer than the usable space could never be completed: with len
                    // 70000 the buffer grows to 70008, and resize keeps the bytes already read.
                    if (len > static_cast<int>(buf.size()) - 8) buf.resize(size_t(len) + 8);
                    break;
                }
                CMyBuffer* pkg = new CMyBuffer;
                pkg->Create(len);
                memcpy(pkg->write, buf.data() + off, size_t(len));
                pkg->write += len;
                benchmark::DoNotOptimize(pkg->data);
                CMyBuffer::Delete(pkg);
                off += len;
                ++got;
            }
            // The unfinished frame moves to the front for the next Recv to append to: of 300 bytes
            // holding frames of 120, two are cut, off is 240 and 60 stay. The ranges may overlap,
            // hence memmove.
            memmove(buf.data(), buf.data() + off, size_t(have - off));
            have -= off;
        }
        w.join();
        return std::chrono::duration<double>(Clock::now() - t0).count();
    }
};

void BM_Loopback(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const int count = size >= 4096 ? 4000 : 100000;
    std::string body(size_t(size), 'b');
    EngineLink engine;
    PlainLink plain;
    double engineSec = 0, plainSec = 0;
    for (auto _ : state) {
        // Both runs fall inside the benchmark's own time, so the speed of each path is read from
        // the counters.
        engineSec += engine.Run(body, count);
        plainSec += plain.Run(body, count);
    }
    double n = double(count) * double(state.iterations());
    double mb = n * (size + kPkgHeaderLen) / 1e6;
    state.counters["engine_pkg/s"] = n / engineSec;
    state.counters["plain_pkg/s"] = n / plainSec;
    state.counters["engine_MB/s"] = mb / engineSec;
    state.counters["plain_MB/s"] = mb / plainSec;
    // Both sides move the same packages, so the inverted times give engine rate over plain rate: 2
    // s plain against 4 s engine is 0.5.
    state.counters["ratio"] = plainSec / engineSec;
}
BENCHMARK(BM_Loopback)->Arg(100)->Arg(8192)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
