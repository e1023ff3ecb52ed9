// The storage of the value lists read from a file: carved out of large blocks and given back
// all at once when the document is reset. A load builds one list per key and per brace pair,
// and a heap block for each of them cost more than reading the text did.
#pragma once
#include <atomic>
#include <cstddef>
#include <vector>

class CNodeArena {
public:
    CNodeArena() = default;
    ~CNodeArena();
    CNodeArena(const CNodeArena&) = delete;
    CNodeArena& operator=(const CNodeArena&) = delete;

    // bytes of 16-byte aligned storage; throws std::bad_alloc when memory runs out.
    void* Take(size_t bytes) {
        size_t need = (bytes + 15) & ~size_t(15);
        if (need < bytes || static_cast<size_t>(end_ - next_) < need) return TakeNewBlock(need);
        char* p = next_;
        next_ += need;
        return p;
    }
    // Everything taken is given back; the blocks are kept for the next load.
    void Release();

private:
    void* TakeNewBlock(size_t need);

    struct Block {
        char* base;
        size_t size;
    };
    std::vector<Block> blocks_;
    size_t current_ = 0;  // index of the block next_ points into, when there is one
    char* next_ = nullptr;
    char* end_ = nullptr;
};

// How many heap blocks the value nodes of the whole process hold: lists not in an arena and
// texts owned by a node. At zero no value list anywhere owns anything, so a document may give
// its lists back with its arena without visiting every node.
std::atomic<long>& IniHeapHoldings();
