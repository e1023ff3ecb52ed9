/*
 * Checks the process-wide registry of skin colour records, the themes that fill it and the switch
 * between skins. A theme registers nine records by id; registering an id again copies the colours
 * into the record already there, so pointers taken earlier stay usable and show the new skin.
 * Destroy drops the lot, and the next read starts an empty registry. The switch test needs no
 * registry, since RecordingSkinHost plays the application and logs the order of the steps.
 */
#include "skinattribute.h"
#include "recording_skin_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FakeDisplay : ISkinDisplay {
    uint32_t background = 0;
    void SetBackgroundColor(uint32_t argb) override { background = argb; }
};

// Clears the registry on both sides of a test, since it is shared by the whole process and other
// suites in the same run may leave a skin behind.
class SkinRegistry : public ::testing::Test {
protected:
    void SetUp() override { CSkinAttributeMap::Destroy(); }
    void TearDown() override { CSkinAttributeMap::Destroy(); }
};

// The callback is a plain function pointer with no context argument, so the map it receives is
// kept in a global; the test does not own it.
CSkinAttributeMap* g_lent = nullptr;
void LendToTrade(CSkinAttributeMap* map) { g_lent = map; }

}  // namespace

TEST_F(SkinRegistry, RegisteringAgainRewritesTheSameRecordInPlace) {
    CSkinAttribute_Fund a;
    a.SetColor(3, 0xFF112233);
    RegisterSkinAttribute(SKIN_ATTR_FUND, a);
    CSkinAttribute* held = GetSkinAttribute(SKIN_ATTR_FUND);
    ASSERT_NE(held, nullptr);
    EXPECT_NE(held, &a);  // the registry keeps its own copy
    // Changing the local record must not show through held until it is registered again.
    a.SetColor(3, 0xFF445566);
    EXPECT_EQ(held->Color(3), 0xFF112233u);

    RegisterSkinAttribute(SKIN_ATTR_FUND, a);
    EXPECT_EQ(GetSkinAttribute(SKIN_ATTR_FUND), held);
    EXPECT_EQ(held->Color(3), 0xFF445566u);
    EXPECT_EQ(CSkinAttributeMap::Instance()->Count(), 1u);

    // A record of another class does not overwrite the colours of the registered one.
    CSkinAttribute_Gap gap;
    gap.SetColor(3, 1);
    RegisterSkinAttribute(SKIN_ATTR_FUND, gap);
    EXPECT_EQ(held->Color(3), 0xFF445566u);
}

TEST_F(SkinRegistry, DestroyLeavesNoRegistryAndTheNextReadStartsEmpty) {
    BuildDarkTheme(nullptr);
    ASSERT_NE(GetSkinAttribute(SKIN_ATTR_LIST), nullptr);
    CSkinAttributeMap::Destroy();
    // Must come before the next read: GetSkinAttribute creates an empty registry when there is
    // none, which is why Exists turns true two lines down.
    EXPECT_FALSE(CSkinAttributeMap::Exists());
    EXPECT_EQ(GetSkinAttribute(SKIN_ATTR_LIST), nullptr);
    EXPECT_TRUE(CSkinAttributeMap::Exists());
    EXPECT_EQ(FindSkinAttribute(nullptr, SKIN_ATTR_LIST), nullptr);
    EXPECT_EQ(GetSkinAttribute(10), nullptr);
}

TEST_F(SkinRegistry, RecordSizesAndClones) {
    struct Case {
        CSkinAttribute* record;
        int size;
    };
    CSkinAttribute base;
    CSkinAttribute_List list;
    CSkinAttribute_Gap gap;
    CSkinAttribute_FrameLine frame;
    CSkinAttribute_Fund fund;
    CSkinAttribute_ScrollBar bar;
    CSkinAttribute_General general;
    CSkinAttribute_QuoteCard card;
    // Each size is 4 bytes for the base plus 4 for each colour: fund has colours 1..6 and 4 + 6 *
    // 4 = 28, list has 1..23 and 4 + 23 * 4 = 96.
    const Case cases[] = {{&base, 4},  {&list, 96}, {&gap, 24},     {&frame, 16},
                          {&fund, 28}, {&bar, 60},  {&general, 64}, {&card, 68}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.record->GetSize(), c.size);
        CSkinAttribute* clone = c.record->Create();
        EXPECT_EQ(clone->GetSize(), c.size);
        // typeid sees the dynamic type through the base pointer, so a copy cut down to the base
        // class would fail here.
        EXPECT_EQ(typeid(*clone), typeid(*c.record));
        delete clone;  // through the base type, as the registry does
    }
}

