// A parameter description: lines "label Param#<digit> unit" separated by CR LF, line i for
// parameter i, stored in double quotes in ParamsDesc.tch.
#pragma once

#include <cstddef>
#include <string>

namespace formula {

// Valid: not empty, holds "Param#", and every line holds it (a final CR LF is allowed, an
// empty line between lines is not).
bool IsValidParamsDesc(const char* text);

class CParamsDescParse {
 public:
  // 0 when text is null or not valid; else keeps it without surrounding blanks and quotes.
  int Load(const char* text);
  bool Loaded() const { return loaded_; }
  const std::string& Text() const { return text_; }

  // Line i without its CR LF, NUL-terminated in buffer when it fits (length + 1 <= size).
  int GetLine(int i, char* buffer, size_t size) const;
  // The text before "Param#"; 0 when the line has none.
  int GetLabel(int i, char* buffer, size_t size) const;
  // The text after "Param#" and the digit that follows it; 0 when the line has no "Param#".
  int GetUnit(int i, char* buffer, size_t size) const;

  // Blanks off both ends, then a double quote at each end where there is none and room.
  static void Quote(char* buffer, size_t size);

 private:
  bool loaded_ = false;
  std::string text_;
};

}  // namespace formula
