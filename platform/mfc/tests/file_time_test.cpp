/*
 * Checks CStdioFile against raw file bytes, and CTime with CTimeSpan against fixed dates.
 * WriteBytes and ReadBytes use the C library in binary mode, so any line-end translation by the
 * class shows up as a difference; ReadLines goes through the class itself. The file tests work in
 * the test temporary directory and remove their file at the end.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "afxfile.h"
#include "afxtime.h"

namespace {

std::string TempPath(const char* name) {
    return std::string(::testing::TempDir()) + "mfc_" + name;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

std::string ReadBytes(const std::string& path) {
    std::string out;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
    return out;
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    CStdioFile f;
    // ASSERT needs a function returning void, so a failed open is recorded with EXPECT and then
    // yields no lines.
    EXPECT_TRUE(f.Open(path.c_str(), CFile::modeRead | CFile::typeText));
    CString s;
    while (f.ReadString(s)) lines.push_back(std::string((LPCTSTR)s, s.GetLength()));
    return lines;
}

TEST(CStdioFileTest, ReadsLinesWhateverTheLineEnds) {
    std::string path = TempPath("lines.txt");
    std::string longLine(70000, 'L');
    // The NUL case passes its length of 11, because a std::string built from the bare literal
    // would end after "ab".
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"CRLF", "a\r\nb\r\n", {"a", "b"}},
        {"LF", "a\nb\n", {"a", "b"}},
        {"no final line end", "a\r\nb", {"a", "b"}},
        {"empty lines kept", "\r\n\r\nx", {"", "", "x"}},
        {"lone CR stays", "a\rb\n", {"a\rb"}},
        {"empty file", "", {}},
        {"long line", longLine + "\r\nz", {longLine, "z"}},
        {"NUL ends the line's text", std::string("ab\0cd\r\nnext", 11), {"ab", "next"}},
        {"GBK bytes", "\xD6\xD0\xCE\xC4\r\n", {"\xD6\xD0\xCE\xC4"}},
    };
    for (const Case& c : cases) {
        WriteBytes(path, c.bytes);
        EXPECT_EQ(ReadLines(path), c.lines) << c.what;
    }
    std::remove(path.c_str());
}

TEST(CStdioFileTest, WritesWindowsLineEndsAndReportsOpenFailures) {
    std::string path = TempPath("out.txt");
    {
        // The block closes the file before its bytes are read back; buffered text may not be on
        // disk earlier.
        CStdioFile f;
        ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
        EXPECT_TRUE(f.WriteString("one\ntwo\n"));
        EXPECT_TRUE(f.WriteString("three"));
    }  // closed by the destructor
    EXPECT_EQ(ReadBytes(path), "one\r\ntwo\r\nthree");

    CStdioFile r;
    ASSERT_TRUE(r.Open(path.c_str(), CFile::modeRead));
    char buf[8];
    // This overload keeps the line end as a single \n, unlike the CString one. A size of 3 below
    // leaves room for two characters and the terminator.
    EXPECT_STREQ(r.ReadString(buf, sizeof buf), "one\n");
    EXPECT_STREQ(r.ReadString(buf, 3), "tw");  // the fixed buffer never overflows
    // Bytes on disk, carriage returns included: 5 + 5 + 5.
    EXPECT_EQ(r.GetLength(), 15);
    r.Close();

    CFileException e;
    CStdioFile missing;
    EXPECT_FALSE(missing.Open(TempPath("no/such/file").c_str(), CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    CString s("x");
    // Reading from a file that never opened fails and also clears the target.
    EXPECT_FALSE(missing.ReadString(s));
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_FALSE(missing.WriteString("x"));
    std::remove(path.c_str());
}

TEST(CTimeTest, CalendarFieldsSpansAndFormatting) {
    CTime t(2024, 2, 29, 13, 5, 9);
    EXPECT_EQ(t.GetYear(), 2024);
    EXPECT_EQ(t.GetMonth(), 2);
    EXPECT_EQ(t.GetDay(), 29);
    EXPECT_EQ(t.GetHour(), 13);
    EXPECT_EQ(t.GetMinute(), 5);
    EXPECT_EQ(t.GetSecond(), 9);
    // Days count from Sunday as 1.
    EXPECT_EQ(t.GetDayOfWeek(), 5);  // Thursday
    EXPECT_EQ(t.Format("%Y/%m/%d %H:%M:%S"), "2024/02/29 13:05:09");

    // One day leads from the leap day to 1 March 13:05; eleven more hours pass midnight into 2
    // March.
    CTime later = t + CTimeSpan(1, 11, 0, 0);
    EXPECT_EQ(later.Format("%m/%d %H:%M"), "03/02 00:05");
    CTimeSpan d = later - t;
    EXPECT_EQ(d.GetDays(), 1);
    EXPECT_EQ(d.GetHours(), 11);
    // The total includes the day, 24 + 11 hours, while GetHours gives only the remainder.
    EXPECT_EQ(d.GetTotalMinutes(), 35 * 60);
    EXPECT_TRUE(t < later && later - d == t);

    // Beyond 2038: the time is 64-bit everywhere.
    CTime distant(2100, 1, 1, 0, 0, 0);
    EXPECT_EQ(distant.GetYear(), 2100);
    // The constant is midnight UTC on that date. Local midnight can come earlier east of
    // Greenwich, hence the day of tolerance.
    EXPECT_GT(distant.GetTime(), 4102444800LL - 24 * 3600);
    EXPECT_EQ(CTime(0).FormatGmt("%Y-%m-%d %H"), "1970-01-01 00");

#ifdef _WIN32
    SYSTEMTIME st = {};
    ASSERT_TRUE(t.GetAsSystemTime(st));
    EXPECT_EQ(st.wYear, 2024);
    EXPECT_EQ(st.wDay, 29);
    EXPECT_EQ(st.wSecond, 9);
    EXPECT_EQ(CTime(st), t);
#endif

    CTime now = CTime::GetCurrentTime();
    EXPECT_GE(now.GetYear(), 2024);
    // An empty format yields no characters, which must not be taken for a failed conversion.
    EXPECT_EQ(CTime(2024, 1, 1, 0, 0, 0).Format(""), "");
}

}  // namespace
