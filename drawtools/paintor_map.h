// One controller per symbol code, created on first use and kept until the library unloads,
// and the current one every export works on.
#pragma once
#include <map>
#include <string>

#include "paintor.h"

class CPaintorMap {
 public:
  ~CPaintorMap();
  // Makes the controller of code current; a null code is ignored.
  void SetCurSymbol(const wchar_t* code);
  CPaintor* Current() const { return current_; }
  size_t Size() const { return map_.size(); }
  void Clear();

 private:
  std::map<std::wstring, CPaintor*> map_;
  CPaintor* current_ = nullptr;
};

CPaintorMap& DtPaintors();
