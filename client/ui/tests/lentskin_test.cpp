// A module that paints with a lent registry (the trade library) reads only that registry: it
// never creates one of its own, sees the lender's in-place rewrites, and takes its background
// from the lent list record. A program of its own: lending cannot be undone in a process.
#include "skinattribute.h"

#include <gtest/gtest.h>

TEST(LentSkinRegistry, ReadsOnlyTheLentRegistry) {
    LendSkinRegistry(nullptr);
    EXPECT_EQ(GetSkinAttribute(SKIN_ATTR_LIST), nullptr);
    EXPECT_EQ(SkinColourFrom1(SKIN_ATTR_LIST, 12, 0xFF010203), 0xFF010203u);
    EXPECT_EQ(SkinBackgroundColor(), 0xFF1F2229u);  // the dark set's until something is lent
    EXPECT_FALSE(CSkinAttributeMap::Exists());

    CSkinAttributeMap lender;
    CSkinAttribute_List list;
    list.SetColor(1, 0xFFEBEBEB);
    list.SetColor(12, 0xFF13579B);
    lender.Register(SKIN_ATTR_LIST, list);
    LendSkinRegistry(&lender);
    EXPECT_EQ(GetSkinAttribute(SKIN_ATTR_LIST), lender.Find(SKIN_ATTR_LIST));
    EXPECT_EQ(SkinColourFrom1(SKIN_ATTR_LIST, 12), 0xFF13579Bu);
    EXPECT_EQ(SkinColourFrom1(SKIN_ATTR_BUTTON, 1, 0xFF010203), 0xFF010203u);  // not in the lent registry
    EXPECT_EQ(SkinBackgroundColor(), 0xFFEBEBEBu);

    list.SetColor(12, 0xFF3C6E28);
    lender.Register(SKIN_ATTR_LIST, list);  // a skin switch rewrites the record in place
    EXPECT_EQ(SkinColourFrom1(SKIN_ATTR_LIST, 12), 0xFF3C6E28u);
    EXPECT_FALSE(CSkinAttributeMap::Exists());
    LendSkinRegistry(nullptr);
}
