#include <gtest/gtest.h>

#include <string>

#include "core_test_files.h"
#include "inifile.h"

namespace {

const char kSettings[] =
    "[SYSTEM]\r\n"
    "SYSTEMTITLE=交易终端\r\n"
    "SavePwd=1\r\n"
    "Pwd=p1\r\n"
    "Url=http://x.y/z\r\n"
    "Note=abc //not a value\r\n"
    "// Hidden=1\r\n"
    "Spaced =5\r\n"
    "Lead= v\r\n"
    "Quoted=\"q v\"\r\n"
    "Count= 42abc\r\n"
    "Huge=99999999999\r\n"
    "\r\n"
    "[USERINFO]\r\n"
    "UserID=u\r\n"
    "[EMPTY]\r\n";

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        path = folder + "yav.ini";
    }
    void TearDown() override { RemoveFolder(folder); }

    // Reads a value back through a fresh object, as the next start of the program would.
    std::string ReadBack(const char* section, const char* key) {
        CIniFile ini;
        if (!ini.Open(path.c_str())) return "<not opened>";
        CString v;
        return ini.GetString(section, key, v) ? std::string((LPCTSTR)v) : "<absent>";
    }

    std::string folder, path;
};

TEST_F(IniFileTest, LookupFollowsTheSubstringRulesTheFilesRelyOn) {
    WriteFile(path, kSettings);
    CIniFile ini;
    ASSERT_EQ(ini.Open(path.c_str()), 1);
    struct Case {
        const char *section, *key;
        int line;
        const char* value;  // null: not found
    } cases[] = {
        {"SYSTEM", "SYSTEMTITLE", 2, "交易终端"},
        {"SYSTEM", "Pwd", 3, "1"},  // the tail of SavePwd: the first line holding "Pwd=" wins
        {"SYSTEM", "SavePwd", 3, "1"},
        {"SYSTEM", "Url", 5, "http://x.y/z"},  // "//" without a blank before it is not a comment
        {"SYSTEM", "Note", -2, nullptr},       // " //" makes the whole line a comment
        {"SYSTEM", "Hidden", -2, nullptr},
        {"SYSTEM", "Spaced", -2, nullptr},     // key, blank, "=" is not the key
        {"SYSTEM", "Lead", 9, " v"},           // not trimmed
        {"SYSTEM", "Quoted", 10, "q v"},       // double quotes dropped
        {"SYS", "Pwd", 3, "1"},                // a header matches by substring
        {"USERINFO", "UserID", 15, "u"},
        {"USERINFO", "Pwd", -2, nullptr},      // the next header ends the section
        {"EMPTY", "Pwd", -1, nullptr},
        {"MISSING", "Pwd", -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ini.FindKeyLine(c.section, c.key), c.line);
        CString v("unchanged");
        EXPECT_EQ(ini.GetString(c.section, c.key, v), c.value ? 1 : 0);
        EXPECT_EQ(std::string((LPCTSTR)v), c.value ? c.value : "unchanged");
    }

    int n = -7;
    EXPECT_EQ(ini.GetInt("SYSTEM", "Count", n), 1);
    EXPECT_EQ(n, 42);
    EXPECT_EQ(ini.GetInt("SYSTEM", "Url", &n), 1);
    EXPECT_EQ(n, 0);  // no digits
    EXPECT_EQ(ini.GetInt("SYSTEM", "Huge", n), 1);
    EXPECT_EQ(n, 2147483647);
    n = -7;
    EXPECT_EQ(ini.GetInt("SYSTEM", "Absent", n), 0);
    EXPECT_EQ(n, -7);
}

