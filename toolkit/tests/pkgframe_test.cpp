/*
 * Exercises the framing layer that puts a 12-byte header (marker, big-endian body length,
 * checksum) in front of a message body and takes it off again. Frame builds real packages through
 * MakePkg, while Header makes a bare header with a chosen length, so that length limits can be
 * tested without bodies of that size. The tests run from the exact bytes of a heartbeat over
 * build-and-unpack round trips to packages that must be refused. A body handed out by a successful
 * UnpackPkg belongs to the test, which releases it with delete[].
 */
#include "pkgframe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mytoolkit_checksum.h"

namespace {

// Copies the bytes between the read and write pointers out of the local buffer, so the package
// outlives it and tests can alter single bytes.
std::vector<unsigned char> Frame(const std::string& body) {
    CMyBuffer b;
    EXPECT_EQ(MakePkg(&b, body.data(), static_cast<int32_t>(body.size())), 0);
    return std::vector<unsigned char>(b.read, b.write);
}

// The length goes into bytes 4 to 7, most significant first: 0x4FFFF3 becomes 00 4F FF F3. The
// checksum bytes 8 to 11 stay zero, which the length rule must not mind.
std::vector<unsigned char> Header(uint32_t bodyLength) {
    return {1,
            0,
            0,
            0,
            static_cast<unsigned char>(bodyLength >> 24),
            static_cast<unsigned char>(bodyLength >> 16),
            static_cast<unsigned char>(bodyLength >> 8),
            static_cast<unsigned char>(bodyLength),
            0,
            0,
            0,
            0};
}

TEST(PkgFrame, HeartbeatPackageIsExact) {
    PkgFreeFn freeFn = nullptr;
    CMyBuffer* hb = MakeHeartbeatPkg(&freeFn);
    ASSERT_NE(hb, nullptr);
    // The heartbeat comes with the function that must release it; the test ends by calling that
    // function and not delete.
    EXPECT_EQ(freeFn, &CMyBuffer::Delete);
    std::vector<unsigned char> got(hb->read, hb->write);
    // Length 3 counts "HB" with its zero byte. The checksum B7 BD FF FF is, for this body, the
    // bitwise complement of the padded body 48 42 00 00.
    std::vector<unsigned char> want = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03,
                                       0xB7, 0xBD, 0xFF, 0xFF, 0x48, 0x42, 0x00};
    EXPECT_EQ(got, want);
    freeFn(hb);
}

TEST(PkgFrame, BuildThenUnpackGivesBodyBack) {
    // Sizes 0, 1, 3, 4 and 5 lie on both sides of a four-byte boundary, where the checksum padding
    // changes. The FIX text is split after \x01 because a hex escape would swallow the digits that
    // follow.
    for (const std::string& body : {std::string(), std::string("a"), std::string("abc"), std::string("abcd"),
                                    std::string("abcde"), std::string("8=FIX\x01" "35=1501\x01"),
                                    std::string(5000, '\x9c')}) {
        std::vector<unsigned char> pkg = Frame(body);
        // The padding counts for the checksum alone and is not sent, so a package is exactly 12
        // bytes longer than its body.
        ASSERT_EQ(pkg.size(), body.size() + 12);
        SPkgHeader h;
        char* out = nullptr;
        int n = -1;
        ASSERT_EQ(UnpackPkg(pkg.data(), static_cast<int>(pkg.size()), &h, &out, &n), 0) << body.size();
        EXPECT_EQ(PkgBodyLength(h), body.size());
        EXPECT_EQ(std::string(out, static_cast<size_t>(n)), body);
        // The checksum in the header is that of the body padded with 1 to 4 zero bytes.
        std::vector<unsigned char> padded(body.size() / 4 * 4 + 4, 0);
        // The padded size is always larger than the body: 3 bytes give 4, while 4 and 5 bytes both
        // give 8.
        std::memcpy(padded.data(), body.data(), body.size());
        unsigned char sum[4];
        ComputeFrameChecksum(padded.data(), padded.size(), sum);
        EXPECT_EQ(std::memcmp(sum, h.checksum, 4), 0);
        delete[] out;
    }
}

TEST(PkgFrame, MakePkgAppendsAndRefusesNulls) {
    CMyBuffer b;
    ASSERT_EQ(b.Append("prefix", 6), 0);
    ASSERT_EQ(MakePkg(&b, "HB", 3), 0);
    // 6 bytes of prefix, then 12 of header and 3 of body: MakePkg adds behind what is already in
    // the buffer.
    EXPECT_EQ(b.Used(), 6 + 15);
    EXPECT_EQ(std::memcmp(b.read, "prefix\x01\0\0\0", 10), 0);
    EXPECT_EQ(MakePkg(nullptr, "x", 1), -1);
    // A null body is refused even with length 0, although an empty body behind a valid pointer is
    // accepted, as Frame("") shows.
    EXPECT_EQ(MakePkg(&b, nullptr, 0), -1);
    EXPECT_EQ(MakePkg(&b, "x", -1), -1);
    // Still 21 bytes, so the refused calls added nothing.
    EXPECT_EQ(b.Used(), 21);
}

