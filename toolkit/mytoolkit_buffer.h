// The growable byte buffer in which packages of both links are built, queued, sent and
// received. The contents are the bytes from 'read' to 'write'; a NUL byte always follows them
// (the block keeps at least one byte beyond 'capacity'), so they can be read as a C string.
#pragma once

#include <cstdint>

class CMyBuffer {
public:
    // A 32-byte block with capacity 31: how packages to be sent start.
    CMyBuffer();
    ~CMyBuffer();
    CMyBuffer(const CMyBuffer&) = delete;
    CMyBuffer& operator=(const CMyBuffer&) = delete;

    // Replaces the block with one of capacity + 8 bytes, empty. -1 for a negative capacity.
    int Create(int32_t capacity);
    // Frees the block; every field becomes zero.
    void Clear();
    // Results: 0 done; -1 when the pointer invariants are broken, n is negative, bytes is
    // null with n > 0, or the size would not fit in 32 bits. Nothing changes on -1.
    int Append(const void* bytes, int32_t n);
    int AppendBytes(const unsigned char* bytes, int32_t n) { return Append(bytes, n); }
    int Prepend(const void* bytes, int32_t n);
    // Makes room for n more bytes behind 'write', compacting before it grows.
    int Reserve(int32_t n);
    int Compact();

    // The free callback handed with every package to the socket engine. Null is ignored.
    static void Delete(CMyBuffer* buffer);

    bool IsValid() const;
    int32_t Used() const { return static_cast<int32_t>(write - read); }
    int32_t FreeRoom() const { return static_cast<int32_t>(data + capacity - write); }

    char* data = nullptr;
    char* read = nullptr;
    char* write = nullptr;
    int32_t capacity = 0;

private:
    bool Overlaps(const void* bytes) const;
};
