/*
 * Pins down the results of the toolkit's string, path, hex, rounding and formatting helpers,
 * mostly through tables of inputs and expected outputs. The tests share no state and can run in
 * any order. Loops over a table stream the input or length into the failure message, because the
 * assertion's line alone would not tell which row failed.
 */
#include "mytoolkit_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(ToolkitUtil, Trim) {
    const char* ws = " \r\n\t";
    struct Case {
        const char* in;
        const char* left;
        const char* right;
    } cases[] = {
        {"  value \r\n", "value \r\n", "  value"},
        {"     ", "", ""},
        {"", "", ""},
        {"x", "x", "x"},
        {"\t a b \t", "a b \t", "\t a b"},
    };
    // Each trim gets its own writable copy, so neither can disturb the other's input. The buffers
    // hold 32 bytes, so a new case may have at most 31 characters.
    for (const Case& c : cases) {
        char l[32], r[32];
        strcpy(l, c.in);
        strcpy(r, c.in);
        EXPECT_STREQ(TrimLeft(l, ws), c.left) << '"' << c.in << '"';
        EXPECT_STREQ(TrimRight(r, ws), c.right) << '"' << c.in << '"';
    }
    EXPECT_EQ(TrimLeft(nullptr, ws), nullptr);
    EXPECT_EQ(TrimRight(nullptr, ws), nullptr);
}

TEST(ToolkitUtil, Paths) {
    struct Split {
        const char* path;
        const char* folder;
        const char* name;
    } splits[] = {
        {"C:\\dir\\file", "C:\\dir", "file"}, {"\\file", "", "file"},        {"file", "", "file"},
        {"/a/b/c.ini", "/a/b", "c.ini"},      {"C:\\dir\\", "C:\\dir", ""},  {"a/b\\c", "a/b", "c"},
    };
    for (const Split& s : splits) {
        // Both outputs start as "junk", so a SplitPath that leaves one untouched fails even where
        // the expected part is empty, as with "file" or "C:\\dir\\".
        std::string folder = "junk", name = "junk";
        SplitPath(s.path, folder, name);
        EXPECT_EQ(folder, s.folder) << s.path;
        EXPECT_EQ(name, s.name) << s.path;
    }
    struct Abs {
        const char* path;
        int absolute;
    } abs[] = {{"C:\\x", 1}, {"C:", 1}, {"\\\\server\\share", 1}, {"\\x", 0}, {"/usr", 0}, {"x", 0}, {"", 0}};
    // A drive prefix counts as absolute even without a separator behind it ("C:"), while a single
    // leading slash or backslash does not.
    for (const Abs& a : abs) EXPECT_EQ(IsAbsolutePath(a.path), a.absolute) << a.path;
    EXPECT_EQ(IsAbsolutePath(nullptr), 0);
    const char* p = "a/b\\c";
    // Both separator kinds count: the slash is at index 1 and the backslash at index 3, so the
    // later one wins.
    EXPECT_EQ(FindLastSeparator(p), p + 3);
    EXPECT_EQ(FindLastSeparator("abc"), nullptr);
    EXPECT_FALSE(GetExeFilePath().empty());
}

TEST(ToolkitUtil, FindLastSubstring) {
    const char* t = "abcabcab";
    struct Case {
        const char* pattern;
        int at;  // -1: null
    } cases[] = {{"abc", 3}, {"ab", 6}, {"b", 7}, {"", 8}, {"abcabcab", 0}, {"abcabcabc", -1}, {"x", -1}};
    // In "abcabcab" the pattern "abc" occurs at 0 and 3, so 3 is expected. The empty pattern
    // matches at the terminator, index 8, and is thus distinct from the null of a missing pattern.
    for (const Case& c : cases) {
        const char* r = FindLastSubstring(t, c.pattern);
        EXPECT_EQ(r ? r - t : -1, c.at) << c.pattern;
    }
    EXPECT_EQ(FindLastSubstring(t, nullptr), nullptr);
    EXPECT_EQ(FindLastSubstring(nullptr, "a"), nullptr);
}

TEST(ToolkitUtil, HexAndJustify) {
    const unsigned char b[] = {0x00, 0x9F, 0xAB, 0x10};
    EXPECT_EQ(HexEncode(b, 4, 1), "009fab10");
    EXPECT_EQ(HexEncode(b, 4, 0), "009FAB10");
    EXPECT_EQ(HexEncode(b, 0, 0), "");
    EXPECT_EQ(RightJustify12("abc"), "         abc");
    EXPECT_EQ(RightJustify12("exactly12chr"), "exactly12chr");
    EXPECT_EQ(RightJustify12("longer than twelve"), "longer than twelve");
    EXPECT_EQ(RightJustify12(""), std::string(12, ' '));
    EXPECT_EQ(RightJustify12(nullptr), std::string(12, ' '));
}

TEST(ToolkitUtil, RoundTo2Decimals) {
    struct Case {
        double in, out;
    } cases[] = {
        {1.2349, 1.23}, {1.235, 1.24}, {-1.235, -1.24}, {1.005, 1.00}, {0.0, 0.0},
        {2.5, 2.5},     {-0.004, 0.0}, {123456.789, 123456.79},
    };
    // 1.235 is stored slightly above its decimal value and rounds up, while 1.005 is stored
    // slightly below and goes to 1.00.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(RoundTo2Decimals(c.in), c.out) << c.in;
    EXPECT_DOUBLE_EQ(RoundTo2Decimals(1e300), 1e300);  // no integer overflow on huge values
}

TEST(ToolkitUtil, FormatStringOfAnyLength) {
    // The lengths straddle 1024 bytes: 1023 characters and the terminator fill exactly that much,
    // and 1024 characters need one byte more.
    for (size_t n : {0u, 1u, 1022u, 1023u, 1024u, 1025u, 5000u}) {
        std::string s(n, 'z');
        EXPECT_EQ(FormatString("%s", s.c_str()), s) << n;
    }
    EXPECT_EQ(FormatString("%d-%s-%04X", 42, "ok", 0xBEEF), "42-ok-BEEF");
}

}  // namespace
