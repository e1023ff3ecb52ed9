// The value tree of a loaded INI file: regions (sections and domain blocks) holding entries
// (keys and comments), each key holding a tree of value nodes. Names are matched by a
// case-folded 32-bit hash only.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "iniparser.h"
#include "stable_list.h"

int32_t NameHash(const char* name);

struct SIniEntry {
    enum : uint8_t { kKey = 0, kComment = 2, kMade = 3 };
    uint8_t kind = kKey;
    uint8_t lookupMark = 0;
    char* text = nullptr;
    int32_t hash = 0;
    ValItor values;

    // A key made by a lookup becomes a real key once a value has been stored into it.
    bool HoldsStoredValue() const;
    bool IsWrittenKey() const { return kind == kKey || (kind == kMade && HoldsStoredValue()); }
};

// References the cursor or a caller holds stay valid while the document grows.
using EntryList = StableList<SIniEntry>;

struct SIniRegion {
    char* name = nullptr;
    int32_t hash = 0;
    bool made = false;  // created by LocateRegion rather than read from the file
    EntryList entries;
    StableList<SIniRegion> children;
};
using RegionList = StableList<SIniRegion>;

class CIniDocument {
public:
    CIniDocument();
    ~CIniDocument();
    CIniDocument(const CIniDocument&) = delete;
    CIniDocument& operator=(const CIniDocument&) = delete;

    void Reset();

    // Grammar actions.
    void OpenSection(char* name);
    void AddComment(char* text);
    void OpenDomain(char* name);
    void CloseDomain();
    void OpenKey(char* name);
    void AddText(char* text);
    void OpenList();
    void CloseList();

    // Cursor.
    void FreeRegion();
    int LocateRegion(const char* section, const char* domain);
    int SelectKey(const char* key);
    KeyVals& NodeAt(int i);
    int StoreText(const char* value);  // through the document's string pool

    const RegionList& Sections() const { return sections_; }
    const RegionList& TopDomains() const { return topDomains_; }
    const EntryList& TopEntries() const { return topEntries_; }
    ValItor* CursorList() const { return curList_; }
    KeyVals* CursorNode() const { return curNode_; }
    SIniEntry* CursorEntry() const { return curEntry_; }
    EntryList* CursorRegion() const { return curRegion_; }
    KeyVals& EndMarker() { return endMarker_; }

private:
    char* PoolCopy(const char* text);
    void PoolFree(char* text);
    SIniRegion& AddRegion(RegionList& into, const char* name, bool made);
    static SIniRegion* FindRegion(RegionList& list, int32_t hash);

    RegionList sections_;
    RegionList topDomains_;
    EntryList topEntries_;

    int listDepth_ = 0;
    SIniRegion* curSection_ = nullptr;
    EntryList* target_ = nullptr;
    std::vector<SIniRegion*> domainStack_;
    std::vector<ValItor*> listStack_;

    std::vector<std::unique_ptr<char[]>> pool_;

    EntryList* curRegion_ = nullptr;
    SIniEntry* curEntry_ = nullptr;
    ValItor* curList_ = nullptr;
    KeyVals* curNode_ = nullptr;

    KeyVals endMarker_;
    char emptyText_[8] = {};
};
