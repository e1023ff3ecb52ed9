// The chart objects reach the process context through the chart context: the same serial,
// quote link, symbol records, settings, Trade and registry the rest of the program uses.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "chart_context.h"
#include "colorscheme.h"
#include "core_test_files.h"
#include "coremsgbox.h"
#include "fake_trade.h"
#include "klinebinding.h"
#include "languagetable.h"
#include "programchartcontext.h"
#include "publicbridge.h"

// The context's own header names its symbol record too; the tests fill the table through it.
void AddContextSymbol(CPublic& ctx, const char* code, char tradable, int32_t daySeconds = 3600);
// These are declared by hand, with no shared header. A parameter changed in only one of the two
// places shows up as a link error, not a compile error.
void SetContextSymbolTradable(CPublic& ctx, size_t index, char tradable);
char ContextSymbolTradable(const CPublic& ctx, size_t index);
int32_t ContextSymbolDaySeconds(const CPublic& ctx, size_t index);
CPublic* NewTestContext(const std::string& folder);
void DeleteTestContext(CPublic* ctx);
const char* CurrentSymbolOf(const CPublic& ctx);
int HistoryPendingOf(const CPublic& ctx);
void SetMinuteMode(CPublic& ctx, int mode);
void SetAskDataRecorder(CPublic& ctx, std::vector<std::string>* sent);

namespace {

struct SBox {
    std::string text, caption;
    unsigned icon;
    void* owner;
};
// Global because the box hook is given a plain function, which cannot carry a fixture's state.
// SetUp empties it so that boxes of an earlier test do not count.
std::vector<SBox> g_boxes;
void RecordBox(const char* text, const char* caption, unsigned icon, void* owner) {
    g_boxes.push_back({text, caption, icon, owner});
}

// Each test gets its own folder, context, texts and scheme, with the chart context installed over
// them. The context and the chart context keep pointers to members of the fixture, so TearDown
// must take them down before the members are destroyed.
class ProgramChartContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        FakeLibraries::Get().Reset();
        g_boxes.clear();
        // The folder carries the test's name, so tests do not share files.
        folder = TestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Written before the texts are loaded from it. It holds just two entries, so other ids can
        // serve as missing ones.
        WriteFile(folder + "language.dat", "[MAIN]\r\n10003=没有数据\r\n20067=下单失败\r\n");
        ctx = NewTestContext(folder);
        SetAskDataRecorder(*ctx, &sent);
        texts.LoadFile((folder + "language.dat").c_str());
        scheme.reset(new CColorScheme(folder.c_str()));
        InstallProgramChartContext(*ctx, scheme.get(), &texts);
        SetCoreMessageBox(&RecordBox);
        // Fetched after the installation; before it there is no context to get.
        chart = ChartContext();
    }
    void TearDown() override {
        // Removed first, while the process context it refers to still exists; the delete below
        // would otherwise leave it with a dangling reference.
        RemoveProgramChartContext();
        SilenceCoreBoxes();
        DeleteTestContext(ctx);
        RemoveFolder(folder);
    }
    std::string folder;
    CPublic* ctx = nullptr;
    CLanguageTable texts;
    std::unique_ptr<CColorScheme> scheme;
    std::vector<std::string> sent;
    IChartContext* chart = nullptr;
};

TEST_F(ProgramChartContextTest, RequestsShareTheContextSerialAndQuoteLink) {
    ASSERT_NE(chart, nullptr);
    // The later checks are relative to this value, so they do not depend on where a new context
    // starts counting.
    const uint16_t before = publicbridge::RequestSerial(*ctx);
    EXPECT_EQ(chart->NextRequestSerial(), before + 1);
    EXPECT_EQ(publicbridge::RequestSerial(*ctx), before + 1);
    EXPECT_EQ(chart->RequestSerial(), before + 1);
    // The login's own requests move the same serial on.
    publicbridge::NextRequestSerial(*ctx);
    EXPECT_EQ(chart->RequestSerial(), before + 2);

    // The request starts with a zero byte, so the comparison below must give the length; as a C
    // string it would look empty.
    const char request[8] = {0x00, 0x01, 0x05, 0x00, 0x01, 0x00, 0x00, 0x00};
    chart->AskData(request, sizeof request);
    // Neither an empty length nor a null pointer may reach the link, so exactly one request is
    // recorded.
    chart->AskData(request, 0);
    chart->AskData(nullptr, 8);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], std::string(request, sizeof request));
}