// GetFramePkgLen answers 0 while the header is incomplete, else the total of header and body, or
// kPkgBadLength. The total must stay below 0x500000: 0x4FFFF3 + 12 = 0x4FFFFF passes, and one more
// is refused.
TEST(PkgFrame, LengthRule) {
    struct Case {
        uint32_t bodyLength;
        int available;
        int expected;
    } cases[] = {
        {3, 11, 0},                        // header incomplete
        {3, 12, 15},                       // length known before the body arrives
        {0, 12, 12},
        {0x4FFFF3, 12, 0x4FFFFF},          // one byte below the limit
        {0x4FFFF4, 12, kPkgBadLength},     // exactly 0x500000: refused
        {0xFFFFFFF4, 12, kPkgBadLength},   // would wrap to 0 in 32 bits
        {0xFFFFFFFF, 12, kPkgBadLength},   // would wrap to 11: shorter than its header
        {0x80000000, 12, kPkgBadLength},   // negative as a 32-bit int
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> h = Header(c.bodyLength);
        // The storage never drops below 12 bytes, so the case with 11 tests the count passed in
        // and not a shorter vector.
        h.resize(static_cast<size_t>(c.available > 12 ? c.available : 12));
        EXPECT_EQ(GetFramePkgLen(h.data(), c.available), c.expected) << std::hex << c.bodyLength;
    }
    EXPECT_EQ(GetFramePkgLen(nullptr, 100), 0);
}

TEST(PkgFrame, ReceiverRejectsBadPackagesWithoutReadingPastThem) {
    std::vector<unsigned char> good = Frame("hello world");
    struct Case {
        const char* what;
        std::vector<unsigned char> pkg;
        int expected;
    };
    std::vector<Case> cases;
    cases.push_back({"marker is never checked", good, 0});
    cases.back().pkg[0] = 7;
    cases.push_back({"checksum mismatch", good, kPkgBadChecksum});
    // Byte 12 is the first body byte. Flipping one bit there leaves the length right, so the
    // checksum has to catch it.
    cases.back().pkg[12] ^= 1;
    cases.push_back({"body shorter than announced", good, kPkgBadLength});
    cases.back().pkg.pop_back();
    cases.push_back({"header only", std::vector<unsigned char>(good.begin(), good.begin() + 12), kPkgBadLength});
    cases.push_back({"less than a header", std::vector<unsigned char>(good.begin(), good.begin() + 11), kPkgBadLength});
    cases.push_back({"wrapping length", good, kPkgBadLength});
    // The announced length becomes 0xFFFFFFFF, which plus 12 would wrap to 11 in 32 bits.
    std::memset(cases.back().pkg.data() + 4, 0xFF, 4);
    cases.push_back({"length at the limit", good, kPkgBadLength});
    // Together with the zeros in bytes 4, 6 and 7 this announces 0x00500000.
    cases.back().pkg[5] = 0x50;
    cases.back().pkg[6] = cases.back().pkg[7] = 0;
    cases.back().pkg[4] = 0;
    for (const Case& c : cases) {
        // An exact-size heap copy, so that any read beyond it trips the address checker.
        std::vector<unsigned char> exact(c.pkg);
        // Starts as a non-null value, so the null check below proves that UnpackPkg itself clears
        // the pointer when it refuses a package.
        char* body = reinterpret_cast<char*>(1);
        int n = -1;
        SPkgHeader h;
        EXPECT_EQ(UnpackPkg(exact.data(), static_cast<int>(exact.size()), &h, &body, &n), c.expected) << c.what;
        if (c.expected == 0) {
            EXPECT_EQ(std::string(body, static_cast<size_t>(n)), "hello world");
            delete[] body;
        } else {
            EXPECT_EQ(body, nullptr) << c.what;
        }
    }
}

TEST(PkgFrame, UnpackFromReceivedBuffer) {
    CMyBuffer b;
    ASSERT_EQ(MakePkg(&b, "quote", 5), 0);
    char* body = nullptr;
    int n = 0;
    // This overload reads straight from a buffer, and the header pointer may be null when the
    // caller has no use for it.
    ASSERT_EQ(UnpackPkg(b, nullptr, &body, &n), 0);
    EXPECT_EQ(std::string(body, 5), "quote");
    delete[] body;
    b.Clear();
    EXPECT_EQ(UnpackPkg(b, nullptr, &body, &n), kPkgBadLength);
}

TEST(PkgFrame, HeartbeatBodies) {
    // "HB" counts as a heartbeat at its full length or when a zero byte follows, whatever comes
    // after that zero. Strings with zeros inside get an explicit length, since a plain literal
    // would be cut at the first one.
    struct Case {
        std::string body;
        bool heartbeat;
    } cases[] = {
        {std::string("HB\0", 3), true}, {"HB", true},        {std::string("HB\0junk", 7), true},
        {"HBX", false},                 {"H", false},        {std::string("\0HB", 3), false},
        {"hb", false},                  {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsHeartbeatBody(c.body.data(), static_cast<int>(c.body.size())), c.heartbeat) << c.body;
}

}  // namespace
