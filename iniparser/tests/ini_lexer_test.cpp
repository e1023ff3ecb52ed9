// The scanner: byte classes, word forms, longest match with the earlier rule winning, the
// line-end flag and the rules that apply only at a line start.
#include <gtest/gtest.h>

#include "ini_lexer.h"
#include "ini_test_util.h"

namespace {

struct Case {
    const char* input;
    const char* tokens;
};

void RunTable(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(c.tokens, Tokens(c.input)) << "input: " << c.input;
}

TEST(IniLexer, ByteClassesSplitWords) {
    RunTable({
        // blanks (space, tab, VT, FF) separate and are skipped; punctuation stands alone
        {" a\tb\vc\fd", "W:a W:b W:c W:d"},
        {" a,b;c=d{e}f[g", "W:a , W:b ; W:c = W:d { W:e } W:f [ W:g"},
        // quotes, '#', '\', control bytes, 0x7F and 0xFF are plain word bytes
        {" x\"y\"", "W:x\"y\""},
        {" it's", "W:it's"},
        {" a#b\\c\x01\x7F\xFF", "W:a#b\\c\x01\x7F\xFF"},
        {" -./0:?@_^`|~", "W:-./0:?@_^`|~"},
        // a high byte shields one bracket or brace after it
        {" \xD6\xD0[x]", "W:\xD6\xD0[x]"},
        {" \xD6[[x", "W:\xD6[ [ W:x"},
        {" \xB0}", "W:\xB0}"},
        {" \xB0}}", "W:\xB0} }"},
        // lone angle brackets are skipped
        {" a < b > c", "W:a W:b W:c"},
    });
}

TEST(IniLexer, WordFormsAndLongestMatch) {
    RunTable({
        {" a[1]", "W:a[1]"},
        {" a[b]c[d]", "W:a[b]c[d]"},
        {" [a]b", "W:[a]b"},
        {" a<b>c", "W:a<b>c"},
        {" [a]", "[ W:a ]"},
        {" a[b", "W:a [ W:b"},
        {" a<b>[c]", "W:a<b> [ W:c ]"},
        {" a[]", "W:a[]"},
        {" <<name>>", "<< W:name >>"},
        {" domain<<ZB>>", "D:domain << W:ZB >>"},
        {" DoMaIn", "D:DoMaIn"},
        {" domains", "W:domains"},
        {" domain<x>", "W:domain<x>"},
        // a quoted text with a blank or punctuation is a string, else a word; quotes stay
        {" \"a b\"", "S:\"a b\""},
        {" \"abc\"", "W:\"abc\""},
        {" 'a,b'", "S:'a,b'"},
        {" \"a\\\"", "W:\"a\\\""},
        {" \"x\r\ny\"", "S:\"x\r\ny\""},
        // an unclosed quote is just a word byte
        {" \"a b", "W:\"a W:b"},
    });
}

TEST(IniLexer, LineEndIsSignificantOnlyAfterBracketOrEquals) {
    RunTable({
        {" a\r\n", "W:a"},
        {" k=\r\n", "W:k = EOL"},
        {" k=1\r\n\r\n\n\r", "W:k = W:1 EOL"},
        {" [s]\r\n", "[ W:s ] EOL"},
        {" [s\r\n", "[ W:s EOL"},
        {" k={\r\na}\r\n", "W:k = { W:a }"},
        {" k=1;\r\n", "W:k = W:1 ;"},
        // the flag is cleared by the line end it made significant
        {" k=1\r\n\r\n", "W:k = W:1 EOL"},
        {" k=1\r\na\r\n", "W:k = W:1 EOL C:a\r\n"},
    });
}

TEST(IniLexer, CommentsOnlyAtLineStart) {
    RunTable({
        {";x\r\n\r\nk", "C:;x\r\n\r\n W:k"},
        {"  ; x\nk", "C:  ; x\n W:k"},
        {"#x\n", "C:#x\n"},
        {"//x\n", "C://x\n"},
        {";x", "C:;x"},
        {";", ";"},
        {"#", "W:#"},
        {"abc\r\n", "C:abc\r\n"},
        {"[a]b\n", "C:[a]b\n"},
        {"a[1]\r\r", "C:a[1]\r\r"},
        {"\"abc\"\n", "C:\"abc\"\n"},
        {" abc\r\n", "W:abc"},
        {"k=1 ;note\n", "W:k = W:1 ; W:note"},
        // a line start follows every token ending in LF, not one ending in CR
        {"k=1\n;c\n", "W:k = W:1 EOL C:;c\n"},
        {"k=1\r;c\n", "W:k = W:1 EOL ; W:c"},
        {"\"a\nb\"\n;c\n", "S:\"a\nb\" C:;c\n"},
    });
}

TEST(IniLexer, CountsLinesAndLineEnds) {
    std::string text = "k=1\r\n\r\n;c\nx=\"a\nb\"\n";
    text.push_back(0);
    text.push_back(0);
    CIniLexer lexer(4096);
    lexer.SetInput(&text[0], text.size() - 2);
    char* v;
    int n = 0;
    while (lexer.Next(&v)) ++n;
    EXPECT_EQ(9, n);
    EXPECT_EQ(6u, lexer.LineNumber());
    EXPECT_EQ(2u, lexer.LineEndCount());  // the comment holds its own line ends
}

TEST(IniLexer, ValuesThatWouldNotReadBackAreQuoted) {
    struct V {
        const char* in;
        const char* stored;
    } cases[] = {
        {"abc", "abc"},
        {"", ""},
        {"\"a b\"", "\"a b\""},
        {"a\"b", "a\"b"},              // a word with a quote inside reads back as it is
        {"\"say \"hi\" now\"", "\"say hi now\""},
        {"a b", "\"a b\""},
        {"a,b", "\"a,b\""},
        {"line1\r\nline2", "\"line1\r\nline2\""},
        {"domain", "\"domain\""},
        {"x \"y", "\"x y\""},
        {"\xD6\xD0", "\xD6\xD0"},  // written with a blank before a closing brace
        {"'a b", "\"'a b\""},
        {"'a'b'", "'a'b'"},
    };
    for (const V& c : cases) {
        EXPECT_EQ(c.stored, SafeValueText(c.in)) << c.in;
        EXPECT_TRUE(FitsAsValue(SafeValueText(c.in).c_str())) << c.in;
    }
    EXPECT_TRUE(FitsAsKeyName("\xD6\xD0"));
    EXPECT_TRUE(FitsAsSectionName("\xD6\xD0"));
    EXPECT_FALSE(FitsAsSectionName("a]"));
    EXPECT_FALSE(FitsAsValue("'open"));
    EXPECT_FALSE(FitsAsKeyName("a b"));
    EXPECT_FALSE(FitsAsDomainName("domain"));
    EXPECT_TRUE(FitsAsDomainName("ZBFormu"));
}

}  // namespace
