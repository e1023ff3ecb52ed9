/*
 * Checks how a quote record's bytes are read: the code ends at its zero byte or at the width
 * passed in, whichever comes first, and a null record gives an empty code.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "quoterecords.h"

using namespace trade;

TEST(QuoteRecords, CodeStopsAtItsZeroOrAtTheEndOfItsField) {
    unsigned char rec[kMmQuoteRecordSize];
    memset(rec, 'A', sizeof rec);  // a code without its zero byte runs into the price bytes
    EXPECT_EQ(QuoteRecordCode(rec, kMmQuoteCodeBytes), std::string(12, 'A'));
    EXPECT_EQ(QuoteRecordCode(rec, kSpotQuoteCodeBytes), std::string(11, 'A'));
    // The TD after the zero byte must not become part of the code.
    memcpy(rec, "AG\0TD", 5);
    EXPECT_EQ(QuoteRecordCode(rec, kMmQuoteCodeBytes), "AG");
    rec[0] = 0;
    EXPECT_EQ(QuoteRecordCode(rec, kMmQuoteCodeBytes), "");
    EXPECT_EQ(QuoteRecordCode(nullptr, kMmQuoteCodeBytes), "");
    const unsigned char price[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    memcpy(rec + 12, price, 4);
    // With every bit set the value must come out as 4294967295, so no byte may be sign-extended.
    EXPECT_EQ(QuoteRecordU32(rec, 12), 0xFFFFFFFFu);
}
