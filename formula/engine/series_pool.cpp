#include "series_pool.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace formula {

namespace {

// Only so much is kept back; what does not fit goes to the system.
constexpr size_t kMaxKeptFloats = size_t(32) << 20;  // 128 MB

struct SeriesPool {
  std::mutex lock;
  std::unordered_map<size_t, std::vector<float*>> free;
  size_t kept = 0;
  void Trim() {
    for (auto& entry : free)
      for (float* s : entry.second) delete[] s;
    free.clear();
    kept = 0;
  }
};

// Never destroyed: the engine, a static object itself, gives its arrays back while the
// library unloads, after any pool with a destructor could already be gone. Only the UI
// thread computes; the lock keeps any other user safe all the same.
SeriesPool& Pool() {
  static SeriesPool* pool = new SeriesPool;
  return *pool;
}

}  // namespace

float* TakeSeries(size_t count) {
  SeriesPool& pool = Pool();
  std::lock_guard<std::mutex> hold(pool.lock);
  auto it = pool.free.find(count);
  if (it != pool.free.end() && !it->second.empty()) {
    float* s = it->second.back();
    it->second.pop_back();
    pool.kept -= count;
    return s;
  }
  return new float[count == 0 ? 1 : count];
}

void GiveSeries(float* series, size_t count) {
  if (series == nullptr) return;
  SeriesPool& pool = Pool();
  std::lock_guard<std::mutex> hold(pool.lock);
  if (pool.kept + count > kMaxKeptFloats) {
    delete[] series;
    return;
  }
  pool.free[count].push_back(series);
  pool.kept += count;
}

void TrimSeriesPool() {
  SeriesPool& pool = Pool();
  std::lock_guard<std::mutex> hold(pool.lock);
  pool.Trim();
}

}  // namespace formula
