// Writes the formula store files the program ships with into the given formula folder:
// the standard indicators with the default groups and unset parameter sets (kind 0). The
// other kinds start empty, as a first start makes them.
#include <cstdio>

#include "formula_store.h"
#include "shipped_formulas.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_formula_store <formula folder>\n");
    return 2;
  }
  CFormulaStore store(argv[1]);
  store.Formulas(0) = formula::ShippedIndicatorFormulas();
  store.Groups(0) = DefaultIndicatorGroups();
  store.DefaultParamSets(0);
  if (!store.SaveKind(0)) {
    std::fprintf(stderr, "make_formula_store: %s\n", store.LastError().c_str());
    return 1;
  }
  return 0;
}
