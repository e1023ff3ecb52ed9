/*
 * Checks the scanner through a subclass that plays the compiler's part: it classifies names and
 * records what the scanner hands over. Most cases turn a text into a list of codes and texts with
 * Lex and compare it with the expected list. The others step through NextToken by hand, because
 * they need the number, the line or the error text that goes with the current token.
 */
#include "formula_lexer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Stands in for the compiler's name lookup: a few built-ins, the indicator formula "macd"
// (also referenced dotted), everything else a name.
class TestLexer : public CFormulaLexer {
public:
    int ClassifyName(const char* text, int length, bool dotted) override {
        std::string t(text, size_t(length));
        // The leading dot is this test's own mark for names that arrived as dotted; the scanner
        // does not pass it.
        classified.push_back((dotted ? "." : "") + t);
        if (!dotted && std::set<std::string>{"ma", "close", "cross"}.count(t)) return ftok::BUILTIN;
        // rfind with position 0 matches only at the start, so this accepts "macd." as a prefix,
        // not somewhere inside a name.
        if (t == "macd" || t.rfind("macd.", 0) == 0) return ftok::FORMULA_REF;
        return ftok::NAME;
    }
    void OnErrorLine(const char* line) override { logged = line; }
    std::vector<std::string> classified;
    std::string logged;
};

struct Tok {
    int code;
    std::string text;
    bool operator==(const Tok& o) const { return code == o.code && text == o.text; }
};

// Lets gtest print a mismatching token as code:text instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Tok& t) { return os << t.code << ":" << t.text; }

// Token codes and texts up to the end, which must come within one token per input byte.
std::vector<Tok> Lex(const std::string& text, TestLexer& lx) {
    lx.SetInput(text.c_str());
    std::vector<Tok> out;
    // Each token uses up at least one byte, so a text of n bytes reaches its end by call n+1. The
    // bound turns a scanner that no longer advances into a failed test rather than an endless
    // loop.
    for (size_t guard = 0; guard <= text.size() + 1; ++guard) {
        int code = lx.NextToken();
        if (code == ftok::END) return out;
        // The text is copied at once, since the scanner's own pointer is good only until the next
        // NextToken.
        out.push_back({code, std::string(lx.TokenText(), size_t(lx.TokenLength()))});
    }
    ADD_FAILURE() << "no end of text for " << text;
    return out;
}

std::vector<Tok> Lex(const std::string& text) {
    TestLexer lx;
    return Lex(text, lx);
}

using namespace ftok;