TEST_F(SkinRegistry, EachSkinTypeBuildsAllNineRecordsAndItsBackground) {
    struct Case {
        int type;
        uint32_t background, listRow, infoSelectedTab, buttonCaption, cardBackground, gapFirst;
    };
    // Types 3 and -1 name no skin and expect the same colours as type 0.
    const Case cases[] = {
        {0, 0xFF1F2229, 0xFF2A2B2D, 0xFF3E3F41, 0xFFFFFFFF, 0xFF42454A, 0xFF1F2229},
        {1, 0xFFEBEBEB, 0xFFEBEBEB, 0xFFBCBCBC, 0xFF000000, 0xFF42454A, 0x78122439},
        {2, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF083552, 0xFF000000, 0xFF083552, 0x78FFFFFF},
        {3, 0xFF1F2229, 0xFF2A2B2D, 0xFF3E3F41, 0xFFFFFFFF, 0xFF42454A, 0xFF1F2229},
        {-1, 0xFF1F2229, 0xFF2A2B2D, 0xFF3E3F41, 0xFFFFFFFF, 0xFF42454A, 0xFF1F2229},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        FakeDisplay display;
        // Reset so that a callback that was not called cannot pass on the previous case's pointer.
        g_lent = nullptr;
        ApplySkinTheme(c.type, &display, &LendToTrade);
        EXPECT_EQ(g_lent, CSkinAttributeMap::Instance());
        // Later cases run on the registry the earlier ones filled; nine means the records were
        // rewritten, not added.
        EXPECT_EQ(CSkinAttributeMap::Instance()->Count(), 9u);
        EXPECT_EQ(display.background, c.background);
        EXPECT_EQ(SkinBackgroundColor(), c.background);
        EXPECT_EQ(GetSkinAttribute(SKIN_ATTR_LIST)->Color(1), c.background);
        EXPECT_EQ(GetSkinAttribute(SKIN_ATTR_LIST)->Color(12), c.listRow);
        EXPECT_EQ(GetSkinAttribute(SKIN_ATTR_INFOBOX)->Color(6), c.infoSelectedTab);
        EXPECT_EQ(GetSkinAttribute(SKIN_ATTR_BUTTON)->Color(8), c.buttonCaption);
        EXPECT_EQ(GetSkinAttribute(SKIN_ATTR_QUOTECARD)->Color(1), c.cardBackground);
        EXPECT_EQ(GetSkinAttribute(SKIN_ATTR_GAP)->Color(2), c.gapFirst);
        // The caption set is the same in every skin; the last colour of each record is set.
        EXPECT_EQ(GetSkinAttribute(SKIN_ATTR_CAPTION)->Color(1), 0xFF480001u);
        EXPECT_EQ(GetSkinAttribute(SKIN_ATTR_CAPTION)->Color(15), 0xFF000000u);
        EXPECT_EQ(GetSkinAttribute(SKIN_ATTR_SCROLLBAR)->Color(6), 0u);  // reserved
        EXPECT_NE(GetSkinAttribute(SKIN_ATTR_SCROLLBAR)->Color(14), 0u);
        EXPECT_EQ(GetSkinAttribute(SKIN_ATTR_LIST)->Color(23), GetSkinAttribute(SKIN_ATTR_LIST)->Color(16));
    }
}

TEST_F(SkinRegistry, SwitchingSkinsKeepsEveryRecordPointer) {
    ApplySkinTheme(SKIN_DARK, nullptr, nullptr);
    // Ten slots let the ids 1..9 serve as indexes; slot 0 stays null.
    CSkinAttribute* records[10] = {};
    for (unsigned id = 1; id <= 9; ++id) records[id] = GetSkinAttribute(id);
    ApplySkinTheme(SKIN_SNOW, nullptr, nullptr);
    for (unsigned id = 1; id <= 9; ++id) EXPECT_EQ(GetSkinAttribute(id), records[id]) << id;
    EXPECT_EQ(records[SKIN_ATTR_FRAMELINE]->Color(2), 0xFF083552u);
    EXPECT_EQ(SkinColourFrom1(SKIN_ATTR_FUND, 5), 0xFF083552u);
    EXPECT_EQ(SkinColourFrom1(SKIN_ATTR_FUND, 7, 0x12345678), 0x12345678u);  // past the record
    EXPECT_EQ(SkinColourFrom1(42, 1, 0x12345678), 0x12345678u);
}

// The same record read with either counting: the snow set's fund table runs 0xFFFFFFFF,
// 0xFFFFFFFF, 0xFFFF1414, 0xFF14FF14, 0xFF083552, 0xFFFFFFFF.
TEST_F(SkinRegistry, ColourNumbersFromOneAndFromZero) {
    ApplySkinTheme(SKIN_SNOW, nullptr, nullptr);
    const struct {
        int from1;
        uint32_t colour;
    } fund[] = {{1, 0xFFFFFFFF}, {3, 0xFFFF1414}, {4, 0xFF14FF14}, {5, 0xFF083552}, {6, 0xFFFFFFFF}};
    for (const auto& f : fund) {
        EXPECT_EQ(SkinColourFrom1(SKIN_ATTR_FUND, f.from1), f.colour) << f.from1;
        EXPECT_EQ(SkinColourFrom0(SKIN_ATTR_FUND, f.from1 - 1), f.colour) << f.from1 - 1;
    }
    // Six colours make 0..5 valid. At four bytes a colour, 1 << 30 gives an offset of 2^32, which
    // wraps to 0 in 32 bits, so a range check has to look at the number and not at the offset.
    for (int outside : {-1, 6, 1 << 30}) EXPECT_EQ(SkinColourFrom0(SKIN_ATTR_FUND, outside, 0x12345678), 0x12345678u) << outside;
    for (int outside : {0, 7}) EXPECT_EQ(SkinColourFrom1(SKIN_ATTR_FUND, outside, 0x12345678), 0x12345678u) << outside;
    EXPECT_EQ(SkinColourFrom0(42, 0, 0x12345678), 0x12345678u);
}


TEST(SkinSwitch, SameSkinDoesNothingOtherSkinSavesAppliesAndNotifies) {
    RecordingSkinHost host;
    host.current = 1;
    EXPECT_FALSE(SwitchSkin(host, 1));
    EXPECT_TRUE(host.calls.empty());

    EXPECT_TRUE(SwitchSkin(host, 2));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"save 2", "apply 2", "main", "page"}));

    host.calls.clear();
    host.loggedIn = true;
    // The host already holds 2 from the previous switch. With the trade side logged in, panels
    // 0..3 are told after the main window and its page.
    EXPECT_TRUE(SwitchSkin(host, 0));
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"save 0", "apply 0", "main", "page", "trade 0", "trade 1", "trade 2", "trade 3"}));
}
