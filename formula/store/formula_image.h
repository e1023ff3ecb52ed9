// The byte images of the store files, apart from any file access: the enciphered formula
// list (.dat) and the plain record lists (.grp, .set). Decoding trusts nothing in the bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formula_records.h"

constexpr size_t kFormulaImageHeader = 88;

// Deciphers bytes in place (only when their length is a multiple of 8; otherwise they are
// taken as they are) and reads the formulas, each with its kind field set to kind. On
// damage (a count or a text length that does not fit the bytes) returns false with a
// reason in error and leaves out untouched.
bool DecodeFormulaImage(std::vector<uint8_t>& bytes, int kind, FormulaList& out, std::string& error);

// Builds the enciphered image of the list: header, records, texts, padding to 8 bytes.
// Stores each formula's text lengths into its record on the way, as the file holds them.
// False (image untouched) when the list cannot be represented in the format's 32-bit fields.
bool EncodeFormulaImage(FormulaList& formulas, std::vector<uint8_t>& image, std::string& error);

// Record files: as many whole records as the bytes hold; a partial record at the end is ignored.
FormulaGroupList DecodeGroups(const uint8_t* bytes, size_t size);
FormulaParamSetList DecodeParamSets(const uint8_t* bytes, size_t size);
std::vector<uint8_t> EncodeGroups(const FormulaGroupList& groups);
std::vector<uint8_t> EncodeParamSets(const FormulaParamSetList& sets);
