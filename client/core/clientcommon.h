// CClientCommon: what many windows of the main program share for display: the skin themes
// offered, the current skin's background colour, the interface folder, the client id of chart
// requests and the page the main client window shows. One per process, created on first use.
// The price and date texts live in quoteformat.h.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>

#include "afxstr.h"
#include "skinattribute.h"

class CPublic;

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

    CPublic* m_context;
    uint16_t m_clientId = 1;
    int m_currentPage = 0;  // main client page id minus 1235

private:
    CClientCommon(const CClientCommon&) = delete;
    CClientCommon& operator=(const CClientCommon&) = delete;

    mutable std::mutex m_themeLock;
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
