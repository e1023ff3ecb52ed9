// Symbol table keyed by code that owns its records: the framework's string-keyed map
// (CMap keyed by CString, 17 buckets), whose enumeration order the panels and exports show to
// the user, with the ownership and the std::string keys the session works with.
#pragma once
#include <cstddef>
#include <string>

#include "afxtempl.h"

namespace trade {

template <class T>
class CodeMap {
public:
    CodeMap() { map_.InitHashTable(17); }
    ~CodeMap() { RemoveAll(); }
    CodeMap(const CodeMap&) = delete;
    CodeMap& operator=(const CodeMap&) = delete;

    T* Lookup(const std::string& key) const {
        T* rec = nullptr;
        return map_.Lookup(key.c_str(), rec) ? rec : nullptr;
    }
    // Takes the record over; a record already stored under the key is deleted.
    void SetAt(const std::string& key, T* rec) {
        T*& slot = map_[key.c_str()];
        if (slot != rec) delete slot;
        slot = rec;
    }
    void RemoveAll() {
        ForEach([](const std::string&, T& rec) { delete &rec; });
        map_.RemoveAll();
    }
    size_t GetCount() const { return static_cast<size_t>(map_.GetCount()); }
    bool IsEmpty() const { return map_.IsEmpty() != 0; }

    // Visits every entry in the map's enumeration order; f(code, record&).
    template <class F>
    void ForEach(F f) const {
        for (const typename Map::CPair* p = map_.PGetFirstAssoc(); p; p = map_.PGetNextAssoc(p))
            f(std::string(p->key.GetString(), static_cast<size_t>(p->key.GetLength())), *p->value);
    }

private:
    using Map = CMap<CString, LPCTSTR, T*, T*>;
    Map map_;
};

}  // namespace trade
