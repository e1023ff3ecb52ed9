// The formula editor's compile log: each line as the compiler reports it, cut to its buffer
// and upper-cased, is put at the top of a log of bounded length.
#pragma once

#include <cstddef>
#include <string>

namespace formula {

// One line's buffer, its terminator included, and the log's limit.
constexpr size_t kCompileLogLineBuffer = 1024;
constexpr size_t kCompileLogLimit = 4097;

// The line as the log shows it: cut so that it, CR LF and the terminator fit the buffer
// (never inside a double-byte character), CR LF appended, letters a to z upper-cased.
std::string CompileLogLine(const char* text);

// Puts the line at the top of the log, first cutting the log's end so that the whole stays
// within kCompileLogLimit bytes.
void PrependCompileLog(std::string& log, const std::string& line);

}  // namespace formula
