#include "mytoolkit_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string Contents(const CMyBuffer& b) { return std::string(b.read, static_cast<size_t>(b.Used())); }

// The NUL behind the contents is what lets callers read a buffer as a C string.
void ExpectTerminated(const CMyBuffer& b) {
    ASSERT_TRUE(b.IsValid());
    EXPECT_EQ(*b.write, '\0');
}

TEST(MyBuffer, FreshBuffersAreEmptyAndTerminated) {
    CMyBuffer a;
    EXPECT_EQ(a.capacity, 31);
    EXPECT_EQ(a.read, a.data);
    EXPECT_EQ(a.write, a.data);
    ExpectTerminated(a);

    CMyBuffer b;
    ASSERT_EQ(b.Create(2048), 0);
    EXPECT_EQ(b.capacity, 2048);
    EXPECT_EQ(b.Used(), 0);
    ExpectTerminated(b);
    EXPECT_EQ(b.Create(-1), -1);
    EXPECT_EQ(b.capacity, 2048);
}

TEST(MyBuffer, GrowthAllocatesWhatIsMissingPlus32) {
    struct Case {
        int32_t created;   // -1: default construction
        int32_t appended;  // bytes already in the buffer
        int32_t more;      // then appended
        int32_t capacity;  // afterwards
    } cases[] = {
        {0, 0, 10, 41},     // 10 + 32 bytes allocated, one of them for the NUL
        {-1, 0, 31, 31},    // fits exactly into the default block
        {-1, 0, 32, 63},    // one byte too many: grows by what is missing plus 32
        {-1, 20, 20, 71},   // used 20 + 20 + 31
        {100, 100, 0, 100}, // nothing to add: no growth even when full
        {100, 100, 1, 132},
    };
    for (const Case& c : cases) {
        CMyBuffer b;
        if (c.created >= 0) ASSERT_EQ(b.Create(c.created), 0);
        std::string first(static_cast<size_t>(c.appended), 'a'), second(static_cast<size_t>(c.more), 'b');
        ASSERT_EQ(b.Append(first.data(), c.appended), 0);
        ASSERT_EQ(b.Append(second.data(), c.more), 0);
        EXPECT_EQ(b.capacity, c.capacity) << c.created << "/" << c.appended << "/" << c.more;
        EXPECT_EQ(Contents(b), first + second);
        ExpectTerminated(b);
    }
}

TEST(MyBuffer, CompactsBeforeGrowing) {
    CMyBuffer b;
    ASSERT_EQ(b.Create(100), 0);
    std::string sixty(60, 'x');
    for (int i = 0; i < 10; ++i) sixty[50 + i] = static_cast<char>('0' + i);
    ASSERT_EQ(b.Append(sixty.data(), 60), 0);
    b.read += 50;  // the reader has consumed 50 bytes
    char* block = b.data;
    std::string more(85, 'y');
    ASSERT_EQ(b.Append(more.data(), 85), 0);
    EXPECT_EQ(b.data, block) << "10 unread + 85 fit into 100 after compaction";
    EXPECT_EQ(b.capacity, 100);
    EXPECT_EQ(b.read, b.data);
    EXPECT_EQ(Contents(b), "0123456789" + more);
    ExpectTerminated(b);

    // One byte more than fits after compaction: grows to used + n + 31.
    CMyBuffer c;
    ASSERT_EQ(c.Create(100), 0);
    ASSERT_EQ(c.Append(sixty.data(), 60), 0);
    c.read += 50;
    std::string ninety_one(91, 'z');
    ASSERT_EQ(c.Append(ninety_one.data(), 91), 0);
    EXPECT_EQ(c.capacity, 10 + 91 + 31);
    EXPECT_EQ(Contents(c), "0123456789" + ninety_one);
}

TEST(MyBuffer, PrependPutsHeaderInFrontOfBody) {
    CMyBuffer b;
    std::string body = "abcdefghijklmnopqrst";  // 20 bytes
    std::string header = "HEADER-12345";         // 12 bytes
    ASSERT_EQ(b.Append(body.data(), 20), 0);
    ASSERT_EQ(b.Prepend(header.data(), 12), 0);
    EXPECT_EQ(Contents(b), header + body);
    ExpectTerminated(b);
    EXPECT_STREQ(b.read, (header + body).c_str());

    // With consumed bytes in front, the prepended bytes still land right before the contents.
    CMyBuffer c;
    ASSERT_EQ(c.Append("xxxxBODY", 8), 0);
    c.read += 4;
    ASSERT_EQ(c.Prepend("HD", 2), 0);
    EXPECT_EQ(Contents(c), "HDBODY");
}

TEST(MyBuffer, BrokenInvariantsChangeNothing) {
    CMyBuffer b;
    ASSERT_EQ(b.Append("hello", 5), 0);
    char* saved = b.read;
    b.read = b.write + 1;  // read behind write
    EXPECT_EQ(b.Append("x", 1), -1);
    EXPECT_EQ(b.Prepend("x", 1), -1);
    EXPECT_EQ(b.Reserve(1), -1);
    EXPECT_EQ(b.Compact(), -1);
    EXPECT_EQ(b.write - b.data, 5);
    b.read = saved;

    int32_t cap = b.capacity;
    b.capacity = -1;
    EXPECT_EQ(b.Append("x", 1), -1);
    b.capacity = cap;
    EXPECT_EQ(Contents(b), "hello");
}

TEST(MyBuffer, BadArgumentsAreRefused) {
    CMyBuffer b;
    ASSERT_EQ(b.Append("abc", 3), 0);
    EXPECT_EQ(b.Append("abc", -1), -1);
    EXPECT_EQ(b.Append(nullptr, 3), -1);
    EXPECT_EQ(b.Prepend(nullptr, 3), -1);
    EXPECT_EQ(b.Reserve(-5), -1);
    // A size that cannot be held in the 32-bit capacity is refused, not wrapped.
    EXPECT_EQ(b.Reserve(INT32_MAX), -1);
    EXPECT_EQ(b.Append(nullptr, 0), 0);
    EXPECT_EQ(Contents(b), "abc");
}

TEST(MyBuffer, ClearedBufferTakesBytesAgain) {
    CMyBuffer b;
    ASSERT_EQ(b.Append("abc", 3), 0);
    b.Clear();
    EXPECT_EQ(b.data, nullptr);
    EXPECT_EQ(b.capacity, 0);
    EXPECT_EQ(b.Append("", 0), 0);  // must not write the NUL through a null block
    ExpectTerminated(b);
    ASSERT_EQ(b.Append("xyz", 3), 0);
    EXPECT_EQ(Contents(b), "xyz");
    ExpectTerminated(b);
}

TEST(MyBuffer, AppendingItsOwnBytesSurvivesGrowth) {
    CMyBuffer b;
    std::string s(30, 'q');
    ASSERT_EQ(b.Append(s.data(), 30), 0);  // full: the next append must reallocate
    ASSERT_EQ(b.Append(b.read, 30), 0);
    EXPECT_EQ(Contents(b), s + s);
    ASSERT_EQ(b.Prepend(b.read + 50, 10), 0);
    EXPECT_EQ(Contents(b), std::string(70, 'q'));
}

TEST(MyBuffer, DeleteFreesObjectAndIgnoresNull) {
    CMyBuffer::Delete(nullptr);
    CMyBuffer* b = new CMyBuffer;
    ASSERT_EQ(b->Append("package", 7), 0);
    CMyBuffer::Delete(b);  // the leak checker tells whether the block went too
}

}  // namespace
