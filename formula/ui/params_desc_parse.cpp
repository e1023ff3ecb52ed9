/*
 * Checks, keeps and splits the parameter descriptions. Load accepts a text only after
 * IsValidParamsDesc, and the getters find their line anew in the kept text at each call. Label and
 * unit are what stands on either side of the line's marker.
 */
#include "params_desc_parse.h"

#include <cstring>

#include "desc_files.h"

namespace formula {

namespace {

const char kMarker[] = "Param#";
constexpr size_t kMarkerLength = sizeof kMarker - 1;

bool CopyOut(const std::string& text, char* buffer, size_t size) {
  // The extra byte is for the NUL. A text that does not fit leaves the buffer untouched; nothing
  // is cut short.
  if (buffer == nullptr || text.size() + 1 > size) return false;
  std::memcpy(buffer, text.data(), text.size());
  buffer[text.size()] = '\0';
  return true;
}

}  // namespace

bool IsValidParamsDesc(const char* text) {
  if (text == nullptr || *text == '\0' || std::strstr(text, kMarker) == nullptr) return false;
  const std::string all(text);
  size_t start = 0;
  while (start < all.size()) {
    size_t end = all.find("\r\n", start);
    if (end == std::string::npos) end = all.size();
    // Two line ends in a row make an empty line and fail here, while a final one moves start to
    // the end and leaves the loop.
    if (end == start) return false;
    if (all.substr(start, end - start).find(kMarker) == std::string::npos) return false;
    start = end + 2;
  }
  return true;
}

int CParamsDescParse::Load(const char* text) {
  // A refused text leaves an earlier loaded one in place.
  if (!IsValidParamsDesc(text)) return 0;
  text_ = UnquotedDescription(text);
  loaded_ = true;
  return 1;
}

int CParamsDescParse::GetLine(int i, char* buffer, size_t size) const {
  if (!loaded_ || i < 0 || buffer == nullptr) return 0;
  size_t start = 0;
  for (int line = 0;; ++line) {
    if (start >= text_.size()) return 0;
    size_t end = text_.find("\r\n", start);
    if (end == std::string::npos) end = text_.size();
    if (line == i) return CopyOut(text_.substr(start, end - start), buffer, size) ? 1 : 0;
    start = end + 2;
  }
}

int CParamsDescParse::GetLabel(int i, char* buffer, size_t size) const {
  char line[1024];
  if (!GetLine(i, line, sizeof line)) return 0;
  const char* marker = std::strstr(line, kMarker);
  if (marker == nullptr) return 0;
  return CopyOut(std::string(line, static_cast<size_t>(marker - line)), buffer, size) ? 1 : 0;
}

int CParamsDescParse::GetUnit(int i, char* buffer, size_t size) const {
  char line[1024];
  if (!GetLine(i, line, sizeof line)) return 0;
  const char* marker = std::strstr(line, kMarker);
  if (marker == nullptr) return 0;
  const char* unit = marker + kMarkerLength;
  // One character goes, whatever it is: "Param#12x" gives the unit "2x".
  if (*unit) ++unit;  // the parameter's digit
  return CopyOut(unit, buffer, size) ? 1 : 0;
}

void CParamsDescParse::Quote(char* buffer, size_t size) {
  if (buffer == nullptr || size == 0) return;
  // Reading at most size - 1 bytes copes with a buffer that has no NUL.
  std::string t(buffer, strnlen(buffer, size - 1));
  const size_t b = t.find_first_not_of(' ');
  t = b == std::string::npos ? std::string() : t.substr(b, t.find_last_not_of(' ') - b + 1);
  // Adding one quote needs room for it and the NUL, hence the 2. The closing quote goes first; a
  // lone quote then counts as the closing one and gets a partner in front.
  if ((t.empty() || t.back() != '"') && t.size() + 2 <= size) t += '"';
  if ((t.empty() || t.front() != '"' || t.size() == 1) && t.size() + 2 <= size) t.insert(t.begin(), '"');
  std::memcpy(buffer, t.data(), t.size());
  buffer[t.size()] = '\0';
}

}  // namespace formula
