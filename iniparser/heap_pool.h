// The scanner's private heap: token texts are carved out of large zero-filled blocks and
// given back all at once when the scanner is reset, so a load costs a few allocations
// instead of one per token.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "yav_os.h"

class CHeapPool {
public:
    CHeapPool();
    ~CHeapPool();
    CHeapPool(const CHeapPool&) = delete;
    CHeapPool& operator=(const CHeapPool&) = delete;

    // Replaces any existing heap by one whose first block holds initialSize bytes. 1 done.
    int Create(uint32_t initialSize);
    // A zero-filled block, or null when no heap exists or memory runs out.
    void* Alloc(size_t bytes);
    // 0 when no heap exists or block is null, else 1. The memory comes back with Release.
    int Free(void* block);
    // Gives every block back at once; the blocks are kept for the next load.
    void Release();
    void Destroy();

    uint32_t BytesHandedOut() const { return handedOut_; }
    uint32_t InitialSize() const { return initialSize_; }

private:
    struct Block {
        char* base;
        size_t size;
        size_t used;
    };
    yavos::CriticalSection lock_;
    std::vector<Block> blocks_;
    size_t current_ = 0;
    bool created_ = false;
    uint32_t handedOut_ = 0;
    uint32_t initialSize_ = 0;
};
