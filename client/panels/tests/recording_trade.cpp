/*
 * Stands in for Trade's exports with plain functions that log what they are asked and answer from
 * preset values. The functions carry no object of their own, so they all reach one process-wide
 * RecordingTrade through R(). Install resets that object and then fills the caller's function
 * table; code under test calls through the table, and a test reads the log afterwards. Answers
 * therefore have to be set after Install, or the reset wipes them.
 */
#include "recording_trade.h"

#include <cstdio>
#include <cstring>

#include "afxstr.h"
#include "tradeapi.h"
#ifdef _WIN32
#include <windows.h>
#endif

namespace {

RecordingTrade& R() { return RecordingTrade::Get(); }

// Puts a space before each number, so a name plus Join({0, 4096}) reads "InitWnd 0 4096" and tests
// can compare whole strings.
std::string Join(std::initializer_list<long long> v) {
    std::string s;
    for (long long x : v) s += " " + std::to_string(x);
    return s;
}

void* InitWnd(void* parent, int panel, int mask) {
    // Logged before makePanels is looked at, so a refused panel still shows up as a request.
    R().calls.push_back("InitWnd" + Join({panel, mask}));
    if (!R().makePanels) return nullptr;
#ifdef _WIN32
    // A real child window, which Windows destroys together with its parent, so the fake keeps no
    // handle to release.
    HWND w = ::CreateWindowExA(0, "STATIC", ("panel " + std::to_string(panel)).c_str(), WS_CHILD | WS_VISIBLE, 0, 0,
                               10, 10, static_cast<HWND>(parent), nullptr, nullptr, nullptr);
    return w;
#else
    (void)parent;
    return nullptr;
#endif
}
int MoveWnd(int l, int t, int r, int b, int panel) {
    R().calls.push_back("MoveWnd" + Join({l, t, r, b, panel}));
    return 1;
}
int NotifyTrade(unsigned m, int panel, intptr_t lp) {
    R().calls.push_back("NotifyTrade" + Join({static_cast<long long>(m), panel, static_cast<long long>(lp)}));
    return 1;
}
int GetAccessCtrl() { return R().accessMask; }
void RegRecvWnd(void*, unsigned m) { R().calls.push_back("RegRecvWnd" + Join({static_cast<long long>(m)})); }
// Quotes go to their own two lists, not to calls; both grow together, so quotePanels[i] belongs to
// quotes[i]. The explicit length keeps zero bytes inside the record.
void UpdateQuote(const char* bytes, int length, int panel) {
    R().quotes.push_back(std::string(bytes, static_cast<size_t>(length)));
    R().quotePanels.push_back(panel);
}
// Trade fills at most 500 triples, whatever it lists.
int GetQuoteSymbolAttrib(CString* triples) {
    int n = 0;
    // Testing i + 1 drops a trailing code without an attribute and copes with an empty list. Two
    // symbols fill triples[0] to triples[5] and return 2.
    for (size_t i = 0; i + 1 < R().symbols.size() && n < STradeApi::SYMBOL_TRIPLES; i += 2, ++n) {
        triples[3 * n] = "name";
        triples[3 * n + 1] = R().symbols[i].c_str();
        triples[3 * n + 2] = R().symbols[i + 1].c_str();
    }
    return n;
}
bool GetUserStatus() { return R().loggedIn; }
// The bounds Trade's exports keep: 99 bytes of user text, 9 characters of bank code.
int GetUserInfo(char* out, int selector) {
    // Any selector other than 0 reads userInfo1.
    const std::string& s = selector == 0 ? R().userInfo0 : R().userInfo1;
    std::snprintf(out, 100, "%s", s.c_str());
    return 1;
}
int GetFundSignStatus(char* out) {
    std::snprintf(out, 10, "%s", R().bankCode.c_str());
    return R().signStatus;
}
void GetTradePW(char* out) { std::snprintf(out, 41, "%s", R().tradePassword.c_str()); }
bool SHA1Encrypt(const char* data, int length, char* out, int* outLength) {
    // The text stays readable in place of a hash: "pw" with length 2 gives "h(pw)" and an output
    // length of 5.
    const std::string d = "h(" + std::string(data, static_cast<size_t>(length)) + ")";
    std::snprintf(out, 100, "%s", d.c_str());
    *outLength = static_cast<int>(d.size());
    return true;
}
bool ChangePassword(int kind, const char* oldDigest, const char* newDigest) {
    R().calls.push_back("ChangePassword " + std::to_string(kind) + " " + oldDigest + " " + newDigest);
    return R().changeSent;
}
// The unnamed double is not logged, so a test cannot check it here; the code comes before side and
// panel in the entry.
int QuickOrder(int side, const char* code, double, int panel) {
    R().calls.push_back(std::string("QuickOrder ") + code + Join({side, panel}));
    return R().quickOrderAnswer;
}
int GetCustomUnit(const char* code, float* buy, float* sell, int* position) {
    auto it = R().units.find(code ? code : "");
    // An unknown code returns 0 and leaves the three outputs untouched; a null code is looked up
    // as an empty string.
    if (it == R().units.end()) return 0;
    *buy = it->second.buy;
    *sell = it->second.sell;
    *position = it->second.position;
    return 1;
}

}  // namespace

RecordingTrade& RecordingTrade::Get() {
    // Built on first use and then kept for the whole process, so state carries over between tests
    // until Install runs again.
    static RecordingTrade r;
    return r;
}

void RecordingTrade::Install(STradeApi& api) {
    *this = RecordingTrade();
    api.pfnInitWnd = &InitWnd;
    api.pfnMoveWnd = &MoveWnd;
    api.pfnNotifyTrade = &NotifyTrade;
    api.pfnGetAccessCtrl = &GetAccessCtrl;
    api.pfnRegRecvWnd = &RegRecvWnd;
    api.pfnUpdateQuote = &UpdateQuote;
    api.pfnGetQuoteSymbolAttrib = &GetQuoteSymbolAttrib;
    api.pfnGetUserStatus = &GetUserStatus;
    api.pfnGetUserInfo = &GetUserInfo;
    api.pfnGetFundSignStatus = &GetFundSignStatus;
    api.pfnGetTradePW = &GetTradePW;
    api.pfnSHA1Encrypt = &SHA1Encrypt;
    api.pfnQuickOrder = &QuickOrder;
    api.pfnChangePassword = &ChangePassword;
    api.pfnGetCustomUnit = &GetCustomUnit;
}