TEST_F(ProgramChartContextTest, SymbolsAreTheContextRecordsWithTheDayInMinutes) {
    // Six hours are 21600 seconds and give 360 minutes. The 61 seconds of the next record check
    // that a started minute counts, giving 2.
    AddContextSymbol(*ctx, "AG", '1', 6 * 3600);
    AddContextSymbol(*ctx, "CU1234567", '1', 61);

    SSymbolInfo* ag = chart->FindSymbol("AG");
    ASSERT_NE(ag, nullptr);
    EXPECT_STREQ(ag->code, "AG");
    EXPECT_EQ(ag->decimals, 2);
    EXPECT_STREQ(ag->name, "AG name");
    EXPECT_EQ(int{ag->firstMinute}, 540);
    EXPECT_EQ(int{ag->dayLength}, 360);
    // The same address on every lookup, and what the context holds now.
    SetContextSymbolTradable(*ctx, 0, '0');
    // This lookup is also what refreshes the record; ag shows the new '0' only after it.
    EXPECT_EQ(chart->FindSymbol("AG"), ag);
    EXPECT_EQ(ag->tradable, '0');
    // The conversion touched the charts' copy only: the context still counts in seconds.
    EXPECT_EQ(ContextSymbolDaySeconds(*ctx, 0), 6 * 3600);

    // A 12-byte key finds its record too; so does a key whose code fills all 11 bytes of its
    // field without a terminator, without reading past it (the sanitizers watch).
    SSymbolKey key = {};
    // The key was zeroed, so the nine letters are followed by zero bytes within the code field.
    // The decimals set next lie outside what is compared as the code.
    std::memcpy(key.code, "CU1234567", 9);
    key.decimals = 2;
    SSymbolInfo* cu = chart->FindSymbol(key.code);
    ASSERT_NE(cu, nullptr);
    EXPECT_EQ(int{cu->dayLength}, 2);
    // The block is exactly 11 bytes long, so reading a twelfth would leave the allocation and be
    // caught. No symbol has this code, hence the null answer.
    std::unique_ptr<char[]> full(new char[11]);
    std::memcpy(full.get(), "CU123456789", 11);
    EXPECT_EQ(chart->FindSymbol(full.get()), nullptr);
    EXPECT_EQ(chart->FindSymbol("XX"), nullptr);
    EXPECT_EQ(chart->FindSymbol(nullptr), nullptr);

    // Cleared in the context and in the record the charts hold.
    EXPECT_EQ(cu->tradable, '1');
    chart->ClearSymbolTradable("CU1234567");
    // Read through the pointer obtained earlier, with no new lookup, which shows that the charts'
    // copy itself was changed.
    EXPECT_EQ(cu->tradable, '0');
    EXPECT_EQ(ContextSymbolTradable(*ctx, 1), '0');
    // A null code must simply be ignored.
    chart->ClearSymbolTradable(nullptr);
}

// Covers zero, a negative length, both sides of a minute boundary and the largest value:
// (2147483647 + 59) / 60 = 35791395, which holds only if the sum does not overflow 32 bits.
TEST(ChartDayMinutes, StartedMinutesCount) {
    const struct { int32_t seconds; int minutes; } cases[] = {
        {0, 0}, {-60, 0}, {1, 1}, {59, 1}, {60, 1}, {61, 2}, {86400, 1440}, {INT32_MAX, 35791395},
    };
    for (const auto& c : cases) EXPECT_EQ(ChartDayMinutes(c.seconds), c.minutes) << c.seconds;
}

TEST_F(ProgramChartContextTest, SettingsAndFolder) {
    SetMinuteMode(*ctx, 1);
    EXPECT_EQ(chart->ShowMinuteData(), 1);
    SetMinuteMode(*ctx, 0);
    EXPECT_EQ(chart->ShowMinuteData(), 0);
    // The setting is a flag: 7 is stored as 1.
    chart->SetHistoryPending(7);
    EXPECT_EQ(HistoryPendingOf(*ctx), 1);
    chart->SetHistoryPending(0);
    EXPECT_EQ(HistoryPendingOf(*ctx), 0);
    const std::string f = chart->GetProgramFolder();
    ASSERT_FALSE(f.empty());
    EXPECT_TRUE(f.back() == '\\' || f.back() == '/');
    // The last character is left out on both sides, since the separator may be either slash, as
    // the line above allows.
    EXPECT_EQ(f.substr(0, folder.size() - 1), folder.substr(0, folder.size() - 1));
    EXPECT_EQ(chart->GetSystemTitle(), publicbridge::SystemTitle(*ctx));
}

