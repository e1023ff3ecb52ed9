/*
 * Runs CInputKey from filling to search: entries come from symbols, a code list, a command file
 * and a formula source, then Search fills Results, which the tests flatten to strings. The fixture
 * lends the index a small initials table and an in-memory usage store by address, so both are
 * declared before it and outlive it. Usage counts pass from the store into the entries during
 * LoadCommands and go back through SaveUsageCounts. The last test skips the index and checks how
 * BuildInputLines sorts, cuts and lays out a result list.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "clientpublic.h"
#include "core_test_files.h"
#include "inputkey.h"

namespace {

// A table that knows only the characters the tests use.
struct Table {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(CInputKey::kInitialsTableBytes, 0);
    // Each two-byte character owns a four-byte slot, 94 characters to a lead byte. For b0 d7 that
    // is (0 * 94 + 54) * 4 = offset 216. The letters are copied without a terminator, so a
    // character can have at most four, and a shorter list ends at the zero bytes left from the
    // fill.
    void Set(const char* gbk, const char* letters) {
        unsigned lead = static_cast<unsigned char>(gbk[0]), trail = static_cast<unsigned char>(gbk[1]);
        std::memcpy(&bytes[((lead - 0xB0) * 94 + (trail - 0xA1)) * 4], letters, std::strlen(letters));
    }
};

const char kBai[] = "\xb0\xd7";   // white
const char kYin[] = "\xd2\xf8";   // silver
const char kChang[] = "\xb3\xa4"; // long

class MemoryStore : public IKeyUsageStore {
public:
    std::vector<SValue> values;
    bool Read(std::vector<SValue>& out) override {
        out = values;
        return true;
    }
    // Replaces the whole content rather than merging, and marks each value as a DWORD (the true in
    // the middle), so a later load accepts what was saved.
    bool Replace(const std::vector<std::pair<std::string, uint32_t>>& in) override {
        values.clear();
        for (const auto& v : in) values.push_back({v.first, true, v.second});
        return true;
    }
};

class InputKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        table.Set(kBai, "B");
        table.Set(kYin, "Y");
        table.Set(kChang, "CZ");
        keys.SetInitialsTable(table.bytes.data());
        keys.SetUsageStore(&store);
    }
    // Joins key and shown initials in result order: "AG:BY" is a match through the name, "AG:" a
    // match through the key itself.
    std::vector<std::string> Found(const char* text, int mode) {
        keys.Search(text, mode);
        std::vector<std::string> out;
        for (const auto& r : keys.Results()) out.push_back(std::string(r.key) + ":" + r.shown);
        return out;
    }
    Table table;
    MemoryStore store;
    CInputKey keys;
};

TEST_F(InputKeyTest, InitialsOfNamesFindSymbols) {
    keys.AddSymbol("AG", (std::string(kBai) + kYin).c_str());
    std::string six;
    // Builds a name of six characters. Neither B, Y, BY nor BYBYBY may find it, yet typing AG
    // still does, so a name this long loses only its search by initials.
    for (int i = 0; i < 3; ++i) six += std::string(kBai) + kYin;
    keys.AddSymbol("AG6", six.c_str());
    for (const char* typed : {"B", "Y", "BY"}) EXPECT_EQ(Found(typed, 2), (std::vector<std::string>{"AG:BY"})) << typed;
    EXPECT_TRUE(Found("BYBYBY", 2).empty());
    EXPECT_EQ(Found("AG", 2), (std::vector<std::string>{"AG:", "AG6:"}));
}

TEST_F(InputKeyTest, SeveralReadingsFullWidthAndCircledDigits) {
    keys.AddSymbol("L1", (std::string(kChang) + "\xa3\xc1" "\xa3\xdb" "\xa2\xc5" " x").c_str());
    const CKeyGhostStruct& e = keys.Index()[0];
    EXPECT_EQ(e.initialsCount, 4);  // the full-width bracket and the space give none
    EXPECT_STREQ(e.initials[0], "CZ");
    EXPECT_STREQ(e.initials[1], "A");
    EXPECT_STREQ(e.initials[2], "1");
    EXPECT_STREQ(e.initials[3], "x");
    // Either letter of the first slot "CZ" may be typed. The shown text keeps the typed letter and
    // is completed from the remaining slots: CA becomes CA1x, ZA becomes ZA1x.
    EXPECT_EQ(Found("CA", 2), (std::vector<std::string>{"L1:CA1x"}));
    EXPECT_EQ(Found("ZA", 2), (std::vector<std::string>{"L1:ZA1x"}));
}

TEST_F(InputKeyTest, ScopesAndReplacement) {
    SSymbolInfo market = {};
    std::strcpy(market.code, "AU");
    std::strcpy(market.name, "gold");
    keys.AddCodeList(1, &market);
    keys.AddSymbol("CU", "copper");
    // U is the second letter of both codes, so a match need not start at the first character. The
    // mode decides which one is seen: 1 for the code list, 2 for added symbols.
    EXPECT_EQ(Found("U", 1), (std::vector<std::string>{"AU:"}));
    EXPECT_EQ(Found("U", 2), (std::vector<std::string>{"CU:"}));
    keys.AddSymbol("AU", "spot gold");  // the later one keeps its scope
    EXPECT_EQ(keys.Index().size(), 2u);
    EXPECT_EQ(Found("AU", 1), std::vector<std::string>{});
    // An entry needs both a key and a name; with either empty the index keeps its two entries.
    keys.AddSymbol("", "x");
    keys.AddSymbol("X", "");
    EXPECT_EQ(keys.Index().size(), 2u);
}

TEST_F(InputKeyTest, CommandsFormulasAndUsageCountsSurviveARestart) {
    std::string folder = TestFolder("InputKeyCommands");
    std::string file;
    // Appends one 44-byte record: id at 0, key at 4, text at 20. The zero fill ends both strings,
    // so a key must stay under 16 bytes and a text under 24.
    auto record = [&](int32_t id, const char* key, const char* text) {
        char r[44] = {};
        std::memcpy(r, &id, 4);
        std::memcpy(r + 4, key, std::strlen(key));
        std::memcpy(r + 20, text, std::strlen(text));
        file.append(r, 44);
    };
    record(24578, "61", "report");
    record(24579, "f10", "info");
    file += "tail";  // not a whole record
    WriteFile(folder + "normalcmd.dat", file);
    keys.SetFormulaSource([] { return std::vector<std::pair<std::string, std::string>>{{"macd", "macd line"}}; });
    store.values = {{"F10", true, 6}, {"61", false, 9}, {"MACD", true, 0x205}, {"NONE", true, 3}};
    keys.LoadCommands(folder);
    // Two commands and one formula. The stored count for NONE matches no entry and adds none, and
    // keys and texts come out in upper case, which is how "f10" meets the stored "F10".
    ASSERT_EQ(keys.Index().size(), 3u);
    EXPECT_STREQ(keys.Index()[1].key, "F10");
    EXPECT_STREQ(keys.Index()[1].text, "INFO");
    EXPECT_EQ(keys.Index()[1].kind, KEYGHOST_COMMAND);
    EXPECT_EQ(keys.Index()[1].commandId, 24579);
    // Loading takes one off the stored count, 6 to 5, and keeps only the low byte, 0x205 to 5 and
    // then 4.
    EXPECT_EQ(keys.Index()[1].usage, 5u);
    EXPECT_EQ(keys.Index()[0].usage, 0u);  // not a DWORD
    EXPECT_EQ(keys.Index()[2].kind, KEYGHOST_FORMULA);
    EXPECT_EQ(keys.Index()[2].usage, 4u);  // low byte 5

    keys.SaveUsageCounts();
    CInputKey again;
    again.SetInitialsTable(table.bytes.data());
    again.SetUsageStore(&store);
    again.SetFormulaSource([] { return std::vector<std::pair<std::string, std::string>>{{"macd", "m"}}; });
    again.LoadCommands(folder);
    // Still 5 although a load takes one off, so the save has to add it back; otherwise counts
    // would sink at each restart.
    EXPECT_EQ(again.Index()[1].usage, 5u);
    EXPECT_EQ(again.Index()[2].usage, 4u);
    RemoveFolder(folder);
}

TEST_F(InputKeyTest, ListLinesOrderAndLayout) {
    CKeyGhostStruct a = CInputKey::MakeEntry("AG", "silver", 0, 0, 0);
    CKeyGhostStruct b = CInputKey::MakeEntry("AGTD", "silver deferred!", 0, 0, 0);  // 16 bytes
    CKeyGhostStruct c = CInputKey::MakeEntry("A", "", 0, 0, 0);
    CKeyGhostStruct d = CInputKey::MakeEntry("AGX", "x", 0, 0, 0);
    d.usage = 3;
    std::vector<CKeyGhostStruct> results = {b, a, c, d};
    std::vector<std::string> lines = BuildInputLines(results, "AG");
    ASSERT_EQ(lines.size(), 4u);
    // Names are right-aligned to a common end: "silver" starts at column 9 and "x" at column 14.
    EXPECT_EQ(lines[0], "AG       silver");           // exact match first
    EXPECT_EQ(lines[1], "AGX           x");           // then the most used
    EXPECT_EQ(lines[2], "A                  ");        // no name: the whole 19 columns
    EXPECT_EQ(lines[3], "silver deferred!");          // 16 bytes start at column 0
    EXPECT_STREQ(results[0].key, "AG");
    EXPECT_STREQ(results[3].key, "AGTD");
    for (const std::string& l : lines) EXPECT_LE(l.size(), 19u);

    // The list passed in is cut to 100 as well, so line i keeps belonging to result i.
    std::vector<CKeyGhostStruct> many(150, a);
    EXPECT_EQ(BuildInputLines(many, "ZZ").size(), 100u);
    EXPECT_EQ(many.size(), 100u);
}

}  // namespace