TEST_F(IniFileTest, ColoursReadAsAlphaRedGreenBlue) {
    WriteFile(path, "[C]\nfull=255 0 128 255\nwrap=256 -1 0 0\nshort=1 2\nnone=abc\n");
    CIniFile ini;
    ASSERT_TRUE(ini.Open(path.c_str()));
    struct Case {
        const char* key;
        int result;
        DWORD value;
    } cases[] = {
        {"full", 1, 0xFF0080FF}, {"wrap", 1, 0x00FF0000}, {"short", 1, 0x01020000},
        {"none", 1, 0x00000000}, {"absent", 0, 0xFFF5F5F5},
    };
    for (const Case& c : cases) {
        DWORD v = 0x12345678;
        EXPECT_EQ(ini.GetColor("C", c.key, v), c.result) << c.key;
        EXPECT_EQ(v, c.value) << c.key;
    }
}

TEST_F(IniFileTest, SettersWriteMissingKeysAndSectionsWhereTheyAreReadBack) {
    WriteFile(path, "[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n");
    {
        CIniFile ini;
        ASSERT_TRUE(ini.Open(path.c_str()));
        EXPECT_EQ(ini.SetString("A", "a", "one"), 1);    // replaced in place
        EXPECT_EQ(ini.SetString("A", "new", "x"), 1);    // not in an earlier section
        EXPECT_EQ(ini.SetString("B", "late", "y"), 1);   // not in the last section
        EXPECT_EQ(ini.SetInt("C", "num", -5), 1);        // no such section
        EXPECT_EQ(ini.GetString("A", "new", nullptr), 0);
        CString v;
        EXPECT_EQ(ini.GetString("A", "new", v), 1);
        EXPECT_EQ(v, "x");
    }
    EXPECT_EQ(ReadFile(path),
              "[A]\r\na=one\r\nnew=x\r\n\r\n[B]\r\nb=2\r\nlate=y\r\n[C]\r\nnum=-5\r\n");
    // The new key sits before the section's empty line, so section readers see it too.
    CIniFile ini;
    ASSERT_TRUE(ini.Open(path.c_str()));
    std::map<CString, CString> a;
    ASSERT_EQ(ini.ReadSection("A", a), 1);
    EXPECT_EQ(a.size(), 2u);
    EXPECT_EQ(a[CString("new")], "x");
    EXPECT_EQ(ReadBack("C", "num"), "-5");
}

TEST_F(IniFileTest, SetterReplacesTheLineTheLookupFinds) {
    // A value holding "//" (an address) is found by the lookup, so the setter must replace
    // that line rather than add a second one behind it that is never read.
    WriteFile(path, "[SYSTEM]\nUrl=http://old\nOther=1\n");
    {
        CIniFile ini;
        ASSERT_TRUE(ini.Open(path.c_str()));
        EXPECT_EQ(ini.SetString("SYSTEM", "Url", "http://new"), 1);
    }
    EXPECT_EQ(ReadBack("SYSTEM", "Url"), "http://new");
    EXPECT_EQ(ReadFile(path), "[SYSTEM]\r\nUrl=http://new\r\nOther=1\r\n");
}

TEST_F(IniFileTest, EmptyFileGetsEverySetting) {
    WriteFile(path, "");
    {
        CIniFile ini;
        ASSERT_EQ(ini.Open(path.c_str()), 1);
        EXPECT_EQ(ini.FindKeyLine("S", "k"), -1);
        EXPECT_EQ(ini.SetString("S", "k", "v"), 1);
        EXPECT_EQ(ini.SetString("S", "k2", "v2"), 1);
    }
    EXPECT_EQ(ReadFile(path), "[S]\r\nk=v\r\nk2=v2\r\n");
}

TEST_F(IniFileTest, WriteBackDropsQuotesKeepsCommentsAndLineBreaksCannotBeInjected) {
    WriteFile(path, "// settings\n[S]\nq=\"quoted\"\n\n");
    {
        CIniFile ini;
        ASSERT_TRUE(ini.Open(path.c_str()));
        EXPECT_EQ(ini.SetString("S", "name", "two\r\nlines=x\n[T]"), 1);
    }
    EXPECT_EQ(ReadFile(path), "// settings\r\n[S]\r\nq=quoted\r\nname=two  lines=x [T]\r\n\r\n");
    // Only the file itself is left: the temporary copy was moved over it.
    EXPECT_EQ(ListFolder(folder).size(), 2u);  // yav.ini and INTERFACE
}

