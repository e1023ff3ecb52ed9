/*
 * Checks the message codec in both directions: requests are built and compared byte for byte, then
 * parsed back, and replies are parsed from hand-written bodies. Cases are written with '|' where
 * the wire has the 0x01 separator, and Soh converts them. Reading a reply has layers that are
 * tested one by one: the checksum trailer, the fields with their length forms, then row counts and
 * group sizes. DecodeReply joins the trailer check and the parser and reports to a log sink shared
 * by the whole process, so the test that sets the sink also resets it.
 */
#include "fixcodec.h"

#include "mytoolkit_buffer.h"
#include "session_test_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace trade;

namespace {

using sessiontest::Soh;

// Returns the parser's own result, 0 or -1. The reason is copied out only when the caller asks for
// it, so short checks need no string of their own.
int Parse(const std::string& body, FixReply& r, std::string* err = nullptr) {
    std::string e;
    int rc = ParseFixMessage(body.data(), body.size(), r, e);
    if (err) *err = e;
    return rc;
}

// withFields chooses between a null field list and a pointer to fields, which may be empty; the
// logout case covers null. The expected text is in bar form.
struct BuildCase {
    const char* name;
    const char* type;
    std::vector<STagField> fields;
    bool withFields;
    const char* session;
    const char* expected;
};

}  // namespace

TEST(TradeFixBuild, ExactBytesOfEachRequestFamily) {
    // Field 1009 counts the bytes after itself up to the trailer: for the logout "1035=1005|" is
    // 10, "1053=0|" 7 and "336=S1|" 7, together 24. The third item of a field is a label and never
    // reaches the wire. Its fourth item picks the length form: 1 always writes the length, as in
    // 58(3)=a|b, and 2 only when the value holds a separator, so "plain" stays bare and "c|"
    // becomes 60(2).
    const BuildCase cases[] = {
        {"logout without body", "1005", {}, false, "S1",
         "1008=FIX.4.2|1009=24|1035=1005|1053=0|336=S1|1010=128|"},
        {"login with empty session id", "1001", {{1, "A", "账户ID"}}, true, "",
         "1008=FIX.4.2|1009=26|1035=1001|1053=0|336=|1=A|1010=170|"},
        {"bid order", "1501",
         {{1, "10001", "账户ID"}, {5, "1", "下单标志"}, {77, "1", "下单类型"}, {55, "AG", "1005"},
          {38, "2", "手数"}, {40, "1", "单据类型"}, {44, "5200.5", "委托价格"}, {8031, "0", "操作类型"},
          {54, "B", "买卖方向"}, {8030, "0", "效力类型"}, {1109, "10001", "操作员ID"}},
         true, "S9",
         "1008=FIX.4.2|1009=97|1035=1501|1053=0|336=S9|1=10001|5=1|77=1|55=AG|38=2|40=1|44=5200.5|"
         "8031=0|54=B|8030=0|1109=10001|1010=122|"},
        {"period query", "2508",
         {{1, "10001", "账户ID"}, {8033, "20260101", "开始时间"}, {8034, "20261231", "结束时间"}}, true, "S9",
         "1008=FIX.4.2|1009=60|1035=2508|1053=0|336=S9|1=10001|8033=20260101|8034=20261231|1010=040|"},
        {"market-maker order, empty values included", "1011",
         {{1, "10001", "账户ID"}, {5, "1", "下单标志"}, {77, "0", "下单类型"}, {37, "", "订单号"}, {55, "AG", "1005"},
          {38, "1.00", "手数"}, {99, "", "止盈价"}, {8025, "", "止损价"}, {40, "1", "单据类型"},
          {8026, "30", "允许偏离点差"}, {44, "", "委托价格"}, {8027, "5200.5", "客户端报价"}, {8028, "1", "交易类型"},
          {8029, "", "归档"}, {8030, "0", "效力类型"}, {432, "", "截止日期时间"}, {54, "B", "买卖方向"},
          {8031, "0", "操作类型"}, {58, "", "备注"}, {8132, "", "反手建仓手数"}},
         true, "S9",
         "1008=FIX.4.2|1009=145|1035=1011|1053=0|336=S9|1=10001|5=1|77=0|37=|55=AG|38=1.00|99=|8025=|40=1|"
         "8026=30|44=|8027=5200.5|8028=1|8029=|8030=0|432=|54=B|8031=0|58=|8132=|1010=246|"},
        {"warehouse query", "2600", {{1, "10001", "账户ID"}}, true, "S9",
         "1008=FIX.4.2|1009=32|1035=2600|1053=0|336=S9|1=10001|1010=234|"},
        {"length forms", "2053",
         {{8110, "77", "公告ID"}, {58, Soh("a|b"), "", 1}, {59, "plain", "", 2}, {60, Soh("c|"), "", 2}}, true,
         "S9", "1008=FIX.4.2|1009=60|1035=2053|1053=0|336=S9|8110=77|58(3)=a|b|59=plain|60(2)=c||1010=064|"},
    };
    // The builder only needs a non-null context here, so the address of any variable will do.
    int context = 0;
    for (const BuildCase& c : cases) {
        std::string out;
        ASSERT_TRUE(BuildFixMessage(c.type, c.withFields ? &c.fields : nullptr, &context, c.session, out)) << c.name;
        EXPECT_EQ(out, Soh(c.expected)) << c.name;
        EXPECT_EQ(VerifyCheckSum(out.data(), out.size()), 1) << c.name;

        // What we build, we read back: every body field with its exact bytes.
        FixReply r;
        std::string err;
        ASSERT_EQ(Parse(out, r, &err), 0) << c.name << ": " << err;
        std::string v;
        EXPECT_EQ(GetField(r, FIX_TAG_MSG_TYPE, v), 0);
        EXPECT_EQ(v, c.type);
        EXPECT_EQ(GetField(r, FIX_TAG_SESSION, v), 0);
        EXPECT_EQ(v, c.session);
        // Values with separators inside must come back whole, which is the point of the length
        // forms.
        for (const STagField& f : c.fields) EXPECT_EQ(r.Value(f.tag, 0), f.value) << c.name << " tag " << f.tag;
    }
}

