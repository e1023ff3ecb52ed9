/*
 * Looks up or makes the controller of a symbol and owns it until Clear.
 */
#include "paintor_map.h"

CPaintorMap::~CPaintorMap() { Clear(); }

void CPaintorMap::SetCurSymbol(const wchar_t* code) {
  if (!code) return;
  CPaintor*& slot = map_[std::wstring(code)];
  // The lookup above adds a null entry for a new code.
  if (!slot) slot = new CPaintor();
  current_ = slot;
}

void CPaintorMap::Clear() {
  for (auto& kv : map_) delete kv.second;
  map_.clear();
  current_ = nullptr;
}

CPaintorMap& DtPaintors() {
  static CPaintorMap paintors;
  return paintors;
}
