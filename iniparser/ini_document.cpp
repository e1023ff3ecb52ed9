/*
 * Builds the tree of an INI file from the grammar's actions, then serves lookups and stores
 * through a cursor. While parsing, target_ is the entry list that gets the next key or comment,
 * and the back of listStack_ is the value list that gets the next item. Afterwards LocateRegion
 * chooses a region, SelectKey a key in it, NodeAt a value, and StoreText writes to the chosen
 * value. Names and texts from the grammar are kept as bare pointers, so their memory must outlive
 * the tree; names made by lookups and stored values are copied into pool_.
 */
#include "ini_document.h"

#include <cstring>

#include "ini_lexer.h"

// Multiplies by 33 and adds the next byte, with A to Z folded first: "A" and "a" both give 33 *
// 5381 + 97 = 177670. The sum is unsigned, so overflow simply wraps.
int32_t NameHash(const char* name) {
    uint32_t h = 5381;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) {
        unsigned c = *p;
        if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
        h = c + 33u * h;
    }
    return static_cast<int32_t>(h);
}

// The placeholder SelectKey puts into a made key is kEmpty, so a key that was merely looked up
// does not count as written.
bool SIniEntry::HoldsStoredValue() const {
    for (const KeyVals& v : values.Nodes())
        if (v.kind == KeyVals::kDocText || v.kind == KeyVals::kOwnText) return true;
    return false;
}

CIniDocument::CIniDocument() { Reset(); }

CIniDocument::~CIniDocument() = default;

void CIniDocument::Reset() {
    listDepth_ = 0;
    curSection_ = nullptr;
    curEntry_ = nullptr;
    curList_ = nullptr;
    curNode_ = nullptr;
    topEntries_.clear();
    // SelectKey and the grammar actions use these two pointers without a null test, so a reset
    // points them at the top-level entries.
    curRegion_ = &topEntries_;
    target_ = &topEntries_;
    domainStack_.clear();
    listStack_.clear();
    sections_.clear();
    topDomains_.clear();
    pool_.clear();
    // NodeAt hands this node out by reference; a fresh one drops whatever a caller has written
    // into it.
    endMarker_ = KeyVals();
    endMarker_.kind = KeyVals::kEndMarker;
    endMarker_.depth = 0;
}

char* CIniDocument::PoolCopy(const char* text) {
    size_t n = std::strlen(text);
    std::unique_ptr<char[]> p(new char[n + 1]);
    std::memcpy(p.get(), text, n + 1);
    // Growing pool_ moves the owning pointers but not the characters, so pointers returned earlier
    // stay good.
    pool_.push_back(std::move(p));
    return pool_.back().get();
}

