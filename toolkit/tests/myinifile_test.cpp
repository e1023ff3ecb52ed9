#include "myinifile.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// GBK bytes of two Chinese characters (zhong wen); written as escapes so the expectations do
// not depend on the compiler's execution character set.
const std::string kGbk = "\xD6\xD0\xCE\xC4";

// A scratch folder per test, removed afterwards.
class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::path("inifile_scratch") / (std::string(info->test_suite_name()) + "_" +
                                               info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
    std::string Write(const std::string& name, const std::string& bytes) const {
        std::string p = PathOf(name);
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        return names;
    }

    fs::path dir_;
};

CMyIniFile FromText(const std::string& text) { return CMyIniFile("mem.ini", text.data(), text.size()); }

// Each line alone in a section: what key and value it gives, if any.
TEST(IniFileParse, KeyLines) {
    struct Case {
        std::string line;
        bool accepted;
        std::string key, value;
    } cases[] = {
        {"key1=abc", true, "key1", "abc"},
        {"  key1 \t=\t abc  ", true, "key1", "abc"},
        {"\"k\" = \"  spaced  \"", true, "k", "spaced"},  // text inside the quotes is trimmed too
        {"a=", false, "", ""},                            // two characters
        {"a=b", true, "a", "b"},
        {"ab=", true, "ab", ""},
        {"a\\=b=c", true, "a\\=b", "c"},                  // an '=' behind a backslash is part of the key
        {"q=\"x\\\"y\" tail", true, "q", "x\\\"y"},       // a quoted value ends at the next bare quote
        {"q=\"unterminated", false, "", ""},
        {"q=b\"c", true, "q", "b\"c"},                    // an unquoted value keeps its quotes
        {"q=\"\"", true, "q", ""},
        {"\"\"=x", true, "", "x"},
        {"9k=1=2", true, "9k", "1=2"},
        {"noequals", false, "", ""},
        {kGbk + "=gbk", false, "", ""},                   // a high first byte is not a key line
        {"\"" + kGbk + "\"=" + kGbk, true, kGbk, kGbk},
        {"#k=1", false, "", ""},
        {";k=1", false, "", ""},
        {"//k=1", false, "", ""},
        {"_k=1", false, "", ""},
        {"k=a\\b", true, "k", "a\\b"},                   // backslashes are not decoded
        {"k=x\r", true, "k", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CMyIniFile ini = FromText("[S]\r\n" + c.line + "\r\n");
        ASSERT_EQ(ini.GetSections().size(), 1u);
        const auto& keys = ini.GetSections().at(0).keys;
        if (!c.accepted) {
            EXPECT_TRUE(keys.empty());
            continue;
        }
        ASSERT_EQ(keys.size(), 1u);
        EXPECT_EQ(keys.at(0).key, c.key);
        EXPECT_EQ(keys.at(0).value, c.value);
    }
}

TEST(IniFileParse, SectionsKeepFileOrderAndDuplicates) {
    CMyIniFile ini = FromText(
        "# header comment\r\n"
        "orphan=1\r\n"          // before any section: dropped
        "[S]\r\n"
        "k=1\r\n"
        "[S\r\n"                // no ']': ignored, keys stay in S
        "after=2\r\n"
        "[ spaced name ] trailing text\r\n"
        "sp=3\r\n"
        "[]\r\n"
        "e=4\r\n"
        "[S]\r\n"
        "k=2\r\n"
        "k=3\r\n"
        "only2=yes\r\n");
    ASSERT_TRUE(ini.IsLoaded());
    const auto& s = ini.GetSections();
    ASSERT_EQ(s.size(), 4u);
    const char* names[] = {"S", " spaced name ", "", "S"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.at(i).index, i);
        EXPECT_EQ(s.at(i).name, names[i]);
    }
    ASSERT_EQ(s.at(0).keys.size(), 2u);
    EXPECT_EQ(s.at(0).keys.at(1).key, "after");
    ASSERT_EQ(s.at(3).keys.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.at(3).keys.at(i).index, i);
    EXPECT_EQ(s.at(3).keys.at(2).key, "only2");

    struct Lookup {
        const char* section;
        const char* key;
        int rc;
        const char* value;
    } lookups[] = {
        {"S", "k", 0, "1"},             // the first section that has the key wins
        {"S", "only2", 0, "yes"},       // a key only in the second S is found too
        {"S", "after", 0, "2"},
        {" spaced name ", "sp", 0, "3"},
        {"spaced name", "sp", -1, "unchanged"},
        {"", "e", 0, "4"},
        {"s", "k", -1, "unchanged"},    // names compare case-sensitively
        {"S", "K", -1, "unchanged"},
        {"S", "orphan", -1, "unchanged"},
    };
    for (const Lookup& l : lookups) {
        SCOPED_TRACE(std::string(l.section) + "/" + l.key);
        std::string out = "unchanged";
        EXPECT_EQ(ini.GetString(l.key, out, l.section), l.rc);
        EXPECT_EQ(out, l.value);
    }
}

