/*
 * Feeds the generated scanner with input and text memory, and finds out by trial scans whether a
 * text would survive being written to a file. The current token is kept as an offset and a length
 * in the input, from which line numbers and error contexts are worked out on demand. The checks on
 * values and names put the candidate into a small piece of INI text, run it through ScanFragment
 * with a scanner of its own, and compare the tokens that come back.
 */
#include "ini_lexer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ini_errors.h"
#include "ini_grammar.hpp"

// The generated half (ini_lexer.l).
void* IniScannerCreate(CIniLexer* owner);
void IniScannerDestroy(void* scanner, void* buffer);
void* IniScannerStart(void* scanner, void* oldBuffer, char* text, size_t len);
char IniScannerHeldChar(void* scanner);

// No lexer is at hand here, so the line number is given as 0 and the token as empty.
void IniScannerFatal(const char* msg) {
    char line[512];
    std::snprintf(line, sizeof line, "错误行号:%d 当前标记:%s 错误信息:%s", 0, "", msg);
    IniDebugLine(line);
    std::abort();  // only reached when memory runs out
}

CIniLexer::CIniLexer(uint32_t heapSize) {
    heap_.Create(heapSize);
    scanner_ = IniScannerCreate(this);
    if (!scanner_) IniScannerFatal("out of memory");
    // The scanner gets an empty input at once, so it has a buffer before the first real one
    // arrives.
    SetInput(noInput_, 0);
}

CIniLexer::~CIniLexer() { IniScannerDestroy(scanner_, buffer_); }

void CIniLexer::Reset() {
    // Texts from CopyText are void from here on; whoever keeps pointers to them, as the document
    // does, must be reset as well.
    heap_.Release();
    texts_ = 0;
    // The run lay in the released heap. With both pointers null the next CopyText sees no room and
    // takes a new run.
    runNext_ = runEnd_ = nullptr;
    lineEndFlag_ = 0;
    lineEnds_ = 0;
    SetInput(noInput_, 0);
}

void CIniLexer::SetInput(char* text, size_t len) {
    input_ = text;
    inputLen_ = len;
    tokStart_ = 0;
    tokLen_ = 0;
    buffer_ = IniScannerStart(scanner_, buffer_, text, len);
    if (!buffer_) IniScannerFatal("out of memory");
}

// Counts from the start of the input at each call; a read position just past the second LF gives
// 3.
uint32_t CIniLexer::LineNumber() const {
    uint32_t n = 1;
    const char* p = input_;
    const char* end = input_ + ReadPosition();
    while (p < end && (p = static_cast<const char*>(std::memchr(p, '\n', end - p))) != nullptr) {
        ++n;
        ++p;
    }
    return n;
}

void CIniLexer::CopyInput(size_t start, size_t n, char* out) const {
    std::memcpy(out, input_ + start, n);
    // While a token is current, the scanner holds a zero at the read position and keeps the real
    // byte aside. A copy that covers this spot gets the byte put back; at the very end of the
    // input the zero belongs there.
    size_t held = ReadPosition();
    if (held >= start && held < start + n && held < inputLen_ && input_[held] == 0)
        out[held - start] = IniScannerHeldChar(scanner_);
}

char* CIniLexer::CopyTextNewRun(const char* text, size_t len) {
    // Runs of 64 KB keep the heap's lock out of the per-token path; a longer text gets a
    // run of its own.
    const size_t kRun = 65536;
    size_t size = len + 1 > kRun ? len + 1 : kRun;
    char* p = static_cast<char*>(heap_.Alloc(size));
    if (!p) {
        char msg[64];
        std::snprintf(msg, sizeof msg, kIniLexerTextOverflow, static_cast<int>(len));
        ReportError(msg);
        std::abort();  // only reached when memory runs out
    }
    std::memcpy(p, text, len);
    ++texts_;
    // The extra byte is the text's closing zero: a 10-byte text leaves 65525 bytes of a 65536-byte
    // run.
    runNext_ = p + len + 1;
    runEnd_ = p + size;
    return p;
}

void CIniLexer::ReportError(const char* message) {
    char token[256];
    size_t n = tokLen_ < sizeof token - 1 ? tokLen_ : sizeof token - 1;
    std::memcpy(token, TokenStart(), n);
    token[n] = 0;
    char line[1024];
    std::snprintf(line, sizeof line, "错误行号:%d 当前标记:%s 错误信息:%s",
                  static_cast<int>(LineNumber()), token, message);
    IniDebugLine(line);
}