// Without a context the string form returns false and leaves the output as it was, while the
// buffer form returns null. With one, both forms give the same bytes.
TEST(TradeFixBuild, NullContextBuildsNothingAndTheBufferFormHoldsTheSameBytes) {
    std::string out = "untouched";
    EXPECT_FALSE(BuildFixMessage("1005", nullptr, nullptr, "S1", out));
    EXPECT_EQ(out, "untouched");
    EXPECT_EQ(BuildFixMessage("1005", nullptr, nullptr, "S1"), nullptr);

    int ctx = 0;
    CMyBuffer* buf = BuildFixMessage("1005", nullptr, &ctx, "S1");
    ASSERT_NE(buf, nullptr);
    EXPECT_EQ(std::string(buf->read, static_cast<size_t>(buf->Used())), Soh("1008=FIX.4.2|1009=24|1035=1005|1053=0|336=S1|1010=128|"));
    // The buffer keeps at least 128 free bytes behind the message, and the caller releases it
    // through CMyBuffer::Delete.
    EXPECT_GE(buf->FreeRoom(), 128);
    CMyBuffer::Delete(buf);
}

// Fields are appended in call order, which is also their order on the wire. A null label becomes
// an empty name, and the serial number is field 1053 with the fixed value 0.
TEST(TradeFixBuild, AddOperationsKeepOrderLabelsAndSerial) {
    std::vector<STagField> f;
    AddField(nullptr, f, 1, "x");
    AddFieldStr("手数", f, 38, std::string("2"));
    AddSerNo(f);
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0].name, "");
    EXPECT_EQ(f[1].name, "手数");
    EXPECT_EQ(f[2].tag, 1053);
    EXPECT_EQ(f[2].value, "0");
    EXPECT_EQ(f[2].name, "SerNo");
}

