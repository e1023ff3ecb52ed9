// Quote pushes of 100-byte payloads from the venue's quote server through the quote link
// (receive thread, connection thread, checksum, exact-length copy, post) to a recording
// window that frees each payload, as the main program's frame does. Beside it, in the same
// run, the toolkit alone: the same pushes to a bare socket owner that only counts packages.
//   BM_PushRate     pushes/s sustained over 200,000 pushes (the venue writes them 50 at a
//                   time, so that its own sending does not set the pace)
//   BM_PushLatency  median and 99th percentile from the venue's send to the window at
//                   10,000 pushes/s (the payload carries its send time)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "clientcommthread.h"
#include "pkgframe.h"
#include "quoteserver.h"
#include "yav_msg_sink.h"

namespace {

using Clock = std::chrono::steady_clock;
const unsigned kQuoteMsg = 1025;
const size_t kPayload = 100;

int64_t NowNs() { return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count(); }

// Where the packages end up: counts them and keeps the latency of each, whatever the path.
struct Arrivals {
    std::atomic<long long> count{0};
    std::vector<int64_t> latencyNs;
    std::atomic<size_t> next{0};
    void Reset(size_t expected) {
        count = 0;
        next = 0;
        latencyNs.assign(expected, 0);
    }
    void Note(const char* payload, int length) {
        if (length >= 8) {
            int64_t sent = 0;
            memcpy(&sent, payload, 8);
            size_t i = next.fetch_add(1);
            if (i < latencyNs.size()) latencyNs[i] = NowNs() - sent;
        }
        count.fetch_add(1, std::memory_order_release);
    }
};

// The toolkit alone: a socket owner that unpacks nothing and posts nothing. It keeps its
// link alive as the quote link does: a venue that hears nothing for 35 s drops the link, and
// on a loaded machine the other side's pushes can take that long.
class BareSock : public CHMBaseSockIf {
public:
    explicit BareSock(Arrivals* a) : arrivals_(a) {}
    int VGetOnePkgLen(const char* data, int available, SHMLinkInfo*) override { return GetFramePkgLen(data, available); }
    CMyBuffer* VMakeHeartbeatPkg(SHMLinkInfo*, HMFreeFn* freeFn) override { return MakeHeartbeatPkg(freeFn); }
    void OnRecvPkg(SHMLinkInfo*, CMyBuffer* pkg, int*) override {
        const char* body = pkg->read + kPkgHeaderLen;
        int length = pkg->Used() - kPkgHeaderLen;
        if (IsHeartbeatBody(body, length)) return;
        arrivals_->Note(body, length);
    }
    void OnConnected(SHMLinkInfo*) override { up = true; }
    std::atomic<bool> up{false};

private:
    Arrivals* arrivals_;
};

// A lost link would leave the run waiting for pushes that never come: give up with a
// message long before the test's own limit.
void WaitFor(const std::function<bool()>& pred, const char* what) {
    const Clock::time_point end = Clock::now() + std::chrono::seconds(120);
    while (!pred()) {
        if (Clock::now() > end) {
            fprintf(stderr, "quote link bench: gave up waiting for %s\n", what);
            std::exit(2);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// A venue quote server with one client of each kind connected to it.
struct Rig {
    CQuoteServer venue;
    Arrivals linkArrivals, bareArrivals;
    yavos::RecordingWindow window;
    std::unique_ptr<CClientCommThread> link;
    std::unique_ptr<BareSock> bare;
    std::string linkSide, bareSide;  // the venue's ids of the two links

    Rig() {
        venue.Open(0);
        window.SetHandler([this](const yavos::RecordedMessage& m) -> intptr_t {
            if (m.msg == kQuoteMsg && m.wParam) {
                char* block = reinterpret_cast<char*>(m.wParam);
                linkArrivals.Note(block, static_cast<int>(m.lParam));
                delete[] block;
            }
            return 0;
        });
        link.reset(new CClientCommThread);
        link->SetReceiver(window.Handle(), kQuoteMsg);
        SLinkServer s;
        s.host = "127.0.0.1";
        s.port = venue.Port();
        link->SetServers({s});
        link->Start();
        WaitFor([&] { return link->IsOnline() == 1 && venue.LinkCount() == 1; }, "the quote link");
        linkSide = venue.LinkIds()[0];
        bare.reset(new BareSock(&bareArrivals));
        bare->Start();
        WaitFor([&] { return bare->IsRunning(); }, "the bare socket's thread");
        bare->Connect(nullptr, "127.0.0.1", venue.Port());
        WaitFor([&] { return bare->up && venue.LinkCount() == 2; }, "the bare link");
        for (const std::string& id : venue.LinkIds())
            if (id != linkSide) bareSide = id;
    }
    ~Rig() {
        link->PostQuit();
        link->Join();
        bare->PostQuit();
        bare->Join();
        venue.Close();
    }
    // Pushes 'count' payloads to one side, paced at 'perSecond' (0: as fast as possible), and
    // waits for all of them; the seconds it took.
    double Push(const std::string& to, Arrivals& arrivals, int count, int perSecond, int batch = 1) {
        arrivals.Reset(size_t(count));
        window.Clear();
        std::string payload(kPayload, 'q');
        int64_t start = NowNs();
        if (batch > 1) {
            std::vector<std::string> group(size_t(batch), payload);
            for (int i = 0; i < count; i += batch) {
                int64_t now = NowNs();
                for (std::string& p : group) memcpy(&p[0], &now, 8);
                if (count - i < batch) group.resize(size_t(count - i));
                venue.SendBatch(to, group);
            }
            WaitFor([&] { return arrivals.count.load(std::memory_order_acquire) >= count; }, "the pushes");
            return double(NowNs() - start) / 1e9;
        }
        for (int i = 0; i < count; ++i) {
            if (perSecond > 0) {
                // Sleep to near the due time, then spin: the pacer must not hold a core the
                // link's own threads need.
                int64_t due = start + int64_t(i) * 1000000000LL / perSecond;
                int64_t ahead = due - NowNs();
                if (ahead > 80000) std::this_thread::sleep_for(std::chrono::nanoseconds(ahead - 60000));
                while (NowNs() < due) {
                }
            }
            int64_t now = NowNs();
            memcpy(&payload[0], &now, 8);
            venue.SendPayload(to, payload);
        }
        WaitFor([&] { return arrivals.count.load(std::memory_order_acquire) >= count; }, "the pushes");
        return double(NowNs() - start) / 1e9;
    }
};

Rig& TheRig() {
    static Rig rig;
    return rig;
}

double PercentileUs(std::vector<int64_t> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = std::min(v.size() - 1, size_t(q * double(v.size())));
    return double(v[i]) / 1000.0;
}

void BM_PushRate(benchmark::State& state) {
    Rig& rig = TheRig();
    const int count = 200000;
    double linkSec = 0, bareSec = 0;
    for (auto _ : state) {
        linkSec += rig.Push(rig.linkSide, rig.linkArrivals, count, 0, 50);
        bareSec += rig.Push(rig.bareSide, rig.bareArrivals, count, 0, 50);
    }
    double n = double(count) * double(state.iterations());
    state.counters["link_push/s"] = n / linkSec;
    state.counters["toolkit_pkg/s"] = n / bareSec;
    state.counters["link/toolkit"] = bareSec / linkSec;
}
BENCHMARK(BM_PushRate)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_PushLatency(benchmark::State& state) {
    Rig& rig = TheRig();
    const int rate = 10000, count = 20000;
    std::vector<int64_t> link, bare;
    for (auto _ : state) {
        rig.Push(rig.linkSide, rig.linkArrivals, count, rate);
        link.insert(link.end(), rig.linkArrivals.latencyNs.begin(), rig.linkArrivals.latencyNs.end());
        rig.Push(rig.bareSide, rig.bareArrivals, count, rate);
        bare.insert(bare.end(), rig.bareArrivals.latencyNs.begin(), rig.bareArrivals.latencyNs.end());
    }
    state.counters["link_p50_us"] = PercentileUs(link, 0.50);
    state.counters["link_p99_us"] = PercentileUs(link, 0.99);
    state.counters["toolkit_p50_us"] = PercentileUs(bare, 0.50);
    state.counters["toolkit_p99_us"] = PercentileUs(bare, 0.99);
    state.counters["link_p90_us"] = PercentileUs(link, 0.90);
    state.counters["toolkit_p90_us"] = PercentileUs(bare, 0.90);
}
BENCHMARK(BM_PushLatency)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
