/*
 * Copies, searches and empties a list of figures it owns through raw pointers. Copies are deep, so
 * a clone and its source can be deleted independently.
 */
#include "painter_collection.h"

CPainterCollection* CPainterCollection::Clone() const {
  CPainterCollection* c = new CPainterCollection();
  for (CGraphicItem* it : items_) c->Add(it->Clone());
  return c;
}

CGraphicItem* CPainterCollection::HitTest(int x, int y, int* index) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i]->HitTest(x, y)) {
      if (index) *index = static_cast<int>(i);
      return items_[i];
    }
  }
  if (index) *index = -1;
  return nullptr;
}

void CPainterCollection::RestoreFrom(const CPainterCollection& other) {
  // Without this check RemoveAll would delete the very figures about to be cloned.
  if (&other == this) return;
  RemoveAll();
  for (CGraphicItem* it : other.items_) Add(it->Clone());
}

bool CPainterCollection::RemoveAt(int index) {
  if (index < 0 || index >= GetSize()) return false;
  delete items_[static_cast<size_t>(index)];
  // Later figures move down one index, so indexes kept elsewhere go stale.
  items_.erase(items_.begin() + index);
  return true;
}

void CPainterCollection::RemoveAll() {
  for (CGraphicItem* it : items_) delete it;
  items_.clear();
}
