// CInputKey: the process-wide index of everything quick input can find: symbols of the code
// list and of the spot catalogue, menu commands of "normalcmd.dat" and Formula's indicators,
// each with the pinyin initials of its text. One per process; the main frame deletes it on exit,
// which saves the usage counts. User-interface thread only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct SSymbolInfo;

const int kKeyGhostSlots = 5;
const int kKeyGhostMaxInitials = 20;

struct CKeyGhostStruct {
    char key[17];
    char text[20];
    char shown[9];
    char initials[kKeyGhostSlots][5];
    int32_t initialsCount;
    uint8_t kind;  // 0 symbol, 2 command, 3 indicator formula
    uint32_t usage;
    int32_t commandId;
    int32_t scope;  // 0 every page, 1 the market page, 2 the continuous spot page
};

enum { KEYGHOST_SYMBOL = 0, KEYGHOST_COMMAND = 2, KEYGHOST_FORMULA = 3 };

// The usage counts' store: the registry key on Windows, memory in tests.
class IKeyUsageStore {
public:
    struct SValue {
        std::string name;
        bool isDword;
        uint32_t value;
    };
    virtual ~IKeyUsageStore() {}
    // False when the key cannot be opened.
    virtual bool Read(std::vector<SValue>& values) = 0;
    // Deletes and recreates the key (volatile), then writes the values; false when it cannot.
    virtual bool Replace(const std::vector<std::pair<std::string, uint32_t>>& values) = 0;
};
IKeyUsageStore* DefaultKeyUsageStore();
// The program's "PY_DATA" resource 1011 when it is there at its full size, else null.
const uint8_t* DefaultInitialsTable();

class CInputKey {
public:
    static const size_t kInitialsTableBytes = 72 * 94 * 4;

    static CInputKey* Instance();
    static CInputKey* Existing();
    // Saves the usage counts and deletes the index.
    static void DestroyInstance();

    // The initials table (27,072 bytes, kept by the caller); the program's resource by default.
    void SetInitialsTable(const uint8_t* table) { m_table = table; }
    void SetUsageStore(IKeyUsageStore* store) { m_store = store; }
    // Formula's indicator set 0 as (code, name) pairs; unset, no indicators are listed.
    void SetFormulaSource(std::function<std::vector<std::pair<std::string, std::string>>()> source) {
        m_formulas = std::move(source);
    }

    void Clear();
    // Command file (from the folder, ending with a separator), indicators, then usage counts.
    void LoadCommands(const std::string& folder);
    void LoadUsageCounts();
    void SaveUsageCounts();
    void AddCodeList(size_t count, const SSymbolInfo* records);
    void AddSymbol(const char* code, const char* name);
    void AddEntry(const CKeyGhostStruct& entry);
    // Results in index order; text is the upper-case typed text; mode 1 market, 2 spot page.
    int Search(const char* text, int mode);

    const std::vector<CKeyGhostStruct>& Index() const { return m_index; }
    std::vector<CKeyGhostStruct>& Results() { return m_results; }

    void ComputeInitials(CKeyGhostStruct& entry) const;
    static CKeyGhostStruct MakeEntry(const char* key, const char* text, uint8_t kind, int32_t commandId,
                                     int32_t scope);

    CInputKey();
    ~CInputKey();

private:
    CInputKey(const CInputKey&) = delete;
    CInputKey& operator=(const CInputKey&) = delete;

    // What a keystroke's search reads of an entry, kept beside the index (same order) in a few
    // bytes so that a search over thousands of entries stays in the cache.
    struct SSearchKey {
        char key[17];
        uint8_t keyLength;
        char initials[kKeyGhostSlots];  // the first reading of each character
        uint8_t initialsLength;         // 0: no complete initials, never matched by them
        bool severalReadings;           // some character has more than one initial
        int32_t scope;
    };
    static SSearchKey MakeSearchKey(const CKeyGhostStruct& e);
    void SearchAllReadings(const CKeyGhostStruct& e, const char* text, size_t textLength);

    std::vector<CKeyGhostStruct> m_index;
    std::vector<SSearchKey> m_searchKeys;
    std::vector<CKeyGhostStruct> m_results;
    const uint8_t* m_table = nullptr;
    IKeyUsageStore* m_store = nullptr;
    std::function<std::vector<std::pair<std::string, std::string>>()> m_formulas;
};

// The dialog's list over the last search (sorted, exact match first, at most 100 lines); the
// result array is reordered to match the lines.
std::vector<std::string> BuildInputLines(std::vector<CKeyGhostStruct>& results, const char* typed);
// One 19-character line: the display text from column 0, a name of 1-15 bytes ending at
// column 15; names of 16-19 bytes start at column 0 instead.
std::string FormatInputLine(const CKeyGhostStruct& result);
