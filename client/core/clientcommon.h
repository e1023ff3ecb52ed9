// CClientCommon: what many windows of the main program share for display: the skin themes
// offered, the current skin's background colour, the interface folder, the client id of chart
// requests and the page the main client window shows. One per process, created on first use.
// The price and date texts live in quoteformat.h.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "afxstr.h"
#include "skinattribute.h"

class CPublic;

#pragma pack(push, 1)
struct SCommodityRecord {
    uint16_t kind;
    char code[11];
    char name[202];
};
#pragma pack(pop)
static_assert(sizeof(SCommodityRecord) == 215, "commodity record");

class CClientCommon : public ISkinDisplay {
public:
    struct STheme {
        CString name;
        int id;
    };

    static CClientCommon* Instance();
    static void DestroyInstance();

    CClientCommon();
    ~CClientCommon() override;

    CString GetInterfaceFolder() const { return m_interfaceFolder; }
    // Builds the colour set of the context's skin type and lends the registry to Trade.
    void ApplySkinTheme();
    void SetBackgroundColor(uint32_t argb) override { m_backgroundColor = argb; }
    uint32_t GetBackgroundColor() const { return m_backgroundColor; }
    std::map<int, STheme> CopyThemes() const;
    // WM_REFRESH_MAIN to the main client window (kind 11, group 2): the post's result, or 0.
    int PostRefreshMain();

    // The commodity table is filled by nothing yet: lookups find nothing.
    CString GetCommodityName(const char* code) const;
    SCommodityRecord GetCommodityRecord(const char* code) const;
    void CopyCommodityMap(std::map<CString, SCommodityRecord>& out) const;
    int m_quoteItemBytes = 0;
    char* m_quoteItems = nullptr;

    CPublic* m_context;
    uint16_t m_clientId = 1;
    int m_currentPage = 0;  // main client page id minus 1235

private:
    CClientCommon(const CClientCommon&) = delete;
    CClientCommon& operator=(const CClientCommon&) = delete;

    mutable std::mutex m_themeLock;
    mutable std::mutex m_commodityLock;
    std::map<CString, SCommodityRecord> m_commodityMap;
    std::vector<SCommodityRecord> m_commodities;
    std::map<int, STheme> m_themes;
    uint32_t m_backgroundColor = 0xFFFFFFFF;
    CString m_interfaceFolder;
};

// The quote side of every packet the main frame receives: the symbol table from a code list,
// the broadcast to registry group 1 (a 0x0600 only when its serial is the current request
// serial) and the chart reply dispatcher.
void OnQuotePacket(CPublic& context, const char* payload, size_t length);
// The code-table request 0x1A00 (8 bytes).
void RequestCodeTable(CPublic& context);
// The first page of the spot symbol list, once the catalogue holds a symbol.
void RequestFirstSymbolPage();
