/*
 * Formats compiler messages and stacks them newest first, cutting at GBK character boundaries.
 */
#include "compile_log.h"

#include <cstring>

#include "gbk_case.h"

namespace formula {

std::string CompileLogLine(const char* text) {
  if (text == nullptr) text = "";
  const size_t length = std::strlen(text);
  // Text gets at most 1021 bytes: CR, LF and the terminator fill the 1024.
  std::string line(text, GbkCutLength(text, length, kCompileLogLineBuffer - 3));
  line += "\r\n";
  GbkToUpper(line);
  return line;
}

void PrependCompileLog(std::string& log, const std::string& line) {
  // Avoids unsigned wrap-around when the line alone reaches the limit.
  const size_t room = line.size() < kCompileLogLimit ? kCompileLogLimit - line.size() : 0;
  log.resize(GbkCutLength(log.data(), log.size(), room));
  log.insert(0, line);
}

}  // namespace formula
