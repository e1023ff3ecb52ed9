// The collection templates: CArray, a growable array, and CMap, a chained hash map that
// enumerates in the framework's order (buckets in ascending order, within a bucket the
// newest entry first), so code that walks a map sees the order it was written against.
#pragma once
#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "afxstr.h"

// Hash of a map key. Texts: h = h * 33 + byte (bytes unsigned) from 0. Pointers: the address
// without its alignment bits. Integers and enumerations: the value. Other key types
// specialise this template.
template <class ARG_KEY>
inline UINT HashKey(ARG_KEY key) {
    typedef typename std::remove_cv<typename std::remove_reference<ARG_KEY>::type>::type K;
    static_assert(std::is_pointer<K>::value || std::is_integral<K>::value || std::is_enum<K>::value,
                  "specialise HashKey for this key type");
    if constexpr (std::is_pointer<K>::value) {
        return static_cast<UINT>(reinterpret_cast<uintptr_t>(key) >> 4);
    } else {
        uint64_t v = static_cast<uint64_t>(key);
        return static_cast<UINT>(v ^ (v >> 32));
    }
}

inline UINT YavHashText(LPCTSTR key) {
    UINT h = 0;
    if (key) {
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(key); *p; ++p) h = h * 33 + *p;
    }
    return h;
}
template <>
inline UINT HashKey<LPCTSTR>(LPCTSTR key) { return YavHashText(key); }
template <>
inline UINT HashKey<LPTSTR>(LPTSTR key) { return YavHashText(key); }
template <>
inline UINT HashKey<const CString&>(const CString& key) { return YavHashText(key); }
template <>
inline UINT HashKey<CString>(CString key) { return YavHashText(key); }

template <class TYPE, class ARG_TYPE>
inline BOOL CompareElements(const TYPE* p1, const ARG_TYPE* p2) {
    return *p1 == *p2;
}

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
    static_assert(!std::is_same<TYPE, bool>::value, "CArray<bool> has no element storage; use BOOL");

public:
    CArray() {}
    CArray(const CArray& other) : CObject(), m_data(other.m_data), m_nGrowBy(other.m_nGrowBy) {}
    CArray& operator=(const CArray& other) {
        m_data = other.m_data;
        return *this;
    }

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }

    // New elements are value-initialised (numbers zero).
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1) {
        if (nNewSize < 0) AfxYavFail("CArray::SetSize negative size");
        if (nGrowBy >= 0) m_nGrowBy = nGrowBy;
        m_data.resize(static_cast<size_t>(nNewSize));
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    const TYPE& GetAt(INT_PTR i) const { return m_data[Check(i)]; }
    TYPE& GetAt(INT_PTR i) { return m_data[Check(i)]; }
    void SetAt(INT_PTR i, ARG_TYPE e) { m_data[Check(i)] = e; }
    const TYPE& ElementAt(INT_PTR i) const { return m_data[Check(i)]; }
    TYPE& ElementAt(INT_PTR i) { return m_data[Check(i)]; }
    const TYPE& operator[](INT_PTR i) const { return m_data[Check(i)]; }
    TYPE& operator[](INT_PTR i) { return m_data[Check(i)]; }
    const TYPE* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
    TYPE* GetData() { return m_data.empty() ? nullptr : m_data.data(); }

    // The element may be one of this array's own: it is copied before the array grows.
    void SetAtGrow(INT_PTR i, ARG_TYPE e) {
        if (i < 0) AfxYavFail("CArray::SetAtGrow negative index");
        TYPE copy(e);
        if (i >= GetSize()) m_data.resize(static_cast<size_t>(i) + 1);
        m_data[static_cast<size_t>(i)] = std::move(copy);
    }
    INT_PTR Add(ARG_TYPE e) {
        m_data.push_back(TYPE(e));
        return GetSize() - 1;
    }
    INT_PTR Append(const CArray& src) {
        INT_PTR old = GetSize();
        if (&src == this) {
            std::vector<TYPE> copy(m_data);
            m_data.insert(m_data.end(), copy.begin(), copy.end());
        } else {
            m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
        }
        return old;
    }
    void Copy(const CArray& src) {
        if (&src != this) m_data = src.m_data;
    }
    // Inserting past the end grows the array up to the index first.
    void InsertAt(INT_PTR nIndex, ARG_TYPE e, INT_PTR nCount = 1) {
        if (nIndex < 0 || nCount < 0) AfxYavFail("CArray::InsertAt negative index or count");
        TYPE copy(e);
        if (nIndex > GetSize()) m_data.resize(static_cast<size_t>(nIndex));
        m_data.insert(m_data.begin() + nIndex, static_cast<size_t>(nCount), copy);
    }
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray) {
        if (!pNewArray || pNewArray->IsEmpty()) return;
        if (nStartIndex < 0) AfxYavFail("CArray::InsertAt negative index");
        std::vector<TYPE> copy(pNewArray->m_data);
        if (nStartIndex > GetSize()) m_data.resize(static_cast<size_t>(nStartIndex));
        m_data.insert(m_data.begin() + nStartIndex, copy.begin(), copy.end());
    }
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1) {
        if (nIndex < 0 || nCount < 0 || nIndex + nCount > GetSize()) AfxYavFail("CArray::RemoveAt out of range");
        m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
    }

private:
    size_t Check(INT_PTR i) const {
        if (i < 0 || i >= GetSize()) AfxYavFail("CArray index out of range");
        return static_cast<size_t>(i);
    }

    std::vector<TYPE> m_data;
    INT_PTR m_nGrowBy = -1;
};

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
public:
    class CPair {
    public:
        const KEY key;
        VALUE value;

    protected:
        explicit CPair(ARG_KEY k) : key(k), value() {}
    };

