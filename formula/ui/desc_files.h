// The description files of the formula folder, read and written through Voltrane's
// CIniParser: "TechDesc.tch" holds a note per formula, "ParamsDesc.tch" a parameter
// description per formula, each in the top-level domain block named by the kind's stem.
#pragma once

#include <string>

class CIniParser;

namespace formula {

extern const char kTechDescFile[];    // "TechDesc.tch"
extern const char kParamsDescFile[];  // "ParamsDesc.tch"

// The value of the formula's key in the kind's block of the file in `folder` (the formula
// folder, ending with its separator); empty when the file, block or key is missing.
std::string ReadFormulaDescription(const std::string& folder, const char* file, int kind, const char* name);

// A stored text as it is shown: blanks, then double quotes, off both ends.
std::string UnquotedDescription(const std::string& value);

// One formula's entry in "ParamsDesc.tch", read when opened and written back by Store with
// the same document: a missing file is created and a missing key added; a file that could
// not be read whole is left as it is (Store gives false).
class CParamsDescEntry {
 public:
  CParamsDescEntry(const std::string& folder, int kind, const char* name);
  ~CParamsDescEntry();
  CParamsDescEntry(const CParamsDescEntry&) = delete;
  CParamsDescEntry& operator=(const CParamsDescEntry&) = delete;

  // The stored text, quotes included; empty when there is none.
  const std::string& Text() const { return text_; }
  bool Store(const char* value);

 private:
  CIniParser* ini_;
  std::string name_;
  std::string text_;
};

}  // namespace formula
