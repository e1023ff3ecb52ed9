// What the line property dialog's combo boxes hold. Entries are added to the control and
// at the head of the list in the order given below, so the list (and the control's items,
// read from the head) come out reversed: the item index is not the pen style.
#pragma once
#include <string>
#include <vector>

#include "dt_types.h"

struct DtColourEntry {
  std::string name;
  DtColor colour;
};
struct DtStyleEntry {
  std::string name;
  int penStyle;
};

extern const char kDtMoreColours[];  // "更多的颜色...": opens the colour dialog

// In the order they are added; the list reads them back reversed.
const std::vector<DtColourEntry>& DtColourAdds();
const std::vector<DtStyleEntry>& DtStyleAdds();

// Adding each at the head of a list: the list as the control shows it, item 0 first.
template <class T>
std::vector<T> DtHeadFilled(const std::vector<T>& adds) {
  return std::vector<T>(adds.rbegin(), adds.rend());
}
