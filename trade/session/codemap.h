// Symbol table keyed by code text that owns its records. It enumerates in the order of the
// framework's string-keyed map (17 buckets, hash h = h * 33 + byte, newest entry first in its
// bucket), which the panels and exports show to the user; it stands in for that map until the
// session is built on the framework's own.
#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace trade {

template <class T>
class CodeMap {
public:
    static constexpr unsigned kBuckets = 17;

    CodeMap() = default;
    ~CodeMap() { RemoveAll(); }
    CodeMap(const CodeMap&) = delete;
    CodeMap& operator=(const CodeMap&) = delete;

    static unsigned Hash(const std::string& key) {
        unsigned h = 0;
        for (unsigned char c : key) h = h * 33 + c;
        return h;
    }

    T* Lookup(const std::string& key) const {
        for (const auto& e : buckets_[Hash(key) % kBuckets])
            if (e.first == key) return e.second;
        return nullptr;
    }
    // Takes the record over; a record already stored under the key is deleted.
    void SetAt(const std::string& key, T* rec) {
        auto& b = buckets_[Hash(key) % kBuckets];
        for (auto& e : b) {
            if (e.first == key) {
                if (e.second != rec) delete e.second;
                e.second = rec;
                return;
            }
        }
        b.insert(b.begin(), std::make_pair(key, rec));
        ++count_;
    }
    void RemoveAll() {
        for (auto& b : buckets_) {
            for (auto& e : b) delete e.second;
            b.clear();
        }
        count_ = 0;
    }
    size_t GetCount() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }

    // Visits every entry in enumeration order; f(code, record&).
    template <class F>
    void ForEach(F f) const {
        for (const auto& b : buckets_)
            for (const auto& e : b) f(e.first, *e.second);
    }

private:
    std::vector<std::pair<std::string, T*>> buckets_[kBuckets];
    size_t count_ = 0;
};

}  // namespace trade