std::vector<IniToken> ScanFragment(const std::string& fragment) {
    // A blank in front takes the scanner off the line start.
    std::string text = " " + fragment;
    // SetInput wants two zero bytes behind the text, and they are not counted in its length.
    text.push_back(0);
    text.push_back(0);
    CIniLexer lexer(4096);
    lexer.SetInput(&text[0], text.size() - 2);
    // Tokens are copied into strings, because the lexer and the text it scans end with this call.
    std::vector<IniToken> out;
    char* value = nullptr;
    while (int code = lexer.Next(&value)) out.push_back({code, std::string(lexer.TokenStart(), lexer.TokenLength())});
    return out;
}

namespace {

bool ScansAs(const std::string& fragment, std::initializer_list<int> codes, const char* text, int textAt) {
    std::vector<IniToken> toks = ScanFragment(fragment);
    if (toks.size() != codes.size()) return false;
    size_t i = 0;
    for (int c : codes) {
        // At the candidate's place a quoted string is as good as a bare word; the other codes must
        // match exactly.
        if (toks[i].code != c && !(c == TK_WORD && static_cast<int>(i) == textAt && toks[i].code == TK_STRING))
            return false;
        ++i;
    }
    // The codes alone are not enough: the token must also hold the candidate unchanged.
    return toks[textAt].text == text;
}

}  // namespace

bool EndsInHighByte(const char* text) {
    size_t n = std::strlen(text);
    unsigned char last = n ? static_cast<unsigned char>(text[n - 1]) : 0;
    return last >= 0x80 && last <= 0xFE;
}

bool OpensUnclosedQuote(const char* text) {
    return (text[0] == '\'' || text[0] == '"') && !std::strchr(text + 1, text[0]);
}

// For abc the trial text is "=abc}", which must give '=', one word and '}'. An empty text is
// accepted without a scan, as there would be no word to find.
bool FitsAsValue(const char* text) {
    if (!*text) return true;
    if (OpensUnclosedQuote(text)) return false;
    return ScansAs(std::string("=") + text + (EndsInHighByte(text) ? " }" : "}"), {'=', TK_WORD, '}'}, text, 1);
}

// Unlike a value, a key name must scan as TK_WORD; a quoted string is refused.
bool FitsAsKeyName(const char* name) {
    if (OpensUnclosedQuote(name)) return false;
    std::vector<IniToken> toks = ScanFragment(std::string(name) + "=");
    return toks.size() == 2 && toks[0].code == TK_WORD && toks[0].text == name && toks[1].code == '=';
}

bool SectionHeaderReadsBack(const char* name, bool spaced) {
    std::string header = spaced ? std::string("[ ") + name + " ]"
                                : std::string("[") + name + (EndsInHighByte(name) ? " ]" : "]");
    std::vector<IniToken> toks = ScanFragment(header);
    return toks.size() == 3 && toks[0].code == '[' && toks[1].code == TK_WORD && toks[1].text == name &&
           toks[2].code == ']';
}

bool NeedsSpacedSectionHeader(const char* name) {
    // Only a bracket or brace byte lets a name's word swallow the brackets around it.
    if (!std::strpbrk(name, "[]{}")) return false;
    return !SectionHeaderReadsBack(name, false);
}

// Either form of the header will do, since NeedsSpacedSectionHeader tells which one a name needs.
bool FitsAsSectionName(const char* name) {
    if (OpensUnclosedQuote(name)) return false;
    return SectionHeaderReadsBack(name, false) || SectionHeaderReadsBack(name, true);
}

bool FitsAsDomainName(const char* name) {
    if (OpensUnclosedQuote(name)) return false;
    std::vector<IniToken> toks = ScanFragment(std::string("domain<<") + name + ">>");
    return toks.size() == 4 && toks[0].code == TK_DOMAIN && toks[1].code == TK_LTLT && toks[2].code == TK_WORD &&
           toks[2].text == name && toks[3].code == TK_GTGT;
}

std::string SafeValueText(const char* value) {
    if (FitsAsValue(value)) return value;
    std::string s = "\"";
    // With the inner double quotes gone, the added pair cannot be closed early: if say "hi" does
    // not fit, it is stored as "say hi".
    for (const char* p = value; *p; ++p)
        if (*p != '"') s.push_back(*p);
    s.push_back('"');
    return s;
}
