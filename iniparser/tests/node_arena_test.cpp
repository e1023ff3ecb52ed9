// Value lists read from a file live in the document's arena; a reload drops a tree that owns
// nothing else without visiting it. The count of heap blocks held by value nodes decides
// that, so it must come back to where it was once every owner is gone, whichever way a tree
// was dropped.
#include <gtest/gtest.h>

#include "ini_test_util.h"
#include "node_arena.h"

namespace {

long Held() { return IniHeapHoldings().load(); }

const char kText[] = "k=a,{b,{c}}\r\n[S]\r\nm={x}\r\ndomain<<D>>{n=1\r\n}\r\n";
const char kTree[] = "k=(a,{b,{c}}) [S](m=({x}) D<<D>>(n=(1)))";

TEST(IniNodeArena, ReloadGivesBackWhatNodesOwn) {
    const long base = Held();
    {
        CIniParserImpl p;
        ASSERT_EQ(1, Load(p, kText));
        EXPECT_EQ(base, Held());  // a tree read from a file holds no heap block of its own
        ASSERT_EQ(1, Load(p, kText));
        EXPECT_EQ(kTree, Tree(p.doc));

        // What a tree may come to own after the load, each followed by a reload that must
        // free it (a dropped tree that still owned it would leave the count up).
        struct Change {
            const char* what;
            void (*apply)(CIniDocument&);
        } changes[] = {
            {"a text owned by a nested node",
             [](CIniDocument& d) {
                 ASSERT_EQ(1, d.SelectKey("k"));
                 ASSERT_EQ(1, d.NodeAt(1)[1][0] << "own");
             }},
            {"a key made by a lookup", [](CIniDocument& d) { EXPECT_EQ(0, d.SelectKey("missing")); }},
            {"a list assigned from a copy",
             [](CIniDocument& d) {
                 ASSERT_EQ(1, d.SelectKey("k"));
                 KeyVals copy = d.NodeAt(1);
                 d.NodeAt(0) = copy;
             }},
        };
        for (const Change& c : changes) {
            c.apply(p.doc);
            EXPECT_GT(Held(), base) << c.what;
            ASSERT_EQ(1, Load(p, kText)) << c.what;
            EXPECT_EQ(base, Held()) << c.what;
            EXPECT_EQ(kTree, Tree(p.doc)) << c.what;
        }

        // A caller's copy keeps its own blocks across a reload and gives them back itself.
        ASSERT_EQ(1, p.doc.SelectKey("k"));
        {
            ValItor copy = p.doc.NodeAt(1).children;
            ASSERT_EQ(1, copy[0] << "mine");
            ASSERT_EQ(1, Load(p, kText));
            EXPECT_GT(Held(), base);
            ASSERT_EQ(2, copy.size());
            EXPECT_STREQ("mine", copy[0].text);
        }
        EXPECT_EQ(base, Held());
        ASSERT_EQ(1, p.doc.SelectKey("k"));
        ASSERT_EQ(1, p.doc.NodeAt(0) << "left");
    }
    EXPECT_EQ(base, Held());  // the parser's destructor frees what its tree owned
}

}  // namespace