TEST_F(ProgramChartContextTest, TradeUnitsLeaveOutputsAloneWhenUnknown) {
    EXPECT_EQ(chart->IsTradeBound(), publicbridge::IsTradeBound(*ctx));
    // Distinct starting values, so that a write to any of the three outputs would show after the
    // failed call.
    float first = 1.5f, second = 2.5f;
    int position = 9;
    EXPECT_EQ(chart->GetCustomUnit("AG", &first, &second, &position), 0);
    EXPECT_EQ(first, 1.5f);
    EXPECT_EQ(second, 2.5f);
    EXPECT_EQ(position, 9);
    EXPECT_EQ(chart->GetCustomUnit(nullptr, &first, &second, &position), 0);
}

TEST_F(ProgramChartContextTest, ChartsAndOrdersGoThroughTheContext) {
    AddContextSymbol(*ctx, "AG", '1');
    // Not tradable, so an order for it has to stop before Trade.
    AddContextSymbol(*ctx, "PT", '0');
    SSymbolKey key = {};
    std::memcpy(key.code, "AG", 2);
    // Differs from the 2 decimals of the AG record. The comparison below covers the whole key, so
    // it shows that the key was passed on as given and not rebuilt from the table.
    key.decimals = 3;
    chart->ShowSymbolChart(&key, 16);
    EXPECT_EQ(std::memcmp(CurrentSymbolOf(*ctx), &key, sizeof key), 0);

    // Counts the recorded calls by name, so other calls to the fake libraries do not disturb the
    // result.
    auto orders = [] {
        int n = 0;
        for (const std::string& c : FakeLibraries::Get().calls) n += c == "QuickOrder";
        return n;
    };
    chart->QuickOrder(&key, 1, 0, 5.25f);
    EXPECT_EQ(orders(), 1);
    // Replaces both letters of "AG"; the zero bytes after them still end the code.
    std::memcpy(key.code, "PT", 2);
    chart->QuickOrder(&key, 0, 0, 0);  // not tradable: nothing reaches Trade
    chart->QuickOrder(nullptr, 0, 0, 0);
    // Still one order: neither the untradable symbol nor the null key added a call.
    EXPECT_EQ(orders(), 1);
}

TEST_F(ProgramChartContextTest, TextsColoursAndBoxes) {
    EXPECT_EQ(chart->GetText(10003), "没有数据");
    // The free function reads through the installed context, so it finds the same table as the
    // line above.
    EXPECT_EQ(ChartText(20067), "下单失败");
    // An id that is not in the file gives an empty text, not an error.
    EXPECT_EQ(chart->GetText(99999), "");
    // No scheme loaded: every item is absent.
    EXPECT_EQ(chart->GetColor(1), static_cast<COLORREF>(-1));
    EXPECT_EQ(chart->GetFont(1), nullptr);

    // The hook set in SetUp records the box instead of opening a window, so the test does not wait
    // for a user.
    chart->ShowMessage("text", "title", 0x40);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text, "text");
    EXPECT_EQ(g_boxes[0].caption, "title");
    EXPECT_EQ(g_boxes[0].icon, 0x40u);
}

TEST_F(ProgramChartContextTest, RemovedAtExit) {
    EXPECT_EQ(ChartGraphoro(), publicbridge::Graphoro(*ctx));
    // Removes by hand what SetUp installed; TearDown does so once more at the end, which must be
    // allowed.
    RemoveProgramChartContext();
    EXPECT_EQ(ChartContext(), nullptr);
    EXPECT_EQ(ChartGraphoro(), nullptr);
    // With no context installed the text is empty, although the table itself still holds this
    // entry.
    EXPECT_EQ(ChartText(10003), "");
    // A removal is not final: the same process context can be installed again.
    InstallProgramChartContext(*ctx, scheme.get(), &texts);
    EXPECT_NE(ChartContext(), nullptr);
}

}  // namespace
