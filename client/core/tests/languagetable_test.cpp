/*
 * Checks the language table without windows: a sample file is parsed into numbered texts, and the
 * plans built from them for dialogs, menus and the toolbar are compared as data. The fixture
 * writes and loads the sample for each of its tests. The load tests instead go through the program
 * folder and cover a missing file, damaged files and the shared instance. They depend on order,
 * because a table remembers a failed load and the instance keeps its texts until it is destroyed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core_test_files.h"
#include "languagetable.h"
#include "programfolder.h"

namespace {

// Each odd line has an expected result below. Spaces after "[MAIN]" are tolerated, but "[TRADE]
// extra" opens no section, so its 5 is lost. An empty line ends a section, which cuts 10012 off
// from MENU. "10097=" is present with an empty text.
const char kLanguage[] =
    "[MAIN]   \r\n"
    "0012=abc\r\n"
    "x=zero\r\n"
    "13= lead\r\n"
    "14=\"quoted\"\r\n"
    "07=seven-leading-zero\r\n"
    "7=seven\r\n"
    "8=first\r\n"
    "8=second\r\n"
    "1=确定\r\n"
    "100=关于\r\n"
    "1001=版本\r\n"
    "no equals sign\r\n"
    "\r\n"
    "[MENU]\r\n"
    "10071=刷新\r\n"
    "10013=周期\r\n"
    "10097=\r\n"
    "\r\n"
    "10012=after the empty line\r\n"
    "[TRADE] extra\r\n"
    "5=not a section\r\n"
    "[TRADE]\r\n"
    "5=trade five\r\n";

class LanguageTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is named after the running test, so tests of this fixture do not share a
        // file.
        folder = TestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        WriteFile(CLanguageTable::FilePath(folder.c_str()).GetString(), kLanguage);
        ASSERT_EQ(table.LoadFile(CLanguageTable::FilePath(folder.c_str())), 1);
    }
    void TearDown() override { RemoveFolder(folder); }
    std::string folder;
    CLanguageTable table;
};

TEST_F(LanguageTableTest, TextsByIdFromTheirSections) {
    // Ids are compared as numbers: "0012" is found as 12, and the non-numeric "x" counts as 0. A
    // space after the equals sign is kept, while surrounding quotes are dropped. Of two lines for
    // 8 the later one wins. Table 0 is MAIN and 1 is TRADE, so 5 exists only in the latter.
    struct Case {
        int id, table;
        const char* text;
    } cases[] = {
        {12, 0, "abc"},          {0, 0, "zero"},     {13, 0, " lead"},   {14, 0, "quoted"},
        {7, 0, "seven"},         // "7" sorts after "07"
        {8, 0, "second"},        {1, 0, "确定"},      {99, 0, ""},        {5, 1, "trade five"},
        {12, 1, ""},             {12, 2, ""},        {5, 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(table.GetText(c.id, c.table), c.text) << c.id << "/" << c.table;
    EXPECT_EQ(table.GetMenuText(10071), "刷新");
    EXPECT_EQ(table.GetMenuText(10012), "");  // below the empty line that ends MENU
    EXPECT_EQ(table.GetMenuText(12), "");
}

TEST_F(LanguageTableTest, DialogPlansNameTheControlsAndCaption) {
    // The order of the controls is part of the expectation. hasCaption is separate from the text:
    // 137 has a caption that is empty here, since MAIN has no 137, whereas 110 and 130 must leave
    // the title alone.
    struct Case {
        int templateId;
        std::vector<int> controls;
        bool hasCaption;
        const char* caption;
    } cases[] = {
        {100, {1001, 1002, 1005, 1191, 1}, true, "关于"},
        {110, {1015, 1016, 1017, 1018, 1006, 1051, 1020, 1070, 1071}, false, ""},
        {130, {}, false, ""},
        {137, {1, 2}, true, ""},
        {152, {1011, 1012, 1013, 1014, 1096, 2}, true, ""},
        {170, {1007, 1008, 1009, 1091, 1179, 1010, 1178, 1180}, true, ""},
        {171, {1021, 1, 2}, true, ""},
        {12, {}, true, "abc"},  // any other template: only the caption, by its own id
        {999, {}, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateId);
        CLanguageTable::SDialogPlan plan = table.PlanDialogTexts(c.templateId);
        std::vector<int> ids;
        for (const auto& t : plan.controls) ids.push_back(t.controlId);
        EXPECT_EQ(ids, c.controls);
        EXPECT_EQ(plan.hasCaption, c.hasCaption);
        EXPECT_EQ(plan.caption, c.caption);
    }
    CLanguageTable::SDialogPlan about = table.PlanDialogTexts(100);
    EXPECT_EQ(about.controls[0].text, "版本");
    EXPECT_EQ(about.controls[4].text, "确定");      // OK button takes text 1
    EXPECT_EQ(table.PlanDialogTexts(152).controls[4].text, "确定");  // control 1096 takes text 1
}

TEST_F(LanguageTableTest, MenuPlansRenameByCommandAndPosition) {
    std::vector<CLanguageTable::SMenuText> chart = table.PlanMenuTexts(0);
    // 32 entries: 26 come first, then the four submenu captions at 26 to 29 and the two removable
    // items at 30 and 31.
    ASSERT_EQ(chart.size(), 6u + 20u + 4u + 2u);
    EXPECT_EQ(chart[0].id, 24581u);
    EXPECT_EQ(chart[0].text, "刷新");
    // A missing text still gets its entry, with an empty string, and only the last two entries may
    // drop an item for that.
    EXPECT_EQ(chart[1].text, "");  // 30209 <- MAIN 20002, absent
    // Submenu captions by position, then the removable items last.
    EXPECT_TRUE(chart[26].byPosition && chart[26].id == 2 && chart[26].text == "周期");
    EXPECT_TRUE(chart[28].byPosition && chart[28].id == 4 && chart[28].text == "画线工具");
    // Removing an item shifts the positions of those after it, so removals have to follow the
    // captions that are set by position.
    EXPECT_TRUE(!chart[30].byPosition && chart[30].id == 26448 && chart[30].removeWhenEmpty);
    EXPECT_TRUE(chart[31].id == 26627 && chart[31].removeWhenEmpty && chart[31].text.IsEmpty());
    for (size_t i = 0; i < 30; ++i) EXPECT_FALSE(chart[i].removeWhenEmpty);

    // Each kind of menu has its own command list, compared in order.
    struct Case {
        int kind;
        std::vector<UINT> commands;
    } cases[] = {
        {1, {26434, 26432, 26433, 26435}},
        {2, {24581, 30209, 30210, 30211, 30213, 30214}},
        {3, {24581}},
        {4, {30469}},
    };
    for (const Case& c : cases) {
        std::vector<UINT> got;
        for (const auto& item : table.PlanMenuTexts(c.kind)) got.push_back(item.id);
        EXPECT_EQ(got, c.commands) << c.kind;
    }
    std::vector<CString> toolbar = table.PlanToolbarTexts();
    ASSERT_EQ(toolbar.size(), 7u);
}

TEST(LanguageTableLoad, MissingFileTellsTheUserOnceAndLeavesEmptyTables) {
    // Static because the notifier lambda below captures nothing and can reach the list only this
    // way.
    static std::vector<std::string> shown;
    CLanguageTable::SetLoadFailureNotifier([](LPCTSTR text) { shown.push_back(text); });
    std::string folder = TestFolder("language_missing");
    ProgramFolderForTest programFolder(folder);
    CLanguageTable table;
    EXPECT_EQ(table.Load(), 0);
    EXPECT_EQ(shown, std::vector<std::string>{"Open Languager data failed"});
    EXPECT_EQ(table.GetText(1), "");
    // Start-up loads twice: a load after a failed one neither reads the file, now there, nor
    // tells the user again.
    WriteFile(CLanguageTable::FilePath(folder.c_str()).GetString(), "[MAIN]\n1=one\n");
    EXPECT_EQ(table.Load(), 0);
    EXPECT_EQ(table.GetText(1), "");
    EXPECT_EQ(shown.size(), 1u);

    // Bad files load what they can and never fail the program.
    for (const std::string& bytes : {std::string(""), std::string("[MAIN"), std::string("\xFF\xFE[\0M\0", 6),
                                     std::string("[MAIN]\n1=") + std::string(100000, '\x81')}) {
        WriteFile(CLanguageTable::FilePath(folder.c_str()).GetString(), bytes);
        // A new table each time: the failure is remembered by the object it happened to, so the
        // earlier table would still refuse to load.
        CLanguageTable fresh;
        EXPECT_EQ(fresh.Load(), 1);
        // Only the last case is this large, 10 bytes of header and key plus 100000. Its text must
        // arrive uncut.
        if (bytes.size() > 100000) EXPECT_EQ(fresh.GetText(1).GetLength(), 100000);
    }
    EXPECT_EQ(shown.size(), 1u);

    // The process-wide table loads the program folder's file once.
    WriteFile(CLanguageTable::FilePath(folder.c_str()).GetString(), "[MAIN]\n3=three\n");
    // The first call creates the table and loads it; later calls return the same object, so
    // rewriting the file has no effect yet.
    CLanguageTable* first = CLanguageTable::Instance();
    EXPECT_EQ(first->GetText(3), "three");
    WriteFile(CLanguageTable::FilePath(folder.c_str()).GetString(), "[MAIN]\n3=changed\n");
    EXPECT_EQ(CLanguageTable::Instance(), first);
    EXPECT_EQ(CLanguageTable::Instance()->GetText(3), "three");
    // Deleted at exit; asked for again, it is built anew from the file as it now stands.
    CLanguageTable::DestroyInstance();
    EXPECT_EQ(CLanguageTable::Instance()->GetText(3), "changed");
    CLanguageTable::DestroyInstance();
    // Start-up's two loads of a missing file: created and loaded, then loaded again; one box.
    std::remove(CLanguageTable::FilePath(folder.c_str()).GetString());
    shown.clear();
    EXPECT_EQ(CLanguageTable::Instance()->Load(), 0);
    EXPECT_EQ(shown.size(), 1u);
    CLanguageTable::DestroyInstance();
    // The notifier is shared by the whole process, so it is reset here; otherwise later failures
    // would still land in this list.
    CLanguageTable::SetLoadFailureNotifier(nullptr);
    RemoveFolder(folder);
}

TEST(LanguageTableLoad, PathIsTheProgramFolderAndTheFileName) {
    // The separator is added even when the folder already ends in one, so the result holds two in
    // a row.
    EXPECT_EQ(CLanguageTable::FilePath("C:\\yav\\"), "C:\\yav\\\\language.dat");
}

}  // namespace
