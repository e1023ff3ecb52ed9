/*
 * Runs CFormulaStore against real files in a throwaway folder. Tests load a kind, edit its lists
 * and save, and many then open a second store on the same folder, so that what it holds must have
 * come from disk. A kind has a ".dat" list, a ".grp" group file and a ".set" file of parameter
 * sets. Sets appear with a load that finds a list file, which is why several tests load, save and
 * load again before they touch them. The failure tests compare file bytes before and after.
 */
#include "formula_store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "formula_image.h"
#include "yav_fs.h"

namespace fs = std::filesystem;

namespace {

// A missing file gives an empty vector, just as an empty file does; where that matters, the tests
// check a size or Exists as well.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole content. The folder must exist already, which in these tests an earlier
// LoadKind sees to.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

bool Exists(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

// Compares the bits and not the floats, so that the exact pattern is required and the test would
// hold even for a NaN, which never equals itself.
bool IsInvalid(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return bits == kInvalidValueBits;
}

// A fresh formula folder per test, under the system's temporary folder.
class FormulaStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock's tick count in the name keeps tests from meeting each other's files. Just the
        // root is created here; the "formula" folder below it is left for the store to make.
        root_ = fs::temp_directory_path() /
                ("yav_store_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::create_directories(root_);
        folder_ = (root_ / "formula").string();
    }
    void TearDown() override {
        // With an error code, remove_all reports a failure instead of throwing, so a leftover
        // folder does not fail the test.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    std::string File(const char* name) const { return (fs::path(folder_) / name).string(); }

    fs::path root_;
    std::string folder_;
};

// Fills several stored fields besides the texts so that a round trip has something to lose. The
// text lengths are not set here; saving fills them in.
std::unique_ptr<SFormulaRec> MakeFormula(const char* name, const char* a, const char* b, const char* group) {
    auto f = std::make_unique<SFormulaRec>();
    SetFormulaField(f->name, name);
    SetFormulaField(f->chineseName, "\xB2\xE2\xCA\xD4");  // GBK
    SetFormulaField(f->gridLines, "20,80");
    SetFormulaField(f->paramDecl, "N:^P(1,100,12,1);");
    // A formula refers to its group by the hash of the group's name, not by an index.
    f->group = FormulaGroupHash(group);
    f->reserved[0] = 0x5A;  // whatever a file holds comes back
    f->textA = a;
    f->textB = b;
    return f;
}

TEST_F(FormulaStoreTest, FirstStartGivesDefaultsAndTheNextStartAddsParamSets) {
    {
        CFormulaStore store;
        store.SetProgramFolder(root_.string());
        // SetProgramFolder takes the parent folder and adds "formula" and a separator itself.
        EXPECT_EQ(store.FormulaFolder(), folder_ + yavos::kPathSeparator);
        for (int k = 0; k < kFormulaKinds; ++k) ASSERT_TRUE(store.LoadKind(k)) << store.LastError();
        EXPECT_TRUE(fs::is_directory(folder_));
        // Kind 0 alone has built-in content: two formulas and seven groups. The other kinds start
        // empty.
        ASSERT_EQ(store.Formulas(0).size(), 2u);
        EXPECT_STREQ(store.Formulas(0)[0]->name, "TestZB");
        EXPECT_EQ(store.Formulas(0)[1]->textA, "T:N;\r\nS:M;");
        ASSERT_EQ(store.Groups(0).size(), 7u);
        EXPECT_STREQ(store.Groups(0)[6].name, "其他");
        for (int k = 0; k < kFormulaKinds; ++k) EXPECT_TRUE(store.ParamSets(k).empty());
        for (int k = 1; k < kFormulaKinds; ++k) EXPECT_TRUE(store.Formulas(k).empty() && store.Groups(k).empty());

        // Loading again must not repeat the defaults.
        ASSERT_TRUE(store.LoadKind(0));
        EXPECT_EQ(store.Formulas(0).size(), 2u);
        EXPECT_EQ(store.Groups(0).size(), 7u);

        for (int k = 0; k < kFormulaKinds; ++k) ASSERT_TRUE(store.SaveKind(k)) << store.LastError();
    }
    // An empty kind is still written, as a bare header; 88 bytes are already whole blocks, so
    // nothing is padded.
    EXPECT_EQ(ReadBytes(File("TJFormu.dat")).size(), 88u);
    EXPECT_EQ(ReadBytes(File("ZBFormu.grp")).size(), 7u * 400);
    EXPECT_FALSE(Exists(File("ZBFormu.tmp")));
    EXPECT_FALSE(Exists(File("ZBFormu.set")));  // no sets were loaded, none are written

    CFormulaStore store(folder_);
    ASSERT_TRUE(store.LoadKind(0)) << store.LastError();
    ASSERT_EQ(store.ParamSets(0).size(), 2u);
    // This load found a list file, so formulas without a set were given new ones, named after them
    // and filled with the invalid value.
    for (auto& f : store.Formulas(0)) {
        ASSERT_NE(f->paramSet, nullptr);
        EXPECT_STREQ(f->paramSet->name, f->name);
        EXPECT_TRUE(IsInvalid(f->paramSet->values[7][11]));
    }
}

// The built-in list written by an independent implementation (tests/data/make_golden.py):
// the store's file must match it byte for byte, and reading it must give the records back.
TEST_F(FormulaStoreTest, BuiltInListMatchesTheGoldenFile) {
    const std::vector<uint8_t> golden = ReadBytes(std::string(YAV_STORE_TEST_DATA) + "ZBFormu_builtin.dat");
    // Stops here when the data file is not found, since the later comparisons would then run
    // against an empty vector.
    ASSERT_EQ(golden.size(), 1752u);
    {
        CFormulaStore store(folder_);
        ASSERT_TRUE(store.LoadKind(0));
        ASSERT_TRUE(store.SaveKind(0)) << store.LastError();
        EXPECT_EQ(ReadBytes(File("ZBFormu.dat")), golden);
    }
    // Leaves the golden list as the one file in the folder, so nothing else can feed the load.
    // Removing a file that does not exist is no error.
    fs::remove(File("ZBFormu.grp"));
    fs::remove(File("ZBFormu.set"));
    WriteBytes(File("ZBFormu.dat"), golden);
    CFormulaStore store(folder_);
    ASSERT_TRUE(store.LoadKind(0)) << store.LastError();
    ASSERT_EQ(store.Formulas(0).size(), 2u);
    const SFormulaRec& f = *store.Formulas(0)[1];
    EXPECT_STREQ(f.name, "ZB2Param");
    EXPECT_STREQ(f.chineseName, "测试指标参数");
    EXPECT_STREQ(f.gridLines, "0.0");
    EXPECT_STREQ(f.paramDecl, "N:^P(1,100,80,2,10);/*依次定义参数最小,最大,缺省值,步长等*/\r\nM:^P(1,100,80,2,10);");
    EXPECT_EQ(f.textA, "T:N;\r\nS:M;");
    EXPECT_EQ(f.textB, "");
    EXPECT_EQ(+f.group, 0);
    // The lookup ignores case and returns the record owned by the list, not a copy.
    EXPECT_EQ(store.FindFormula(0, "testzb"), store.Formulas(0)[0].get());
}

TEST_F(FormulaStoreTest, SaveAndLoadGiveBackEveryStoredByteTextsAndSets) {
    CFormulaStore a(folder_);
    for (int k = 0; k < kFormulaKinds; ++k) a.LoadKind(k);
    a.Formulas(1).clear();
    a.Formulas(1).push_back(MakeFormula("Cond1", "X:C>O;", "note text", "g1"));
    a.Formulas(1).push_back(MakeFormula("Cond2", "", "", "g2"));
    a.Formulas(1)[1]->kind = 4;  // rewritten from the file's kind when loaded
    a.Groups(1).resize(2);
    SetFormulaField(a.Groups(1)[0].name, "g1");
    SetFormulaField(a.Groups(1)[1].name, "g2");
    a.ParamSets(1).push_back(MakeInvalidParamSet(1, "cond1"));
    a.ParamSets(1).back()->values[2][3] = 21.5f;
    // Placed between the set for Cond1 and the one the load will add for Cond2, so the positions
    // checked below also show that the file's order is kept.
    a.ParamSets(1).push_back(MakeInvalidParamSet(1, "Orphan"));  // matches no formula: kept
    ASSERT_TRUE(a.SaveKind(1)) << a.LastError();

    CFormulaStore b(folder_);
    ASSERT_TRUE(b.LoadKind(1)) << b.LastError();
    ASSERT_EQ(b.Formulas(1).size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SFormulaRec& x = *a.Formulas(1)[i];
        SFormulaRec& y = *b.Formulas(1)[i];
        // The store that saved still holds kind 4 for the second formula; it is set to the loaded
        // kind so that the comparison covers the remaining bytes.
        x.kind = 1;
        // The casts narrow each record to its stored part of 821 bytes. The strings and the
        // paramSet pointer lie outside it and would differ between two stores even with equal
        // content.
        EXPECT_EQ(std::memcmp(static_cast<SFormulaRecStored*>(&x), static_cast<SFormulaRecStored*>(&y), 821), 0) << i;
        EXPECT_EQ(x.textA, y.textA);
        EXPECT_EQ(x.textB, y.textB);
    }
    ASSERT_EQ(b.Groups(1).size(), 2u);
    EXPECT_EQ(+b.Formulas(1)[0]->group, FormulaGroupHash(b.Groups(1)[0].name));
    // Cond1 found its set ignoring case; Cond2 had none and got a new one, linked at once.
    ASSERT_EQ(b.ParamSets(1).size(), 3u);
    EXPECT_EQ(b.Formulas(1)[0]->paramSet, b.ParamSets(1)[0].get());
    EXPECT_EQ(+b.Formulas(1)[0]->paramSet->values[2][3], 21.5f);
    EXPECT_STREQ(b.ParamSets(1)[1]->name, "Orphan");
    EXPECT_EQ(b.Formulas(1)[1]->paramSet, b.ParamSets(1)[2].get());
    EXPECT_TRUE(IsInvalid(b.ParamSets(1)[2]->values[0][0]));
    EXPECT_EQ(b.FindFormula(1, "COND2"), b.Formulas(1)[1].get());
    EXPECT_EQ(b.FindFormula(1, "cond3"), nullptr);
    b.Formulas(1)[0]->name[0] = 0;  // the search ends at an empty name
    EXPECT_EQ(b.FindFormula(1, "cond2"), nullptr);
}

TEST_F(FormulaStoreTest, EmptiedGroupAndSetListsAreWrittenAndStayEmpty) {
    CFormulaStore a(folder_);
    ASSERT_TRUE(a.LoadKind(0));
    ASSERT_TRUE(a.SaveKind(0));
    ASSERT_TRUE(a.LoadKind(0));  // now with sets
    // A mark that shows later whether a set was made afresh or came back from the old file.
    a.ParamSets(0)[0]->values[0][0] = 7.0f;
    ASSERT_TRUE(a.SaveKind(0));

    a.Groups(0).clear();
    // The links point into the set list, so they are dropped before the sets they point to are
    // destroyed.
    for (auto& f : a.Formulas(0)) f->paramSet = nullptr;
    a.ParamSets(0).clear();
    // These lists were loaded and then emptied, so their files are cut to nothing. This differs
    // from sets that were never loaded, for which no file is written.
    ASSERT_TRUE(a.SaveKind(0));
    EXPECT_EQ(ReadBytes(File("ZBFormu.grp")).size(), 0u);
    EXPECT_EQ(ReadBytes(File("ZBFormu.set")).size(), 0u);

    CFormulaStore b(folder_);
    ASSERT_TRUE(b.LoadKind(0));
    // An empty group file counts as a list with no groups; the defaults come when there is no
    // file.
    EXPECT_TRUE(b.Groups(0).empty());  // neither the old groups nor the defaults
    ASSERT_EQ(b.ParamSets(0).size(), 2u);
    // The 7.0 is gone: the set was created by this load.
    EXPECT_TRUE(IsInvalid(b.ParamSets(0)[0]->values[0][0]));
}

TEST_F(FormulaStoreTest, PartialRecordsAtTheEndOfGroupAndSetFilesAreIgnored) {
    CFormulaStore a(folder_);
    ASSERT_TRUE(a.LoadKind(0));
    ASSERT_TRUE(a.SaveKind(0));
    // One byte short of a 400-byte group record, so the file holds no group.
    WriteBytes(File("ZBFormu.grp"), std::vector<uint8_t>(399, 0));
    std::vector<uint8_t> set(1043, 0);
    // The 7 bytes are the name and its NUL, at offset 2 of the one whole 1042-byte record. The
    // lower case also makes the link depend on matching without case.
    std::memcpy(set.data() + 2, "testzb", 7);
    WriteBytes(File("ZBFormu.set"), set);
    CFormulaStore b(folder_);
    ASSERT_TRUE(b.LoadKind(0));
    EXPECT_TRUE(b.Groups(0).empty());
    ASSERT_EQ(b.ParamSets(0).size(), 2u);  // the one read plus one for ZB2Param
    EXPECT_EQ(b.Formulas(0)[0]->paramSet, b.ParamSets(0)[0].get());
}

// A damaged list is reported, loads nothing over what the store held, and is moved aside
// so that the next save cannot destroy it.
TEST_F(FormulaStoreTest, DamagedListIsReportedKeptAsideAndNeverOverwritten) {
    CFormulaStore store(folder_);
    ASSERT_TRUE(store.LoadKind(2));
    store.Formulas(2).push_back(MakeFormula("Sys", "ENTERLONG:C>O;", "", ""));
    ASSERT_TRUE(store.SaveKind(2));
    // The second load finds the list and so gives the formula its parameter set, which the check
    // after the failed load needs.
    ASSERT_TRUE(store.LoadKind(2));
    // The address is kept because equal content would not be enough: a failed load must leave the
    // very same record in place.
    SFormulaRec* before = store.Formulas(2)[0].get();

    std::vector<uint8_t> damaged = ReadBytes(File("JYFormu.dat"));
    // The image is 88 + 821 + 15 = 924 bytes, padded to 928. Cut to 912 it still deciphers, but
    // the text that starts at 909 has 3 of its 15 bytes left.
    damaged.resize(damaged.size() - 16);  // the texts cut off, still whole blocks
    WriteBytes(File("JYFormu.dat"), damaged);

    EXPECT_FALSE(store.LoadKind(2));
    EXPECT_NE(store.LastError().find("JYFormu.dat"), std::string::npos) << store.LastError();
    ASSERT_EQ(store.Formulas(2).size(), 1u);
    EXPECT_EQ(store.Formulas(2)[0].get(), before);
    EXPECT_EQ(store.Formulas(2)[0]->paramSet, store.ParamSets(2)[0].get());
    EXPECT_FALSE(Exists(File("JYFormu.dat")));
    EXPECT_EQ(ReadBytes(File("JYFormu.dat.bad")), damaged);

    // With the damaged file moved away the name is free again, so the formulas still in memory can
    // be written there.
    ASSERT_TRUE(store.SaveKind(2)) << store.LastError();
    EXPECT_EQ(ReadBytes(File("JYFormu.dat.bad")), damaged);
    CFormulaStore again(folder_);
    ASSERT_TRUE(again.LoadKind(2));
    EXPECT_EQ(again.Formulas(2)[0]->textA, "ENTERLONG:C>O;");

    // A second damaged file does not replace the first one set aside.
    WriteBytes(File("JYFormu.dat"), {1, 2, 3});
    // Three bytes are neither a whole block nor a header, so this load fails too and must find the
    // next free name.
    EXPECT_FALSE(again.LoadKind(2));
    EXPECT_EQ(ReadBytes(File("JYFormu.dat.bad")), damaged);
    // The parentheses keep the commas of the braced list from being taken as macro arguments.
    EXPECT_EQ(ReadBytes(File("JYFormu.dat.bad2")), (std::vector<uint8_t>{1, 2, 3}));
}

// Files the store could not take in are left as they are by every later save.
TEST_F(FormulaStoreTest, FilesThatCouldNotBeReadAreNeverReplaced) {
    {
        CFormulaStore a(folder_);
        ASSERT_TRUE(a.LoadKind(0));
        ASSERT_TRUE(a.SaveKind(0));
        // The first save wrote no set file. Loading again creates the sets, and the save after it
        // gives all three files.
        ASSERT_TRUE(a.LoadKind(0));
        ASSERT_TRUE(a.SaveKind(0));
    }
    const char* names[] = {"ZBFormu.dat", "ZBFormu.grp", "ZBFormu.set"};
    std::vector<std::vector<uint8_t>> before;
    for (const char* n : names) before.push_back(ReadBytes(File(n)));
    // Two sets of 1042 bytes: this makes sure the set file exists, as comparing two empty vectors
    // later would prove nothing.
    ASSERT_EQ(before[2].size(), 2u * 1042);

    CFormulaStore b(folder_);
    // All three files exceed it: 1752 bytes for the list, 7 * 400 for the groups and 2 * 1042 for
    // the sets.
    b.SetFileSizeLimit(100);  // every file is now "too large to be ours"
    EXPECT_FALSE(b.LoadKind(0));
    EXPECT_NE(b.LastError().find("ZBFormu"), std::string::npos) << b.LastError();
    EXPECT_TRUE(b.Formulas(0).empty());
    // Gives the save something different to write, so that a save which did go through would show
    // in the files.
    b.Formulas(0).push_back(MakeFormula("New", "A:1;", "", ""));
    b.Groups(0).emplace_back();
    EXPECT_FALSE(b.SaveKind(0));
    // Unlike a damaged list, a file over the limit is not renamed either; it stays under its own
    // name with the same bytes.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(ReadBytes(File(names[i])), before[i]) << names[i];

    b.SetFileSizeLimit(kDefaultStoreFileLimit);
    // A load that succeeds lifts the refusal, and saving works again.
    ASSERT_TRUE(b.LoadKind(0)) << b.LastError();
    EXPECT_EQ(b.Formulas(0).size(), 2u);
    EXPECT_TRUE(b.SaveKind(0)) << b.LastError();
}

// Without its list, a kind's parameter sets are not loaded, so their file must survive.
TEST_F(FormulaStoreTest, SetFileSurvivesWhileItsListIsMissing) {
    {
        CFormulaStore a(folder_);
        ASSERT_TRUE(a.LoadKind(0));
        ASSERT_TRUE(a.SaveKind(0));
        ASSERT_TRUE(a.LoadKind(0));
        // A value that a newly made set would not have, so the last check can tell the old set
        // from a new one.
        a.ParamSets(0)[1]->values[0][0] = 33.0f;
        ASSERT_TRUE(a.SaveKind(0));
    }
    const std::vector<uint8_t> sets = ReadBytes(File("ZBFormu.set"));
    fs::remove(File("ZBFormu.dat"));
    {
        CFormulaStore b(folder_);
        // With no list file the load falls back to the built-in formulas and does not read the
        // sets. The save then writes a list but must leave the set file alone.
        ASSERT_TRUE(b.LoadKind(0));
        EXPECT_TRUE(b.ParamSets(0).empty());
        ASSERT_TRUE(b.SaveKind(0)) << b.LastError();
        EXPECT_EQ(ReadBytes(File("ZBFormu.set")), sets);
    }
    CFormulaStore c(folder_);
    // The list is back, so the old sets are read and linked by name to the built-in formulas.
    ASSERT_TRUE(c.LoadKind(0));
    EXPECT_EQ(+c.Formulas(0)[1]->paramSet->values[0][0], 33.0f);
}

// Saving goes through a temporary file: when it cannot be written the old file stays whole.
TEST_F(FormulaStoreTest, FailedSaveLeavesThePreviousFilesWhole) {
    CFormulaStore store(folder_);
    ASSERT_TRUE(store.LoadKind(0));
    ASSERT_TRUE(store.SaveKind(0));
    const std::vector<uint8_t> dat = ReadBytes(File("ZBFormu.dat"));
    const std::vector<uint8_t> grp = ReadBytes(File("ZBFormu.grp"));

    // A directory under the temporary file's name blocks opening it for writing, which makes the
    // save fail before it can replace anything.
    fs::create_directory(File("ZBFormu.tmp"));  // the temporary file cannot be created
    // Both lists are emptied so that a replaced file would differ from the bytes kept above.
    store.Formulas(0).clear();
    store.Groups(0).clear();
    EXPECT_FALSE(store.SaveKind(0));
    EXPECT_FALSE(store.LastError().empty());
    EXPECT_EQ(ReadBytes(File("ZBFormu.dat")), dat);
    EXPECT_EQ(ReadBytes(File("ZBFormu.grp")), grp);
}

// Paths are narrow texts in the ANSI code page (GBK): a Chinese folder name works.
TEST_F(FormulaStoreTest, FolderWithAChineseName) {
    const std::string gbkFolder = root_.string() + yavos::kPathSeparator + "测试公式";
    {
        CFormulaStore store;
        // Here the folder is given without a trailing separator, and it does not exist until the
        // load creates it.
        store.SetFolder(gbkFolder);
        ASSERT_TRUE(store.LoadKind(0));
        store.Formulas(0)[0]->textA = "T:13;";
        ASSERT_TRUE(store.SaveKind(0)) << store.LastError();
    }
    CFormulaStore store;
    store.SetFolder(gbkFolder);
    ASSERT_TRUE(store.LoadKind(0));
    EXPECT_EQ(store.Formulas(0)[0]->textA, "T:13;");
    // Sets are made when a list file was found, so their presence shows that the second store did
    // read the folder's file.
    EXPECT_EQ(store.ParamSets(0).size(), 2u);
}

}  // namespace
