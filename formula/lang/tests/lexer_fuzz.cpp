// Fuzzes the formula lexer: any bytes must scan to the end, one token per byte at most,
// with codes from the token table only.
#include <string>

#include "formula_lexer.h"

namespace {

class FuzzLexer : public CFormulaLexer {
public:
    int ClassifyName(const char* text, int length, bool dotted) override {
        if (length <= 0 || text[length] != 0) __builtin_trap();
        return dotted ? ftok::FORMULA_REF : ftok::NAME;
    }
};

bool Known(int code) {
    if (code >= ftok::NAME && code <= ftok::STRING) return code != 260;
    switch (code) {
    case '!': case '%': case '(': case ')': case '*': case '+': case ',': case '-': case '.': case '/': case ';':
    case '<': case '>':
        return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    FuzzLexer lx;
    lx.SetInput(text.c_str());
    size_t count = 0;
    for (int code; (code = lx.NextToken()) != ftok::END;) {
        if (!Known(code) || ++count > size || lx.TokenLength() <= 0) __builtin_trap();
        if (code == ftok::NUMBER && lx.TokenNumber() < 0) __builtin_trap();
    }
    return 0;
}