TEST(TradeFixTrailer, ChecksOnlyTheLastNineBytesAndTheModuloRule) {
    // 97 + 98 + 99 = 294 and 294 - 256 = 38, padded to three digits.
    EXPECT_EQ(ComputeTrailerDigits("abc", 3), "038");
    const std::string pre = "abc";  // byte sum 294, 38 modulo 256
    // The trailer is exactly nine bytes, as in "1010=038|", and the sum covers everything in front
    // of it. An empty message part is allowed, but eight bytes are too few to hold a trailer.
    struct Case {
        std::string body;
        int expected;
    } cases[] = {
        {pre + Soh("1010=038|"), 1},
        {pre + Soh("1010=039|"), 0},
        {pre + Soh("XX10=038|"), 1},        // the two bytes in front of "10=" are not looked at
        {pre + Soh("1011=038|"), 0},
        {pre + Soh("1010=038x"), 0},        // no final separator
        {pre + Soh("1010=300|"), 0},        // first digit above 2
        {pre + Soh("1010=03a|"), 0},
        {Soh("1010=000|"), 1},              // empty message part, sum 0
        {Soh("010=000|"), 0},               // shorter than nine bytes
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(VerifyCheckSum(c.body.data(), c.body.size()), c.expected) << c.body;

    // 257 is accepted when the byte sum modulo 256 is 1.
    std::string one(1, '\x01');
    std::string t = one + Soh("1010=257|");
    // The three digits are reduced modulo 256 too: 257 - 256 = 1 equals the sum of the single 0x01
    // byte.
    EXPECT_EQ(VerifyCheckSum(t.data(), t.size()), 1);
}

// A repeated tag keeps its values in order of arrival, which is how lists travel: row i reads
// Value(tag, i). GetField returns the first one.
TEST(TradeFixParse, FieldsRepeatedTagsAndLengthForms) {
    FixReply r;
    ASSERT_EQ(Parse(Soh("55=AG|55=AU|55=CU|9001=0|"), r), 0);
    EXPECT_EQ(r.Count(55), 3u);
    std::string v;
    EXPECT_EQ(GetField(r, 55, v), 0);
    EXPECT_EQ(v, "AG");
    EXPECT_EQ(r.Value(55, 2), "CU");
    // The 7 is a marker. A field that is found overwrites it; a missing one returns -1 and leaves
    // it, so callers can preset a default. GetField differs and empties its string.
    int n = 7;
    EXPECT_EQ(GetFieldInt(r, 9001, n), 0);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(GetField(r, 58, v), -1);
    EXPECT_EQ(v, "");
    n = 7;
    EXPECT_EQ(GetFieldInt(r, 58, n), -1);
    EXPECT_EQ(n, 7);

    // Explicit length and a length pair carry the separator inside the value.
    ASSERT_EQ(Parse(Soh("58(3)=a|b|90=5|91=x|y|z|"), r), 0);
    EXPECT_EQ(r.Value(58, 0), Soh("a|b"));
    // Field 90 gives the length of field 91: "x|y|z" is five bytes, so the bars inside do not end
    // the value.
    EXPECT_EQ(r.Value(91, 0), Soh("x|y|z"));

    // Extra separators before a tag are skipped; trailing bytes without '=' end the message.
    ASSERT_EQ(Parse(Soh("||1=a||2=b|tail"), r), 0);
    EXPECT_EQ(r.Value(1, 0), "a");
    EXPECT_EQ(r.Value(2, 0), "b");
}

// Runs through the parser's own table, so a pair added there is covered without a change here.
TEST(TradeFixParse, EveryLengthPairCarriesItsDataInEitherOrder) {
    for (const SLengthTagPair& p : LengthTagTable()) {
        std::string d = std::to_string(p.dataTag), l = std::to_string(p.lengthTag);
        // Both parses fill the same reply. The second check reads the length tag at index 0, so
        // the "3" left there by the first parse has to be gone.
        FixReply r;
        ASSERT_EQ(Parse(Soh(l + "=3|" + d + "=a|b|"), r), 0) << d;
        EXPECT_EQ(r.Value(p.dataTag, 0), Soh("a|b")) << d;
        // The length tag after its data tag reads the data as its length.
        ASSERT_EQ(Parse(Soh(d + "=2|" + l + "=x|||"), r), 0) << d;
        // The data tag's 2 now serves as a length: "x|" is the value, the next bar ends it and the
        // last one is skipped.
        EXPECT_EQ(r.Value(p.lengthTag, 0), Soh("x|")) << l;
    }
}

TEST(TradeFixParse, MalformedBodiesAreRejectedWithoutReadingPastTheEnd) {
    // A known length must leave room for the closing separator. In "90=4|91=abc|" four bytes would
    // take the final bar as well, so it fails, while 3 would fit. In "58(2)=abc|" the byte after
    // the value is 'c', not a separator.
    struct Case {
        const char* name;
        std::string body;
        const char* error;  // start of the reason, or null
    } cases[] = {
        {"no closing parenthesis", Soh("12(3=abc|"), "There maybe some error at TagID[12(3]"},
        {"value of known length not followed by separator", Soh("58(2)=abc|"), "The value end pos of tag[58(2)]"},
        {"truncated value", Soh("1=a|2=bc"), nullptr},
        {"negative explicit length", Soh("58(-1)=a|"), "Bad value length"},
        {"non-numeric explicit length", Soh("58(x)=a|"), "Bad value length"},
        {"empty explicit length", Soh("58()=a|"), "Bad value length"},
        {"explicit length beyond the end", Soh("58(50)=abc|"), "Bad value length"},
        {"huge explicit length", Soh("58(99999999999999999999)=a|"), "Bad value length"},
        {"length pair beyond the end", Soh("90=100|91=abc|"), "Bad value length"},
        {"negative length pair", Soh("90=-2|91=abc|"), "Bad value length"},
        {"non-numeric length pair", Soh("90=abc|91=abc|"), "Bad value length"},
        {"length pair exactly the rest", Soh("90=4|91=abc|"), "Bad value length"},
    };
    for (const Case& c : cases) {
        // A heap copy of exactly the body's size lets ASan catch any read past it.
        std::vector<char> exact(c.body.begin(), c.body.end());
        FixReply r;
        std::string err;
        EXPECT_EQ(ParseFixMessage(exact.data(), exact.size(), r, err), -1) << c.name;
        if (c.error) {
            // rfind with position 0 matches only at the start, so the rest of the reason may
            // change freely.
            EXPECT_EQ(err.rfind(c.error, 0), 0u) << c.name << ": " << err;
        }
    }
}

// Field 9003 is the server's claim; the count used is never larger than the number of values that
// arrived, so a billion announced rows with two values gives 2. A missing count means 0, and
// anything that is not a plain non-negative number gives -1. A number too large for any integer is
// still a number and is capped.
TEST(TradeFixList, RowCountIsCappedAndBadCountsRejected) {
    struct Case {
        const char* name;
        const char* body;
        long rows;
    } cases[] = {
        {"three rows", "9003=3|55=A|55=B|55=C|", 3},
        {"missing count", "55=A|55=B|", 0},
        {"zero", "9003=0|55=A|", 0},
        {"more than arrived", "9003=1000000000|55=A|55=B|", 2},
        {"beyond any integer", "9003=99999999999999999999999|55=A|", 1},
        {"negative", "9003=-5|55=A|", -1},
        {"not a number", "9003=abc|55=A|", -1},
        {"number with tail", "9003=3x|55=A|", -1},
        {"leading blank", "9003= 3|55=A|", -1},
    };
    for (const Case& c : cases) {
        FixReply r;
        ASSERT_EQ(Parse(Soh(c.body), r), 0) << c.name;
        EXPECT_EQ(GetRowCount(r), c.rows) << c.name;
    }
}

TEST(TradeFixList, GroupSizesMustAddUpToTheRows) {
    // Each tag holds the size of one group of consecutive rows, so the sizes must sum to the row
    // count or rows would be assigned to the wrong group.
    const int groups[] = {9004, 9005, 9006};
    // In the negative case 2 + -1 = 1 matches the count, yet it is refused for its sign. The
    // overflow case sums to 8589934594, which is 2 in 32 bits and would falsely match two rows.
    // With 900 announced and one value present the capped count is 1, so a group of 900 fails.
    struct Case {
        const char* name;
        const char* body;
        bool ok;
    } cases[] = {
        {"adds up", "9003=3|9004=1|9005=2|55=A|55=B|55=C|", true},
        {"missing group is 0", "9003=2|9004=2|55=A|55=B|", true},
        {"one short", "9003=3|9004=1|9005=1|55=A|55=B|55=C|", false},
        {"negative group", "9003=1|9004=2|9005=-1|55=A|55=B|", false},
        {"non-numeric group", "9003=1|9004=a|9005=1|55=A|", false},
        {"count beyond the values", "9003=900|9004=900|55=A|", false},
        {"overflowing groups", "9003=2|9004=4294967295|9005=4294967299|55=A|55=B|", false},
    };
    for (const Case& c : cases) {
        FixReply r;
        ASSERT_EQ(Parse(Soh(c.body), r), 0) << c.name;
        // The array is only somewhere to write; the test looks at the return value alone.
        long sizes[3] = {-9, -9, -9};
        EXPECT_EQ(ReadGroupSizes(r, groups, 3, sizes), c.ok) << c.name;
    }
}

TEST(TradeFixReply, AddedFieldsAreOwnedCopies) {
    FixReply r;
    {
        // The string dies at the end of this block. If the reply kept a reference instead of a
        // copy, the read of the first value below would touch freed memory.
        std::string v = "temporary";
        AddParsedField(r, 8, v);
    }
    AddParsedField(r, 8, "second");
    EXPECT_EQ(r.Count(8), 2u);
    EXPECT_EQ(r.Value(8, 0), "temporary");
    EXPECT_EQ(r.Value(8, 1), "second");
    // An index past the last value gives an empty string, so readers of uneven lists need no
    // bounds check.
    EXPECT_EQ(r.Value(8, 2), "");
}

namespace {
// CollectLog is a plain function with no object to write to, so the lines are kept at namespace
// level and cleared at the start of the test.
std::vector<std::string> g_logLines;
void CollectLog(const char* line) { g_logLines.push_back(line); }
}  // namespace

// Each refusal comes from a different layer, first the trailer and then the parser, and each adds
// one line. The good reply adds none.
TEST(TradeFixDecode, DropsBadRepliesWithOneLogLineEach) {
    SetReplyLogSink(&CollectLog);
    g_logLines.clear();
    int ctx = 0;
    std::string good;
    std::vector<STagField> body = {{9001, "0", ""}, {9003, "1", ""}, {55, "AG", ""}};
    ASSERT_TRUE(BuildFixMessage("2501", &body, &ctx, "S1", good));
    FixReply r;
    EXPECT_TRUE(DecodeReply(good.data(), good.size(), r));
    EXPECT_EQ(r.Value(55, 0), "AG");

    std::string badTrailer = good;
    // Changes the last checksum digit, just before the final separator, to one that is certain to
    // differ.
    badTrailer[badTrailer.size() - 2] = badTrailer[badTrailer.size() - 2] == '9' ? '0' : '9';
    EXPECT_FALSE(DecodeReply(badTrailer.data(), badTrailer.size(), r));
    EXPECT_EQ(r.Count(55), 0u);  // nothing of a dropped reply is kept

    // A good trailer around a broken field.
    std::string broken = Soh("58(999)=x|");
    // The trailer is computed over the broken field itself, so the checksum passes and only the
    // parser can refuse the message.
    broken += "1010=" + ComputeTrailerDigits(broken.data(), broken.size()) + "\x01";
    EXPECT_FALSE(DecodeReply(broken.data(), broken.size(), r));
    // The sink is shared by the process; resetting it stops later tests from adding lines here.
    SetReplyLogSink(nullptr);

    ASSERT_EQ(g_logLines.size(), 2u);
    EXPECT_NE(g_logLines[0].find("bad trailer"), std::string::npos);
    EXPECT_NE(g_logLines[1].find("Bad value length"), std::string::npos);
}
