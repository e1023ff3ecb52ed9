/*
 * Exercises CString from afxstr.h through its public calls: building, comparing, direct buffer
 * access, searching, editing, trimming, formatting and string loading. Two hazards run through the
 * cases: arguments that point into the string being changed, and double-byte GBK characters whose
 * second byte equals an ASCII character. The byte arrays at the top supply such characters to the
 * search, edit, trim and token tests. Each test builds its own strings; the string loader is
 * shared, so the test that installs one clears it again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "afxstr.h"

namespace {

// GBK characters whose second byte is an ASCII character: '\\' (0x5C), '|' (0x7C), 'a' (0x61).
const char kBackslashTrail[] = "\x81\x5C";
const char kBarTrail[] = "\xB1\x7C";
const char kLetterTrail[] = "\xD6\x61";

TEST(CStringTest, BuildsAssignsAndAppendsIncludingFromItself) {
    CString s;
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_STREQ((LPCTSTR)s, "");
    // The cast names the pointer overload. A null pointer must give an empty string.
    CString n(static_cast<LPCTSTR>(nullptr));
    EXPECT_EQ(n.GetLength(), 0);

    s = "abc";
    s += s;  // source is the target's own storage
    EXPECT_EQ(s, "abcabc");
    // Offset 3 of "abcabc" is its second "abc", so the result has nine characters. Growth must not
    // release the old storage before this source is copied.
    s += (LPCTSTR)s + 3;  // a pointer into the target
    EXPECT_EQ(s, "abcabcabc");
    // Source and target overlap here: the last three of nine characters become the whole string.
    s = (LPCTSTR)s + 6;  // assigning a tail of itself
    EXPECT_EQ(s, "abc");

    CString moved(std::move(s));
    EXPECT_EQ(moved, "abc");
    CString rep('x', 3);
    EXPECT_EQ(rep, "xxx");
    EXPECT_EQ(CString("ab", 1), "a");

    std::string big(100000, 'z');
    CString grow;
    // 1000 appends of 100 characters make 100000, so the storage has to grow many times without
    // losing what it holds.
    for (int i = 0; i < 1000; ++i) grow += big.substr(0, 100).c_str();
    EXPECT_EQ(grow.GetLength(), 100000);
    EXPECT_EQ(std::string((LPCTSTR)grow), big);
}

TEST(CStringTest, OperatorsCompareAndConcatenate) {
    CString a("abc");
    EXPECT_EQ(a + "d", "abcd");
    // With a literal or a char on the left, a member operator of CString could not be chosen, so
    // these forms need free operators.
    EXPECT_EQ("x" + a, "xabc");
    EXPECT_EQ(a + 'z', "abcz");
    EXPECT_EQ('z' + a, "zabc");
    EXPECT_EQ(a + CString("!"), "abc!");
    EXPECT_TRUE(a == "abc" && "abc" == a && a != "abd");
    EXPECT_TRUE(a < "abd" && a > "abb" && a <= "abc" && a >= "abc");
    // Bytes compare unsigned: GBK text sorts after ASCII.
    EXPECT_LT(CString("z").Compare("\xD6\xD0"), 0);
    EXPECT_EQ(a.Compare("abc"), 0);
    EXPECT_GT(a.Compare("ab"), 0);
    EXPECT_EQ(CString("AbC").CompareNoCase("aBc"), 0);
    // Both sides are folded, so the first difference is c against d. Unfolded, 'a' (0x61) would
    // sort after 'A' (0x41) and the sign would flip.
    EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
    // A double-byte character whose second byte is a letter is not folded.
    EXPECT_NE(CString("\xD6\x61").CompareNoCase("\xD6\x41"), 0);
}

TEST(CStringTest, GetBufferAndReleaseBuffer) {
    CString s("keep");
    char* p = s.GetBuffer(100);
    EXPECT_STREQ(p, "keep");  // content kept
    std::strcpy(p, "written through the buffer");
    // Without an argument the length is taken from the terminator strcpy wrote. Until this call
    // the string's own length does not reflect the new text.
    s.ReleaseBuffer();
    EXPECT_EQ(s, "written through the buffer");

    p = s.GetBuffer(10);
    s.ReleaseBuffer(3);
    EXPECT_EQ(s, "wri");

    CString e;
    // Even a request for no characters has to return a writable place for the terminator.
    p = e.GetBuffer(0);
    ASSERT_NE(p, nullptr);
    p[0] = 0;
    e.ReleaseBuffer();
    EXPECT_TRUE(e.IsEmpty());

    CString f;
    // The length is fixed at 4 by this call, so the four bytes can be copied without a terminator
    // and read without ReleaseBuffer.
    p = f.GetBufferSetLength(4);
    std::memcpy(p, "wxyz", 4);
    EXPECT_EQ(f.GetLength(), 4);
    EXPECT_EQ(f, "wxyz");
    // A length beyond the storage is clamped, never read past it.
    p = f.GetBuffer(4);
    f.ReleaseBuffer(1000);
    EXPECT_LE(f.GetLength(), 1000);
    // The clamped length depends on the capacity, so no exact value is expected, only that the
    // stored length agrees with the terminator.
    EXPECT_EQ(std::strlen(f), static_cast<size_t>(f.GetLength()));
}

TEST(CStringTest, ExtractionClampsOutOfRangeArguments) {
    const CString s("hello");
    // A negative start becomes 0 while the count stays whole, so Mid(-2, 3) gives "hel" and not
    // "h". Counts past the end stop at the end, and negative counts give an empty string.
    struct Case {
        const char* what;
        CString got;
        const char* want;
    } cases[] = {
        {"Left 2", s.Left(2), "he"},          {"Left -1", s.Left(-1), ""},
        {"Left 99", s.Left(99), "hello"},     {"Mid 1,3", s.Mid(1, 3), "ell"},
        {"Mid 3", s.Mid(3), "lo"},            {"Mid -2,3", s.Mid(-2, 3), "hel"},
        {"Mid 4,99", s.Mid(4, 99), "o"},      {"Mid 9,1", s.Mid(9, 1), ""},
        {"Mid 1,-1", s.Mid(1, -1), ""},       {"Right 2", s.Right(2), "lo"},
        {"Right 99", s.Right(99), "hello"},   {"Right -3", s.Right(-3), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(CStringTest, SearchesNeverMatchTheSecondByteOfAChineseCharacter) {
    CString path = CString("C:\\") + kBackslashTrail + "\\x.ini";  // C:\ <char> \ x.ini
    EXPECT_EQ(path.Find('\\'), 2);
    EXPECT_EQ(path.ReverseFind('\\'), 5);
    // Offsets count bytes: the character fills 3 and 4, the separator is at 5. A plain byte search
    // from 3 would stop at 4, inside the character.
    EXPECT_EQ(path.Find('\\', 3), 5);
    EXPECT_EQ(CString(kBackslashTrail).Find('\\'), -1);
    // A backward byte scan would report 1 here. The path above cannot show that, since its last
    // backslash byte is a real separator.
    EXPECT_EQ(CString(kBackslashTrail).ReverseFind('\\'), -1);
    EXPECT_EQ(CString(kBarTrail).FindOneOf("|"), -1);
    EXPECT_EQ((CString(kBarTrail) + "|").FindOneOf("|,"), 2);
    EXPECT_EQ(CString(kLetterTrail).Find("a"), -1);
    EXPECT_EQ((CString(kLetterTrail) + "ab").Find("ab"), 2);
    EXPECT_EQ(CString("abcabc").Find("ca"), 2);
    // The first "bc" at 1 lies before the start, so the second one at 4 is found.
    EXPECT_EQ(CString("abcabc").Find("bc", 2), 4);
    EXPECT_EQ(CString("abc").Find("abcd"), -1);
    EXPECT_EQ(CString("abc").Find('c', 9), -1);
    // Whole double-byte characters are found.
    EXPECT_EQ((CString("x") + kBarTrail).Find(kBarTrail), 1);
}

TEST(CStringTest, ReplaceRemoveInsertDelete) {
    CString s("a|b||c");
    EXPECT_EQ(s.Replace("||", "|"), 1);
    EXPECT_EQ(s, "a|b|c");
    EXPECT_EQ(s.Replace("|", "<>"), 2);
    EXPECT_EQ(s, "a<>b<>c");
    EXPECT_EQ(s.Replace("zz", "y"), 0);
    // An empty search text counts as no match and leaves the string alone.
    EXPECT_EQ(s.Replace("", "y"), 0);
    EXPECT_EQ(s.Replace('<', '['), 2);
    EXPECT_EQ(s.Remove('>'), 2);
    EXPECT_EQ(s, "a[b[c");

    CString g = CString(kBarTrail) + "|";
    // Only the separate bar is replaced. The 0x7C inside the character remains, yet the Remove
    // below must not count it.
    EXPECT_EQ(g.Replace('|', '/'), 1);
    EXPECT_EQ(g, CString(kBarTrail) + "/");
    EXPECT_EQ(g.Remove('|'), 0);
    CString gg = CString(kBarTrail) + "|";
    EXPECT_EQ(gg.Replace("|", ""), 1);
    EXPECT_EQ(gg, kBarTrail);

    CString t("abc");
    // Insert and Delete return the new length. An insert index past the end appends, a delete
    // count past the end is cut, and a delete index past the end changes nothing.
    EXPECT_EQ(t.Insert(1, 'X'), 4);
    EXPECT_EQ(t, "aXbc");
    EXPECT_EQ(t.Insert(99, "!"), 5);
    EXPECT_EQ(t, "aXbc!");
    EXPECT_EQ(t.Delete(1, 2), 3);
    EXPECT_EQ(t, "ac!");
    EXPECT_EQ(t.Delete(2, 99), 2);
    EXPECT_EQ(t.Delete(5), 2);
    EXPECT_EQ(t, "ac");
}

TEST(CStringTest, TrimmingAndCaseKeepDoubleByteCharacters) {
    CString s(" \t\r\nmid dle \r\n");
    // The trims change the string they are called on, so each works on a copy and s stays as it
    // was.
    EXPECT_EQ(CString(s).Trim(), "mid dle");
    EXPECT_EQ(CString(s).TrimLeft(), "mid dle \r\n");
    EXPECT_EQ(CString(s).TrimRight(), " \t\r\nmid dle");
    EXPECT_EQ(CString("   ").TrimLeft(), "");
    EXPECT_EQ(CString("xxaxx").Trim('x'), "a");
    EXPECT_EQ(CString("[a]").Trim("[]"), "a");
    // A trailing '|' in the set must not cut a character that ends in 0x7C.
    EXPECT_EQ(CString(kBarTrail).TrimRight('|'), kBarTrail);
    // Of the bytes B1 7C 7C 7C the last two go; the 7C before them belongs to the character and
    // stays.
    EXPECT_EQ((CString(kBarTrail) + "||").TrimRight('|'), kBarTrail);

    CString mixed = CString("ab") + kLetterTrail + "cd";
    // Folding the 0x61 byte to 0x41 would turn the character into a different one.
    EXPECT_EQ(CString(mixed).MakeUpper(), CString("AB") + kLetterTrail + "CD");
    EXPECT_EQ(CString("AbC").MakeLower(), "abc");
}

TEST(CStringTest, SpansAndTokens) {
    EXPECT_EQ(CString("123abc").SpanIncluding("0123456789"), "123");
    EXPECT_EQ(CString("abc,def").SpanExcluding(",;"), "abc");
    EXPECT_EQ(CString("abc").SpanExcluding(","), "abc");

    CString line = CString(",a,,") + kBarTrail + ",c";
    int pos = 0;
    CString tokens[4];
    int n = 0;
    // pos carries the scan from call to call and becomes -1 only when no token is left, so it is
    // tested after each call and "c" is still stored. Leading and doubled delimiters yield no
    // empty tokens. The bound on n protects the array.
    for (CString t = line.Tokenize(",|", pos); pos != -1 && n < 4; t = line.Tokenize(",|", pos)) tokens[n++] = t;
    ASSERT_EQ(n, 3);
    EXPECT_EQ(tokens[0], "a");
    EXPECT_EQ(tokens[1], kBarTrail);  // its 0x7C byte is not a delimiter
    EXPECT_EQ(tokens[2], "c");
    pos = 99;
    EXPECT_TRUE(line.Tokenize(",", pos).IsEmpty());
    EXPECT_EQ(pos, -1);
}

TEST(CStringTest, FormatHandlesLongOutputAndAppends) {
    CString s;
    // %05.1f pads 3.1 with zeros to a width of five: 003.1.
    s.Format("%d-%s-%05.1f", 42, "x", 3.14159);
    EXPECT_EQ(s, "42-x-003.1");
    std::string longText(5000, 'q');
    s.Format("[%s]", longText.c_str());
    EXPECT_EQ(s.GetLength(), 5002);
    // Output of zero characters is a valid result, not a failure, and must empty the string.
    s.Format("%s", "");
    EXPECT_TRUE(s.IsEmpty());
    s = "a";
    s.AppendFormat("%lld", 1234567890123LL);
    EXPECT_EQ(s, "a1234567890123");
    // The format may refer to the text being formatted.
    CString self("me");
    // The argument points into self, so the result has to be complete before self's storage is
    // overwritten or released.
    self.Format("%s+%s", (LPCTSTR)self, "you");
    EXPECT_EQ(self, "me+you");
    self.AppendFormat("/%s", (LPCTSTR)self);
    EXPECT_EQ(self, "me+you/me+you");
}

TEST(CStringTest, LoadStringUsesTheInstalledLoader) {
    CString s("unchanged");
    // With no loader installed the call fails and leaves the text alone.
    EXPECT_FALSE(s.LoadString(7));
    EXPECT_EQ(s, "unchanged");
    CString::SetStringLoader([](UINT id, CString& out) -> BOOL {
        if (id != 7) return FALSE;
        out = "seven";
        return TRUE;
    });
    EXPECT_TRUE(s.LoadString(7));
    EXPECT_EQ(s, "seven");
    EXPECT_FALSE(s.LoadString(8));
    // The loader is static and would outlive this test.
    CString::SetStringLoader(nullptr);
}

#ifdef _WIN32
TEST(CStringTest, ComStringsComeFromTheAnsiCodePage) {
    BSTR b = CString("ab\xD6\xD0").AllocSysString();  // "ab" and one Chinese character
    ASSERT_NE(b, nullptr);
    // Four bytes become three UTF-16 units, because D6 D0 converts to the single unit 4E2D. This
    // needs GBK as the ANSI code page.
    EXPECT_EQ(SysStringLen(b), 3u);
    EXPECT_EQ(b[0], L'a');
    EXPECT_EQ(b[2], static_cast<wchar_t>(0x4E2D));
    SysFreeString(b);
    BSTR e = CString().AllocSysString();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(SysStringLen(e), 0u);
    SysFreeString(e);
}
#endif

TEST(CStringDeathTest, IndexOutOfRangeStopsInsteadOfReadingPast) {
    CString s("ab");
    // The statement runs in a child process that must die with this text in its error output.
    // Index 2 is the terminator's position in "ab" and is refused too.
    EXPECT_DEATH((void)s.GetAt(2), "out of range");
    EXPECT_DEATH(s.SetAt(-1, 'x'), "out of range");
}

}  // namespace
