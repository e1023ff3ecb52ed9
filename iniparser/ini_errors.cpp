/*
 * Turns scanner and parser failures into single lines of debugger output. IniParserError picks the
 * message, takes the current token and a stretch of input around it from the lexer, and hands the
 * formatted line to IniDebugLine, which adds the head and the line end. The pieces pass through
 * fixed buffers on the stack, so lengths are limited before copying.
 */
#include "ini_errors.h"

#include <cstdio>
#include <cstring>

#include "ini_lexer.h"
#include "ini_report.h"

const char* const kIniSyntaxError = "syntax error";
const char* const kIniParserStackOverflow = "parser stack overflow (%d)";
const char* const kIniLexerTextOverflow = "lexer text buffer overflow (%d)";
const char* const kIniLexerUnputOverflow = "lexer unput buffer overflow (%d)";

void IniDebugLine(const char* text) {
    static const char kHead[] = "CFG:  ";
    char line[1024];
    size_t head = sizeof kHead - 1;
    // Leaves room for the head, CR LF and the closing zero: 1024 - 1 - 6 - 2 = 1015 bytes of text.
    size_t room = sizeof line - 1 - head - 2;
    size_t n = std::strlen(text);
    if (n > room) n = room;
    std::memcpy(line, kHead, head);
    std::memcpy(line + head, text, n);
    // Three bytes, so that the closing zero is copied too.
    std::memcpy(line + head + n, "\r\n", 3);
    voltrane::WriteDebugString(line);
}

size_t IniErrorContextRange(size_t inputLen, size_t readPos, size_t tokenLen, size_t* start) {
    // The read position lies just past the token, so the context starts one byte before it: at
    // read position 50 with a 5-byte token, from 44.
    size_t back = tokenLen + 1;
    size_t from = readPos > back ? readPos - back : 0;
    if (from > inputLen) from = inputLen;
    size_t n = inputLen - from;
    *start = from;
    // 254 bytes and a closing zero just fill the context buffer in IniParserError.
    return n > 254 ? 254 : n;
}

size_t IniErrorContext(const char* input, size_t inputLen, size_t readPos, size_t tokenLen, char* out,
                       size_t outSize) {
    if (!outSize) return 0;
    size_t start = 0;
    size_t n = IniErrorContextRange(inputLen, readPos, tokenLen, &start);
    if (n > outSize - 1) n = outSize - 1;
    std::memcpy(out, input + start, n);
    out[n] = 0;
    return n;
}

void IniParserError(const CIniLexer* lexer, const char* message) {
    char msg[64];
    if (std::strcmp(message, "syntax error") == 0) {
        message = kIniSyntaxError;
    } else {
        // The generated parser's own texts never reach the log; only a stack it may not
        // grow any further can end a parse here.
        std::snprintf(msg, sizeof msg, kIniParserStackOverflow, INI_PARSER_MAX_DEPTH);
        message = msg;
    }
    char token[256];
    size_t n = lexer->TokenLength() < sizeof token - 1 ? lexer->TokenLength() : sizeof token - 1;
    std::memcpy(token, lexer->TokenStart(), n);
    token[n] = 0;
    char context[255];
    size_t start = 0;
    size_t len = IniErrorContextRange(lexer->InputLength(), lexer->ReadPosition(), lexer->TokenLength(), &start);
    lexer->CopyInput(start, len, context);
    context[len] = 0;

    char line[1024];
    std::snprintf(line, sizeof line, "错误行=%d(参考行:%d),错误单词=%s,错误信息=%s 参考上下文:%s",
                  static_cast<int>(lexer->LineNumber()), static_cast<int>(lexer->LineEndCount()), token, message,
                  context);
    IniDebugLine(line);
}
