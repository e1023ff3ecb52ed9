#include "series_pool.h"

#include <unordered_map>
#include <vector>

namespace formula {

namespace {

// Only so much is kept back; what does not fit goes to the system.
constexpr size_t kMaxKeptFloats = size_t(32) << 20;  // 128 MB

struct SeriesPool {
  std::unordered_map<size_t, std::vector<float*>> free;
  size_t kept = 0;
  ~SeriesPool() { Trim(); }
  void Trim() {
    for (auto& entry : free)
      for (float* s : entry.second) delete[] s;
    free.clear();
    kept = 0;
  }
};

// The UI thread computes; a pool per thread keeps any other user (tests, fuzzing) apart.
SeriesPool& Pool() {
  thread_local SeriesPool pool;
  return pool;
}

}  // namespace

float* TakeSeries(size_t count) {
  SeriesPool& pool = Pool();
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
  if (pool.kept + count > kMaxKeptFloats) {
    delete[] series;
    return;
  }
  pool.free[count].push_back(series);
  pool.kept += count;
}

void TrimSeriesPool() { Pool().Trim(); }

}  // namespace formula
