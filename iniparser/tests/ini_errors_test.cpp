// Loading and saving files: error lines, message boxes, and never writing back a document
// that does not hold the whole file.
#include <gtest/gtest.h>

#include <cstdio>

#include "ini_errors.h"
#include "ini_test_util.h"
#include "iniparser.h"

namespace {

const std::string kCaption = "INI错误";
// Captured boxes hold caption, '|' and text, so the expected strings take that shape. kCaption has
// to stay first because these are built in order of definition.
const std::string kNotFound = kCaption + "|读取INI文件失败，找不到文件，请确认文件名是否正确!";
const std::string kBadConfig = kCaption + "|INI配置不对!";

TEST(IniErrors, SyntaxErrorLine) {
    ReportCapture cap;
    CIniParserImpl p;
    EXPECT_EQ(0, Load(p, "a=1\r\nb=2\r\n c\r\nd=4\r\n"));
    ASSERT_EQ(1u, cap.lines.size());
    EXPECT_EQ("CFG:  错误行=4(参考行:3),错误单词=d,错误信息=syntax error 参考上下文:\nd=4\r\n\r\n", cap.lines[0]);
}

TEST(IniErrors, ContextNeverStartsBeforeTheText) {
    struct C {
        size_t readPos, tokenLen;
        const char* context;
    } cases[] = {
        {1, 1, "=1"},      // an error on the first byte: would start one byte early
        {2, 300, "=1"},    // a token longer than what was read
        {2, 0, "1"},
        {9, 1, ""},        // past the end
    };
    for (const C& c : cases) {
        char out[255];
        IniErrorContext("=1", 2, c.readPos, c.tokenLen, out, sizeof out);
        EXPECT_STREQ(c.context, out) << c.readPos << "/" << c.tokenLen;
    }
    std::string big(1000, 'x');
    char out[255];
    // About 500 bytes remain from the error on, so the copy is cut to 254 and the terminator fills
    // the 255-byte buffer.
    EXPECT_EQ(254u, IniErrorContext(big.data(), big.size(), 500, 1, out, sizeof out));

    ReportCapture cap;
    CIniParserImpl p;
    EXPECT_EQ(0, Load(p, "=1"));
    ASSERT_EQ(1u, cap.lines.size());
    EXPECT_EQ("CFG:  错误行=1(参考行:0),错误单词==,错误信息=syntax error 参考上下文:=1\r\n", cap.lines[0]);
}

TEST(IniErrors, DebugLineIsCut) {
    ReportCapture cap;
    IniDebugLine(std::string(5000, 'x').c_str());
    ASSERT_EQ(1u, cap.lines.size());
    // 6 bytes of prefix, 1015 of text and 2 of line end make 1023: the cut shortens the text, and
    // the line end survives.
    EXPECT_EQ(1023u, cap.lines[0].size());
    EXPECT_EQ("CFG:  xx", cap.lines[0].substr(0, 8));
    EXPECT_EQ("x\r\n", cap.lines[0].substr(1020));
}

class IniFiles : public ::testing::Test {
protected:
    std::string path = "ini_errors_test.tmp";
    void TearDown() override { std::remove(path.c_str()); }
};

TEST_F(IniFiles, MissingFileIsReportedAndCanBeCreated) {
    ReportCapture cap;
    std::remove(path.c_str());
    CIniParser ini;
    EXPECT_EQ(0, ini.SetIniFile(path.c_str()));
    EXPECT_EQ(std::vector<std::string>{kNotFound}, cap.boxes);
    // A missing file leaves an empty document with no unread content behind it, so unlike a failed
    // parse it can be saved, which creates the file.
    ini.LocateRegion(nullptr, "ZBFormu");
    ini <<= "MA";
    ini[0] << "\"ma\"";
    EXPECT_EQ(1, ini.DumpIniFile());
    EXPECT_EQ("domain<<ZBFormu>>\r\n{\r\n\tMA=\"ma\"\r\n};\r\n\r\n", ReadFileBytes(path));
}

TEST_F(IniFiles, FailedLoadIsNeverWrittenBack) {
    // The explicit length of 12 keeps the embedded zero: 5 bytes, the zero, 5 bytes and the
    // literal's own terminator. A plain conversion would stop at the first zero.
    const std::string texts[] = {
        "a=1\r\nb=2\r\n c\r\nd=4\r\n",        // syntax error part way
        std::string("a=1\r\n\0b=2\r\n", 12),  // a zero byte hides the rest
    };
    for (const std::string& text : texts) {
        ReportCapture cap;
        WriteFileBytes(path, text);
        CIniParser ini;
        int loaded = ini.SetIniFile(path.c_str());
        ini.LocateRegion("S", nullptr);
        ini <<= "k";
        ini << "v";
        EXPECT_EQ(0, ini.DumpIniFile());
        EXPECT_EQ(text, ReadFileBytes(path));
        // A zero byte ends the text without a syntax error, so that case can load with no box; the
        // refusal to save must hold either way.
        if (!loaded) {
            EXPECT_EQ(std::vector<std::string>{kBadConfig}, cap.boxes);
        }
    }
    // zero bytes only at the end are padding, not content
    WriteFileBytes(path, std::string("a=1\r\n\0\0", 7));
    CIniParser ini;
    EXPECT_EQ(1, ini.SetIniFile(path.c_str()));
    EXPECT_EQ(1, ini.DumpIniFile());
    EXPECT_EQ("a=1\r\n\r\n", ReadFileBytes(path));
}

TEST_F(IniFiles, ReloadStartsOver) {
    ReportCapture cap;
    WriteFileBytes(path, "[S]\r\na=1\r\n");
    CIniParser ini;
    ASSERT_EQ(1, ini.SetIniFile(path.c_str()));
    ini.LocateRegion("S", nullptr);
    EXPECT_STREQ("1", ini.ValOf("a"));
    WriteFileBytes(path, "[T]\r\nb=2\r\n");
    ASSERT_EQ(1, ini.SetIniFile(path.c_str()));
    EXPECT_EQ(nullptr, ini.ValOf("a"));  // the cursor is back at the top level
    // LocateRegion makes a missing section, so S exists again here, but without the a=1 of the
    // first file.
    ini.LocateRegion("S", nullptr);
    EXPECT_EQ(nullptr, ini.ValOf("a"));
    ini.LocateRegion("T", nullptr);
    EXPECT_STREQ("2", ini.ValOf("b"));
    EXPECT_TRUE(cap.boxes.empty());
}

}  // namespace
