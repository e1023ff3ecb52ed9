// The formula language's scanner: a flex-generated DFA (formula_lexer.l) over one formula
// text, lower-cased first. Identifiers are handed to ClassifyName, which the compiler
// overrides with its name lookup (built-in, formula reference or variable).
#pragma once
#include <csetjmp>
#include <string>

#include "formula_tokens.h"

class CFormulaLexer {
public:
    CFormulaLexer();
    virtual ~CFormulaLexer();
    CFormulaLexer(const CFormulaLexer&) = delete;
    CFormulaLexer& operator=(const CFormulaLexer&) = delete;

    // Back to the start: no input, line 1, normal condition, error line cleared.
    void Reset();
    // Scans a lower-cased copy of text, up to its first NUL, from line 1.
    void SetInput(const char* text);

    // The next token code; 0 at the end of the text (an unclosed comment ends it as well),
    // ftok::LEXER_ERROR when the scanner cannot go on (it has reported why).
    int NextToken();

    // The current token: its text (lower-cased, quotes kept for strings; valid until the
    // next NextToken), its value for ftok::NUMBER, and the line the scanner stands on.
    const char* TokenText() const;
    int TokenLength() const;
    float TokenNumber() const { return number_; }
    int Line() const;

    // Formats "错误行号:%d 当前标记:%s 错误信息:%s" (line, token text, message), at most 254
    // characters, keeps it and passes it to OnErrorLine.
    void ReportError(const char* message);
    const char* ErrorLine() const { return errorLine_; }

    // Byte by byte, 'A' to 'Z' only, second bytes of double-byte characters included.
    static void LowerCase(std::string& text);

    // Called by the scanner for every identifier (dotted: "a.b") with its text. Returns the
    // token code: ftok::NAME, ftok::BUILTIN or ftok::FORMULA_REF. The base says NAME.
    virtual int ClassifyName(const char* text, int length, bool dotted);

    // Receives every line ReportError formats (the compile log). The base does nothing.
    virtual void OnErrorLine(const char* line) {}

    // For the generated scanner only.
    void SetNumber(float value) { number_ = value; }
    [[noreturn]] void Fatal(const char* message);

private:
    void Destroy();

    void* scanner_ = nullptr;
    std::string input_;
    float number_ = 0;
    bool hasInput_ = false;
    bool failed_ = false;
    std::jmp_buf* fatalJump_ = nullptr;
    std::string fatalMessage_;
    char errorLine_[255] = {};
};