void CIniDocument::PoolFree(char* text) {
    for (size_t i = pool_.size(); i-- > 0;) {
        if (pool_[i].get() == text) {
            pool_.erase(pool_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

SIniRegion& CIniDocument::AddRegion(RegionList& into, const char* name, bool made) {
    SIniRegion& r = into.emplace_back();
    r.name = made ? PoolCopy(name) : const_cast<char*>(name);
    r.hash = NameHash(name);
    r.made = made;
    return r;
}

// The first match wins. OpenSection adds a region for each header it accepts, so of two sections
// with the same name this finds the earlier one.
SIniRegion* CIniDocument::FindRegion(RegionList& list, int32_t hash) {
    for (SIniRegion& r : list)
        if (r.hash == hash) return &r;
    return nullptr;
}

// ---- grammar actions ------------------------------------------------------------------

void CIniDocument::OpenSection(char* name) {
    // A header inside a domain block is ignored: its keys go on into the block.
    if (!domainStack_.empty()) return;
    curSection_ = &AddRegion(sections_, name, false);
    target_ = &curSection_->entries;
}

void CIniDocument::AddComment(char* text) {
    SIniEntry& e = target_->emplace_back();
    e.kind = SIniEntry::kComment;
    e.text = text;
    listDepth_ = 0;
}

void CIniDocument::OpenDomain(char* name) {
    // A block belongs to the innermost open block, else to the current section, else to the top
    // level.
    RegionList* into = !domainStack_.empty() ? &domainStack_.back()->children
                       : curSection_         ? &curSection_->children
                                             : &topDomains_;
    domainStack_.push_back(&AddRegion(*into, name, false));
    target_ = &domainStack_.back()->entries;
}

void CIniDocument::CloseDomain() {
    // With no block open the pop is skipped, and target_ falls back to the section or the top
    // level.
    if (!domainStack_.empty()) domainStack_.pop_back();
    target_ = !domainStack_.empty() ? &domainStack_.back()->entries
              : curSection_         ? &curSection_->entries
                                    : &topEntries_;
}

void CIniDocument::OpenKey(char* name) {
    SIniEntry& e = target_->emplace_back();
    e.kind = SIniEntry::kKey;
    e.lookupMark = 0;
    e.text = name;
    e.hash = NameHash(name);
    listDepth_ = 0;
    // Lists of earlier keys are complete; only the new key's list can receive items.
    listStack_.clear();
    listStack_.push_back(&e.values);
}

void CIniDocument::AddText(char* text) {
    // With no key open there is no list to receive the text, and it is dropped.
    if (listStack_.empty()) return;
    std::vector<KeyVals>& nodes = listStack_.back()->Nodes();
    if (nodes.capacity() == 0) nodes.reserve(4);
    nodes.emplace_back();
    KeyVals& v = nodes.back();
    v.depth = static_cast<short>(listDepth_);
    v.kind = KeyVals::kFileText;
    v.text = text;
}

// A key followed by OpenList, two AddText calls and CloseList ends up with one kList node of depth
// 1, whose children are two texts, also of depth 1.
void CIniDocument::OpenList() {
    if (listStack_.empty()) return;
    ++listDepth_;
    std::vector<KeyVals>& nodes = listStack_.back()->Nodes();
    if (nodes.capacity() == 0) nodes.reserve(4);
    nodes.emplace_back();
    KeyVals& v = nodes.back();
    v.depth = static_cast<short>(listDepth_);
    v.kind = KeyVals::kList;
    // v sits in a vector that may move when it grows, but the enclosing list gets no items until
    // CloseList pops this one, so the pointer holds while it is in use.
    listStack_.push_back(&v.children);
}

void CIniDocument::CloseList() {
    --listDepth_;
    if (!listStack_.empty()) listStack_.pop_back();
}

// ---- cursor ----------------------------------------------------------------------------

void CIniDocument::FreeRegion() {
    curRegion_ = &topEntries_;
    curEntry_ = nullptr;
}

// Missing sections and domains are created on the way, so the result is 1 in every case. A domain
// without a section is looked for at the top level. The value cursor stays on the earlier key
// until SelectKey moves it.
int CIniDocument::LocateRegion(const char* section, const char* domain) {
    if (section) {
        SIniRegion* s = FindRegion(sections_, NameHash(section));
        if (!s) s = &AddRegion(sections_, section, true);
        if (!domain) {
            curRegion_ = &s->entries;
            return 1;
        }
        SIniRegion* d = FindRegion(s->children, NameHash(domain));
        if (!d) d = &AddRegion(s->children, domain, true);
        curRegion_ = &d->entries;
        return 1;
    }
    if (domain) {
        SIniRegion* d = FindRegion(topDomains_, NameHash(domain));
        if (!d) d = &AddRegion(topDomains_, domain, true);
        curRegion_ = &d->entries;
        return 1;
    }
    FreeRegion();
    return 1;
}

// Returns 1 for a written key and 0 when it had to make one; either way the cursor then stands on
// the key.
int CIniDocument::SelectKey(const char* key) {
    int32_t h = NameHash(key);
    for (SIniEntry& e : *curRegion_) {
        // A key made by an earlier lookup and still without a stored value is passed over, so
        // asking for it again returns 0 again.
        if (e.hash != h || !e.IsWrittenKey()) continue;
        curEntry_ = &e;
        curList_ = &e.values;
        std::vector<KeyVals>& nodes = curList_->Nodes();
        // A key without values gets an empty node, so that StoreText has something to write to.
        if (nodes.empty()) {
            KeyVals v;
            v.depth = 0;
            v.kind = KeyVals::kEmpty;
            v.text = emptyText_;
            nodes.push_back(std::move(v));
        }
        // A value that is one single list is unwrapped: NodeAt(0) then gives the first item, not
        // the list.
        if (nodes.size() == 1 && nodes[0].kind == KeyVals::kList) curList_ = &nodes[0].children;
        // An empty list leaves no current node: StoreText then returns 0 and NodeAt gives the end
        // marker.
        curNode_ = curList_->Nodes().empty() ? nullptr : &curList_->Nodes()[0];
        return 1;
    }
    SIniEntry& e = curRegion_->emplace_back();
    e.kind = SIniEntry::kMade;
    e.lookupMark = 3;
    e.text = PoolCopy(key);
    e.hash = h;
    KeyVals v;
    v.depth = 0;
    v.kind = KeyVals::kEmpty;
    v.text = emptyText_;
    e.values.Nodes().push_back(std::move(v));
    curEntry_ = &e;
    curList_ = &curEntry_->values;
    curNode_ = &curList_->Nodes()[0];
    return 0;
}

KeyVals& CIniDocument::NodeAt(int i) {
    if (!curList_) return endMarker_;
    std::vector<KeyVals>& nodes = curList_->Nodes();
    if (nodes.empty()) return endMarker_;
    // Through unsigned a negative index becomes huge and ends at the last node: with three nodes,
    // both -1 and 7 give index 2.
    size_t at = static_cast<unsigned>(i);
    if (at >= nodes.size()) at = nodes.size() - 1;
    curNode_ = &nodes[at];
    return *curNode_;
}

int CIniDocument::StoreText(const char* value) {
    KeyVals* n = curNode_;
    if (!n || n->kind == KeyVals::kList || n->kind == KeyVals::kEndMarker) return 0;
    // The text is copied before anything is released, so value may point at the node's own old
    // text.
    std::string safe = SafeValueText(value);
    if (n->kind == KeyVals::kOwnText) {
        n->ReleaseOwnText();
        n->kind = KeyVals::kEmpty;
    }
    char* copy = PoolCopy(safe.c_str());
    // Only a kDocText node's text comes from the pool; file texts and the shared empty text are
    // left alone.
    if (n->kind == KeyVals::kDocText) PoolFree(n->text);
    n->kind = KeyVals::kDocText;
    n->text = copy;
    return 1;
}
