// The formula editor's decisions that need no window: where a formula goes in the tree,
// which group the group combo shows, the text a new formula starts with.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formula_records.h"

namespace formula {

// The tree's text of a formula: its name, two blanks, its Chinese name.
std::string FormulaTreeText(const SFormulaRec& f);

// For each formula, in store order, the first group whose hash equals the formula's stored
// group hash, or -1 for the root.
std::vector<int> FormulaTreeGroups(const FormulaList& formulas, const FormulaGroupList& groups);

// The group combo's entry for a group hash: i + 1 for the first group i that hashes so, 0
// (the empty entry) when none does.
int GroupComboEntry(const FormulaGroupList& groups, int32_t hash);

// True when a group of the list already has the name's group hash.
bool GroupHashTaken(const FormulaGroupList& groups, const char* name);

// The text New puts in the editor for a kind; `text` gives a language text by id.
std::string NewFormulaText(int kind, const std::function<std::string(int)>& text);

// A language text with its "%d" and "%s" marks replaced by args in order; every other
// character, "%" included, stays as it is. Texts from files are never handed to printf.
std::string FillTextArgs(const std::string& text, const std::vector<std::string>& args);

}  // namespace formula
