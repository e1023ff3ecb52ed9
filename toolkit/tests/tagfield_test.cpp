/*
 * Tests the codec for message bodies made of tag=value fields, each closed by the separator byte
 * 0x01. EncodeTagFields writes a whole list, while DecodeTagField reads one field per call and
 * moves a cursor, returning 0 for a field, 1 when no further equals sign is found and -1 for a
 * malformed field. A value that itself holds the separator needs a byte count, either in
 * parentheses behind the tag or from a partner tag decoded earlier, and much of the testing turns
 * on that. Encode and DecodeBody wrap the two calls for whole bodies, and the last test joins them
 * over random values.
 */
#include "tagfield.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The explicit length keeps zero bytes that a plain literal would lose. Literals are split after
// \x01 where a hex digit follows, since "\x01b" would be the single byte 0x1B.
std::string S(const char* bytes, size_t n) { return std::string(bytes, n); }

std::string Encode(const std::vector<STagField>& fields, int* length = nullptr) {
    std::vector<char> out;
    // An impossible length, so an encoder that failed to set it would not go unnoticed.
    int n = -7;
    EXPECT_EQ(EncodeTagFields(out, n, &fields), 0);
    if (length) *length = n;
    // The vector is larger than the encoded body, so n and not out.size() marks its end.
    return std::string(out.data(), static_cast<size_t>(n));
}

