// An owning list of figures in creation order: drawn first to last, hit first to last.
#pragma once
#include <vector>

#include "graphic_item.h"

class CPainterCollection {
 public:
  CPainterCollection() {}
  virtual ~CPainterCollection() { RemoveAll(); }
  CPainterCollection(const CPainterCollection&) = delete;
  CPainterCollection& operator=(const CPainterCollection&) = delete;

  CPainterCollection* Clone() const;
  CGraphicItem* HitTest(int x, int y, int* index) const;
  void RestoreFrom(const CPainterCollection& other);
  void Add(CGraphicItem* item) { if (item) items_.push_back(item); }
  // Deletes the item at index; false for a bad index.
  bool RemoveAt(int index);
  void RemoveAll();
  int GetSize() const { return static_cast<int>(items_.size()); }
  CGraphicItem* GetAt(int i) const {
    return i >= 0 && i < GetSize() ? items_[static_cast<size_t>(i)] : nullptr;
  }

 private:
  std::vector<CGraphicItem*> items_;
};
