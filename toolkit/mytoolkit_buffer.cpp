/*
 * Keeps a byte run in one heap block that moves or grows on demand. Append and Prepend first check
 * the pointers, then copy aside input that starts inside the block, and then call Reserve, which
 * slides the contents to the front and reallocates only if the room is still too small. Any of
 * these steps can move the contents, so pointers taken from the buffer earlier may go stale.
 */
#include "mytoolkit_buffer.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {
// Growth adds this much beyond what is missing; one byte of it holds the trailing NUL.
const int32_t kSlack = 32;
const int64_t kMaxBlock = INT32_MAX;
}  // namespace

CMyBuffer::CMyBuffer() {
    data = new char[kSlack];
    read = write = data;
    data[0] = '\0';
    capacity = kSlack - 1;
}

CMyBuffer::~CMyBuffer() { Clear(); }

int CMyBuffer::Create(int32_t cap) {
    if (cap < 0 || int64_t(cap) + 8 > kMaxBlock) return -1;
    // Allocated before the old block is freed, so a throwing new leaves the buffer as it was.
    char* block = new char[size_t(cap) + 8];
    delete[] data;
    data = read = write = block;
    data[0] = '\0';
    capacity = cap;
    return 0;
}

void CMyBuffer::Clear() {
    delete[] data;
    data = read = write = nullptr;
    capacity = 0;
}

void CMyBuffer::Delete(CMyBuffer* buffer) {
    if (!buffer) return;
    buffer->Clear();
    delete buffer;
}

bool CMyBuffer::IsValid() const {
    if (capacity < 0) return false;
    // The state Clear leaves counts as valid, so a cleared buffer can be filled again.
    if (!data) return !read && !write && capacity == 0;
    uintptr_t d = reinterpret_cast<uintptr_t>(data), r = reinterpret_cast<uintptr_t>(read),
              w = reinterpret_cast<uintptr_t>(write);
    return d <= r && r <= w && w <= d + uintptr_t(capacity);
}

bool CMyBuffer::Overlaps(const void* bytes) const {
    if (!data) return false;
    uintptr_t p = reinterpret_cast<uintptr_t>(bytes), d = reinterpret_cast<uintptr_t>(data);
    return p >= d && p <= d + uintptr_t(capacity);
}

int CMyBuffer::Compact() {
    if (!IsValid()) return -1;
    // The ranges may overlap, hence memmove.
    if (read != data) {
        int32_t used = Used();
        memmove(data, read, size_t(used));
        read = data;
        write = data + used;
        *write = '\0';
    }
    return 0;
}

int CMyBuffer::Reserve(int32_t n) {
    if (n < 0 || !IsValid()) return -1;
    if (data && read != data) Compact();
    // A cleared buffer has no block at all; give it one even for n == 0 so that a NUL can
    // follow the contents.
    if (data && FreeRoom() >= n) return 0;
    int32_t used = Used();
    // Summed in 64 bits so the limit test cannot overflow. With 10 bytes used of capacity 31, n =
    // 40 exceeds the 21 free: size is 10 + 40 + 32 = 82 and capacity 81.
    int64_t size = int64_t(used) + n + kSlack;
    if (size > kMaxBlock) return -1;
    char* block = new char[size_t(size)];
    if (used) memcpy(block, read, size_t(used));
    delete[] data;
    data = read = block;
    write = data + used;
    *write = '\0';
    capacity = static_cast<int32_t>(size - 1);
    return 0;
}

int CMyBuffer::Append(const void* bytes, int32_t n) {
    if (n < 0 || (!bytes && n > 0) || !IsValid()) return -1;
    if (n > 0 && Overlaps(bytes)) {
        // Appending part of ourselves: the block may move while growing.
        std::vector<char> copy(static_cast<const char*>(bytes), static_cast<const char*>(bytes) + n);
        // The copy lies outside the block, so this recurses only once.
        return Append(copy.data(), n);
    }
    if (Reserve(n) != 0) return -1;
    if (n) memcpy(write, bytes, size_t(n));
    write += n;
    *write = '\0';
    return 0;
}

int CMyBuffer::Prepend(const void* bytes, int32_t n) {
    if (n < 0 || (!bytes && n > 0) || !IsValid()) return -1;
    if (n > 0 && Overlaps(bytes)) {
        std::vector<char> copy(static_cast<const char*>(bytes), static_cast<const char*>(bytes) + n);
        return Prepend(copy.data(), n);
    }
    if (Reserve(n) != 0) return -1;
    int32_t used = Used();
    if (n) {
        // Reserve has left read at the block's start with the free room behind write, so the
        // contents shift up by n to open the gap.
        memmove(read + n, read, size_t(used));
        memcpy(read, bytes, size_t(n));
    }
    write += n;
    *write = '\0';
    return 0;
}
