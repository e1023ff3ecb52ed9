// Error texts of the scanner and the parser, and the lines they write to the debugger output.
#pragma once
#include <cstddef>

class CIniLexer;

// Deepest parser state stack: nesting of lists and domain blocks stays below half of it.
constexpr int INI_PARSER_MAX_DEPTH = 2000;

extern const char* const kIniSyntaxError;          // "syntax error"
extern const char* const kIniParserStackOverflow;  // "parser stack overflow (%d)"
extern const char* const kIniLexerTextOverflow;    // "lexer text buffer overflow (%d)"
extern const char* const kIniLexerUnputOverflow;   // "lexer unput buffer overflow (%d)"

// The parser's error hook: one debug line with line numbers, token and context.
void IniParserError(const CIniLexer* lexer, const char* message);
// Writes "CFG:  " + text + CR LF to the debugger output, cut to 1,023 bytes.
void IniDebugLine(const char* text);
// The context of an error: up to 254 bytes of the input starting (token length + 1) bytes
// before the read position, never before the start of the input nor past its end.
size_t IniErrorContextRange(size_t inputLen, size_t readPos, size_t tokenLen, size_t* start);
size_t IniErrorContext(const char* input, size_t inputLen, size_t readPos, size_t tokenLen,
                       char* out, size_t outSize);
