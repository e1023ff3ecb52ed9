// The scanner of the INI dialect: a longest-match scanner over GBK bytes with an
// at-line-start state (generated from ini_lexer.l), the line-end flag that makes a line end
// significant only after '[', ']' or '=', and the private heap that holds token texts.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "heap_pool.h"

// The generated half (ini_lexer.l).
int IniScannerNext(void* scanner, char** value);

class CIniLexer {
public:
    explicit CIniLexer(uint32_t heapSize = 409600);
    ~CIniLexer();
    CIniLexer(const CIniLexer&) = delete;
    CIniLexer& operator=(const CIniLexer&) = delete;

    // Gives every token text back to the heap and starts over at a line start.
    void Reset();
    // text must stay valid and hold two zero bytes after len (the scanner works in place).
    void SetInput(char* text, size_t len);
    // The next token for the grammar (its codes), 0 at the end; value gets a token text.
    int Next(char** value) {
        *value = nullptr;
        return IniScannerNext(scanner_, value);
    }

    // Line of the read position: 1 + the LF bytes consumed so far.
    uint32_t LineNumber() const;
    uint32_t LineEndCount() const { return lineEnds_; }
    uint32_t LineEndFlag() const { return lineEndFlag_; }
    // The current token as it stands in the input.
    const char* TokenStart() const { return input_ + tokStart_; }
    size_t TokenLength() const { return tokLen_; }
    size_t ReadPosition() const { return tokStart_ + tokLen_; }
    const char* Input() const { return input_; }
    // Copies n bytes of the input from start as they stand in the file.
    void CopyInput(size_t start, size_t n, char* out) const;
    size_t InputLength() const { return inputLen_; }

    // Called from the generated rules. Texts are carved out of runs taken from the heap
    // (zero-filled, so the copy is terminated already): one heap call per run, not per token.
    char* CopyText(const char* text, size_t len) {
        if (static_cast<size_t>(runEnd_ - runNext_) <= len) return CopyTextNewRun(text, len);
        char* p = runNext_;
        std::memcpy(p, text, len);
        runNext_ += len + 1;
        ++texts_;
        return p;
    }
    int LineEnd() {
        ++lineEnds_;
        if (!lineEndFlag_) return 0;
        lineEndFlag_ = 0;
        return 1;
    }
    void SetLineEndFlag(uint32_t v) { lineEndFlag_ = v; }
    void NoteToken(const char* text, size_t len) {
        tokStart_ = static_cast<size_t>(text - input_);
        tokLen_ = len;
    }
    // Writes the scanner's error line for message.
    void ReportError(const char* message);

    CHeapPool& Heap() { return heap_; }

private:
    char* CopyTextNewRun(const char* text, size_t len);

    void* scanner_ = nullptr;
    void* buffer_ = nullptr;
    CHeapPool heap_;
    char* input_ = nullptr;
    size_t inputLen_ = 0;
    size_t tokStart_ = 0;
    size_t tokLen_ = 0;
    uint32_t lineEndFlag_ = 0;
    uint32_t lineEnds_ = 0;
    uint32_t texts_ = 0;
    char* runNext_ = nullptr;
    char* runEnd_ = nullptr;
    char noInput_[2] = {0, 0};
};

// What a fragment of text scans to away from a line start: (token code, text) pairs.
struct IniToken {
    int code;
    std::string text;
};
std::vector<IniToken> ScanFragment(const std::string& fragment);

// A high byte takes a bracket or brace right after it into its word: a text ending in one
// is written with a blank before a closing ']' or '}'.
bool EndsInHighByte(const char* text);
// A token starting with a quote that it does not close again: read from a file it is a word
// only while no quote of that kind follows anywhere after it.
bool OpensUnclosedQuote(const char* text);
// Whether text, written as a value between '=' or ',' and ',' or '}', reads back as exactly
// that one value.
bool FitsAsValue(const char* text);
// Whether name reads back as that name when written as a key, section or domain name.
bool FitsAsKeyName(const char* name);
bool FitsAsSectionName(const char* name);
bool FitsAsDomainName(const char* name);
// Whether name reads back from a section header "[name]" (spaced false) or "[ name ]".
bool SectionHeaderReadsBack(const char* name, bool spaced);
// A trail byte '[' or ']' in a name can join the brackets around it into one word: such a
// name is written as "[ name ]", where the blanks end the word.
bool NeedsSpacedSectionHeader(const char* name);
// The text to store for value so that the written file reads back: value itself when it
// fits; otherwise its double quotes are dropped and it is put in a pair of double quotes.
std::string SafeValueText(const char* value);
