/*
 * Keeps the state shared by the connection thread and the UI thread, and hands it out as copies
 * taken under locks. Requests go from a field list through the message builder to the link, which
 * is tested and used under one lock. Symbol refreshes build the new records first, carry the live
 * values over and then refill the map, while quote blocks update those live values in place.
 * Logout empties the account's data list by list and then notifies the panels. SendLogout has to
 * run before that cleanup, which erases the session id it needs.
 */
#include "tradesession.h"

#include <cmath>
#include <cstring>
#include <ctime>
#include <mutex>

#include "sessionhelpers.h"
#include "trademsgtype.h"

namespace trade {

namespace {
// Guards only the creation and deletion of the pointer; the session's own members have their own
// locks.
std::mutex g_instanceMutex;
CTradeSession* g_instance = nullptr;
}  // namespace

CTradeSession* CTradeSession::Instance() {
    std::lock_guard<std::mutex> g(g_instanceMutex);
    if (!g_instance) g_instance = new CTradeSession();
    return g_instance;
}

// Pointers handed out by Instance() dangle after this, so other users of the session must have
// finished. A later Instance() call would create a new, empty session.
void CTradeSession::DestroyInstance() {
    std::lock_guard<std::mutex> g(g_instanceMutex);
    delete g_instance;
    g_instance = nullptr;
}

// Starts the relogin clock at construction, so that the first elapsed time is not counted from
// zero.
CTradeSession::CTradeSession() { lastReloginTime.store(static_cast<int64_t>(time(nullptr))); }

CTradeSession::~CTradeSession() = default;

// --- texts ---

SSessionTexts CTradeSession::Texts() const {
    CSessionGuard g(textLock);
    return texts_;
}

std::string CTradeSession::SessionId() const {
    CSessionGuard g(textLock);
    return texts_.sessionId;
}

std::string CTradeSession::AccountId() const {
    CSessionGuard g(textLock);
    return texts_.accountId;
}

std::string CTradeSession::LastError() const {
    CSessionGuard g(textLock);
    return texts_.lastError;
}

void CTradeSession::SetLastError(const std::string& text) {
    CSessionGuard g(textLock);
    texts_.lastError = text;
}

void CTradeSession::SetRefusalText(const std::string& text) {
    CSessionGuard g(textLock);
    // Leaves room for the terminator: a 200-byte text is cut to 127 bytes, and the last byte stays
    // zero from the memset.
    size_t n = text.size() < sizeof refusalText - 1 ? text.size() : sizeof refusalText - 1;
    memset(refusalText, 0, sizeof refusalText);
    memcpy(refusalText, text.data(), n);
}

// --- requests ---

void CTradeSession::SetLink(ITradeLink* link) {
    // The session does not own the link. Taking linkLock here means a link is not replaced while
    // SendRequest is still using it.
    CSessionGuard g(linkLock);
    link_ = link;
}

bool CTradeSession::IsLinkUsable() const {
    CSessionGuard g(linkLock);
    return link_ && link_->IsUsable();
}

void CTradeSession::RequestLinkQuit() {
    CSessionGuard g(linkLock);
    if (link_) link_->RequestQuit();
}

int CTradeSession::SendRequest(std::string&& message) {
    // Held across both the test and the send, so the link cannot be exchanged between them.
    CSessionGuard g(linkLock);
    if (!link_ || !link_->IsUsable()) {
        // Frees the caller's buffer at once; a dropped message is not kept for a later try.
        std::string().swap(message);
        return -1;
    }
    return link_->SendPkg(std::move(message)) == 0 ? 0 : -1;
}

int CTradeSession::BuildAndSend(int msgType, const std::vector<STagField>* fields) {
    std::string msg;
    BuildFixMessage(MsgTypeText(msgType).c_str(), fields, this, SessionId(), msg);
    return SendRequest(std::move(msg));
}

void CTradeSession::SendLogout() {
    // An empty session id means there is no login to end, so nothing is sent and the caller is not
    // told.
    if (SessionId().empty()) return;
    BuildAndSend(TMT_LOGOUT, nullptr);
}

int CTradeSession::QueryPositionHistory(const std::string& accountId, const std::string& start,
                                        const std::string& end) {
    std::vector<STagField> fields;
    AddFieldStr("账户ID", fields, 1, accountId);
    AddFieldStr("开始时间", fields, 8033, start);
    AddFieldStr("结束时间", fields, 8034, end);
    return BuildAndSend(TMT_POSITION_HISTORY, &fields);
}

int QueryHistoryByRange(const std::string& accountId, const std::string& start, const std::string& end) {
    return CTradeSession::Instance()->QueryPositionHistory(accountId, start, end);
}

// --- lists ---

void CTradeSession::CopyMmOrders(int kind, std::vector<CFindOrderRes>& out) const {
    out.clear();
    // A kind outside 0 to 3 yields an empty result here, while ReplaceMmOrders leaves the stored
    // lists unchanged.
    if (kind < 0 || kind > 3) return;
    CSessionGuard g(mmOrdersLock);
    out = mmOrders[kind];
}

void CTradeSession::ReplaceMmOrders(int kind, std::vector<CFindOrderRes> rows) {
    if (kind < 0 || kind > 3) return;
    CSessionGuard g(mmOrdersLock);
    // The old rows end up in the parameter and are destroyed after the guard has released the
    // lock.
    mmOrders[kind].swap(rows);
}

void CTradeSession::CopyBulletinsMarkRead(std::vector<CDeclareTitle>& out) {
    out.clear();
    // Copying and marking happen in one update, so a title arriving in between cannot be marked
    // read without being copied. The caller's copy keeps the earlier flags and can still show
    // which titles were unread.
    bulletins.Update([&](std::vector<CDeclareTitle>& rows) {
        out = rows;
        for (CDeclareTitle& t : rows) t.col[CDeclareTitle::COL_READ] = "1";
        return 0;
    });
}

// --- symbol maps ---

std::string CTradeSession::GetSymbolName(const std::string& code) const {
    if (code.empty()) return std::string();
    CSessionGuard g(mmSymbolsLock);
    std::string name;
    bool found = false;
    // Scans the whole map because the comparison ignores case. The first match in map order wins,
    // and the found flag keeps later ones from replacing it, even if its name is empty.
    mmSymbols.ForEach([&](const std::string&, const CSymbolParam& s) {
        if (!found && EqualsNoCaseMb(s.col[CSymbolParam::COL_CODE], code)) {
            name = s.col[CSymbolParam::COL_NAME];
            found = true;
        }
    });
    return name;
}

bool CTradeSession::CopyMmSymbol(const std::string& code, CSymbolParam& out) const {
    CSessionGuard g(mmSymbolsLock);
    const CSymbolParam* s = mmSymbols.Lookup(code);
    if (!s) return false;
    out = *s;
    return true;
}

void CTradeSession::CopyMmSymbols(std::vector<CSymbolParam>& out) const {
    out.clear();
    CSessionGuard g(mmSymbolsLock);
    out.reserve(mmSymbols.GetCount());
    mmSymbols.ForEach([&](const std::string&, const CSymbolParam& s) { out.push_back(s); });
}

void CTradeSession::ReplaceMmSymbols(std::vector<CSymbolParam> rows) {
    // Held from the first lookup to the last insert, so readers see either the old map or the
    // complete new one. Symbols missing from rows disappear.
    CSessionGuard g(mmSymbolsLock);
    std::vector<std::pair<std::string, CSymbolParam*>> fresh;
    fresh.reserve(rows.size());
    for (CSymbolParam& r : rows) {
        CSymbolParam* rec = new CSymbolParam(std::move(r));
        // The old record must be read before RemoveAll below. Decimals and texts come from the new
        // row; only the live quotes and held lots are carried over.
        if (const CSymbolParam* old = mmSymbols.Lookup(rec->col[CSymbolParam::COL_CODE])) {
            memcpy(rec->liveQuote, old->liveQuote, sizeof rec->liveQuote);
            memcpy(rec->liveInt, old->liveInt, sizeof rec->liveInt);
            rec->sellLots = old->sellLots;
            rec->buyLots = old->buyLots;
        }
        // The key is taken from rec because r has been moved from.
        fresh.emplace_back(rec->col[CSymbolParam::COL_CODE], rec);
    }
    mmSymbols.RemoveAll();
    for (auto& f : fresh) mmSymbols.SetAt(f.first, f.second);
}

bool CTradeSession::CopySpotSymbol(const std::string& code, CBidSymbolInfoRes& out) const {
    CSessionGuard g(spotSymbolsLock);
    const CBidSymbolInfoRes* s = spotSymbols.Lookup(code);
    if (!s) return false;
    out = *s;
    return true;
}

void CTradeSession::CopySpotSymbols(std::vector<CBidSymbolInfoRes>& out) const {
    out.clear();
    CSessionGuard g(spotSymbolsLock);
    out.reserve(spotSymbols.GetCount());
    spotSymbols.ForEach([&](const std::string&, const CBidSymbolInfoRes& s) { out.push_back(s); });
}

void CTradeSession::ReplaceSpotSymbols(std::vector<CBidSymbolInfoRes> rows) {
    CSessionGuard g(spotSymbolsLock);
    std::vector<std::pair<std::string, CBidSymbolInfoRes*>> fresh;
    fresh.reserve(rows.size());
    for (CBidSymbolInfoRes& r : rows) {
        CBidSymbolInfoRes* rec = new CBidSymbolInfoRes(std::move(r));
        if (const CBidSymbolInfoRes* old = spotSymbols.Lookup(rec->col[CBidSymbolInfoRes::COL_CODE])) {
            memcpy(rec->livePrice, old->livePrice, sizeof rec->livePrice);
            // Prices and decimals are carried together, since both came from the same quote
            // record.
            rec->liveDecimals = old->liveDecimals;
        }
        fresh.emplace_back(rec->col[CBidSymbolInfoRes::COL_CODE], rec);
    }
    spotSymbols.RemoveAll();
    for (auto& f : fresh) spotSymbols.SetAt(f.first, f.second);
}

std::vector<std::string>& CTradeSession::ApplyQuoteBlock(std::vector<std::string>& codes, const void* data,
                                                         size_t bytes) {
    const size_t kRecord = 32, kCodeBytes = 11;
    codes.clear();
    if (!data) return codes;
    const unsigned char* p = static_cast<const unsigned char*>(data);
    // Only whole records count: 70 bytes hold two, and the last 6 are ignored.
    size_t n = bytes / kRecord;
    CSessionGuard g(spotSymbolsLock);
    for (size_t i = 0; i < n; ++i, p += kRecord) {
        const char* text = reinterpret_cast<const char*>(p);
        const void* zero = memchr(text, 0, kCodeBytes);  // an unterminated code stops at its field
        std::string code(text, zero ? static_cast<const char*>(zero) - text : kCodeBytes);
        // Added before the lookup, so codes also lists symbols the spot map does not hold.
        codes.push_back(code);
        CBidSymbolInfoRes* s = spotSymbols.Lookup(code);
        if (!s) continue;
        // The byte is signed and acts as a power of ten: a raw price of 12345 with 2 here becomes
        // 123.45.
        int d = static_cast<signed char>(p[11]);
        uint32_t raw[3];
        // The three prices sit at offsets 12, 24 and 28; bytes 16 to 23 are not read. memcpy
        // avoids any need for the block to be aligned.
        memcpy(&raw[0], p + 12, 4);
        memcpy(&raw[1], p + 24, 4);
        memcpy(&raw[2], p + 28, 4);
        double scale = std::pow(10.0, d);
        s->liveDecimals = d;
        for (int k = 0; k < 3; ++k) s->livePrice[k] = static_cast<double>(raw[k]) / scale;
    }
    return codes;
}

// --- logout ---

void CTradeSession::LogoutCleanup() {
    // Only these five texts are cleared; the others, such as accountId and loginStatus, keep their
    // values.
    UpdateTexts([](SSessionTexts& t) {
        t.accountName.clear();
        t.customerName.clear();
        t.sessionId.clear();
        t.lastError.clear();
        t.accountInfoText.clear();
    });
    // The connection thread may still be dispatching and takes the market-maker symbol and
    // order locks in its own order; holding one of them here while taking another could
    // deadlock with it, so every list is emptied under its own lock alone.
    pushedOrders.Clear();
    turnOvers.Clear();
    productInfos.Clear();
    swingOrders.Clear();
    transferForms.Clear();
    push1022Rows.Clear();
    {
        // The rows are swapped out under the lock and destroyed at the outer brace, after it is
        // released, so other threads do not wait for the freeing.
        std::vector<CFindOrderRes> old[4];
        {
            CSessionGuard g(mmOrdersLock);
            for (int k = 0; k < 4; ++k) mmOrders[k].swap(old[k]);
        }
    }
    fundLog.Clear();
    {
        CSessionGuard g(mmSymbolsLock);
        mmSymbols.RemoveAll();
    }
    bulletins.Clear();
    moneyInOutList.Clear();
    push1024Record.Reset();
    preTradeData.Reset();
    orderResult.Reset();
    funds.Reset();
    moneyApplyResult.Reset();

    spotPositions.Clear();
    spotDeals.Clear();
    bidOrders.Clear();
    deliveryMatches.Clear();
    warehouse.ClearForLogout();
    {
        CSessionGuard g(spotSymbolsLock);
        spotSymbols.RemoveAll();
    }

    // Posted last, so that a panel that reads the lists again on this notice finds them already
    // emptied.
    for (int panel = PANEL_MM; panel <= PANEL_FUNDS; ++panel) PostTradeNotify(panel, WM_CLEAR_LISTS);
}

}  // namespace trade
