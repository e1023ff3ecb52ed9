/*
 * Checks the ".dat" image codec and the group and parameter-set record readers on buffers in
 * memory. Images are encoded, deciphered to plain bytes, damaged at known offsets and enciphered
 * again before they are decoded, so a refusal comes from the damaged field and not from the
 * cipher. The offsets follow from the layout: an 88-byte header, 821 bytes per formula record,
 * then the texts with their NULs, padded to whole 8-byte blocks.
 */
#include "formula_image.h"

#include <gtest/gtest.h>

#include <cstring>

#include "blowfish.h"
#include "formula_store.h"

namespace {

std::unique_ptr<SFormulaRec> MakeFormula(const char* name, const char* a, const char* b) {
    auto f = std::make_unique<SFormulaRec>();
    SetFormulaField(f->name, name);
    f->textA = a;
    f->textB = b;
    return f;
}

// The plain image with the fields the tests damage made easy to reach.
std::vector<uint8_t> PlainImage(FormulaList& list) {
    // Undoes the encoder's enciphering with a cipher in its default state. The list is not const
    // because encoding also writes the text lengths into its records. EXPECT rather than ASSERT,
    // as a fatal assertion cannot stand in a function that returns a value.
    std::vector<uint8_t> image;
    std::string error;
    EXPECT_TRUE(EncodeFormulaImage(list, image, error));
    CBlowfish().DecipherBuffer(image.data(), image.size());
    return image;
}

std::vector<uint8_t> Enciphered(std::vector<uint8_t> plain) {
    // Rounds up to whole blocks, since EncipherBuffer refuses anything else: 1309 bytes become
    // 1312, while 80 stay 80.
    plain.resize((plain.size() + 7) / 8 * 8);
    CBlowfish().EncipherBuffer(plain.data(), plain.size());
    return plain;
}

// Copies bytes instead of writing through an int32_t pointer, because the record offsets are not
// aligned (88 + 817 = 905).
void PutI32(std::vector<uint8_t>& b, size_t at, int32_t v) { std::memcpy(b.data() + at, &v, 4); }

TEST(FormulaImage, LayoutOfHeaderRecordsTextsAndPadding) {
    FormulaList list;
    list.push_back(MakeFormula("A", "T:12;", ""));       // 6 bytes with NUL
    list.push_back(MakeFormula("B", "T:N;\r\nS:M;", "x"));  // 11 and 2
    std::vector<uint8_t> plain = PlainImage(list);
    ASSERT_EQ(plain.size(), 1752u);  // 88 + 1642 + 19 = 1749, padded
    int32_t n, textStart;
    std::memcpy(&n, plain.data(), 4);
    std::memcpy(&textStart, plain.data() + 4, 4);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(textStart, 88 + 2 * 821);
    // The unary plus hands over a copy of the value. EXPECT_EQ takes its arguments by reference,
    // and the integers in an 821-byte record need not be aligned.
    EXPECT_EQ(+list[0]->textALength, 6u);
    EXPECT_EQ(+list[0]->textBLength, 0u);
    EXPECT_EQ(+list[1]->textALength, 11u);
    EXPECT_EQ(+list[1]->textBLength, 2u);
    uint32_t storedLen;
    // Text A's length sits at offset 813 of a record, here the second one: 88 + 821 + 813 = 1722.
    std::memcpy(&storedLen, plain.data() + 88 + 821 + 813, 4);
    EXPECT_EQ(storedLen, 11u);
    // An empty text takes no byte at all, not even a NUL, so A's text A is followed at once by
    // B's: 6 + 11 + 2 = 19 bytes.
    EXPECT_EQ(std::memcmp(plain.data() + textStart, "T:12;\0T:N;\r\nS:M;\0x\0", 19), 0);
}

TEST(FormulaImage, PlainFileWhoseLengthIsNotABlockMultipleIsReadUndeciphered) {
    FormulaList list;
    list.push_back(MakeFormula("Plain", "X:1;", ""));
    std::vector<uint8_t> plain = PlainImage(list);
    plain.resize(88 + 821 + 5);  // the padding dropped: 914 bytes
    FormulaList out;
    std::string error;
    ASSERT_TRUE(DecodeFormulaImage(plain, 3, out, error)) << error;
    ASSERT_EQ(out.size(), 1u);
    EXPECT_STREQ(out[0]->name, "Plain");
    EXPECT_EQ(out[0]->textA, "X:1;");
    // The kind comes from the argument of the decode call, whatever the record held.
    EXPECT_EQ(+out[0]->kind, 3);
}

TEST(FormulaImage, DamagedImagesAreRefusedAndLeaveTheListAlone) {
    FormulaList two;
    two.push_back(MakeFormula("A", "T:12;", "b"));
    two.push_back(MakeFormula("B", "T:N;", ""));
    const std::vector<uint8_t> good = PlainImage(two);
    // Start of the second record, at 909. Within a record, text A's length is at 813 and text B's
    // at 817.
    const size_t rec1 = 88 + 821;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty file", {}});
    // 80 bytes are whole blocks, so they do get deciphered and the refusal rests on the 88-byte
    // header.
    cases.push_back({"header cut short", Enciphered(std::vector<uint8_t>(good.begin(), good.begin() + 80))});
    {
        auto b = good;
        PutI32(b, 0, -1);
        cases.push_back({"negative count", Enciphered(b)});
    }
    {
        auto b = good;
        // Three records would need 88 + 3 * 821 = 2551 bytes; the image has 1744.
        PutI32(b, 0, 3);
        cases.push_back({"count beyond the file", Enciphered(b)});
    }
    {
        auto b = good;
        // This count times 821 does not fit 32 bits, so the size check must not be computed in
        // them.
        PutI32(b, 0, 0x7FFFFFFF);
        cases.push_back({"huge count", Enciphered(b)});
    }
    {
        auto b = good;
        PutI32(b, rec1 + 813, 1000);
        cases.push_back({"text A runs past the end", Enciphered(b)});
    }
    {
        auto b = good;
        // As an unsigned 32-bit length this would move an end offset back by 16 when the sum
        // wraps, making the text seem to fit.
        PutI32(b, 88 + 817, int32_t(0xFFFFFFF0));
        cases.push_back({"text B length wraps", Enciphered(b)});
    }
    // The count still says 2, but the second record breaks off after 400 of its 821 bytes.
    cases.push_back({"records cut", Enciphered(std::vector<uint8_t>(good.begin(), good.begin() + rec1 + 400))});

    for (auto& c : cases) {
        FormulaList out;
        // An entry already in the list shows whether a refused image altered it.
        out.push_back(MakeFormula("Kept", "K:1;", ""));
        std::string error;
        EXPECT_FALSE(DecodeFormulaImage(c.bytes, 0, out, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        ASSERT_EQ(out.size(), 1u) << c.what;
        EXPECT_STREQ(out[0]->name, "Kept") << c.what;
    }
}

TEST(FormulaImage, TextsStopAtTheirNulAndFieldsWithoutOneAreTerminated) {
    FormulaList one;
    one.push_back(MakeFormula("A", "abcdef", ""));  // stored length 7
    std::vector<uint8_t> b = PlainImage(one);
    // With one record the texts start at 909, so this overwrites the 'c' at 911. The stored length
    // stays 7.
    b[88 + 821 + 2] = 0;                           // a NUL inside: "ab"
    std::memset(b.data() + 88 + 2, 'N', 100);       // name without any NUL
    b = Enciphered(b);
    FormulaList out;
    std::string error;
    ASSERT_TRUE(DecodeFormulaImage(b, 0, out, error)) << error;
    EXPECT_EQ(out[0]->textA, "ab");
    EXPECT_EQ(std::strlen(out[0]->name), 99u);
}

TEST(FormulaImage, RecordFilesHoldWholeRecordsOnly) {
    // A parameter set takes 1042 bytes, so the last byte here belongs to no record. Its name
    // starts at offset 2.
    std::vector<uint8_t> sets(1043, 0);
    std::memcpy(sets.data() + 2, "ma", 3);
    EXPECT_EQ(DecodeParamSets(sets.data(), sets.size()).size(), 1u);
    std::vector<uint8_t> groups(399, 0);
    EXPECT_EQ(DecodeGroups(groups.data(), groups.size()).size(), 0u);
    // Two records of 400 bytes and one byte over. The second record is all 'g', so its name field
    // has no NUL.
    groups.resize(801, 'g');
    FormulaGroupList g = DecodeGroups(groups.data(), groups.size());
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(std::strlen(g[1].name), 99u);  // unterminated name cut, not read past
}

TEST(FormulaRecords, GroupHashAndNameMatching) {
    struct {
        const char* text;
        int hash;
    } cases[] = {
        {"", 0},
        {"a", 97},
        {"ab", 160},
        {"\xC6\xE4\xCB\xFB", 39},  // "其他" in GBK: bytes above 0x7F count as negative
        {"\xFF", 1},
        {"abcdefghijklmnopqrstuvwxyz0123456789ABCDEFG", 21},  // long enough to wrap 32 bits
    };
    for (const auto& c : cases) EXPECT_EQ(FormulaGroupHash(c.text), c.hash) << c.text;

    EXPECT_TRUE(FormulaNameEquals("TestZB", "testzb"));
    // The literal is split so that "A" is not read as a further digit of the hex escape before it.
    EXPECT_TRUE(FormulaNameEquals("\xB2\xE2" "Ab", "\xB2\xE2" "aB"));
    // The second bytes, E2 and C2, differ by 0x20 just as a letter's two cases do, yet they must
    // not match.
    EXPECT_FALSE(FormulaNameEquals("\xB2\xE2", "\xB2\xC2"));  // only ASCII letters fold
    EXPECT_FALSE(FormulaNameEquals("MA", "MA5"));
}

}  // namespace
