// An append-only sequence whose elements never move: it grows by chunks of doubling size,
// so references into it (the cursor, a caller's ValItor&) outlive later appends, and an
// empty list costs no allocation.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

// Growing chunks_ moves only the pointers to the chunks, so elements keep their addresses; clear
// frees them all. Slots are constructed a whole chunk at a time, so T needs a default constructor,
// and unused slots can exist behind the last element.
template <typename T>
class StableList {
public:
    StableList() = default;
    StableList(const StableList&) = delete;
    StableList& operator=(const StableList&) = delete;

    // A default-constructed element at the end.
    T& emplace_back() {
        // Chunks hold 4, 8, 16 and so on: the fifth append finds used_ at 4 and opens a chunk of
        // 8.
        if (chunks_.empty() || used_ == ChunkSize(chunks_.size() - 1)) {
            chunks_.emplace_back(new T[ChunkSize(chunks_.size())]);
            used_ = 0;
        }
        ++size_;
        return chunks_.back()[used_++];
    }
    T& push_back(T&& v) { return emplace_back() = std::move(v); }
    // Needs a non-empty list.
    T& back() { return chunks_.back()[used_ - 1]; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear() {
        chunks_.clear();
        used_ = 0;
        size_ = 0;
    }

    template <typename L, typename E>
    class Iter {
    public:
        Iter(L* list, size_t chunk, size_t at) : list_(list), chunk_(chunk), at_(at) {}
        E& operator*() const { return list_->chunks_[chunk_][at_]; }
        E* operator->() const { return &**this; }
        Iter& operator++() {
            if (++at_ == ChunkSize(chunk_)) {
                ++chunk_;
                at_ = 0;
            }
            return *this;
        }
        bool operator!=(const Iter& o) const { return chunk_ != o.chunk_ || at_ != o.at_; }

    private:
        L* list_;
        size_t chunk_;
        size_t at_;
    };
    using iterator = Iter<StableList, T>;
    using const_iterator = Iter<const StableList, const T>;

    iterator begin() { return iterator(this, 0, 0); }
    iterator end() { return EndAt<iterator>(this); }
    const_iterator begin() const { return const_iterator(this, 0, 0); }
    const_iterator end() const { return EndAt<const_iterator>(this); }

private:
    // Growth stops at 4194304 elements a chunk.
    static size_t ChunkSize(size_t chunk) { return size_t(4) << (chunk < 20 ? chunk : 20); }
    template <typename I, typename L>
    static I EndAt(L* list) {
        if (list->chunks_.empty()) return I(list, 0, 0);
        size_t last = list->chunks_.size() - 1;
        // A full last chunk must end where operator++ lands: with 4 elements that is chunk 1, slot
        // 0, not chunk 0, slot 4, or a loop would run past the end.
        if (list->used_ == ChunkSize(last)) return I(list, last + 1, 0);
        return I(list, last, list->used_);
    }

    std::vector<std::unique_ptr<T[]>> chunks_;
    // Elements in the last chunk only; the chunks before it are full.
    size_t used_ = 0;
    size_t size_ = 0;
};
