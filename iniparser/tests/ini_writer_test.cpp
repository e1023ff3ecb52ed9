// The writer: exact bytes against golden files, and what it writes always reads back to the
// same document.
#include <gtest/gtest.h>

#include "ini_test_util.h"

namespace {

std::string Golden(const std::string& name) { return ReadFileBytes(std::string(INI_GOLDEN_DIR) + "/" + name); }

// Writes p, loads what was written and writes again: both texts must be equal.
std::string RoundTrip(const CIniParserImpl& p) {
    std::string first = Render(p);
    CIniParserImpl again;
    EXPECT_EQ(1, Load(again, first)) << first;
    EXPECT_EQ(first, Render(again));
    return first;
}

TEST(IniWriter, GoldenFiles) {
    const char* names[] = {"empty", "single_key", "section", "domain", "nested", "comments", "order", "mixed"};
    for (const char* n : names) {
        std::string in = Golden(std::string(n) + ".ini");
        std::string out = Golden(std::string(n) + ".out");
        ASSERT_FALSE(out.empty()) << n;
        CIniParserImpl p;
        ASSERT_EQ(1, Load(p, in)) << n;
        EXPECT_EQ(out, RoundTrip(p)) << n;
    }
}

TEST(IniWriter, ValueStoredIntoANewKeyIsWritten) {
    CIniParserImpl p;
    ASSERT_EQ(1, Load(p, Golden("domain.ini")));
    CIniDocument& d = p.doc;
    d.LocateRegion(nullptr, "ZBFormu");
    ASSERT_EQ(0, d.SelectKey("untouched"));
    ASSERT_EQ(0, d.SelectKey("MA"));
    ASSERT_EQ(1, d.NodeAt(0) << "\"5,10,20\"");
    d.LocateRegion("S", nullptr);
    ASSERT_EQ(0, d.SelectKey("n"));
    ASSERT_EQ(1, d.StoreText("7"));
    EXPECT_EQ(
        "domain<<ZBFormu>>\r\n{\r\n\ta=x\r\n\tMA=\"5,10,20\"\r\n};\r\n"
        "\r\n[S]\r\nn=7\r\n\r\n",
        RoundTrip(p));
    // once written it is a key: a second lookup finds it
    d.LocateRegion(nullptr, "zbformu");
    EXPECT_EQ(1, d.SelectKey("ma"));
    EXPECT_STREQ("\"5,10,20\"", d.CursorNode()->text);
}

TEST(IniWriter, StoredTextsAlwaysReadBack) {
    const char* values[] = {"\"say \"hi\"\"", "a b", "x,y", "{", "domain", "a\r\nb", "", "\xD6\xD0", "'q"};
    for (const char* v : values) {
        CIniParserImpl p;
        ASSERT_EQ(1, Load(p, "k=a,{b,c}\r\n"));
        ASSERT_EQ(1, p.doc.SelectKey("k"));
        ASSERT_EQ(1, p.doc.StoreText(v));
        ASSERT_EQ(1, p.doc.NodeAt(1)[1] << v);  // inside the braces
        std::string text = RoundTrip(p);
        CIniParserImpl again;
        ASSERT_EQ(1, Load(again, text));
        ASSERT_EQ(1, again.doc.SelectKey("k"));
        EXPECT_EQ(2, again.doc.CursorList()->size()) << v;
        EXPECT_EQ(2, again.doc.NodeAt(1).size()) << v;
    }
}

TEST(IniWriter, SavingTwiceChangesNothing) {
    const char* inputs[] = {
        // comments just before a section header or at the end swallow no separator
        "[S]\r\n;c\r\n[T]\r\n;d\r\n",
        // a comment ending the text without a line end, followed by blocks written after it
        "k=1\r\n;c",
        "[S]\r\na=1\r\n;c",
        "x\ry=1\r\n",
        ";x\n\rk=1\r\n",
        // names and values ending in a GBK lead byte keep their closing bracket apart
        "[a\xEB ]\r\nk={x\xEB ,y\xEB }\r\n",
        // a quote opening a word is closed by no later quote
        "[S]\r\nk='x\r\n",
        // keys that start like comments stay keys
        " #x=1\r\n //y=2\r\n[S]\r\ndomain<<D>>{ #z=3\r\n}\r\n",
    };
    for (const char* in : inputs) {
        CIniParserImpl p;
        ASSERT_EQ(1, Load(p, in)) << in;
        p.doc.LocateRegion(nullptr, "Later");
        p.doc.LocateRegion("S", "Later");
        std::string first = RoundTrip(p);
        CIniParserImpl again;
        ASSERT_EQ(1, Load(again, first));
        EXPECT_EQ(Render(again), first);
        // the keys and comments themselves survive
        for (const SIniEntry& e : p.doc.TopEntries()) {
            if (e.kind == SIniEntry::kKey) {
                EXPECT_NE(std::string::npos, Tree(again.doc).find(std::string(e.text) + "=")) << in;
            }
        }
    }
}

// A trail byte '[' or ']' in a section name: a blank kept the file readable, and the name is
// written back in a form that reads as the same name.
TEST(IniWriter, SectionNamesWithBracketTrailBytesReadBack) {
    struct C {
        std::string in, name, written;
    };
    const C cases[] = {
        {"[ \xDF]S]", "\xDF]S", "\r\n[ \xDF]S ]\r\n\r\n"},
        {"[\xFE[\v]", "\xFE[", "\r\n[ \xFE[ ]\r\n\r\n"},
        {"[\xB5[\v]", "\xB5[", "\r\n[ \xB5[ ]\r\n\r\n"},
        {"[\xD6\xD0 ]", "\xD6\xD0", "\r\n[\xD6\xD0 ]\r\n\r\n"},  // plain names keep their form
    };
    for (const C& c : cases) {
        CIniParserImpl p;
        ASSERT_EQ(1, Load(p, c.in)) << c.in;
        ASSERT_EQ(1u, p.doc.Sections().size()) << c.in;
        EXPECT_EQ(c.name, p.doc.Sections().begin()->name) << c.in;
        std::string out = RoundTrip(p);
        EXPECT_EQ(c.written, out) << c.in;
        CIniParserImpl again;
        ASSERT_EQ(1, Load(again, out));
        ASSERT_EQ(1u, again.doc.Sections().size());
        EXPECT_EQ(c.name, again.doc.Sections().begin()->name);
    }
    // A made name that only the spaced form carries is written in it.
    CIniParserImpl p;
    ASSERT_EQ(1, Load(p, "k=1\r\n"));
    p.doc.LocateRegion("\xDF]S", nullptr);
    p.doc.SelectKey("n");
    p.doc.StoreText("2");
    std::string out;
    ASSERT_TRUE(p.Render(out));
    EXPECT_NE(std::string::npos, out.find("[ \xDF]S ]\r\nn=2")) << out;
}

TEST(IniWriter, RefusesNamesThatWouldNotReadBack) {
    const char* sections[][2] = {{"a b", nullptr}, {"a]", nullptr}, {"S", "do main"}, {nullptr, "x>y"}};
    for (auto& s : sections) {
        CIniParserImpl p;
        ASSERT_EQ(1, Load(p, "k=1\r\n"));
        p.doc.LocateRegion(s[0], s[1]);
        std::string out;
        EXPECT_FALSE(p.Render(out)) << (s[0] ? s[0] : "") << "/" << (s[1] ? s[1] : "");
    }
    CIniParserImpl p;
    ASSERT_EQ(1, Load(p, "k=1\r\n"));
    p.doc.SelectKey("bad key");
    std::string out;
    EXPECT_TRUE(p.Render(out));  // nothing stored: nothing to write
    p.doc.StoreText("v");
    EXPECT_FALSE(p.Render(out));
}

}  // namespace