private:
    class CAssoc : public CPair {
    public:
        explicit CAssoc(ARG_KEY k, UINT h, uint64_t seq) : CPair(k), pNext(nullptr), nHashValue(h), nSeq(seq) {}
        CAssoc* pNext;
        UINT nHashValue;
        uint64_t nSeq;  // order of creation, kept through a change of the bucket count
    };

public:
    // The block size is accepted for compatibility; entries are allocated one by one.
    explicit CMap(INT_PTR /*nBlockSize*/ = 10) {}
    ~CMap() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }
    UINT GetHashTableSize() const { return m_nHashTableSize; }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const {
        const CAssoc* a = Find(key);
        if (!a) return FALSE;
        rValue = a->value;
        return TRUE;
    }
    const CPair* PLookup(ARG_KEY key) const { return Find(key); }
    CPair* PLookup(ARG_KEY key) { return Find(key); }

    // The entry of the key, created with a value-initialised value when missing.
    VALUE& operator[](ARG_KEY key) {
        if (CAssoc* a = Find(key)) return a->value;
        if (!m_pHashTable) AllocTable(m_nHashTableSize);
        UINT h = HashKey<ARG_KEY>(key);
        CAssoc* a = new CAssoc(key, h, m_nNextSeq++);
        CAssoc*& head = m_pHashTable[h % m_nHashTableSize];
        a->pNext = head;
        head = a;
        ++m_nCount;
        return a->value;
    }
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

    BOOL RemoveKey(ARG_KEY key) {
        if (!m_pHashTable) return FALSE;
        UINT h = HashKey<ARG_KEY>(key);
        for (CAssoc** pp = &m_pHashTable[h % m_nHashTableSize]; *pp; pp = &(*pp)->pNext) {
            if (CompareElements(&(*pp)->key, &key)) {
                CAssoc* gone = *pp;
                *pp = gone->pNext;
                delete gone;
                --m_nCount;
                return TRUE;
            }
        }
        return FALSE;
    }
    void RemoveAll() {
        if (m_pHashTable) {
            for (UINT b = 0; b < m_nHashTableSize; ++b) {
                for (CAssoc* a = m_pHashTable[b]; a;) {
                    CAssoc* next = a->pNext;
                    delete a;
                    a = next;
                }
            }
            delete[] m_pHashTable;
            m_pHashTable = nullptr;
        }
        m_nCount = 0;
    }

    // Sets the number of buckets (17 unless changed). On a map that holds entries they are
    // redistributed over the new buckets.
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE) {
        if (hashSize == 0) hashSize = 1;
        CAssoc** old = m_pHashTable;
        UINT oldSize = m_nHashTableSize;
        m_pHashTable = nullptr;
        m_nHashTableSize = hashSize;
        if (bAllocNow || old) AllocTable(hashSize);
        if (!old) return;
        // Re-link oldest first, so the map reads as if filled with this bucket count.
        std::vector<CAssoc*> all;
        for (UINT b = 0; b < oldSize; ++b) {
            for (CAssoc* a = old[b]; a; a = a->pNext) all.push_back(a);
        }
        std::sort(all.begin(), all.end(), [](const CAssoc* x, const CAssoc* y) { return x->nSeq < y->nSeq; });
        for (CAssoc* a : all) {
            CAssoc*& head = m_pHashTable[a->nHashValue % m_nHashTableSize];
            a->pNext = head;
            head = a;
        }
        delete[] old;
    }

    POSITION GetStartPosition() const {
        return m_nCount == 0 ? nullptr : BEFORE_START_POSITION;
    }
    // Hands out the entry at the position and moves the position on (null after the last).
    // The entry just handed out may be removed before the next call.
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const {
        CAssoc* a = reinterpret_cast<CAssoc*>(rNextPosition);
        if (a == reinterpret_cast<CAssoc*>(BEFORE_START_POSITION)) a = First();
        if (!a) AfxYavFail("CMap::GetNextAssoc past the end");
        CAssoc* next = Next(a);
        rKey = a->key;
        rValue = a->value;
        rNextPosition = reinterpret_cast<POSITION>(next);
    }
    const CPair* PGetFirstAssoc() const { return First(); }
    CPair* PGetFirstAssoc() { return First(); }
    const CPair* PGetNextAssoc(const CPair* p) const { return Next(static_cast<const CAssoc*>(p)); }
    CPair* PGetNextAssoc(const CPair* p) { return Next(static_cast<const CAssoc*>(p)); }

private:
    void AllocTable(UINT size) {
        m_pHashTable = new CAssoc*[size]();
        m_nHashTableSize = size;
    }
    CAssoc* Find(ARG_KEY key) const {
        if (!m_pHashTable) return nullptr;
        UINT h = HashKey<ARG_KEY>(key);
        for (CAssoc* a = m_pHashTable[h % m_nHashTableSize]; a; a = a->pNext) {
            if (a->nHashValue == h && CompareElements(&a->key, &key)) return a;
        }
        return nullptr;
    }
    CAssoc* First() const {
        if (!m_pHashTable) return nullptr;
        for (UINT b = 0; b < m_nHashTableSize; ++b) {
            if (m_pHashTable[b]) return m_pHashTable[b];
        }
        return nullptr;
    }
    CAssoc* Next(const CAssoc* a) const {
        if (a->pNext) return a->pNext;
        for (UINT b = a->nHashValue % m_nHashTableSize + 1; b < m_nHashTableSize; ++b) {
            if (m_pHashTable[b]) return m_pHashTable[b];
        }
        return nullptr;
    }

    CAssoc** m_pHashTable = nullptr;
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
    uint64_t m_nNextSeq = 0;
};
