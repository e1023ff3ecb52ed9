/*
 * Checks the array and map templates through their public calls: growth, insertion and removal,
 * use of an array's own elements as arguments, and the order in which a map is enumerated. The map
 * tests fix that order exactly, so a change to the hash, the bucket count or the place where new
 * entries are linked shows up here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "afxcoll.h"

namespace {

TEST(CArrayTest, GrowsInsertsAndRemoves) {
    CArray<int, int> a;
    a.SetSize(3);
    EXPECT_EQ(a.GetSize(), 3);
    EXPECT_EQ(a[0] + a[1] + a[2], 0);  // new elements are zero
    a.SetAt(1, 5);
    // Add returns the index of the new element, which is the old size.
    EXPECT_EQ(a.Add(7), 3);
    a.InsertAt(0, 9, 2);  // 9 9 0 5 0 7
    a.RemoveAt(2, 2);     // 9 9 0 7
    a.SetAtGrow(6, 1);    // 9 9 0 7 0 0 1
    std::vector<int> got(a.GetData(), a.GetData() + a.GetSize());
    EXPECT_EQ(got, (std::vector<int>{9, 9, 0, 7, 0, 0, 1}));
    EXPECT_EQ(a.GetUpperBound(), 6);

    CArray<int, int> b;
    b.Add(-1);
    // Inserts the seven elements of a behind the -1. The eight are then doubled to 16, so index 8
    // holds the second -1.
    b.InsertAt(1, &a);
    b.Append(b);  // appending itself doubles it
    EXPECT_EQ(b.GetSize(), 16);
    EXPECT_EQ(b[8], -1);
    b.RemoveAll();
    EXPECT_TRUE(b.IsEmpty());
    // RemoveAll is expected to give up the storage, not just set the size to zero.
    EXPECT_EQ(b.GetData(), nullptr);
}

TEST(CArrayTest, AddingAnOwnElementSurvivesTheGrowth) {
    CStringArray a;
    a.Add("first element, long enough to live on the heap");
    // The argument refers to storage that growth replaces, so Add must secure the value before the
    // old block goes.
    for (int i = 0; i < 100; ++i) a.Add(a[0]);  // reference into the array being grown
    a.InsertAt(0, a[50]);
    a.SetAtGrow(300, a[1]);
    // One element and 100 copies make 101, the insertion makes 102, and growing to index 300 makes
    // 301. Index 200 is in the filler and so is empty.
    EXPECT_EQ(a.GetSize(), 301);
    EXPECT_EQ(a[300], a[0]);
    EXPECT_EQ(a[100], "first element, long enough to live on the heap");
    EXPECT_TRUE(a[200].IsEmpty());
}

TEST(CArrayDeathTest, OutOfRangeStops) {
    CArray<int, int> a;
    a.Add(1);
    EXPECT_DEATH((void)a[1], "out of range");
    // The start is valid, but two elements from there would run past the single one present.
    EXPECT_DEATH(a.RemoveAt(0, 2), "out of range");
}

std::vector<std::string> Order(const CMapStringToPtr& m) {
    std::vector<std::string> keys;
    POSITION pos = m.GetStartPosition();
    CString k;
    void* v;
    while (pos) {
        // Fills k and v and moves pos on; pos becomes null after the last entry, which ends the
        // loop.
        m.GetNextAssoc(pos, k, v);
        keys.push_back((LPCTSTR)k);
    }
    return keys;
}

// 17 buckets, h = h * 33 + byte: "a" and "r" share bucket 12, "q" and the GBK "\xD6\xD0"
// (hashed with unsigned bytes) bucket 11, "b" 13, "ab" 1.
TEST(CMapTest, EnumeratesBucketsInOrderNewestFirstWithinABucket) {
    CMapStringToPtr m;
    int x = 0;
    // The insertion order matters: "r" comes after "a" and the GBK key after "q", so each precedes
    // its bucket neighbour in the enumeration.
    for (const char* k : {"a", "b", "q", "\xD6\xD0", "r", "ab"}) m.SetAt(k, &x);
    EXPECT_EQ(m.GetHashTableSize(), 17u);
    EXPECT_EQ(Order(m), (std::vector<std::string>{"ab", "\xD6\xD0", "q", "r", "a", "b"}));

    // Replacing a value keeps the entry's place.
    m["q"] = nullptr;
    EXPECT_EQ(Order(m), (std::vector<std::string>{"ab", "\xD6\xD0", "q", "r", "a", "b"}));

    CMapStringToPtr seven;
    // With 7 buckets "b" falls into 0, "q" into 1, "r" into 2 and "a" into 6, so no two keys share
    // one.
    seven.InitHashTable(7);
    for (const char* k : {"a", "b", "q", "r"}) seven.SetAt(k, &x);
    EXPECT_EQ(Order(seven), (std::vector<std::string>{"b", "q", "r", "a"}));
    // Re-sizing a filled map redistributes it and keeps newest-first within a bucket.
    seven.InitHashTable(17);
    EXPECT_EQ(Order(seven), (std::vector<std::string>{"q", "r", "a", "b"}));
}

TEST(CMapTest, LookupRemoveAndRemovalDuringEnumeration) {
    CMap<CString, LPCTSTR, int, int> m;
    EXPECT_EQ(m.GetStartPosition(), nullptr);
    int v = -1;
    EXPECT_FALSE(m.Lookup("none", v));
    EXPECT_FALSE(m.RemoveKey("none"));
    for (int i = 0; i < 200; ++i) {
        CString k;
        k.Format("k%d", i);
        // Indexing with a missing key creates its entry. With 200 entries many buckets hold
        // several, so chains are exercised as well.
        m[k] = i;
    }
    EXPECT_EQ(m.GetCount(), 200);
    EXPECT_TRUE(m.Lookup("k123", v));
    EXPECT_EQ(v, 123);
    EXPECT_EQ(m.PLookup("k7")->value, 7);
    EXPECT_EQ(m.PLookup("k200"), nullptr);

    // Removing the entry just handed out is allowed.
    POSITION pos = m.GetStartPosition();
    int seen = 0;
    CString k;
    while (pos) {
        m.GetNextAssoc(pos, k, v);
        ++seen;
        // pos already refers to the following entry, so removing this one must not disturb the
        // walk. The 100 odd values go and the 100 even ones stay.
        if (v % 2) {
            EXPECT_TRUE(m.RemoveKey(k));
        }
    }
    EXPECT_EQ(seen, 200);
    EXPECT_EQ(m.GetCount(), 100);
    EXPECT_FALSE(m.Lookup("k123", v));
    int n = 0;
    for (auto* p = m.PGetFirstAssoc(); p; p = m.PGetNextAssoc(p)) {
        EXPECT_EQ(p->value % 2, 0);
        ++n;
    }
    EXPECT_EQ(n, 100);
    m.RemoveAll();
    EXPECT_TRUE(m.IsEmpty());
    // The map must still accept entries after RemoveAll.
    m["again"] = 1;
    EXPECT_EQ(m.GetCount(), 1);
}

TEST(CMapTest, OtherKeyAndValueKinds) {
    CMapStringToString names;
    names["code"] = "name";
    names.SetAt("code", "renamed");
    CString s;
    EXPECT_TRUE(names.Lookup(CString("code"), s));
    EXPECT_EQ(s, "renamed");

    // Here both argument types are references, unlike the maps that take their keys as LPCTSTR.
    CMap<CString, const CString&, CString, const CString&> byRef;
    byRef[CString("k")] = "v";
    EXPECT_TRUE(byRef.Lookup(CString("k"), s));

    CMapWordToPtr words;
    int a = 0, b = 0;
    words[1] = &a;
    words[18] = &b;  // same bucket as 1
    void* p = nullptr;
    // Both keys are looked up to show that entries sharing a bucket are told apart by comparing
    // keys.
    EXPECT_TRUE(words.Lookup(18, p));
    EXPECT_EQ(p, &b);
    EXPECT_TRUE(words.Lookup(1, p));
    EXPECT_EQ(p, &a);

    CMapPtrToPtr ptrs;
    ptrs[&a] = &b;
    EXPECT_TRUE(ptrs.Lookup(&a, p));
    EXPECT_EQ(p, &b);
    // &b is stored only as a value, so it must not be found as a key.
    EXPECT_FALSE(ptrs.Lookup(&b, p));

    CMap<int, int, CString, LPCTSTR> ints;
    // A negative key must hash to a valid bucket.
    ints[-5] = "minus five";
    EXPECT_TRUE(ints.Lookup(-5, s));
    EXPECT_EQ(s, "minus five");
}

}  // namespace
