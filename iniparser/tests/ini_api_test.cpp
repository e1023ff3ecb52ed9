// Voltrane's exported classes as a caller sees them (through Voltrane.dll on Windows): the
// description-file round trip Formula makes, reads, bounded copies and value nodes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <type_traits>

#include "iniparser.h"

namespace {

static_assert(!std::is_copy_constructible<CIniParser>::value, "one object owns one document");
static_assert(!std::is_copy_assignable<CIniParser>::value, "one object owns one document");

std::string ReadAll(const char* path) {
    std::string out;
    if (std::FILE* f = std::fopen(path, "rb")) {
        char buf[1024];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        std::fclose(f);
    }
    return out;
}

void WriteAll(const char* path, const std::string& text) {
    if (std::FILE* f = std::fopen(path, "wb")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
}

class IniApi : public ::testing::Test {
protected:
    const char* path = "ini_api_test.tmp";
    void SetUp() override {
        WriteAll(path,
                 "domain<<ZBFormu>>\r\n{\r\n\tMA=\"moving\r\naverage\"\r\n\tE=\r\n\tL={a,b}\r\n\tN=12,x\r\n};\r\n"
                 "[S]\r\nk=1\r\n");
    }
    void TearDown() override { std::remove(path); }
};

TEST_F(IniApi, DescriptionFileRoundTrip) {
    {
        CIniParser ini;
        ASSERT_EQ(1, ini.SetIniFile(path));
        ini.LocateRegion(nullptr, "zbformu");
        EXPECT_STREQ("\"moving\r\naverage\"", ini.ValOf("MA"));
        // a new formula's description, written as Formula writes it
        EXPECT_EQ(0, ini <<= "KDJ");
        EXPECT_EQ(1, ini[0] << "\"k \"d\" j\"");
        // an existing one replaced
        EXPECT_EQ(1, ini <<= "MA");
        EXPECT_EQ(1, ini[0] << "\"ma\"");
        EXPECT_EQ(nullptr, ini.ValOf("absent"));
        ASSERT_EQ(1, ini.DumpIniFile());
    }
    EXPECT_EQ(
        "domain<<ZBFormu>>\r\n{\r\n\tMA=\"ma\"\r\n\tE=\r\n\tL={a,b};\r\n\tN=12,x\r\n\tKDJ=\"k d j\"\r\n};\r\n"
        "\r\n[S]\r\nk=1\r\n\r\n",
        ReadAll(path));
    CIniParser again;
    ASSERT_EQ(1, again.SetIniFile(path));
    again.LocateRegion(nullptr, "ZBFormu");
    EXPECT_STREQ("\"k d j\"", again.ValOf("KDJ"));
}

TEST_F(IniApi, ReadingValues) {
    CIniParser ini;
    ASSERT_EQ(1, ini.SetIniFile(path));
    ini.LocateRegion(nullptr, "ZBFormu");
    EXPECT_STREQ("", ini.ValOf("E"));
    EXPECT_EQ(nullptr, ini.ValOf("L"));
    ValItor& inner = ini["L"];
    ASSERT_EQ(2, inner.size());
    EXPECT_STREQ("b", inner[1].text);
    // a list already handed out stays where it is while lookups add entries and regions
    char name[16];
    for (int i = 0; i < 300; ++i) {
        std::snprintf(name, sizeof name, "new%d", i);
        ini <<= name;
        ini.LocateRegion(name, name);
        ini.LocateRegion(nullptr, "ZBFormu");
    }
    EXPECT_STREQ("b", inner[1].text);

    ini <<= "N";
    int n = 0;
    EXPECT_EQ(1, ini >> n);
    EXPECT_EQ(12, n);
    char small[3];
    EXPECT_EQ(1, ini >> small);
    EXPECT_STREQ("12", small);
    ini[1];
    char tiny[1];
    EXPECT_EQ(0, ini >> tiny);  // "x" and its terminator need two bytes
    EXPECT_STREQ("", tiny);
    EXPECT_EQ(1, ini << 42);
    EXPECT_EQ(1, ini >> n);
    EXPECT_EQ(42, n);

    ini <<= "E";
    EXPECT_EQ(0, ini >> small);  // an empty node has no text to read
    ini.FreeRegion();
    EXPECT_EQ(0, ini <<= "N");
}

TEST(IniValues, BoundsAndOwnership) {
    ValItor empty;
    EXPECT_FALSE(empty[0].isvalid());
    EXPECT_FALSE(empty[-1].isvalid());
    EXPECT_EQ(0, empty[3] << "x");  // the shared end marker refuses writes
    EXPECT_FALSE(empty[3].isvalid());
    char buf[8] = "junk";
    EXPECT_EQ(0, empty >> buf);
    EXPECT_STREQ("", buf);

    KeyVals a;
    EXPECT_EQ(1, a << "first");
    KeyVals b = a;  // owned texts are copied, so each side may change or die alone
    EXPECT_EQ(1, b << 7);
    EXPECT_STREQ("first", a.text);
    EXPECT_STREQ("7", b.text);
    int v = 0;
    EXPECT_EQ(1, b >> v);
    EXPECT_EQ(7, v);
    EXPECT_EQ(&a, &a[5]);  // no children: the node itself
    char out[16];
    EXPECT_EQ(1, a >> out);
    EXPECT_STREQ("first", out);
    char shortBuf[4];
    EXPECT_EQ(0, a >> shortBuf);
}

}  // namespace
