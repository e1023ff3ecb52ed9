/*
 * Keeps the process-wide client state beside the context: commodity records, spot quotes and
 * themes, and routes incoming quote packets. A spot reply updates the quote map and adds a record
 * for each code newly reported, both under one lock, and readers get copies taken under that lock.
 * A packet goes to the context and its windows first and to the catalogue's dispatcher last. The
 * object is created on first use and stays until it is destroyed explicitly.
 */
#include "clientcommon.h"

#include <cstring>

#include "clientpublic.h"
#include "framelogic.h"
#include "quotecatalog.h"
#include "yav_fs.h"

namespace {
// Returns the pointer by reference so that creation and destruction can assign it; as a local
// static it is ready whenever first asked for.
CClientCommon*& Slot() {
    static CClientCommon* instance = nullptr;
    return instance;
}
}  // namespace

CClientCommon* CClientCommon::Instance() {
    if (!Slot()) Slot() = new CClientCommon;
    return Slot();
}

CClientCommon* CClientCommon::Existing() { return Slot(); }

void CClientCommon::DestroyInstance() {
    delete Slot();
    Slot() = nullptr;
}

CClientCommon::CClientCommon() : m_context(CPublic::Instance()) {
    m_interfaceFolder = m_context->GetProgramFolder() + "interface";
    m_interfaceFolder += yavos::kPathSeparator;
    m_themes[0] = STheme{"深黑", 0};
    m_themes[1] = STheme{"银白", 1};
    m_themes[2] = STheme{"雪白", 2};
    LoadHideArrows();
}

CClientCommon::~CClientCommon() {
    FreeHideArrows();
    delete[] m_quoteItems;
}

int CClientCommon::PostRefreshMain() {
    yavos::WindowHandle main = m_context->FindWindow(WNDKIND_MAINCLIENT, WNDGROUP_LOOKUP);
    if (!main || !yavos::IsWindowAlive(main)) return 0;
    return yavos::PostWindowMessage(main, WM_REFRESH_MAIN, 0, 0) ? 1 : 0;
}

CString CClientCommon::GetCommodityName(const char* code) const {
    SCommodityRecord r = GetCommodityRecord(code);
    // strnlen stops at the field's size, so a name that fills it without a terminator is still
    // read within bounds.
    return CString(r.name, static_cast<int>(strnlen(r.name, sizeof r.name)));
}

// The match ignores case. A null or unknown code gives an all-zero record, hence an empty name,
// and the result is a copy that stays valid after the lock is released.
SCommodityRecord CClientCommon::GetCommodityRecord(const char* code) const {
    SCommodityRecord found;
    std::memset(&found, 0, sizeof found);
    std::lock_guard<std::mutex> hold(m_commodityLock);
    for (const SCommodityRecord& r : m_commodities) {
        CString c(r.code, static_cast<int>(strnlen(r.code, sizeof r.code)));
        if (code && c.CompareNoCase(code) == 0) return r;
    }
    return found;
}

void CClientCommon::CopyCommodityMap(std::map<CString, SSpotQuoteRecord>& out) const {
    out.clear();
    std::lock_guard<std::mutex> hold(m_commodityLock);
    out = m_commodityMap;
}

void CClientCommon::ApplySpotReply(const SChartReply& reply) {
    CQuoteCatalog* catalog = CQuoteCatalog::Instance();
    std::map<CString, CString> names;
    // Returns -1 for a code the catalogue lacks. It also notes the name on the way, which the loop
    // below needs for the new records.
    auto decimalsOf = [&](const char* code) {
        SCatalogItem item;
        item.code = code;
        if (!catalog->GetItem(item)) return -1;
        names[code] = item.name;
        return static_cast<int>(item.decimals);
    };
    // Held across the catalogue lookups too; std::mutex is not recursive, so nothing called from
    // here may take this lock again.
    std::lock_guard<std::mutex> hold(m_commodityLock);
    for (const CString& code : ::ApplySpotReply(m_commodityMap, reply, decimalsOf)) {
        SCommodityRecord r;
        std::memset(&r, 0, sizeof r);
        // Copying one byte less than the field into a zeroed record keeps the terminator.
        std::strncpy(r.code, code, sizeof r.code - 1);
        std::strncpy(r.name, names[code], sizeof r.name - 1);
        m_commodities.push_back(r);
    }
}

void CClientCommon::ApplySkinTheme() {
    ::ApplySkinTheme(m_context->m_skinType, this, m_context->m_trade.pfnSetSkinAttribute);
}

std::map<int, CClientCommon::STheme> CClientCommon::CopyThemes() const {
    std::lock_guard<std::mutex> hold(m_themeLock);
    return m_themes;
}

// A payload under two bytes counts as type 0 and is still broadcast. Type 0x1000 is loaded first,
// then broadcast like the others.
void OnQuotePacket(CPublic& context, const char* payload, size_t length) {
    uint16_t type = 0;
    if (length >= 2) std::memcpy(&type, payload, 2);
    if (type == 0x1000) {
        context.LoadSymbolTable(payload, length);
    }
    if (type == 0x0600) {
        // The pending mark is cleared by a reply of any serial, but only one matching the current
        // request is broadcast, so windows do not get an answer to an older request. The
        // dispatcher below receives both.
        context.m_historyPending = 0;
        uint16_t serial = 0;
        if (length >= 4) std::memcpy(&serial, payload + 2, 2);
        if (length >= 4 && serial == context.m_requestSerial) context.BroadcastQuotePacket(payload, length);
    } else {
        context.BroadcastQuotePacket(payload, length);
    }
    CQuoteCatalog::Instance()->DispatchQuoteReply(payload, static_cast<int>(length));
}

void RequestCodeTable(CPublic& context) {
    char request[8];
    CQuoteCatalog::BuildHeader(0x1A00, request);
    // The header fills the first four bytes; the other four would go out uninitialised without
    // this.
    std::memset(request + 4, 0, 4);
    context.AskData(request, sizeof request);
}

void RequestFirstSymbolPage() {
    CQuoteCatalog* catalog = CQuoteCatalog::Instance();
    // Without symbols there is no first page to ask for; otherwise rows 1 to 50 are requested.
    if (catalog->SymbolCount() == 0) return;
    SChartListKey key = {};
    key.firstRow = 1;
    key.rowCount = 50;
    catalog->RequestSymbolList(key);
}
