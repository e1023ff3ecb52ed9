/*
 * Builds reply payloads as raw bytes and checks what DecodeChartReply accepts, refuses and copies
 * out of them. The Payload helper starts with an eight-byte header and grows through chained
 * calls, so the order of the calls is the order of the fields on the wire. Successful decodes are
 * checked field by field against the structs that were put in. The same bytes, cut short, are then
 * decoded into a separate SChartReply, so that nothing left from the good decode can pass for a
 * result.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chartreply.h"

namespace {

// A payload: header, then raw bytes appended by the test.
struct Payload {
    std::string bytes;
    // The header holds the type at offset 0 and the count at offset 4; bytes 2 and 3 stay zero.
    // The count stays 0 for types whose own counts stand in the body, such as ticks, which carry a
    // 16-bit count after the key.
    explicit Payload(uint16_t type, uint32_t count = 0) : bytes(8, '\0') {
        std::memcpy(&bytes[0], &type, 2);
        std::memcpy(&bytes[4], &count, 4);
    }
    // Appends the object's memory as it stands, in host byte order. Any padding would go on the
    // wire too, so the exact sizes asserted in the tests hold only for structs without padding.
    template <typename T>
    Payload& Put(const T& v) {
        bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
        return *this;
    }
    Payload& Zeros(size_t n) {
        bytes.append(n, '\0');
        return *this;
    }
    // Copies at most 11 characters and no terminator into a zeroed key: a shorter code is
    // NUL-padded, an 11-character code arrives without a NUL. The reserved value 9 lets a test see
    // that this field is carried over as well.
    Payload& Key(uint16_t market, const char* code) {
        SChartSymbolKey k = {};
        k.reserved = 9;
        k.marketId = market;
        std::memcpy(k.code, code, strnlen(code, 11));
        return Put(k);
    }
};

bool Decode(const std::string& bytes, SChartReply& r) { return DecodeChartReply(bytes.data(), bytes.size(), r); }

TEST(ChartReplyTest, ShortOrUnknownPayloadsAreRefusedWithTypeZero) {
    SChartReply r;
    // The length is passed by hand because the bytes contain NULs. Seven is one byte less than the
    // header.
    EXPECT_FALSE(DecodeChartReply("\xA0\x01\0\0\0\0\0", 7, r));
    EXPECT_EQ(r.type, 0);
    Payload unknown(0x1234);
    // With 208 bytes in all, length cannot be the reason for the refusal; only the type can.
    unknown.Zeros(200);
    EXPECT_FALSE(Decode(unknown.bytes, r));
    EXPECT_EQ(r.type, 0);
    EXPECT_FALSE(DecodeChartReply(nullptr, 0, r));
}

// The length limits of every type: one byte short is refused, the exact length decodes.
TEST(ChartReplyTest, LengthLimitsByType) {
    // The sizes include the header. Ticks, for example, need 8 for the header, 14 for the key and
    // 2 for the count, which makes 24.
    struct Case {
        uint16_t type;
        size_t exact;  // with zero counts
    } cases[] = {{CHART_TICKS, 24}, {CHART_HISTORY, 24}, {CHART_TIME_SHARE, 24}, {CHART_SYMBOL_LIST, 20},
                 {CHART_QUOTE, 105}, {CHART_ROW_PUSH, 87}, {CHART_QUOTE_PUSH, 85}, {CHART_CODE_TABLE, 14},
                 {CHART_ROW_OTHER, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Payload p(c.type);
        p.Zeros(c.exact - 8);
        SChartReply ok;
        EXPECT_TRUE(Decode(p.bytes, ok));
        EXPECT_EQ(ok.type, c.type);
        // A type of exactly 8 bytes has no body to cut; the test above covers a header that is too
        // short.
        if (c.exact > 8) {
            SChartReply shortReply;
            EXPECT_FALSE(Decode(p.bytes.substr(0, c.exact - 1), shortReply));
        }
    }
}

TEST(ChartReplyTest, TicksCopyKeyAndItemsAndCheckTheCount) {
    Payload p(CHART_TICKS);
    p.Key(3, "AG(T+D)").Put(uint16_t(2));
    STickItem a = {20240105, 20240105093001, 1, 512300, 700};
    STickItem b = {20240105, 20240105093002, 0, 512400, 100};
    p.Put(a).Put(b);
    SChartReply r;
    ASSERT_TRUE(Decode(p.bytes, r));
    EXPECT_EQ(r.ticks.symbol.code, "AG(T+D)");
    // Unary plus makes a temporary copy. EXPECT_EQ binds its arguments by reference, which a
    // packed field may not allow, and a one-byte integer is then printed as a number.
    EXPECT_EQ(+r.ticks.symbol.marketId, 3);
    EXPECT_EQ(+r.ticks.symbol.reserved, 9);
    ASSERT_EQ(r.ticks.items.size(), 2u);
    EXPECT_EQ(+r.ticks.items[1].price, 512400u);
    EXPECT_EQ(+r.ticks.items[0].time, 20240105093001);

    // One item claimed more than carried: refused, though the key was already copied.
    SChartReply shortReply;
    EXPECT_FALSE(Decode(p.bytes.substr(0, p.bytes.size() - 1), shortReply));
    // A refused reply may thus be partly filled, so a caller has to test the result before reading
    // any field.
    EXPECT_EQ(shortReply.ticks.symbol.code, "AG(T+D)");
}

TEST(ChartReplyTest, CodesAreCutAtTenBytesAndAtTheFirstNul) {
    EXPECT_EQ(MakeChartCode("ABCDEFGHIJK"), "ABCDEFGHIJ");
    // The literal spans a whole 11-byte code field; the letters behind the first NUL must not
    // appear.
    EXPECT_EQ(MakeChartCode("AU\0XYZ\0\0\0\0\0"), "AU");
    Payload p(CHART_QUOTE);
    // Header and key take 22 bytes, and the zeros fill the rest up to 105, including a depth count
    // of 0.
    p.Key(1, "ABCDEFGHIJK").Zeros(105 - 22);
    SChartReply r;
    ASSERT_TRUE(Decode(p.bytes, r));
    EXPECT_EQ(r.quote.symbol.code, "ABCDEFGHIJ");
}

TEST(ChartReplyTest, QuoteReplyKeepsTheWireBlockAndDepth) {
    SQuoteFigures f = {};
    f.tradingDate = 20240105;
    f.time = 20240105100000;
    f.quote.last = 3456789;
    f.quote.preClose = 3400000;
    f.quote.totalAmount = -5;
    f.outerVolume = 77;
    SDepthItem d[2] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    Payload p(CHART_QUOTE);
    p.Key(2, "AU9999").Put(f).Put(uint16_t(2)).Put(d);
    // The 105 bytes already include the depth count; two depth items of 16 bytes add 32.
    ASSERT_EQ(p.bytes.size(), 105u + 32);
    SChartReply r;
    ASSERT_TRUE(Decode(p.bytes, r));
    EXPECT_EQ(std::memcmp(&r.quote.figures, &f, sizeof f), 0);
    ASSERT_EQ(r.quote.depth.size(), 2u);
    EXPECT_EQ(+r.quote.depth[1].askVolume, 8u);
    SChartReply shortReply;
    // Byte 104 is the second half of the depth count, so here the count itself is incomplete, not
    // an item.
    EXPECT_FALSE(Decode(p.bytes.substr(0, 104), shortReply));
}

TEST(ChartReplyTest, PushesDecode) {
    SRowPushFigures row = {};
    row.quote.last = 100;
    row.best.askPrice = 101;
    Payload rp(CHART_ROW_PUSH);
    rp.Key(1, "PT").Put(row);
    ASSERT_EQ(rp.bytes.size(), 87u);
    SChartReply r1;
    ASSERT_TRUE(Decode(rp.bytes, r1));
    EXPECT_EQ(+r1.rowPush.figures.best.askPrice, 101u);
    SChartReply r0;
    EXPECT_FALSE(Decode(rp.bytes.substr(0, 86), r0));

    SQuotePushFigures q = {};
    q.quote.totalVolume = 900;
    SDepthItem d = {9, 8, 7, 6};
    Payload qp(CHART_QUOTE_PUSH);
    qp.Key(1, "PT").Put(q).Put(uint16_t(1)).Put(d);
    SChartReply r2;
    ASSERT_TRUE(Decode(qp.bytes, r2));
    EXPECT_EQ(+r2.quotePush.figures.quote.totalVolume, 900u);
    ASSERT_EQ(r2.quotePush.depth.size(), 1u);
    EXPECT_EQ(+r2.quotePush.depth[0].bidPrice, 9u);
}

TEST(ChartReplyTest, SymbolListPageRows) {
    SChartListKey key = {0, 1, 0, 1, 50};
    SListRowItem row = {};
    row.key.marketId = 4;
    std::memcpy(row.key.code, "AG", 2);
    row.quote.open = 4000;
    row.best.bidVolume = 12;
    Payload p(CHART_SYMBOL_LIST);
    p.Put(key).Put(uint16_t(1)).Put(row);
    SChartReply r;
    ASSERT_TRUE(Decode(p.bytes, r));
    // The key says 50 rows but the page carries one: the number of rows decoded follows the count
    // behind the key.
    EXPECT_EQ(+r.list.key.rowCount, 50u);
    ASSERT_EQ(r.list.rows.size(), 1u);
    EXPECT_EQ(r.list.rows[0].symbol.code, "AG");
    EXPECT_EQ(+r.list.rows[0].symbol.marketId, 4);
    EXPECT_EQ(+r.list.rows[0].quote.open, 4000u);
    EXPECT_EQ(+r.list.rows[0].best.bidVolume, 12u);
}

TEST(ChartReplyTest, CodeTableReadsMarketsSessionsCommoditiesInOrder) {
    SMarketItem m = {"SPOT", 7};
    SSessionItem s[2] = {{1, 90000, 113000}, {2, 133000, 150000}};
    SCommodityItem c = {};
    std::memcpy(c.code, "CU01", 4);
    std::memcpy(c.name, "\xcd\xad", 2);
    c.sessionMask = 3;
    c.marketId = 7;
    c.decimals = 2;
    c.unitValue = 50000;
    Payload p(CHART_CODE_TABLE);
    // The three counts stand together in front of the items, in the same order as the item groups.
    p.Put(uint16_t(1)).Put(uint16_t(2)).Put(uint16_t(1)).Put(m).Put(s).Put(c);
    SChartReply r;
    ASSERT_TRUE(Decode(p.bytes, r));
    ASSERT_EQ(r.codeTable.markets.size(), 1u);
    EXPECT_EQ(r.codeTable.markets[0].name, "SPOT");
    EXPECT_EQ(+r.codeTable.markets[0].marketId, 7);
    ASSERT_EQ(r.codeTable.sessions.size(), 2u);
    EXPECT_EQ(+r.codeTable.sessions[1].closeTime, 150000u);
    ASSERT_EQ(r.codeTable.commodities.size(), 1u);
    EXPECT_EQ(r.codeTable.commodities[0].code, "CU01");
    EXPECT_EQ(+r.codeTable.commodities[0].unitValue, 50000);
    SChartReply shortReply;
    EXPECT_FALSE(Decode(p.bytes.substr(0, p.bytes.size() - 1), shortReply));
}

TEST(ChartReplyTest, RowResetDecodesTheFirstRecordOnly) {
    SRowResetItem items[3] = {};
    std::memcpy(items[0].key.code, "AU", 2);
    items[0].preClose = 123;
    items[0].stock = 4500;
    std::memcpy(items[1].key.code, "AG", 2);
    Payload p(CHART_ROW_RESET, 3);
    p.Put(items);
    // Here the count comes from the header: 8 + 3 x 50 = 158. Only the first record is kept, yet
    // losing one byte of the third still refuses the reply.
    ASSERT_EQ(p.bytes.size(), 158u);
    SChartReply r;
    ASSERT_TRUE(Decode(p.bytes, r));
    EXPECT_EQ(r.rowReset.symbol.code, "AU");
    EXPECT_EQ(+r.rowReset.preClose, 123u);
    EXPECT_EQ(+r.rowReset.stock, 4500);
    SChartReply shortReply;
    EXPECT_FALSE(Decode(p.bytes.substr(0, 157), shortReply));
}

// Counts that would overflow 32 bits and a count of 0 in front of a missing first record.
TEST(ChartReplyTest, RowResetCountsCannotWrapOrSkipTheFirstRecord) {
    Payload zero(CHART_ROW_RESET, 0);
    // A count of 0 asks for no bytes, but 49 are one short of the first record, which is read
    // whatever the count.
    zero.Zeros(49);
    SChartReply r;
    EXPECT_FALSE(Decode(zero.bytes, r));
    // 0x51EB852 is 85899346; times 50 it gives 4294967300, which is 4 after a 32-bit wrap and
    // would seem to fit into the 50 bytes sent.
    Payload huge(CHART_ROW_RESET, 0x51EB852u);  // x 50 wraps to a small 32-bit number
    huge.Zeros(50);
    SChartReply r2;
    EXPECT_FALSE(Decode(huge.bytes, r2));
    Payload other(CHART_ROW_OTHER, 0xFFFFFFFFu);
    other.Zeros(118);
    SChartReply r3;
    EXPECT_FALSE(Decode(other.bytes, r3));
    Payload otherOk(CHART_ROW_OTHER, 1);
    otherOk.Zeros(118);
    SChartReply r4;
    EXPECT_TRUE(Decode(otherOk.bytes, r4));
}

}  // namespace
