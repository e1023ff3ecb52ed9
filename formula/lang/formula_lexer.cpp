/*
 * Wraps a reentrant flex scanner so that one object can scan many formula texts. SetInput rebuilds
 * the scanner over a lower-cased copy of the text, and NextToken then pulls one token at a time.
 * Fatal flex errors come in through Fatal, which jumps back to whichever of the two calls is
 * active; that call reports the message and leaves the object failed until the next Reset or
 * SetInput.
 */
#include "formula_lexer.h"

#include <cstdio>
#include <cstring>

#include "formula_lexer.yy.h"

CFormulaLexer::CFormulaLexer() { Reset(); }

CFormulaLexer::~CFormulaLexer() { Destroy(); }

void CFormulaLexer::Destroy() {
    if (scanner_) fml_lex_destroy(scanner_);
    scanner_ = nullptr;
}

void CFormulaLexer::Reset() {
    Destroy();
    input_.clear();
    hasInput_ = false;
    number_ = 0;
    failed_ = false;
    errorLine_[0] = 0;
    if (fml_lex_init_extra(this, &scanner_) != 0) {
        scanner_ = nullptr;
        failed_ = true;
    }
}

void CFormulaLexer::LowerCase(std::string& text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
}

void CFormulaLexer::SetInput(const char* text) {
    Reset();
    if (!scanner_) return;
    input_ = text ? text : "";
    LowerCase(input_);
    std::jmp_buf jump;
    fatalJump_ = &jump;
    if (setjmp(jump) == 0) {
        fml__scan_bytes(input_.data(), int(input_.size()), scanner_);
        // The line number belongs to flex's current buffer, so it can be set only once the scan
        // call has made one.
        fml_set_lineno(1, scanner_);
        hasInput_ = true;
    } else {
        failed_ = true;
        ReportError(fatalMessage_.c_str());
    }
    // The jump buffer lives in this stack frame, so the pointer must not outlast the call.
    fatalJump_ = nullptr;
}

int CFormulaLexer::NextToken() {
    // Tested before hasInput_, which a failed SetInput leaves false; the other order would report
    // a failure as a normal end.
    if (failed_) return ftok::LEXER_ERROR;
    if (!scanner_ || !hasInput_) return ftok::END;  // flex would fall back to reading stdin
    std::jmp_buf jump;
    fatalJump_ = &jump;
    int code;
    if (setjmp(jump) == 0) {
        code = fml_lex(scanner_);
    } else {
        failed_ = true;
        ReportError(fatalMessage_.c_str());
        code = ftok::LEXER_ERROR;
    }
    fatalJump_ = nullptr;
    return code;
}

void CFormulaLexer::Fatal(const char* message) {
    fatalMessage_ = message;
    if (fatalJump_) std::longjmp(*fatalJump_, 1);
    // Only reachable from flex's own set-up outside NextToken and SetInput, which
    // allocates nothing that could fail this way.
    std::abort();
}

const char* CFormulaLexer::TokenText() const {
    const char* text = scanner_ ? fml_get_text(scanner_) : nullptr;
    return text ? text : "";
}

int CFormulaLexer::TokenLength() const {
    return scanner_ && fml_get_text(scanner_) ? int(fml_get_leng(scanner_)) : 0;
}

int CFormulaLexer::Line() const {
    int line = scanner_ ? fml_get_lineno(scanner_) : 1;
    return line > 0 ? line : 1;
}

int CFormulaLexer::ClassifyName(const char*, int, bool) { return ftok::NAME; }

void CFormulaLexer::ReportError(const char* message) {
    std::snprintf(errorLine_, 255, "错误行号:%d 当前标记:%s 错误信息:%s", Line(), TokenText(), message ? message : "");
    OnErrorLine(errorLine_);
}
