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
#include "spotquotemap.h"
#include "yav_msg.h"

class CPublic;
struct SChartReply;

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
    // The singleton when it exists, else null (never creates one).
    static CClientCommon* Existing();

    CClientCommon();
    ~CClientCommon() override;

    CString GetInterfaceFolder() const { return m_interfaceFolder; }
    // Builds the colour set of the context's skin type and lends the registry to Trade.
    void ApplySkinTheme();
    void SetBackgroundColor(uint32_t argb) override { m_backgroundColor = argb; }
    uint32_t GetBackgroundColor() const { return m_backgroundColor; }
    std::map<int, STheme> CopyThemes() const;
    // The collapsible panes' hide arrows, state 0 or 1, drawn into the window at (left, top);
    // nothing while the image is missing.
    void DrawBottomHideArrow(yavos::WindowHandle w, int state, int l, int t, int r, int b) { DrawHideArrow(0, w, state, l, t, r, b); }
    void DrawTopHideArrow(yavos::WindowHandle w, int state, int l, int t, int r, int b) { DrawHideArrow(1, w, state, l, t, r, b); }
    void DrawLeftHideArrow(yavos::WindowHandle w, int state, int l, int t, int r, int b) { DrawHideArrow(2, w, state, l, t, r, b); }
    void DrawRightHideArrow(yavos::WindowHandle w, int state, int l, int t, int r, int b) { DrawHideArrow(3, w, state, l, t, r, b); }
    // (Re)loads the four arrow images from the interface folder.
    void LoadHideArrows();
    // Frees them; the program does so before it shuts GDI+ down.
    void FreeHideArrows();
    // WM_REFRESH_MAIN to the main client window (kind 11, group 2): the post's result, or 0.
    int PostRefreshMain();

    // The spot symbols' quote records by code, and their names, kept from the spot quote
    // server's replies (ApplySpotReply); the spot quote table reads them.
    CString GetCommodityName(const char* code) const;
    SCommodityRecord GetCommodityRecord(const char* code) const;
    void CopyCommodityMap(std::map<CString, SSpotQuoteRecord>& out) const;
    // Takes a decoded list row, row push or day reset into the records; a code new to them
    // gets its name and decimal count from the quote catalogue (codes it lacks are left out).
    void ApplySpotReply(const SChartReply& reply);
    int m_quoteItemBytes = 0;
    char* m_quoteItems = nullptr;

    CPublic* m_context;
    uint16_t m_clientId = 1;
    int m_currentPage = 0;  // main client page id minus 1235

private:
    struct SHideArrows;
    void DrawHideArrow(int which, yavos::WindowHandle window, int state, int left, int top, int right, int bottom);
    CClientCommon(const CClientCommon&) = delete;
    CClientCommon& operator=(const CClientCommon&) = delete;

    mutable std::mutex m_themeLock;
    mutable std::mutex m_commodityLock;
    std::map<CString, SSpotQuoteRecord> m_commodityMap;
    std::vector<SCommodityRecord> m_commodities;
    std::map<int, STheme> m_themes;
    uint32_t m_backgroundColor = 0xFFFFFFFF;
    CString m_interfaceFolder;
    SHideArrows* m_hideArrows = nullptr;
};

// The quote side of every packet the main frame receives: the symbol table from a code list,
// the broadcast to registry group 1 (a 0x0600 only when its serial is the current request
// serial) and the chart reply dispatcher.
void OnQuotePacket(CPublic& context, const char* payload, size_t length);
// The code-table request 0x1A00 (8 bytes).
void RequestCodeTable(CPublic& context);
// The first page of the spot symbol list, once the catalogue holds a symbol.
void RequestFirstSymbolPage();