// The longest match decides: "<=>===" splits into "<=", ">=" and "==", and "andx" is a name rather
// than AND followed by x. A minus sign is never part of a number, so "-3" gives two tokens.
TEST(FormulaLexer, TokenSequences) {
    struct Case {
        const char* input;
        std::vector<Tok> tokens;
    } cases[] = {
        {"MA5:MA(CLOSE,5);",
         {{NAME, "ma5"}, {COLON, ":"}, {BUILTIN, "ma"}, {'(', "("}, {BUILTIN, "close"}, {',', ","}, {NUMBER, "5"},
          {')', ")"}, {';', ";"}}},
        {"If IFF ifn iF", {{IF, "if"}, {IF, "iff"}, {IFN, "ifn"}, {IF, "if"}}},
        {"andx ifn2 colorredx _a1", {{NAME, "andx"}, {NAME, "ifn2"}, {NAME, "colorredx"}, {NAME, "_a1"}}},
        {"a AND b or c && d || e",
         {{NAME, "a"}, {AND, "and"}, {NAME, "b"}, {OR, "or"}, {NAME, "c"}, {AND, "&&"}, {NAME, "d"}, {OR, "||"}, {NAME, "e"}}},
        {"x:-3;", {{NAME, "x"}, {COLON, ":"}, {'-', "-"}, {NUMBER, "3"}, {';', ";"}}},
        {"<=>===!=:==:<>!", {{LE, "<="}, {GE, ">="}, {EQ, "=="}, {NE, "!="}, {ASSIGN, ":="}, {EQ, "="}, {COLON, ":"},
                             {'<', "<"}, {'>', ">"}, {'!', "!"}}},
        {"a+b-c*d/e%f", {{NAME, "a"}, {'+', "+"}, {NAME, "b"}, {'-', "-"}, {NAME, "c"}, {'*', "*"}, {NAME, "d"},
                         {'/', "/"}, {NAME, "e"}, {'%', "%"}, {NAME, "f"}}},
        {"N:^P(1,100,80,2,10);M:=^t(1);",
         {{NAME, "n"}, {COLON, ":"}, {PARAM_P, "^p"}, {'(', "("}, {NUMBER, "1"}, {',', ","}, {NUMBER, "100"}, {',', ","},
          {NUMBER, "80"}, {',', ","}, {NUMBER, "2"}, {',', ","}, {NUMBER, "10"}, {')', ")"}, {';', ";"}, {NAME, "m"},
          {ASSIGN, ":="}, {PARAM_T, "^t"}, {'(', "("}, {NUMBER, "1"}, {')', ")"}, {';', ";"}}},
        // Skipped bytes: a lone "^", "&", "|", "#" and the like.
        {"#a & b ^x $?[]{}~\\`|", {{NAME, "a"}, {NAME, "b"}, {NAME, "x"}}},
        // Double-byte characters: a digit after one starts a number.
        {"\xBE\xF9\xCF\xDF" "5 ma5\xBE\xF9\xCF\xDF", {{NAME, "\xBE\xF9\xCF\xDF"}, {NUMBER, "5"}, {NAME, "ma5\xBE\xF9\xCF\xDF"}}},
        // A second byte in 'A'..'Z' is lower-cased like every other byte.
        {"\x81\x41x", {{NAME, "\x81\x61x"}}},
        // A lead byte without a valid second byte is skipped.
        {"\x81\x30" "a \xFF b", {{NUMBER, "0"}, {NAME, "a"}, {NAME, "b"}}},
        // Dotted identifiers: two parts at most, keyword spellings count, no digit after the dot.
        {"macd.dif a.b.c if.x a.5",
         {{FORMULA_REF, "macd.dif"}, {NAME, "a.b"}, {'.', "."}, {NAME, "c"}, {NAME, "if.x"}, {NAME, "a"}, {NUMBER, ".5"}}},
        {"'it''s' \"a\\\"b\" 'x\ny'", {{STRING, "'it'"}, {STRING, "'s'"}, {STRING, "\"a\\\"b\""}, {STRING, "'x\ny'"}}},
        // An opening quote without its closing one is skipped alone.
        {"\"Abc", {{NAME, "abc"}}},
        {"'a\\\nb'", {{NAME, "a"}, {NAME, "b"}}},
        {"a:=1; /* note */ b:2;", {{NAME, "a"}, {ASSIGN, ":="}, {NUMBER, "1"}, {';', ";"}, {NAME, "b"}, {COLON, ":"},
                                   {NUMBER, "2"}, {';', ";"}}},
        // The one-line comment takes the longest run: what lies between two comments goes too.
        {"a:1/*x*/+2/*y*/;", {{NAME, "a"}, {COLON, ":"}, {NUMBER, "1"}, {';', ";"}}},
        {"a/* open\n b */c", {{NAME, "a"}, {NAME, "c"}}},
        {"a /* never closed\n b;", {{NAME, "a"}}},
        {"/**/x/*/y", {{NAME, "y"}}},  // the run ends at the last "*/" of the line
        {"", {}},
        {"a\0b", {{NAME, "a"}}},
    };
    // Lex takes a std::string built from a const char*, so the "a\0b" case is already cut at its
    // NUL here.
    for (const Case& c : cases) EXPECT_EQ(Lex(c.input), c.tokens) << "input: " << c.input;
}

TEST(FormulaLexer, NumberValues) {
    // Leading zeros do not mean octal, so "007" is 7. There is no exponent form: "1e5" gives 1 and
    // stops before the e. Hex values may exceed 32 bits, and values too large for a float become
    // infinity.
    struct {
        const char* input;
        float value;
    } cases[] = {
        {"12", 12}, {"0", 0}, {"0.5", 0.5f}, {"3.", 3}, {".25", 0.25f}, {"007", 7}, {"01.5", 1.5f},
        {"0x1F", 31}, {"0XfF", 255}, {"0x100000000", 4294967296.0f}, {"123456789", 123456789.0f}, {"1e5", 1},
        {"1000000000000000000000000000000000000000", HUGE_VALF}, {"0xffffffffffffffffffffffffffffffffff", HUGE_VALF},
    };
    for (const auto& c : cases) {
        TestLexer lx;
        lx.SetInput(c.input);
        ASSERT_EQ(lx.NextToken(), NUMBER) << c.input;
        EXPECT_EQ(lx.TokenNumber(), c.value) << c.input;
    }
    TestLexer lx;
    // A number takes one decimal point at most, so "1.2.3" splits into 1.2 and .3. "0x" without a
    // hex digit is the number 0 followed by the name x.
    lx.SetInput("1.2.3 0x");
    std::vector<float> values;
    std::vector<int> codes;
    for (int code; (code = lx.NextToken()) != END;) {
        codes.push_back(code);
        // The -1 stands for tokens without a number, since TokenNumber would still hold the value
        // of an earlier one.
        values.push_back(code == NUMBER ? lx.TokenNumber() : -1);
    }
    EXPECT_EQ(codes, (std::vector<int>{NUMBER, NUMBER, NUMBER, NAME}));
    EXPECT_EQ(values, (std::vector<float>{1.2f, 0.3f, 0, -1}));
}

