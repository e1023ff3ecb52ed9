// Framing of quote requests and checking of replies.
#include <gtest/gtest.h>

#include <string>

#include "quotepkg.h"

namespace {

std::string Bytes(const CMyBuffer& b) { return std::string(b.read, size_t(b.Used())); }

// The buffer is on the heap and belongs to the caller, so the tests give it back through
// CMyBuffer::Delete.
CMyBuffer* BufferOf(const std::string& bytes) {
    CMyBuffer* b = new CMyBuffer;
    b->Append(bytes.data(), static_cast<int32_t>(bytes.size()));
    return b;
}

}  // namespace

TEST(QuotePackage, RequestRoundTripsWithBigEndianLengthAndChecksum) {
    // A code-list request: type 0x1000, serial 7, count 0, little-endian inside the payload.
    const std::string request("\x00\x10\x07\x00\x00\x00\x00\x00", 8);
    CMyBuffer b;
    ASSERT_EQ(BuildQuotePackage(&b, request.data(), unsigned(request.size())), 0);
    std::string pkg = Bytes(b);
    ASSERT_EQ(pkg.size(), 20u);
    // Bytes 0 to 3 are the marker and bytes 4 to 7 the payload length, 8, high byte first. The
    // checksum fills bytes 8 to 11, which makes a 12-byte header and 12 + 8 = 20 bytes in all.
    EXPECT_EQ(pkg.substr(0, 8), std::string("\x01\x00\x00\x00\x00\x00\x00\x08", 8));
    // Zero means the header is still incomplete. From 12 bytes on the whole package length is
    // known, even before the payload has arrived.
    EXPECT_EQ(QuotePkgLen(pkg.data(), 11), 0);
    EXPECT_EQ(QuotePkgLen(pkg.data(), 12), 20);

    SPkgHeader h;
    char* payload = nullptr;
    int length = -1;
    ASSERT_EQ(VerifyQuotePackage(b, &h, &payload, &length), 0);
    EXPECT_EQ(std::string(payload, size_t(length)), request);
    delete[] payload;
}

TEST(QuotePackage, RefusesWhatCannotBeFramed) {
    CMyBuffer b;
    EXPECT_EQ(BuildQuotePackage(nullptr, "x", 1), -1);
    EXPECT_EQ(BuildQuotePackage(&b, nullptr, 1), -1);
    // A refused request must leave the buffer empty, with no half-written header.
    EXPECT_EQ(BuildQuotePackage(&b, "x", 0x500000u), -1);
    EXPECT_EQ(b.Used(), 0);
}

TEST(QuotePackage, HeartbeatIsRecognisedOnlyAsHBAndNul) {
    CMyBuffer b;
    ASSERT_EQ(BuildQuotePackage(&b, "HB\0", 3), 0);
    // The heartbeat package of both links, checksum B7 BD FF FF.
    EXPECT_EQ(Bytes(b), std::string("\x01\x00\x00\x00\x00\x00\x00\x03\xB7\xBD\xFF\xFF" "HB\0", 15));
    // Three bytes decide, with upper-case letters and the NUL; what follows them does not matter,
    // and a shorter payload never matches.
    struct {
        std::string payload;
        bool heartbeat;
    } cases[] = {{std::string("HB\0", 3), true},
                 {std::string("HB\0xyz", 6), true},
                 {"HB", false},
                 {"HBX", false},
                 {std::string("hb\0", 3), false},
                 {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsQuoteHeartbeat(c.payload.data(), int(c.payload.size())), c.heartbeat) << c.payload.size();
    EXPECT_FALSE(IsQuoteHeartbeat(nullptr, 3));
}

TEST(QuotePackage, DamagedPackagesProduceNothing) {
    CMyBuffer good;
    BuildQuotePackage(&good, "\x01\x02\x03\x04\x05", 5);
    std::string pkg = Bytes(good);
    std::string flippedSum = pkg, flippedBody = pkg;
    // Byte 9 lies inside the checksum, byte 14 is the third payload byte (12 + 2).
    flippedSum[9] ^= 1;
    flippedBody[14] ^= 1;
    std::string oversized = pkg;
    oversized[5] = 0x50;  // announces 0x500005 bytes
    // The intact package has 17 bytes: cut to 16 it lacks its last payload byte, cut to 11 it
    // lacks part of the header.
    const std::string damaged[] = {flippedSum, flippedBody, pkg.substr(0, 16), pkg.substr(0, 11), oversized};
    for (const std::string& d : damaged) {
        CMyBuffer* b = BufferOf(d);
        // Both outputs start with values a failure must overwrite, so an untouched output would
        // show.
        char* payload = reinterpret_cast<char*>(1);
        int length = 99;
        EXPECT_EQ(VerifyQuotePackage(*b, nullptr, &payload, &length), -1) << d.size();
        EXPECT_EQ(payload, nullptr);
        EXPECT_EQ(length, 0);
        CMyBuffer::Delete(b);
    }
    EXPECT_LT(QuotePkgLen(oversized.data(), int(oversized.size())), 0);
    // In 32 bits 0xFFFFFFFF + 12 would come out as 11, which looks like a small package.
    std::string huge("\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x00\x00\x00\x00", 12);
    EXPECT_LT(QuotePkgLen(huge.data(), 12), 0);  // never wraps into a short package
}

TEST(QuotePackage, MarkerIsNotChecked) {
    CMyBuffer good;
    BuildQuotePackage(&good, "abcd", 4);
    std::string pkg = Bytes(good);
    pkg[0] = 7;
    CMyBuffer* b = BufferOf(pkg);
    char* payload = nullptr;
    int length = 0;
    EXPECT_EQ(VerifyQuotePackage(*b, nullptr, &payload, &length), 0);
    EXPECT_EQ(std::string(payload, size_t(length)), "abcd");
    delete[] payload;
    CMyBuffer::Delete(b);
}