TEST_F(IniFileTest, FailuresAreReportedAndNeverLeaveHalfAFile) {
    CIniFile missing;
    EXPECT_EQ(missing.Open((folder + "none.ini").c_str()), 0);
    CString v;
    EXPECT_EQ(missing.GetString("S", "k", v), 0);
    EXPECT_EQ(missing.SetString("S", "k", "v"), 0);
    EXPECT_FALSE(FileExists(folder + "none.ini"));

    // The folder disappears after reading: the write cannot happen and says so.
    std::string sub = TestFolder(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_gone");
    WriteFile(sub + "x.ini", "[S]\nk=1\n");
    CIniFile ini;
    ASSERT_TRUE(ini.Open((sub + "x.ini").c_str()));
    RemoveFolder(sub);
    EXPECT_EQ(ini.SetString("S", "k", "2"), 0);
    EXPECT_EQ(ini.Save(), 0);
}

TEST_F(IniFileTest, BadFilesReadWithoutHarm) {
    std::string longLine = "k=" + std::string(200000, 'v');
    struct Case {
        const char* what;
        std::string bytes;
        int opened;
        int line;  // FindKeyLine("S", "k")
    } cases[] = {
        {"truncated in a header", "[S", 1, -1},
        {"truncated after the key", "[S]\nk", 1, -1},
        {"truncated after the equals sign", "[S]\r\nk=", 1, 2},
        {"over-long line", "[S]\n" + longLine + "\n", 1, 2},
        {"UTF-16 text", std::string("\xFF\xFE[\0S\0]\0\r\0\n\0k\0=\0v\0", 18), 1, -1},
        {"NUL bytes", std::string("[S]\nk=a\0b\n", 10), 1, 2},
        {"binary", std::string("\x00\xFF\x81\n\xFE", 5), 1, -1},
        {"lead byte at the end", "[S]\nk=\x81", 1, 2},
        {"too large", std::string(CIniFile::kMaxFileBytes + 1, '\n'), 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(path, c.bytes);
        CIniFile ini;
        EXPECT_EQ(ini.Open(path.c_str()), c.opened);
        EXPECT_EQ(ini.FindKeyLine("S", "k"), c.line);
        CString v;
        std::map<CString, CString> m;
        ini.GetString("S", "k", v);
        ini.ReadSection("S", m);
        ini.CountSectionLines("S");
    }
}

TEST_F(IniFileTest, SectionCountAndSectionReadNeedTheExactHeader) {
    WriteFile(path,
              "[SCHEME]  \n0=a,b\n1=nocomma\nx\n\n2=late,c\n"
              "[SCHEME] other\n"
              "[MAIN]\n0012=abc\nk= lead\nk=last\n=empty key\nno equals\n[MENU]\n");
    CIniFile ini;
    ASSERT_TRUE(ini.Open(path.c_str()));
    EXPECT_EQ(ini.CountSectionLines("SCHEME"), 3);  // up to the empty line
    EXPECT_EQ(ini.CountSectionLines("SCHEM"), 0);
    EXPECT_EQ(ini.CountSectionLines("MAIN"), 5);
    std::map<CString, CString> m;
    EXPECT_EQ(ini.ReadSection("NONE", m), 0);
    ASSERT_EQ(ini.ReadSection("MAIN", m), 1);
    EXPECT_EQ(m.size(), 3u);
    EXPECT_EQ(m[CString("0012")], "abc");
    EXPECT_EQ(m[CString("k")], "last");
    EXPECT_EQ(m[CString("")], "empty key");
}

}  // namespace
