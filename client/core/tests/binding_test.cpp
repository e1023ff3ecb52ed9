/*
 * Checks how the process context binds its two libraries, using a fake loader whose libraries or
 * exports can be made to go missing. Each test sets up the faults, constructs a CPublic, and then
 * compares the recorded message boxes, the bound slots and, for the trade library, the order of
 * freeing. The trade library binds all or nothing, while the drawing library keeps the entries it
 * could resolve.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clientpublic.h"
#include "core_test_files.h"
#include "coremsgbox.h"
#include "fake_trade.h"

namespace {

struct Box {
    int id;  // language text id, or 0 for a fixed text
    std::string text;
    std::string caption;
    unsigned icon;
};
// The recorder lambdas capture nothing, so they reach the current fixture's list through this
// pointer. It is valid only while that fixture lives.
std::vector<Box>* g_boxes;

class BindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fakes are shared by the whole process, so faults and logs left by an earlier test
        // are cleared first.
        FakeLibraries::Get().Reset();
        folder = TestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Written before a test constructs its context, which reads the title from it during
        // construction.
        WriteFile(folder + "yav.ini", "[SYSTEM]\r\nSYSTEMTITLE=终端\r\n");
        g_boxes = &boxes;
        // Two recorders feed one list: this one gets boxes named by a text id, the next one gets
        // boxes with a fixed text, stored with id 0.
        SetPublicTextBoxRecorder([](int id, unsigned icon, const char* caption) {
            g_boxes->push_back({id, "", caption, icon});
        });
        SetCoreMessageBox([](const char* text, const char* caption, unsigned icon, void*) {
            g_boxes->push_back({0, text, caption, icon});
        });
    }
    void TearDown() override {
        SilenceCoreBoxes();
        RemoveFolder(folder);
    }
    std::string folder;
    std::vector<Box> boxes;
};

TEST_F(BindingTest, CompleteLibrariesBindEverySlotButTheUnusedOne) {
    CPublic ctx(folder.c_str(), FakeLoader());
    EXPECT_TRUE(boxes.empty());
    // 0 stands for success; after a failure the field holds the id of the text that was shown.
    EXPECT_EQ(ctx.m_tradeBindResult, 0);
    // Compares both ways: the one unused slot must be null and all others set, with the index
    // printed on a mismatch.
    for (int i = 0; i < STradeApi::SLOT_COUNT; ++i)
        EXPECT_EQ(ctx.m_trade.Slot(i) != nullptr, i != STradeApi::UNBOUND_SLOT) << i;
    for (int i = 0; i < SGraphoroApi::ENTRY_COUNT; ++i) EXPECT_NE(ctx.m_graphoro.Entry(i), nullptr) << i;
    EXPECT_EQ(ctx.GetSystemTitle(), "终端");  // the settings are read after the binding
}

// A failed binding leaves every slot null: each call answers its failure value instead of
// jumping through half a table.
TEST_F(BindingTest, MissingLibraryOrExportReportsAndLeavesNoSlot) {
    // A missing library gives text 10015 and a missing export 10016, whichever of the three
    // exports it is.
    struct Case {
        bool libraryMissing;
        const char* missingExport;
        int textId;
    } cases[] = {{true, nullptr, 10015}, {false, "RegRecvWnd", 10016}, {false, "InitDialog", 10016}, {false, "GetTradePW", 10016}};
    for (const Case& c : cases) {
        // Reset inside the loop, so one case's missing export or freed list does not carry over to
        // the next.
        FakeLibraries::Get().Reset();
        boxes.clear();
        FakeLibraries::Get().tradeMissing = c.libraryMissing;
        if (c.missingExport) FakeLibraries::Get().missingExports = {c.missingExport};
        {
            CPublic ctx(folder.c_str(), FakeLoader());
            // Stops the test here when the count is wrong, since the lines below index the first
            // box.
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].id, c.textId);
            EXPECT_EQ(boxes[0].caption, "");  // the title is read later
            EXPECT_EQ(boxes[0].icon, static_cast<unsigned>(CORE_BOX_ERROR));
            EXPECT_EQ(ctx.m_tradeBindResult, c.textId);
            for (int i = 0; i < STradeApi::SLOT_COUNT; ++i) EXPECT_EQ(ctx.m_trade.Slot(i), nullptr);
            // With nothing bound, the calls must return their failure values without reaching the
            // fake library; the empty call log at the end of the block proves it.
            EXPECT_EQ(ctx.Link2Server(nullptr), 0);
            EXPECT_FALSE(ctx.m_trade.GetUserStatus());
            EXPECT_EQ(ctx.m_trade.GetCurSelTab(), -1);
            ctx.m_trade.UnLink();
            EXPECT_TRUE(FakeLibraries::Get().calls.empty());
        }
        // The drawing tools are freed first; a library that never loaded is not freed.
        std::vector<std::string> expected = {"Graphoro.dll"};
        if (!c.libraryMissing) expected.push_back("trade.dll");
        // Compared after the inner block has closed, because the context frees its libraries in
        // its destructor.
        EXPECT_EQ(FakeLibraries::Get().freed, expected);
    }
}

TEST_F(BindingTest, DrawingToolsKeepWhatResolved) {
    // One missing drawing export costs just its own entry: the others stay usable and the trade
    // library is bound as usual.
    FakeLibraries::Get().missingExports = {"SetGraphicProperty"};
    {
        CPublic ctx(folder.c_str(), FakeLoader());
        ASSERT_EQ(boxes.size(), 1u);
        // The digit at the end tells the two failures apart: 2 for a missing export, 1 for a
        // library that did not load.
        EXPECT_EQ(boxes[0].text, "打开Dll失败2");
        EXPECT_EQ(boxes[0].caption, "");
        EXPECT_EQ(ctx.m_graphoro.SetGraphicProperty, nullptr);
        EXPECT_NE(ctx.m_graphoro.Draw, nullptr);
        EXPECT_NE(ctx.m_graphoro.SetCallbakGetHighLowFromXSgmt, nullptr);
        EXPECT_TRUE(ctx.m_trade.IsBound());
    }
    // The first context is already destroyed here, so resetting the fakes cannot disturb its
    // clean-up.
    FakeLibraries::Get().Reset();
    boxes.clear();
    FakeLibraries::Get().graphoroMissing = true;
    CPublic ctx(folder.c_str(), FakeLoader());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "打开Dll失败1");
    // With the library itself missing there is nothing to keep, so every entry is null.
    for (int i = 0; i < SGraphoroApi::ENTRY_COUNT; ++i) EXPECT_EQ(ctx.m_graphoro.Entry(i), nullptr);
}

}  // namespace
