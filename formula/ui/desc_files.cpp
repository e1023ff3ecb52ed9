/*
 * Looks up formula descriptions through CIniParser: pick the file, locate the kind's block, then
 * ask for the formula's name. CParamsDescEntry keeps its parser open so that Store can write back
 * the same document.
 */
#include "desc_files.h"

#include "formula_records.h"
#include "iniparser.h"

namespace formula {

const char kTechDescFile[] = "TechDesc.tch";
const char kParamsDescFile[] = "ParamsDesc.tch";

std::string ReadFormulaDescription(const std::string& folder, const char* file, int kind, const char* name) {
  if (name == nullptr || *name == '\0') return std::string();
  CIniParser ini;
  if (!ini.SetIniFile((folder + file).c_str())) return std::string();
  ini.LocateRegion(nullptr, FormulaKindStem(kind));
  const char* value = ini.ValOf(name);
  // Copied into a string here, before the parser that supplied the pointer is destroyed.
  return value ? value : std::string();
}

std::string UnquotedDescription(const std::string& value) {
  const size_t b = value.find_first_not_of(' ');
  if (b == std::string::npos) return std::string();
  // back is one past the last non-blank. The bounds in both loops keep a text of quotes alone from
  // running past itself; it comes out empty.
  size_t front = b, back = value.find_last_not_of(' ') + 1;
  while (front < back && value[front] == '"') ++front;
  while (back > front && value[back - 1] == '"') --back;
  return value.substr(front, back - front);
}

CParamsDescEntry::CParamsDescEntry(const std::string& folder, int kind, const char* name)
    : ini_(new CIniParser), name_(name ? name : "") {
  ini_->SetIniFile((folder + kParamsDescFile).c_str());  // a missing file starts empty
  ini_->LocateRegion(nullptr, FormulaKindStem(kind));
  const char* value = name_.empty() ? nullptr : ini_->ValOf(name_.c_str());
  if (value) text_ = value;
}

CParamsDescEntry::~CParamsDescEntry() { delete ini_; }

bool CParamsDescEntry::Store(const char* value) {
  if (name_.empty()) return false;
  *ini_ <<= name_.c_str();
  (*ini_)[0] << (value ? value : "");
  // text_ changes after a successful write, so on failure Text() keeps the earlier value.
  if (ini_->DumpIniFile() != 1) return false;
  text_ = value ? value : "";
  return true;
}

}  // namespace formula