TEST(TagFieldEncode, PrefixFollowsLengthMode) {
    // NONE never writes a count, IF_SEPARATOR writes one only when the value holds 0x01, and
    // ALWAYS writes one even for an empty value. The count covers the value without its closing
    // separator: "96(3)=" plus 3 bytes plus 1 makes 10. The smallest int is spelled as a
    // subtraction because 2147483648 does not fit an int literal.
    struct Case {
        STagField field;
        std::string bytes;
    } cases[] = {
        {{35, "A", "MsgType", TAG_LENGTH_NONE}, "35=A\x01"},
        {{96, S("a\x01" "b", 3), "", TAG_LENGTH_IF_SEPARATOR}, S("96(3)=a\x01" "b\x01", 10)},
        {{96, "ab", "", TAG_LENGTH_IF_SEPARATOR}, "96=ab\x01"},
        {{96, S("a\x01", 2), "", TAG_LENGTH_NONE}, S("96=a\x01\x01", 6)},  // mode 0 never counts
        {{7, "", "", TAG_LENGTH_ALWAYS}, "7(0)=\x01"},
        {{7, "", "", TAG_LENGTH_NONE}, "7=\x01"},
        {{58, S("\0\x01\xff", 3), "", TAG_LENGTH_ALWAYS}, S("58(3)=\0\x01\xff\x01", 10)},
        {{-5, "x", "", TAG_LENGTH_NONE}, "-5=x\x01"},
        {{-2147483647 - 1, "x", "", TAG_LENGTH_ALWAYS}, "-2147483648(1)=x\x01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        int length = 0;
        EXPECT_EQ(Encode({c.field}, &length), c.bytes);
        EXPECT_EQ(length, static_cast<int>(c.bytes.size()));
    }
}

TEST(TagFieldEncode, BodyInOrderInZeroFilledRoom) {
    std::vector<STagField> fields = {{35, "A", "type", TAG_LENGTH_NONE},
                                     {96, S("x\x01y", 3), "data", TAG_LENGTH_IF_SEPARATOR}};
    // Filled with 'Z' beforehand, so leftovers would show: the encoder must replace the old
    // content and size, not write over the front of it.
    std::vector<char> out(500, 'Z');
    int length = 0;
    ASSERT_EQ(EncodeTagFields(out, length, &fields), 0);
    EXPECT_EQ(length, 15);
    EXPECT_EQ(std::string(out.data(), 15), S("35=A\x01" "96(3)=x\x01y\x01", 15));
    // Room is 32 bytes plus, for each field, its value size and 48: 32 + 49 + 51 = 132, of which
    // 15 are used and the rest must be zero.
    ASSERT_EQ(out.size(), 32u + (1 + 48) + (3 + 48));
    for (size_t i = 15; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << i;

    // An empty list is valid and gives length 0, while a null list is an error.
    std::vector<STagField> none;
    ASSERT_EQ(EncodeTagFields(out, length, &none), 0);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(EncodeTagFields(out, length, nullptr), -1);
    EXPECT_EQ(length, 0);
}

// One call of the decoder over a table of inputs.
TEST(TagFieldDecode, OneField) {
    // A pair may name the length tag first (95 gives the length of 96) or the data tag first (91
    // has its length in 90). The decoder has to find the partner from either side.
    const TagLengthPairs lengthFirst = {{95, 96}};
    const TagLengthPairs dataFirst = {{91, 90}};  // searched as values too
    const TagValueTable len4 = {{95, {"4"}}};
    // A tag can occur more than once, and the latest value is the one that counts: 4 and not 2.
    const TagValueTable len2then4 = {{95, {"2", "4"}}};
    const TagValueTable len3data = {{90, {"3"}}};
    const TagValueTable lenNegative = {{95, {"-2"}}};
    const TagValueTable lenTooLong = {{95, {"10"}}};
    const std::string badLength96 = "The value length of tag[96] is invalid";
    const std::string noSeparator96 = "The value end pos of tag[96] should be separator";

    // A count is checked against the bytes left, then the byte behind the value must be the
    // separator. "96(4)=abc" fails the first check; "96(3)=abc" and "96(3)=abcd" pass it and fail
    // the second. 4294967296 is 2 to the 32nd and would turn into 0 in 32 bits, so it must be
    // refused and not read as an empty value. Without a usable count the value ends at the first
    // separator, as in the row without a decoded partner.
    struct Case {
        const char* what;
        std::string input;
        const TagLengthPairs* pairs;
        const TagValueTable* fields;
        int rc;
        std::string tag, value, error;
        size_t consumed;  // where the cursor stands afterwards
    } cases[] = {
        {"plain", "35=A\x01" "rest", nullptr, nullptr, 0, "35", "A", "", 5},
        {"empty value", "35=\x01", nullptr, nullptr, 0, "35", "", "", 4},
        {"empty tag", "=x\x01", nullptr, nullptr, 0, "", "x", "", 3},
        {"counted value holds separator", S("96(3)=a\x01" "b\x01", 10), nullptr, nullptr, 0, "96",
         S("a\x01" "b", 3), "", 10},
        {"count zero", "96(0)=\x01", nullptr, nullptr, 0, "96", "", "", 7},
        {"counted value too long", "96(3)=abcd\x01", nullptr, nullptr, -1, "", "", noSeparator96, 0},
        {"count reaches end exactly", "96(3)=abc", nullptr, nullptr, -1, "", "", noSeparator96, 0},
        {"count past end", "96(4)=abc", nullptr, nullptr, -1, "", "", badLength96, 0},
        {"huge count", "96(4294967296)=abc\x01", nullptr, nullptr, -1, "", "", badLength96, 0},
        {"overlong count", "96(999999999999999999999)=abc\x01", nullptr, nullptr, -1, "", "",
         badLength96, 0},
        {"negative count", "96(-1)=abc\x01", nullptr, nullptr, -1, "", "", badLength96, 0},
        {"count not a number", "96(x)=abc\x01", nullptr, nullptr, -1, "", "", badLength96, 0},
        {"count with trailing text", "96(3x)=abc\x01", nullptr, nullptr, -1, "", "", badLength96, 0},
        {"empty count", "96()=\x01", nullptr, nullptr, -1, "", "", badLength96, 0},
        {"no closing parenthesis", "96(3=abc\x01", nullptr, nullptr, -1, "", "",
         "There maybe some error at TagID[96(3]", 0},
        {"parenthesis closed before it opens", "96)3(=abc\x01", nullptr, nullptr, -1, "", "",
         "There maybe some error at TagID[96)3(]", 0},
        {"no separator", "35=A", nullptr, nullptr, -1, "", "", "", 0},
        {"no equals sign", "35A\x01", nullptr, nullptr, 1, "", "", "", 4},
        {"nothing left", "", nullptr, nullptr, 1, "", "", "", 0},
        {"pair found among the values", S("96=a\x01" "bc\x01" "x", 9), &lengthFirst, &len4, 0,
         "96", S("a\x01" "bc", 4), "", 8},
        {"pair: the last length counts", S("96=a\x01" "bc\x01", 8), &lengthFirst, &len2then4, 0,
         "96", S("a\x01" "bc", 4), "", 8},
        {"pair found among the keys", "91=x\x01" "y\x01", &dataFirst, &len3data, 0, "91",
         S("x\x01" "y", 3), "", 7},
        {"pair without a decoded partner", S("96=a\x01" "bc\x01", 8), &lengthFirst, nullptr, 0,
         "96", "a", "", 5},
        {"pair with negative length", "96=abc\x01", &lengthFirst, &lenNegative, -1, "", "",
         badLength96, 0},
        {"pair with length past end", "96=abc\x01", &lengthFirst, &lenTooLong, -1, "", "",
         badLength96, 0},
        {"explicit count wins over pair", S("96(1)=a\x01" "bc\x01", 10), &lengthFirst, &len4, 0,
         "96", "a", "", 8},
        {"tag outside the pairs", "97=abc\x01", &lengthFirst, &len4, 0, "97", "abc", "", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const char* begin = c.input.data();
        const char* cursor = begin;
        std::string tag = "", value = "", error = "";
        int rc = DecodeTagField(&value, c.fields, cursor, begin + c.input.size(), &tag, c.pairs,
                                &error, kTagSeparator);
        EXPECT_EQ(rc, c.rc);
        EXPECT_EQ(error, c.error);
        // After -1 only the return code and error text are compared; the tag, value and consumed
        // entries of those rows are placeholders.
        if (rc >= 0) {
            EXPECT_EQ(tag, c.tag);
            EXPECT_EQ(value, c.value);
            EXPECT_EQ(static_cast<size_t>(cursor - begin), c.consumed);
        }
    }
}

// Decodes a whole body the way the trade protocol does, entering each value as it goes.
int DecodeBody(const std::string& body, const TagLengthPairs* pairs, TagValueTable& fields,
               std::vector<std::pair<std::string, std::string>>& order, std::string& error) {
    std::vector<char> copy(body.begin(), body.end());  // exact size: a read past it is caught
    char* cursor = copy.data();
    const char* end = copy.data() + copy.size();
    // Left only through a non-zero code, so a body read completely ends with 1, not 0.
    for (;;) {
        std::string tag, value;
        int rc = DecodeTagField(&value, &fields, cursor, end, &tag, pairs, &error, kTagSeparator);
        if (rc != 0) return rc;
        // Must happen before the next call, because the decoder looks up a partner's length in
        // this table: without the entry for 90, field 91 would end at its first separator.
        fields[std::atoi(tag.c_str())].push_back(value);
        order.emplace_back(tag, value);
    }
}

TEST(TagFieldDecode, WholeBodyWithLengthPairs) {
    // One pair has its data tag 91 after its length 90, the other its data tag 89 after 93; in
    // both the length has to come earlier in the body.
    const TagLengthPairs pairs = {{91, 90}, {89, 93}};
    const std::string head = "35=1502\x01" "90=5\x01" "91=a\x01" "b=c\x01" "93=2\x01";
    // With 93=2 the first two separators are the value and the third closes the field.
    const std::string counted = "89=\x01\x01\x01";
    const std::string body = head + counted + "9001=0\x01";
    TagValueTable fields;
    std::vector<std::pair<std::string, std::string>> order;
    std::string error;
    ASSERT_EQ(DecodeBody(body, &pairs, fields, order, error), 1) << error;
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"35", "1502"}, {"90", "5"}, {"91", "a\x01" "b=c"}, {"93", "2"}, {"89", "\x01\x01"},
        {"9001", "0"}};
    EXPECT_EQ(order, expected);

    // The body cut inside its counted field is a broken message, never a longer read.
    const std::string noSeparator = "The value end pos of tag[89] should be separator";
    const std::string badLength = "The value length of tag[89] is invalid";
    // One byte less leaves both value bytes but no closing separator. Two or three less leave 1 or
    // 0 of the 2 announced bytes, so the length itself is wrong.
    const std::pair<size_t, std::string> cuts[] = {{1, noSeparator}, {2, badLength}, {3, badLength}};
    for (const auto& cut : cuts) {
        // A fresh table for each cut, as values pile up per tag and would carry over from the run
        // before.
        TagValueTable f;
        order.clear();
        error.clear();
        EXPECT_EQ(DecodeBody(head + counted.substr(0, counted.size() - cut.first), &pairs, f,
                             order, error), -1);
        EXPECT_EQ(error, cut.second);
        // Fields 35, 90, 91 and 93 precede the cut and must still be delivered.
        EXPECT_EQ(order.size(), 4u);
    }
}

TEST(TagFieldRoundTrip, ArbitraryValuesSurviveCountedEncoding) {
    // The fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 rng(20261217);
    for (int round = 0; round < 200; ++round) {
        std::vector<STagField> fields;
        const int n = 1 + static_cast<int>(rng() % 8);
        for (int i = 0; i < n; ++i) {
            STagField f;
            f.tag = static_cast<int32_t>(rng() % 20000);
            // TAG_LENGTH_NONE is left out, since a value holding a separator would be split when
            // read back without a count.
            f.lengthMode = (rng() % 2) ? TAG_LENGTH_ALWAYS : TAG_LENGTH_IF_SEPARATOR;
            // Lengths run from 0 to 39, so empty values are covered too.
            const size_t len = rng() % 40;
            for (size_t k = 0; k < len; ++k) {
                // Separators, equals signs and parentheses are the bytes that matter.
                static const char pool[] = {'\x01', '=', '(', ')', 'a', '\0', '\xff', '9'};
                f.value.push_back(pool[rng() % sizeof pool]);
            }
            fields.push_back(f);
        }
        TagValueTable table;
        std::vector<std::pair<std::string, std::string>> order;
        std::string error;
        // No pairs are passed, so the counts have to come from the text. A value such as ")=(" is
        // written without a count in the conditional mode and must be read from the first equals
        // sign on.
        ASSERT_EQ(DecodeBody(Encode(fields), nullptr, table, order, error), 1) << error;
        ASSERT_EQ(order.size(), fields.size());
        // Compared through the ordered list and not the table, because random tags can repeat and
        // the table would not show their order.
        for (size_t i = 0; i < fields.size(); ++i) {
            EXPECT_EQ(order[i].first, std::to_string(fields[i].tag));
            EXPECT_EQ(order[i].second, fields[i].value);
        }
    }
}

}  // namespace