TEST(IniFileParse, GetIntReadsAsAtoi) {
    CMyIniFile ini = FromText(
        "[N]\na=12abc\nb=  7\nc=abc\nd=-3\ne=+5\nf=99999999999\ng=-99999999999\n");
    struct {
        const char* key;
        int value;
    } cases[] = {{"a", 12}, {"b", 7}, {"c", 0}, {"d", -3}, {"e", 5}, {"f", INT_MAX}, {"g", INT_MIN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        int out = 42;
        EXPECT_EQ(ini.GetInt(c.key, out, "N"), 0);
        EXPECT_EQ(out, c.value);
    }
    int out = 42;
    EXPECT_EQ(ini.GetInt("missing", out, "N"), -1);
    EXPECT_EQ(out, 42);
}

// A line longer than the 2,048-byte line buffer arrives in pieces of 2,047 bytes, each read as
// a line of its own; the file around it is still read.
TEST(IniFileParse, OverlongLinesArriveInPieces) {
    std::string longValue(2045, 'x');  // "k=" + 2045 bytes fill the first piece exactly
    CMyIniFile ini = FromText("[S]\r\nk=" + longValue + "z=1\r\nm=" + std::string(100000, 'y') +
                              "\r\nlast=ok");  // no final line end
    std::string v;
    ASSERT_EQ(ini.GetString("k", v, "S"), 0);
    EXPECT_EQ(v, longValue);
    ASSERT_EQ(ini.GetString("z", v, "S"), 0);  // the second piece is a key line of its own
    EXPECT_EQ(v, "1");
    ASSERT_EQ(ini.GetString("m", v, "S"), 0);
    EXPECT_EQ(v, std::string(2045, 'y'));
    ASSERT_EQ(ini.GetString("last", v, "S"), 0);
    EXPECT_EQ(v, "ok");
}

TEST(IniFileParse, EmbeddedNulEndsItsLine) {
    CMyIniFile ini = FromText(std::string("[S]\nk=ab\0cd\nn=1\n", 16));
    std::string v;
    ASSERT_EQ(ini.GetString("k", v, "S"), 0);
    EXPECT_EQ(v, "ab");
    EXPECT_EQ(ini.GetString("n", v, "S"), 0);
}

TEST_F(IniFileTest, ReadsFileFromDiskLikeFromMemory) {
    const std::string text = "[TRADE]\r\n1001=" + kGbk + "\r\n\"1002\"=\"a b\"\r\n[SYSTEM]\r\nNEEDSSL=1";
    CMyIniFile disk(Write("language.dat", text));
    CMyIniFile mem = FromText(text);
    ASSERT_TRUE(disk.IsLoaded());
    EXPECT_EQ(disk.BuildSaveText("t"), mem.BuildSaveText("t"));
    std::string v;
    ASSERT_EQ(disk.GetString("1001", v, "TRADE"), 0);
    EXPECT_EQ(v, kGbk);
    int n = 0;
    ASSERT_EQ(disk.GetInt("NEEDSSL", n, "SYSTEM"), 0);
    EXPECT_EQ(n, 1);
}

TEST_F(IniFileTest, MissingFileIsNotLoadedAndNeverWritten) {
    const std::string path = PathOf("trade.ini");
    CMyIniFile ini(path);
    EXPECT_EQ(ini.IsLoaded(), 0);
    std::string out = "keep";
    int n = 7;
    EXPECT_EQ(ini.GetString("k", out, "DEFAULT"), -1);
    EXPECT_EQ(ini.GetInt("k", n, "DEFAULT"), -1);
    EXPECT_EQ(out, "keep");
    EXPECT_EQ(n, 7);
    EXPECT_EQ(ini.EnsureDefaultSection(), -1);
    EXPECT_EQ(ini.SetDefaultValue("v", "k", 0), -1);
    EXPECT_EQ(ini.SetValueAt(0, "k", "v", -1), -1);
    EXPECT_EQ(ini.Save(), -1);
    EXPECT_TRUE(ini.GetSections().empty());
    EXPECT_TRUE(FolderEntries().empty());
}

TEST_F(IniFileTest, UnreadablePathIsNotLoaded) {
    fs::create_directory(dir_ / "trade.ini");  // opens on some systems, but cannot be read
    CMyIniFile ini(PathOf("trade.ini"));
    EXPECT_EQ(ini.IsLoaded(), 0);
    EXPECT_EQ(ini.Save(), -1);
    EXPECT_TRUE(fs::is_directory(dir_ / "trade.ini"));
}

TEST_F(IniFileTest, EmptyFileLoadsWithDefaultsAndGainsEmptyDefaultSection) {
    CMyIniFile ini(Write("trade.ini", ""));
    ASSERT_TRUE(ini.IsLoaded());
    std::string out = "keep";
    EXPECT_EQ(ini.GetString("SYMBOL", out, "DEFAULT"), -1);
    EXPECT_EQ(out, "keep");
    // A key that is not in the file is never added: the setter says so.
    EXPECT_EQ(ini.SetDefaultValue("1", "NEEDCHECK", 0), -1);
    EXPECT_EQ(ini.EnsureDefaultSection(), -1);  // the setter already appended it
    EXPECT_EQ(ini.BuildSaveText("T"), "# This ini was modified by system on T.\r\n\r\n[DEFAULT]\r\n\r\n");
}

TEST(IniFileSet, ReplacesOnlyExistingKeysOfFirstDefaultSection) {
    const std::string text =
        "[SYSTEM]\nk=s\n[DEFAULT]\nk=a\nother=x\nk=b\nk=c\n[DEFAULT]\nk=second\n";
    struct Case {
        int n;
        const char* key;
        int rc;
        std::vector<std::string> values;  // the three k of the first DEFAULT afterwards
    } cases[] = {
        {0, "k", 0, {"V", "b", "c"}},
        {1, "k", 0, {"a", "V", "c"}},
        {2, "k", 0, {"a", "b", "V"}},
        {-1, "k", 0, {"V", "V", "V"}},
        {3, "k", -1, {"a", "b", "c"}},
        {-2, "k", -1, {"a", "b", "c"}},
        {0, "missing", -1, {"a", "b", "c"}},
        {0, "K", -1, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " n=" + std::to_string(c.n));
        CMyIniFile ini = FromText(text);
        EXPECT_EQ(ini.SetDefaultValue("V", c.key, c.n), c.rc);
        const auto& s = ini.GetSections();
        ASSERT_EQ(s.size(), 3u);  // nothing appended, nothing added
        const auto& keys = s.at(1).keys;
        ASSERT_EQ(keys.size(), 4u);
        EXPECT_EQ(keys.at(0).value, c.values[0]);
        EXPECT_EQ(keys.at(1).value, "x");
        EXPECT_EQ(keys.at(2).value, c.values[1]);
        EXPECT_EQ(keys.at(3).value, c.values[2]);
        EXPECT_EQ(s.at(0).keys.at(0).value, "s");
        EXPECT_EQ(s.at(2).keys.at(0).value, "second");
    }
}

TEST(IniFileSet, SetValueAtChecksItsSectionIndex) {
    CMyIniFile ini = FromText("[A]\nk=1\n[B]\nk=2\n");
    EXPECT_EQ(ini.SetValueAt(-1, "k", "v", -1), -1);
    EXPECT_EQ(ini.SetValueAt(2, "k", "v", -1), -1);
    EXPECT_EQ(ini.SetValueAt(1, "k", "v", -1), 0);
    std::string out;
    ini.GetString("k", out, "B");
    EXPECT_EQ(out, "v");
    ini.GetString("k", out, "A");
    EXPECT_EQ(out, "1");
}

TEST(IniFileSave, NormalisedFormIsByteExact) {
    CMyIniFile ini = FromText(
        "; comment, gone after a save\r\n"
        "stray=1\r\n"
        "[SYSTEM]\r\n"
        "  SYMBOL = 2 \r\n"
        "\r\n"
        "bad line\r\n"
        "[S]\r\n"
        "\"" + kGbk + "\"=\"" + kGbk + "\"\r\n"
        "d=1\r\nd=2\r\n"
        "[S]\r\n");
    EXPECT_EQ(ini.SetDefaultValue("1", "NEEDCHECK", -1), -1);  // appends an empty DEFAULT
    EXPECT_EQ(ini.SetValueAt(0, "SYMBOL", "say\"hi", 0), 0);
    const std::string expected =
        "# This ini was modified by system on 2026-12-17 08:09:10.011.\r\n"
        "\r\n"
        "[SYSTEM]\r\n"
        "\"SYMBOL\"=\"say\"hi\"\r\n"
        "\r\n"
        "[S]\r\n"
        "\"" + kGbk + "\"=\"" + kGbk + "\"\r\n"
        "\"d\"=\"1\"\r\n"
        "\"d\"=\"2\"\r\n"
        "\r\n"
        "[S]\r\n"
        "\r\n"
        "[DEFAULT]\r\n"
        "\r\n";
    const std::string saved = ini.BuildSaveText("2026-12-17 08:09:10.011");
    EXPECT_EQ(saved, expected);

    // Read back: the same sections and keys, except that the value holding a quote, written
    // unescaped, comes back cut at that quote.
    CMyIniFile again = FromText(saved);
    std::string v;
    ASSERT_EQ(again.GetString("SYMBOL", v, "SYSTEM"), 0);
    EXPECT_EQ(v, "say");
    ASSERT_EQ(again.GetString(kGbk, v, "S"), 0);
    EXPECT_EQ(v, kGbk);
    ASSERT_EQ(again.GetSections().size(), 4u);
    EXPECT_EQ(again.GetSections().at(1).keys.size(), 3u);
}

TEST_F(IniFileTest, SaveReplacesTheFileWholeAndLeavesNoTemporary) {
    const std::string path = Write("trade.ini",
                                   "[DEFAULT]\r\nSETUPSYMBOL=AG\r\nNEEDCHECK=0\r\n[SYSTEM]\r\nX=1\r\n");
    CMyIniFile ini(path);
    ASSERT_EQ(ini.SetDefaultValue("AU", "SETUPSYMBOL", 0), 0);
    ASSERT_EQ(ini.Save(), 0);

    const std::string text = Read(path);
    static const std::regex header(
        "# This ini was modified by system on "
        "(\\d{4})-(\\d\\d)-(\\d\\d) (\\d\\d):(\\d\\d):(\\d\\d)\\.(\\d{3})\\.\r\n\r\n");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, header, std::regex_constants::match_continuous)) << text;
    EXPECT_GE(std::stoi(m[1]), 2000);
    EXPECT_EQ(text.substr(m.length(0)),
              "[DEFAULT]\r\n\"SETUPSYMBOL\"=\"AU\"\r\n\"NEEDCHECK\"=\"0\"\r\n\r\n"
              "[SYSTEM]\r\n\"X\"=\"1\"\r\n\r\n");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"trade.ini"});

    CMyIniFile reread(path);
    std::string v;
    ASSERT_EQ(reread.GetString("SETUPSYMBOL", v, "DEFAULT"), 0);
    EXPECT_EQ(v, "AU");
}

TEST_F(IniFileTest, FailedSaveLeavesTargetAndNoTemporary) {
    // The target is a folder: the temporary file can be written but cannot replace it.
    fs::create_directory(dir_ / "trade.ini");
    CMyIniFile ini(PathOf("trade.ini"), "[A]\nk=1\n", 8);
    EXPECT_EQ(ini.Save(), -1);
    EXPECT_TRUE(fs::is_directory(dir_ / "trade.ini"));
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"trade.ini"});

    // The folder is gone: nothing can be written at all.
    CMyIniFile lost(PathOf("gone/trade.ini"), "[A]\n", 4);
    EXPECT_EQ(lost.Save(), -1);
    EXPECT_FALSE(fs::exists(dir_ / "gone"));
}

}  // namespace
