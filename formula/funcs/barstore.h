// The process-wide bar store: the bars of the last computation, copied from the caller, and
// the data callback the engine was given. The price-field functions read their bars here;
// the engine fills it before every evaluation. Only the UI thread touches it.
#pragma once

#include <vector>

#include "historyunit.h"

namespace formula {

class CBarStore {
 public:
  // Any function pointer: the engine only remembers the callback and tests it for null.
  using Callback = void (*)();

  // Replaces the bars by a copy of `bars`. The count is kept as given (a negative one is the
  // caller's error and leaves no bars); a null `bars` leaves no bars either.
  void SetBars(const SHistoryUnit* bars, int count);
  void Clear();

  int Count() const { return count_; }
  // Bars actually held: never more than Count(), and never negative.
  int Held() const { return static_cast<int>(bars_.size()); }
  const SHistoryUnit* Bars() const { return bars_.data(); }

  void SetCallback(Callback cb) { callback_ = cb; }
  Callback GetCallback() const { return callback_; }

 private:
  int count_ = 0;
  std::vector<SHistoryUnit> bars_;
  Callback callback_ = nullptr;
};

// The one store of the process, empty until the first computation.
CBarStore& BarStore();

}  // namespace formula
