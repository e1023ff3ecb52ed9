// Small helpers shared by the toolkit, the INI class and the trade protocol: paths, trimming,
// formatting, hex text and price rounding.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

#include "mytoolkit_thread.h"  // MY_PRINTF_LIKE

// Full path of the running program's file; empty when it cannot be read.
std::string GetExeFilePath();

// printf-style formatting of any length.
std::string FormatString(const char* format, ...) MY_PRINTF_LIKE(1, 2);
std::string FormatStringV(const char* format, va_list args);

// In place: remove leading / trailing characters that occur in 'set'. Return 'text'.
char* TrimLeft(char* text, const char* set);
char* TrimRight(char* text, const char* set);

// Right-aligned in 12 columns; longer texts unchanged, null or empty gives 12 blanks.
std::string RightJustify12(const char* text);

// 1 when the text has at least two characters and a ':' second or two '\' at its start.
int IsAbsolutePath(const char* path);
// The last '/' or '\', or null.
const char* FindLastSeparator(const char* path);
// Folder and name around the last separator (no separator: empty folder, whole path as name).
void SplitPath(const char* path, std::string& folder, std::string& name);
// The last position at which 'pattern' occurs in 'text'; an empty pattern matches at the end.
const char* FindLastSubstring(const char* text, const char* pattern);

// Two hexadecimal digits per byte.
std::string HexEncode(const void* bytes, size_t n, int lowercase);

// Half away from zero to two decimals, computed as s * (trunc(|x| * 1000 + 5) / 10) / 100.
double RoundTo2Decimals(double x);
