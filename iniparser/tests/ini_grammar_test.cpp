// The grammar's actions building the tree, the name hash and the cursor's lookups.
#include <gtest/gtest.h>

#include <cstring>

#include "ini_test_util.h"

namespace {

struct Case {
    std::string input;
    int accepted;
    const char* tree;
};

TEST(IniGrammar, BuildsTheTree) {
    const Case cases[] = {
        {"", 1, ""},
        {"k=a,b,c\r\n", 1, "k=(a,b,c)"},
        {"k=\r\n", 1, "k=()"},
        {"k=a,\r\n", 1, "k=(a)"},
        {"k={a,{b,c},}\r\nn=1\r\n", 1, "k=({a,{b,c}}) n=(1)"},
        {"k=\r\n{a}\r\n", 1, "k=({a})"},
        {"a=1 b=2;;c=3\r\n", 1, "a=(1) b=(2) c=(3)"},
        {"k=1 ;note=2\r\n", 1, "k=(1) note=(2)"},
        {"k=\"a b\",\"c\r\nd\",\"e\"\r\n", 1, "k=(\"a b\",\"c\r\nd\",\"e\")"},
        {"abc\r\n[a]b\r\nk=1\r\n", 1, "#\"abc\r\n\" #\"[a]b\r\n\" k=(1)"},
        {";c\r\n\r\nk=1\r\n#d e", 1, "#\";c\r\n\r\n\" k=(1) #\"#d e\""},
        // at the end of the text a lone '#' word ties with the comment rule and stays a word
        {"k=1\r\n#d", 0, "k=(1)"},
        {"[S]\r\na=1\r\n[S]\r\nb=2\r\n", 1, "[S](a=(1)) [S](b=(2))"},
        // domain blocks before the first section are top-level; nested blocks nest
        {"domain<<ZB>>{a=x\r\n}\r\n[S]\r\ndomain<<D>>{domain<<E>>{b=1;};};\r\nc=2\r\n", 1,
         "D<<ZB>>(a=(x)) [S](c=(2) D<<D>>(D<<E>>(b=(1))))"},
        // a header inside a domain block is ignored and its keys stay in the block
        {"[S]\r\ndomain<<D>>{\r\n[T]\r\na=1\r\n}\r\nb=2\r\n", 1, "[S](b=(2) D<<D>>(a=(1)))"},
        {"k=domain\r\n", 0, "k=()"},
        {"domain=1\r\n", 0, ""},
        {"[a b]\r\n", 0, ""},
        {" abc\r\n", 0, ""},
        {"[\xD6\xD0\xCE\xC4]\r\nk=1\r\n", 0, ""},
        // what was built before the error stays
        {"a=1\r\nb=2\r\n c\r\nd=4\r\n", 0, "a=(1) b=(2)"},
        // a zero byte ends the text
        {std::string("a=1\r\n\0b=2\r\n", 12), 1, "a=(1)"},
    };
    for (const Case& c : cases) {
        CIniParserImpl p;
        EXPECT_EQ(c.accepted, Load(p, c.input)) << c.input;
        EXPECT_EQ(c.tree, Tree(p.doc)) << c.input;
    }
}

TEST(IniGrammar, DepthsOfValues) {
    CIniParserImpl p;
    ASSERT_EQ(1, Load(p, "k=a,{b,{c}}\r\n"));
    const std::vector<KeyVals>& v = p.doc.TopEntries().begin()->values.Nodes();
    ASSERT_EQ(2u, v.size());
    EXPECT_EQ(0, v[0].depth);
    EXPECT_EQ(1, v[1].depth);
    EXPECT_EQ(1, v[1].children.Nodes()[0].depth);
    EXPECT_EQ(2, v[1].children.Nodes()[1].depth);
    EXPECT_EQ(2, v[1].children.Nodes()[1].children.Nodes()[0].depth);
}

TEST(IniGrammar, DeepNestingIsRefusedNotFatal) {
    ReportCapture cap;
    CIniParserImpl p;
    std::string text = "k=" + std::string(5000, '{') + "a" + std::string(5000, '}') + "\r\n";
    EXPECT_EQ(0, Load(p, text));
    ASSERT_FALSE(cap.lines.empty());
    EXPECT_NE(std::string::npos, cap.lines.back().find("parser stack overflow (2000)"));
    std::string ok = "k=" + std::string(500, '{') + "a" + std::string(500, '}') + "\r\n";
    EXPECT_EQ(1, Load(p, ok));
}

TEST(IniNameHash, FoldsCaseAndWraps) {
    EXPECT_EQ(5381, NameHash(""));
    EXPECT_EQ(177670, NameHash("a"));
    EXPECT_EQ(NameHash("ZBFormu"), NameHash("zbformu"));
    EXPECT_EQ(NameHash("ZBFormu"), NameHash("ZBFORMU"));
    // only A to Z fold; high bytes count as unsigned
    EXPECT_NE(NameHash("\xC0"), NameHash("\xE0"));
    const char* names[] = {"ZBFormu", "a_much_longer_name_that_wraps_around_32_bits", "\xD6\xD0\xCE\xC4"};
    for (const char* n : names) {
        unsigned long long h = 5381;
        for (const unsigned char* q = reinterpret_cast<const unsigned char*>(n); *q; ++q) {
            unsigned c = (*q >= 'A' && *q <= 'Z') ? *q + 32u : *q;
            h = (c + 33 * h) & 0xFFFFFFFFull;
        }
        EXPECT_EQ(static_cast<int32_t>(static_cast<uint32_t>(h)), NameHash(n)) << n;
    }
}

TEST(IniCursor, LookupsSelectAndCreate) {
    CIniParserImpl p;
    ASSERT_EQ(1, Load(p, "a=1,2\r\ne=\r\nl={x,y}\r\n[S]\r\nK=9\r\ndomain<<ZBFormu>>{f=3\r\n}\r\n"));
    CIniDocument& d = p.doc;
    // after a load nothing is selected
    EXPECT_EQ(nullptr, d.CursorList());
    EXPECT_FALSE(d.NodeAt(0).isvalid());

    EXPECT_EQ(1, d.SelectKey("A"));
    EXPECT_STREQ("1", d.CursorNode()->text);
    EXPECT_STREQ("2", d.NodeAt(5).text);   // beyond the end: the last node
    EXPECT_STREQ("2", d.NodeAt(-1).text);  // negative compares unsigned
    EXPECT_STREQ("1", d.NodeAt(0).text);

    EXPECT_EQ(1, d.SelectKey("e"));  // k= gets the empty node
    EXPECT_EQ(KeyVals::kEmpty, d.CursorNode()->kind);
    EXPECT_EQ(1, d.SelectKey("l"));  // a sole list: its items
    EXPECT_STREQ("x", d.CursorNode()->text);
    EXPECT_EQ(2, d.CursorList()->size());

    // a key of another region is not seen; a missing one is made each time
    EXPECT_EQ(0, d.SelectKey("K"));
    EXPECT_EQ(0, d.SelectKey("K"));
    EXPECT_EQ("a=(1,2) e=(~) l=({x,y}) K?=(~) K?=(~) [S](K=(9) D<<ZBFormu>>(f=(3)))", Tree(d));

    EXPECT_EQ(1, d.LocateRegion("s", nullptr));
    EXPECT_EQ(1, d.SelectKey("k"));
    EXPECT_EQ(1, d.LocateRegion("S", "zbformu"));
    EXPECT_EQ(1, d.SelectKey("F"));
    EXPECT_EQ(1, d.LocateRegion(nullptr, "New"));
    EXPECT_EQ(1, d.LocateRegion("T", "Dom"));
    d.FreeRegion();
    EXPECT_EQ(1, d.SelectKey("a"));
    EXPECT_EQ("a=(1,2) e=(~) l=({x,y}) K?=(~) K?=(~) D<<New>>() [S](K=(9) D<<ZBFormu>>(f=(3))) [T](D<<Dom>>())",
              Tree(d));
}

TEST(IniCursor, StoringTextThroughDocumentAndNode) {
    CIniParserImpl p;
    ASSERT_EQ(1, Load(p, "k=a,b\r\n"));
    CIniDocument& d = p.doc;
    EXPECT_EQ(0, d.StoreText("x"));  // nothing selected
    ASSERT_EQ(1, d.SelectKey("k"));
    ASSERT_EQ(1, d.StoreText("x"));
    EXPECT_EQ(KeyVals::kDocText, d.CursorNode()->kind);
    const char* first = d.CursorNode()->text;
    ASSERT_EQ(1, d.StoreText("yy"));  // the pool copy is replaced
    EXPECT_NE(first, d.CursorNode()->text);
    EXPECT_STREQ("yy", d.CursorNode()->text);
    KeyVals& second = d.NodeAt(1);
    ASSERT_EQ(1, second << "own");
    EXPECT_EQ(KeyVals::kOwnText, second.kind);
    ASSERT_EQ(1, d.StoreText("pool"));  // frees the node's own copy first
    EXPECT_EQ(KeyVals::kDocText, second.kind);
    EXPECT_STREQ("pool", second.text);
    EXPECT_EQ(0, d.EndMarker() << "x");
    EXPECT_FALSE(d.EndMarker().isvalid());
}

}  // namespace