TEST(FormulaLexer, KeywordAndStyleCodes) {
    // The order must follow the enum: the expected code starts at ENTERLONG, 265, and rises by one
    // per word, so "colorred", the sixth, has to come out as 270.
    const char* words[] = {"enterlong", "exitlong", "entershort", "exitshort", "return", "colorred", "colorblue",
                           "colorgreen", "colorcyan", "colorblack", "colormagenta", "colorbrown", "colorlightgray",
                           "colordarkgray", "colorlightblue", "colorlightgreen", "colorlightcyan", "colorlightred",
                           "colorlightmagenta", "coloryellow", "colorwhite", "defaultkcolor", "default", "volstick",
                           "colorstick", "circledot", "nodraw"};
    int code = ENTERLONG;
    for (const char* w : words) {
        std::string upper(w);
        // Works only because the words consist of lower-case letters alone; a digit or underscore
        // would be turned into another character.
        for (char& ch : upper) ch = char(ch - 'a' + 'A');
        EXPECT_EQ(Lex(upper), (std::vector<Tok>{{code, w}})) << w;
        ++code;
    }
    // Shows that the list ran right up to the last style word, so one added or dropped at the end
    // is noticed.
    EXPECT_EQ(code, NODRAW + 1);
    EXPECT_TRUE(IsStyleToken(DEFAULT));
    // RETURN is 269, directly below the first style code, and so tests the lower edge of the
    // range.
    EXPECT_FALSE(IsStyleToken(RETURN));
}

// Lines count every line feed: in blank space, comments of both kinds and strings.
TEST(FormulaLexer, LineNumbers) {
    TestLexer lx;
    lx.SetInput("a\r\n/* one */  \n\n  b /* two\nthree */ c 'x\ny' d\n/* open\n\n");
    std::vector<std::pair<std::string, int>> seen;
    for (int code; (code = lx.NextToken()) != END;) seen.push_back({lx.TokenText(), lx.Line()});
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 4}, {"c", 5}, {"'x\ny'", 6}, {"d", 6}}));
    // Three more line feeds follow d, two of them inside the unclosed comment, which takes the
    // count from 6 to 9.
    EXPECT_EQ(lx.Line(), 9);

    lx.SetInput("x");  // a new text starts again at line 1
    ASSERT_EQ(lx.NextToken(), NAME);
    EXPECT_EQ(lx.Line(), 1);
}

TEST(FormulaLexer, NamesGoToTheLookupDottedOnesWhole) {
    TestLexer lx;
    Lex("CROSS(C,macd.DIF) + system.x2", lx);
    // A dotted name arrives in a single call, so neither "macd" nor "dif" is looked up separately,
    // and the text is already in lower case.
    EXPECT_EQ(lx.classified, (std::vector<std::string>{"cross", "c", ".macd.dif", ".system.x2"}));
}

TEST(FormulaLexer, ErrorLineNamesLineAndToken) {
    TestLexer lx;
    lx.SetInput("a:1;\nb:;");
    while (lx.NextToken() != COLON || lx.Line() != 2) {
    }
    lx.ReportError("syntax error");
    // The second of the two adjacent colons is the token text itself.
    EXPECT_STREQ(lx.ErrorLine(), "错误行号:2 当前标记:: 错误信息:syntax error");
    EXPECT_EQ(lx.logged, lx.ErrorLine());

    std::string longMessage(400, 'm');
    lx.ReportError(longMessage.c_str());
    // The buffer has 255 bytes, one of them for the final NUL, so a longer message is cut at 254.
    EXPECT_EQ(std::strlen(lx.ErrorLine()), 254u);

    lx.Reset();
    EXPECT_STREQ(lx.ErrorLine(), "");
    // After Reset there is no input, and NextToken must answer END rather than let flex read from
    // stdin.
    EXPECT_EQ(lx.NextToken(), END);
}

}  // namespace
