/*
 * Holds copied bars behind one static built on first use; a null array with count 5 leaves Count()
 * 5, Held() 0.
 */
#include "barstore.h"

namespace formula {

void CBarStore::SetBars(const SHistoryUnit* bars, int count) {
  count_ = count;
  if (bars == nullptr || count <= 0) {
    bars_.clear();
    return;
  }
  bars_.assign(bars, bars + count);
}

void CBarStore::Clear() {
  count_ = 0;
  bars_.clear();
}

CBarStore& BarStore() {
  static CBarStore store;
  return store;
}

}  // namespace formula
