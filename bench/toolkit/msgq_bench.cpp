// Messages posted and dispatched per second through CHMMsgQ, against a plain
// mutex + deque + condition-variable queue doing the same work in the same run.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "hmmsgq.h"

namespace {

using Clock = std::chrono::steady_clock;
const int kMessages = 200000;

class CountingQ : public CHMMsgQ {
public:
    void OnMsg(const SHMMsg& m) override {
        sum += m.p1;
        // Adding with a separate load and store avoids an atomic read-modify-write, but it counts
        // right only while a single thread runs OnMsg. The release store pairs with the acquire
        // load in the lambda given to Round.
        handled.store(handled.load(std::memory_order_relaxed) + 1, std::memory_order_release);
    }
    std::atomic<long> handled{0};
    long sum = 0;
};

// The baseline: what one would write without the toolkit.
class PlainQ {
public:
    struct Msg {
        int type;
        void* data;
        intptr_t extra;
        int p1;
    };
    void Post(const Msg& m) {
        {
            std::lock_guard<std::mutex> g(mu_);
            q_.push_back(m);
        }
        cv_.notify_one();
    }
    void Run() {
        std::deque<Msg> batch;
        for (;;) {
            {
                std::unique_lock<std::mutex> g(mu_);
                cv_.wait(g, [&] { return !q_.empty() || stop_; });
                // Quitting waits for an empty queue, so messages posted before Quit are still
                // dispatched.
                if (q_.empty() && stop_) return;
                // The batch is empty here, so the swap leaves posters an empty deque and the loop
                // below runs without the lock: one lock per batch, not per message.
                batch.swap(q_);
            }
            for (const Msg& m : batch) {
                sum += m.p1;
                handled.store(handled.load(std::memory_order_relaxed) + 1, std::memory_order_release);
            }
            batch.clear();
        }
    }
    void Quit() {
        {
            std::lock_guard<std::mutex> g(mu_);
            // Set under the mutex: otherwise Run could test the predicate, miss the notify and
            // sleep for good.
            stop_ = true;
        }
        cv_.notify_one();
    }
    std::atomic<long> handled{0};
    long sum = 0;

private:
    std::mutex mu_;
    std::condition_variable cv_;
    std::deque<Msg> q_;
    bool stop_ = false;
};

// Posts kMessages from 'posters' threads and waits until the last one has been dispatched.
template <typename PostFn, typename CountFn>
double Round(int posters, PostFn post, CountFn handled) {
    // The counters run on from round to round, so the goal is relative to the count at entry,
    // which is settled because the round before waited for its last message.
    long start = handled();
    auto t0 = Clock::now();
    std::vector<std::thread> threads;
    for (int p = 0; p < posters; ++p)
        threads.emplace_back([&, p] {
            for (int i = 0; i < kMessages / posters; ++i) post(p, i);
        });
    for (auto& t : threads) t.join();
    // Counts what the integer division really posts: 3 posters would send 66666 each, 199998 in
    // all, and waiting for 200000 would never end.
    long want = start + kMessages / posters * posters;
    while (handled() < want) std::this_thread::yield();
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

void BM_MsgQueue(benchmark::State& state) {
    const int posters = static_cast<int>(state.range(0));
    CountingQ hm;
    hm.Start();
    PlainQ plain;
    std::thread plainThread([&] { plain.Run(); });
    // One id per poster, indexed by p, so an Arg above 4 needs more entries.
    static const char* names[] = {"01000000", "02000000", "03000000", "04000000"};

    double hmSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        double a = Round(
            posters, [&](int p, int i) { hm.PostMsg(names[p], 104, nullptr, 0, 1, i); },
            [&] { return hm.handled.load(std::memory_order_acquire); });
        double b = Round(
            posters, [&](int p, int i) { plain.Post(PlainQ::Msg{104, nullptr, 0, i}); },
            [&] { return plain.handled.load(std::memory_order_acquire); });
        hmSeconds += a;
        plainSeconds += b;
        // Only the CHMMsgQ round counts as the iteration's time; the plain one shows up in the
        // counters alone.
        state.SetIterationTime(a);
    }
    hm.PostQuit();
    hm.Join();
    plain.Quit();
    plainThread.join();

    double n = double(kMessages / posters * posters) * double(state.iterations());
    double hmRate = n / hmSeconds, plainRate = n / plainSeconds;
    state.counters["CHMMsgQ_msg/s"] = hmRate;
    state.counters["plain_msg/s"] = plainRate;
    state.counters["ratio"] = hmRate / plainRate;
    state.SetLabel("goal: ratio >= 0.5");
}

BENCHMARK(BM_MsgQueue)->Arg(1)->Arg(4)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
