/*
 * Hands out zero-filled memory by moving a position through a chain of blocks, and takes all of it
 * back in one sweep. Alloc moves on to the next block when the current one lacks room; Release
 * clears the blocks and rewinds to the first. Until Create has succeeded, Alloc returns null.
 */
#include "heap_pool.h"

#include <cstdlib>
#include <cstring>

CHeapPool::CHeapPool() = default;

CHeapPool::~CHeapPool() { Destroy(); }

int CHeapPool::Create(uint32_t initialSize) {
    Destroy();
    size_t size = initialSize ? initialSize : 4096;
    char* base = static_cast<char*>(std::calloc(1, size));
    if (!base) return 0;
    lock_.Enter();
    blocks_.push_back(Block{base, size, 0});
    created_ = true;
    initialSize_ = initialSize;
    lock_.Leave();
    return 1;
}

void* CHeapPool::Alloc(size_t bytes) {
    if (!created_) return nullptr;
    // Blocks stay 16-byte aligned for whatever is put in them.
    size_t need = (bytes + 15) & ~size_t(15);
    // Rounding up wraps to a small number for sizes near the top of size_t, so such a request is
    // refused here.
    if (need < bytes) return nullptr;
    lock_.Enter();
    Block* b = &blocks_[current_];
    while (b->size - b->used < need) {
        // Blocks kept from an earlier load are used again before new ones are made.
        if (current_ + 1 < blocks_.size()) {
            b = &blocks_[++current_];
            continue;
        }
        // After a 4096-byte block a request for 10000 bytes gets one of 16384: 8192 is still too
        // small and doubles again.
        size_t size = b->size * 2;
        while (size < need) size *= 2;
        char* base = static_cast<char*>(std::calloc(1, size));
        if (!base) {
            lock_.Leave();
            return nullptr;
        }
        blocks_.push_back(Block{base, size, 0});
        // push_back may have moved the Block records, so b is fetched again.
        b = &blocks_[++current_];
    }
    char* p = b->base + b->used;
    b->used += need;
    handedOut_ += static_cast<uint32_t>(bytes);
    lock_.Leave();
    return p;  // calloc'd, and Release zeroes what it takes back
}

int CHeapPool::Free(void* block) {
    if (!created_ || !block) return 0;
    return 1;
}

void CHeapPool::Release() {
    if (!created_) return;
    lock_.Enter();
    for (Block& b : blocks_) {
        std::memset(b.base, 0, b.used);
        b.used = 0;
    }
    current_ = 0;
    handedOut_ = 0;
    lock_.Leave();
}

void CHeapPool::Destroy() {
    lock_.Enter();
    for (Block& b : blocks_) std::free(b.base);
    blocks_.clear();
    current_ = 0;
    created_ = false;
    handedOut_ = 0;
    initialSize_ = 0;
    lock_.Leave();
}
