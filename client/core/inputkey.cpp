/*
 * Finds commands, formulas and symbols from the few characters a user types. The loaders all end
 * in AddEntry, which works out the initials of the name and keeps m_index and the compact
 * m_searchKeys in step, one position for each entry. Search scans the compact keys and copies hits
 * into m_results; BuildInputLines orders and cuts such a list and formats its lines. Usage counts
 * are read after the commands are loaded and written back when the single instance is destroyed.
 */
#include "inputkey.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "clientpublic.h"

namespace {

// Holds the one instance; a function-local static is initialised on first use, whatever the order
// of other static objects.
CInputKey*& Slot() {
    static CInputKey* instance = nullptr;
    return instance;
}

const size_t kCommandRecordBytes = 44;
const size_t kCommandFileBytes = 100 * kCommandRecordBytes;
const size_t kMaxUsageValues = 30;

void CopyField(char* out, size_t outBytes, const char* in, size_t inBytes) {
    // Stops at the first NUL or one byte short of the output, and fills the rest with zeros:
    // "ABCDEF" into 4 bytes becomes "ABC" and a NUL. outBytes must be at least 1.
    size_t n = 0;
    while (n < inBytes && n + 1 < outBytes && in[n]) ++n;
    std::memcpy(out, in, n);
    std::memset(out + n, 0, outBytes - n);
}

void UpperAscii(char* s) {
    for (; *s; ++s)
        if (*s >= 'a' && *s <= 'z') *s = static_cast<char>(*s - 'a' + 'A');
}

// shown is filled by a hit on the initials; otherwise the key is what the list displays.
const char* DisplayText(const CKeyGhostStruct& r) { return r.shown[0] ? r.shown : r.key; }

// Whether the text holds the needle. The index's texts are a few bytes long, where a plain
// loop is several times quicker than the library's general search.
bool ContainsShort(const char* text, size_t textLen, const char* needle, size_t needleLen) {
    // An empty text therefore matches each entry in scope.
    if (needleLen == 0) return true;
    if (needleLen > textLen) return false;
    const char first = needle[0];
    for (size_t i = 0; i + needleLen <= textLen; ++i)
        if (text[i] == first && std::memcmp(text + i + 1, needle + 1, needleLen - 1) == 0) return true;
    return false;
}

// The list's order: most used first, then shorter shown texts, then alphabetically without
// case, then as found.
struct SListOrder {
    uint32_t usage;
    uint32_t length;
    uint32_t index;
    // The shown text in lower case, padded with NULs: compared whole, it orders as a
    // comparison without case does, without folding on every comparison.
    char folded[20];
    bool operator<(const SListOrder& o) const {
        if (usage != o.usage) return usage > o.usage;
        if (length != o.length) return length < o.length;
        int c = std::memcmp(folded, o.folded, sizeof folded);
        if (c != 0) return c < 0;
        // The index breaks the last tie, so the result is fixed although partial_sort is not
        // stable.
        return index < o.index;
    }
};

SListOrder MakeListOrder(const CKeyGhostStruct& r, size_t index) {
    SListOrder o = {};
    const char* shown = DisplayText(r);
    size_t n = strnlen(shown, sizeof o.folded - 1);
    for (size_t i = 0; i < n; ++i) {
        char c = shown[i];
        o.folded[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    o.usage = r.usage;
    o.length = static_cast<uint32_t>(std::strlen(shown));
    o.index = static_cast<uint32_t>(index);
    return o;
}

}  // namespace

CInputKey* CInputKey::Instance() {
    if (!Slot()) Slot() = new CInputKey;
    return Slot();
}

CInputKey* CInputKey::Existing() { return Slot(); }

void CInputKey::DestroyInstance() {
    // Deleting runs the destructor, which saves the usage counts; clearing the slot lets Instance
    // build a new object.
    delete Slot();
    Slot() = nullptr;
}

CInputKey::CInputKey() : m_table(DefaultInitialsTable()) { m_index.reserve(1000); }

CInputKey::~CInputKey() { SaveUsageCounts(); }

void CInputKey::Clear() {
    // Both vectors are emptied together, since Search pairs them by position.
    m_index.clear();
    m_searchKeys.clear();
    m_results.clear();
}

CKeyGhostStruct CInputKey::MakeEntry(const char* key, const char* text, uint8_t kind, int32_t commandId,
                                     int32_t scope) {
    CKeyGhostStruct e;
    std::memset(&e, 0, sizeof e);
    CopyField(e.key, sizeof e.key, key ? key : "", 16);
    CopyField(e.text, sizeof e.text, text ? text : "", 19);
    e.kind = kind;
    e.commandId = commandId;
    e.scope = scope;
    return e;
}

void CInputKey::ComputeInitials(CKeyGhostStruct& entry) const {
    std::memset(entry.initials, 0, sizeof entry.initials);
    int produced = 0;
    auto add = [&](const char* letters, size_t n) {
        // Characters beyond the slots are counted but not stored; MakeSearchKey compares the count
        // with the slots before reading them.
        if (produced < kKeyGhostSlots) {
            std::memcpy(entry.initials[produced], letters, std::min<size_t>(n, 4));
        }
        ++produced;
    };
    const unsigned char* p = reinterpret_cast<const unsigned char*>(entry.text);
    size_t len = strnlen(entry.text, sizeof entry.text);
    for (size_t i = 0; i < len;) {
        unsigned char lead = p[i];
        if (lead < 0x81) {
            if (lead != ' ') {
                char c = static_cast<char>(lead);
                add(&c, 1);
            }
            ++i;
            continue;
        }
        if (i + 1 >= len) break;  // a lead byte without its trail byte
        unsigned char trail = p[i + 1];
        i += 2;
        char c = 0;
        if (lead == 0xA3) {
            // Full-width letters and digits become plain ones: trail 0xC3 gives 'C', trail 0xB5
            // gives 0x35, '5'.
            if (trail >= 0xC1 && trail <= 0xDA) c = static_cast<char>('A' + trail - 0xC1);
            else if (trail >= 0xB0 && trail <= 0xB9) c = static_cast<char>(trail - 0x80);
            if (c) add(&c, 1);
        } else if (lead >= 0xB0 && lead <= 0xF7 && trail >= 0xA1 && trail <= 0xFE) {
            char letters[4] = {};
            // The table has 94 cells of 4 letters for each lead byte: 0xB1 0xA3 reads at (1 * 94 +
            // 2) * 4 = 384. Without a table the character still takes a slot, an empty one.
            if (m_table) std::memcpy(letters, m_table + ((lead - 0xB0) * 94 + (trail - 0xA1)) * 4, 4);
            add(letters, strnlen(letters, 4));
        } else if (lead == 0xA2) {
            if (trail >= 0xC5 && trail <= 0xCE) c = static_cast<char>(trail - 0x94);
            else if (trail >= 0xE5 && trail <= 0xEE) c = static_cast<char>(trail - 0xB4);
            if (c) add(&c, 1);
        }
    }
    entry.initialsCount = std::min(produced, kKeyGhostMaxInitials);
}

void CInputKey::AddEntry(const CKeyGhostStruct& entry) {
    if (!entry.key[0]) return;
    CKeyGhostStruct e = entry;
    ComputeInitials(e);
    for (size_t i = 0; i < m_index.size(); ++i) {
        // Keys are unique: a repeated one replaces the older entry in place, in both vectors.
        if (std::strcmp(m_index[i].key, e.key) == 0) {
            m_index[i] = e;
            m_searchKeys[i] = MakeSearchKey(e);
            return;
        }
    }
    if (m_index.size() == m_index.capacity()) m_index.reserve(m_index.size() + 1000);
    m_index.push_back(e);
    m_searchKeys.push_back(MakeSearchKey(e));
}

CInputKey::SSearchKey CInputKey::MakeSearchKey(const CKeyGhostStruct& e) {
    SSearchKey k = {};
    size_t keyLength = strnlen(e.key, sizeof e.key - 1);
    std::memcpy(k.key, e.key, keyLength);
    k.keyLength = static_cast<uint8_t>(keyLength);
    k.scope = e.scope;
    if (e.initialsCount < 1 || e.initialsCount > kKeyGhostSlots) return k;
    for (int i = 0; i < e.initialsCount; ++i) {
        // A character with no known letter ends here with initialsLength still 0, so the entry is
        // found by its key alone.
        if (!e.initials[i][0]) return k;
        k.initials[i] = e.initials[i][0];
        if (e.initials[i][1]) k.severalReadings = true;
    }
    k.initialsLength = static_cast<uint8_t>(e.initialsCount);
    return k;
}

void CInputKey::AddSymbol(const char* code, const char* name) {
    if (!code || !*code || !name || !*name) return;
    // Scope 2 entries are seen only by a search in mode 2, those of AddCodeList (scope 1) in mode
    // 1, and commands and formulas (scope 0) in each mode.
    AddEntry(MakeEntry(code, name, KEYGHOST_SYMBOL, 0, 2));
}

void CInputKey::AddCodeList(size_t count, const SSymbolInfo* records) {
    for (size_t i = 0; i < count; ++i) {
        // One byte longer than the record's field, so a field filled to its end still gets a NUL.
        char code[sizeof records[i].code + 1] = {};
        char name[sizeof records[i].name + 1] = {};
        std::memcpy(code, records[i].code, sizeof records[i].code);
        std::memcpy(name, records[i].name, sizeof records[i].name);
        AddEntry(MakeEntry(code, name, KEYGHOST_SYMBOL, 0, 1));
    }
}

void CInputKey::LoadCommands(const std::string& folder) {
    // The folder must end with its separator, as the name is simply appended. A missing file only
    // skips the commands.
    std::string path = folder + "normalcmd.dat";
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        std::vector<char> buffer(kCommandFileBytes);
        size_t got = std::fread(buffer.data(), 1, buffer.size(), f);
        std::fclose(f);
        // A cut-off last record is ignored: 100 bytes read give two records, up to byte 88.
        for (size_t at = 0; at + kCommandRecordBytes <= got; at += kCommandRecordBytes) {
            int32_t id;
            std::memcpy(&id, &buffer[at], 4);
            CKeyGhostStruct e = MakeEntry("", "", KEYGHOST_COMMAND, id, 0);
            CopyField(e.key, sizeof e.key, &buffer[at + 4], 16);
            CopyField(e.text, sizeof e.text, &buffer[at + 20], 19);
            UpperAscii(e.key);
            UpperAscii(e.text);
            AddEntry(e);
        }
    }
    if (m_formulas) {
        for (const auto& f : m_formulas()) {
            CKeyGhostStruct e = MakeEntry(f.first.c_str(), f.second.c_str(), KEYGHOST_FORMULA, 0, 0);
            UpperAscii(e.key);
            UpperAscii(e.text);
            AddEntry(e);
        }
    }
    // Last, because counts are matched by key to entries already in the index.
    LoadUsageCounts();
}

void CInputKey::LoadUsageCounts() {
    IKeyUsageStore* store = m_store ? m_store : DefaultKeyUsageStore();
    std::vector<IKeyUsageStore::SValue> values;
    if (!store || !store->Read(values)) return;
    size_t taken = 0;
    for (const auto& v : values) {
        if (!v.isDword) continue;
        if (++taken > kMaxUsageValues) break;
        // The low byte is the count plus 1: 6 means 5 uses, and 0 or anything above 101 is passed
        // over.
        uint32_t b = v.value & 0xFF;
        if (b < 1 || b > 101) continue;
        for (CKeyGhostStruct& e : m_index) {
            if (v.name == e.key) {
                e.usage = b - 1;
                break;
            }
        }
    }
}

void CInputKey::SaveUsageCounts() {
    IKeyUsageStore* store = m_store ? m_store : DefaultKeyUsageStore();
    if (!store) return;
    std::vector<CKeyGhostStruct> order = m_index;
    // Most used first, so the cut at 30 drops the least used and the first zero ends the list.
    std::stable_sort(order.begin(), order.end(),
                     [](const CKeyGhostStruct& a, const CKeyGhostStruct& b) { return a.usage > b.usage; });
    std::vector<std::pair<std::string, uint32_t>> values;
    for (const CKeyGhostStruct& e : order) {
        if (e.usage == 0 || values.size() == kMaxUsageValues) break;
        // Stored as count + 1, which is what reading takes off again.
        values.emplace_back(e.key, std::min<uint32_t>(e.usage, 100) + 1);
    }
    store->Replace(values);
}

int CInputKey::Search(const char* text, int mode) {
    m_results.clear();
    if (!text) return 0;
    size_t textLen = std::strlen(text);
    for (size_t k = 0; k < m_searchKeys.size(); ++k) {
        const SSearchKey& s = m_searchKeys[k];
        if (s.scope != 0 && s.scope != mode) continue;
        // An entry can be listed twice, once for its key and once for its initials.
        if (ContainsShort(s.key, s.keyLength, text, textLen)) m_results.push_back(m_index[k]);
        // Typed text over 5 bytes is tested against keys only.
        if (s.initialsLength == 0 || textLen > 5) continue;
        if (s.severalReadings) {
            SearchAllReadings(m_index[k], text, textLen);
        } else if (ContainsShort(s.initials, s.initialsLength, text, textLen)) {
            m_results.push_back(m_index[k]);
            CKeyGhostStruct& hit = m_results.back();
            std::memset(hit.shown, 0, sizeof hit.shown);
            std::memcpy(hit.shown, s.initials, s.initialsLength);
        }
    }
    return static_cast<int>(m_results.size());
}

// Every combination of the characters' readings is a way to type the name.
void CInputKey::SearchAllReadings(const CKeyGhostStruct& e, const char* text, size_t textLength) {
    // Search calls this only when each character has at least one letter, so n is at least 1 and
    // combo holds no NUL inside. An entry is added once for each combination that matches.
    int n = e.initialsCount;
    int pick[kKeyGhostSlots] = {};
    for (;;) {
        char combo[kKeyGhostSlots + 1] = {};
        for (int i = 0; i < n; ++i) combo[i] = e.initials[i][pick[i]];
        if (ContainsShort(combo, static_cast<size_t>(n), text, textLength)) {
            m_results.push_back(e);
            CKeyGhostStruct& hit = m_results.back();
            std::memset(hit.shown, 0, sizeof hit.shown);
            std::memcpy(hit.shown, combo, n);
        }
        // Counts like an odometer from the last character: with readings AB and CD the order is
        // AC, AD, BC, BD. A slot has 4 letters, so position 3 is the last.
        int i = n - 1;
        for (; i >= 0; --i) {
            if (pick[i] < 3 && e.initials[i][pick[i] + 1]) {
                ++pick[i];
                break;
            }
            pick[i] = 0;
        }
        if (i < 0) break;
    }
}

std::string FormatInputLine(const CKeyGhostStruct& r) {
    std::string line(19, ' ');
    const char* shown = DisplayText(r);
    size_t shownLen = strnlen(shown, 19);
    line.replace(0, shownLen, shown, shownLen);
    size_t nameLen = strnlen(r.text, sizeof r.text);
    if (nameLen == 0 || nameLen >= 20) return line;
    // A name of 16 bytes or more cannot end at column 15: it starts at column 0 instead.
    size_t start = nameLen <= 15 ? 15 - nameLen : 0;
    // A name of 8 bytes starts at 7 and the line is then 15 bytes long; where the two overlap, the
    // name covers the shown text.
    line.replace(start, nameLen, r.text, nameLen);
    line.resize(start + nameLen);
    return line;
}

std::vector<std::string> BuildInputLines(std::vector<CKeyGhostStruct>& results, const char* typed) {
    // The list shows at most 100 lines: only the first 100 of the order need sorting.
    const size_t kMaxLines = 100;
    std::vector<SListOrder> order(results.size());
    for (size_t i = 0; i < results.size(); ++i) order[i] = MakeListOrder(results[i], i);
    const size_t shownCount = std::min(order.size(), kMaxLines);
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shownCount), order.end());
    std::vector<CKeyGhostStruct> ordered;
    std::vector<std::string> lines;
    ordered.reserve(shownCount);
    lines.reserve(shownCount);
    for (size_t k = 0; k < shownCount; ++k) {
        const CKeyGhostStruct& r = results[order[k].index];
        bool exact = std::strcmp(DisplayText(r), typed) == 0;
        // An exact match goes to the front even past more used entries: typed "MA" with MACD
        // (usage 5) before MA (usage 2) ends as MA, MACD. It keeps its place if the first line is
        // an exact match used at least as often.
        bool firstHolds = !ordered.empty() && std::strcmp(DisplayText(ordered[0]), typed) == 0 &&
                          ordered[0].usage >= r.usage;
        if (exact && !firstHolds) {
            ordered.insert(ordered.begin(), r);
            lines.insert(lines.begin(), FormatInputLine(r));
        } else {
            ordered.push_back(r);
            lines.push_back(FormatInputLine(r));
        }
    }
    // results is cut and reordered to match, so lines[i] describes results[i].
    results.assign(ordered.begin(), ordered.end());  // keeps the search's capacity for the next keystroke
    return lines;
}
