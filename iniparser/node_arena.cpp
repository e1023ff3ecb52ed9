/*
 * Value lists get their storage from an arena when one is given, else from the heap, where
 * IniHeapHoldings counts each block. Take calls TakeNewBlock when the current block has too little
 * room, and the unused rest waits for Release. Release rewinds to the first block, so nothing
 * taken before may be used after it.
 */
#include "node_arena.h"

#include <cstdlib>
#include <new>

#include "iniparser.h"

CNodeArena::~CNodeArena() {
    for (Block& b : blocks_) std::free(b.base);
}

void* CNodeArena::TakeNewBlock(size_t need) {
    if (need == 0) throw std::bad_alloc();  // the size wrapped around
    // Blocks kept from an earlier load are used again before new ones are made.
    size_t next = blocks_.empty() ? 0 : current_ + 1;
    while (next < blocks_.size() && blocks_[next].size < need) ++next;
    if (next >= blocks_.size()) {
        // Sizes start at 64 KiB and double from the last block; a first request of 100000 bytes
        // makes a block of 131072.
        size_t size = blocks_.empty() ? 64 * 1024 : blocks_.back().size * 2;
        while (size < need) size *= 2;
        char* base = static_cast<char*>(std::malloc(size));
        if (!base) throw std::bad_alloc();
        blocks_.push_back(Block{base, size});
        next = blocks_.size() - 1;
    }
    current_ = next;
    next_ = blocks_[next].base + need;
    end_ = blocks_[next].base + blocks_[next].size;
    return blocks_[next].base;
}

void CNodeArena::Release() {
    current_ = 0;
    next_ = blocks_.empty() ? nullptr : blocks_[0].base;
    end_ = blocks_.empty() ? nullptr : blocks_[0].base + blocks_[0].size;
}

std::atomic<long>& IniHeapHoldings() {
    static std::atomic<long> holdings{0};
    return holdings;
}

void* IniNodesAllocate(void* arena, size_t bytes) {
    if (arena) return static_cast<CNodeArena*>(arena)->Take(bytes);
    void* p = ::operator new(bytes);
    IniHeapHoldings().fetch_add(1, std::memory_order_relaxed);
    return p;
}

void IniNodesDeallocate(void* arena, void* block) {
    // Arena storage comes back only through Release, and null was never counted.
    if (arena || !block) return;
    ::operator delete(block);
    IniHeapHoldings().fetch_sub(1, std::memory_order_relaxed);
}
