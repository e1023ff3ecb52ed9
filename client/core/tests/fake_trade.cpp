/*
 * Plays the trade and drawing-tool libraries in memory: FakeLoader supplies Load, Find and Free,
 * and Find returns functions defined here instead of addresses in a real DLL. Several exports log
 * their calls in the shared FakeLibraries object, and others answer from values a test has put
 * there. A test therefore sets the switches, runs the core and then reads the record. That object
 * lives for the whole process, so Reset has to come first to drop what an earlier test left.
 * Message boxes are replaced by silent hooks during static initialisation.
 */
#include "fake_trade.h"

#include <cstring>
#include <map>

#include "afxstr.h"
#include "clientpublic.h"
#include "coremsgbox.h"
#include "languagetable.h"
#include "graphoroapi.h"
#include "tradeapi.h"

namespace {

FakeLibraries& F() { return FakeLibraries::Get(); }
// Their addresses serve as the module handles and their values are never used: Find and Free tell
// the libraries apart by comparing pointers.
int kTradeModule, kGraphoroModule;

void* InitDialog(void*) { F().calls.push_back("InitDialog"); return nullptr; }
void MoveDlg(int, int, int, int) { F().calls.push_back("MoveDlg"); }
int DestoryDialog() { F().calls.push_back("DestoryDialog"); return 1; }
int Link2Server(void*, unsigned, const char* user, const char* digest, const char* h1, int p1, const char* h2, int p2,
                const char* h3, int p3, const char* h4, int p4, const char* h5, int p5, int cert) {
    F().calls.push_back("Link2Server");
    std::vector<std::string>& a = F().link2ServerArgs;
    // Flattens the call into eight strings: user, digest, five host:port pairs and the certificate
    // number. The assignment drops the previous call's arguments, so the record shows the latest
    // link attempt.
    a = {user, digest};
    const char* hosts[] = {h1, h2, h3, h4, h5};
    int ports[] = {p1, p2, p3, p4, p5};
    for (int i = 0; i < 5; ++i) a.push_back(std::string(hosts[i]) + ":" + std::to_string(ports[i]));
    a.push_back(std::to_string(cert));
    return F().link2ServerResult;
}
void UnLink() { F().calls.push_back("UnLink"); }
int QuickOrder(int, const char*, double, int) { F().calls.push_back("QuickOrder"); return 1; }
int GetCustomUnit(const char*, float*, float*, int*) { return 0; }
void UpdateQuote(const char* bytes, int length, int) {
    F().quoteLengths.push_back(length);
    // Copied by explicit length, so NUL bytes inside a packet are kept and the record outlives the
    // caller's buffer.
    F().quoteBytes.push_back(std::string(bytes, static_cast<size_t>(length)));
}
int MenuCmd(int, int) { return 1; }
bool ChangePassword(int, const char*, const char*) { return true; }
bool SHA1Encrypt(const char*, int, char* out, int* outLength) {
    // Exactly 40 characters are written without a terminating NUL; the caller learns the length
    // through outLength.
    std::memset(out, 'a', 40);
    *outLength = 40;
    return true;
}
void ChangeRecvWnd(void*, unsigned) { F().calls.push_back("ChangeRecvWnd"); }
void RegRecvWnd(void*, unsigned) {}
void SetInterfaceColor(const void*) {}
bool GetUserStatus() { return false; }
void Refresh() { F().calls.push_back("Refresh"); }
int IsNeedChangePwd() { return 0; }
int GetUserInfo(char*, int) { return 0; }
int GetUpdateLink(char* out) {
    // With no link set the answer is 0 and out is left untouched.
    if (F().updateLink.empty()) return 0;
    std::strcpy(out, F().updateLink.c_str());
    return 1;
}
int GetFundSignStatus(char*) { return 0; }
int GetCurSelTab() { return -1; }
void* InitWnd(void*, int, int) { return nullptr; }
int MoveWnd(int, int, int, int, int) { return 0; }
int NotifyTrade(unsigned, int, intptr_t) { return 0; }
int GetAccessCtrl() { return F().accessCtrl; }
void SetSkinAttribute(CSkinAttributeMap*) {}
int GetQuoteSymbolAttrib(CString* triples) {
    int n = 0;
    // Each code fills three neighbouring strings, so the second one (n = 1) goes to triples[3] to
    // triples[5] with its code in triples[4]. The array must hold three strings per code, while
    // the return value counts codes.
    for (const std::string& code : F().symbolCodes) {
        triples[3 * n] = "name";
        triples[3 * n + 1] = code.c_str();
        triples[3 * n + 2] = "1";
        ++n;
    }
    return n;
}
void RegQuoteDateChannel(void*, int) {}
void GetTradePW(char*) {}

void GraphoroStub() {}

const std::map<std::string, void*>& TradeExports() {
    // The casts erase the signatures, so the core must call each address with exactly the
    // parameter types declared above; a mismatch would not be caught by the compiler.
    static const std::map<std::string, void*> exports = {
        {"InitDialog", (void*)&InitDialog}, {"MoveDlg", (void*)&MoveDlg}, {"DestoryDialog", (void*)&DestoryDialog},
        {"Link2Server", (void*)&Link2Server}, {"UnLink", (void*)&UnLink}, {"QuickOrder", (void*)&QuickOrder},
        {"GetCustomUnit", (void*)&GetCustomUnit}, {"UpdateQuote", (void*)&UpdateQuote}, {"MenuCmd", (void*)&MenuCmd},
        {"ChangePassword", (void*)&ChangePassword}, {"SHA1Encrypt", (void*)&SHA1Encrypt},
        {"ChangeRecvWnd", (void*)&ChangeRecvWnd}, {"RegRecvWnd", (void*)&RegRecvWnd},
        {"SetInterfaceColor", (void*)&SetInterfaceColor}, {"GetUserStatus", (void*)&GetUserStatus},
        {"Refresh", (void*)&Refresh}, {"IsNeedChangePwd", (void*)&IsNeedChangePwd}, {"GetUserInfo", (void*)&GetUserInfo},
        {"GetUpdateLink", (void*)&GetUpdateLink}, {"GetFundSignStatus", (void*)&GetFundSignStatus},
        {"GetCurSelTab", (void*)&GetCurSelTab}, {"InitWnd", (void*)&InitWnd}, {"MoveWnd", (void*)&MoveWnd},
        {"NotifyTrade", (void*)&NotifyTrade}, {"GetAccessCtrl", (void*)&GetAccessCtrl},
        {"SetSkinAttribute", (void*)&SetSkinAttribute}, {"GetQuoteSymbolAttrib", (void*)&GetQuoteSymbolAttrib},
        {"RegQuoteDateChannel", (void*)&RegQuoteDateChannel}, {"GetTradePW", (void*)&GetTradePW}};
    return exports;
}

void* Load(const char* name) {
    std::string n = name;
    // The comma expression counts the load and then yields the handle. A library switched off, or
    // a name in different case, falls through to nullptr and is not counted.
    if (n == "trade.dll" && !F().tradeMissing) return ++F().loads, &kTradeModule;
    if (n == "Graphoro.dll" && !F().graphoroMissing) return ++F().loads, &kGraphoroModule;
    return nullptr;
}

void* Find(void* module, const char* name) {
    // Checked before the module, so a name listed here is missing from both libraries.
    if (F().missingExports.count(name)) return nullptr;
    if (module == &kTradeModule) {
        auto it = TradeExports().find(name);
        return it == TradeExports().end() ? nullptr : it->second;
    }
    // The drawing tools are never called through in these tests; any address will do.
    return module == &kGraphoroModule ? reinterpret_cast<void*>(&GraphoroStub) : nullptr;
}

void Free(void* module) {
    ++F().frees;
    // Any handle other than the trade module's is logged as Graphoro.dll.
    F().freed.push_back(module == &kTradeModule ? "trade.dll" : "Graphoro.dll");
}

}  // namespace

FakeLibraries& FakeLibraries::Get() {
    static FakeLibraries fake;
    return fake;
}

// Assigning a new object brings back the member defaults, such as link2ServerResult 1, and empties
// the records. The instance itself stays where it is, so references from Get remain valid.
void FakeLibraries::Reset() { *this = FakeLibraries(); }

const SLibraryLoader& FakeLoader() {
    static const SLibraryLoader loader = {&Load, &Find, &Free};
    return loader;
}

namespace {
void QuietBox(const char*, const char*, unsigned, void*) {}
void QuietLoadFailure(LPCTSTR) {}
// Installed before any test runs.
const bool g_silenced = (SilenceCoreBoxes(), true);
}  // namespace

// Sets the same three hooks on every call. It runs once through g_silenced and again in the frame
// logic fixture's TearDown, after the context is gone.
void SilenceCoreBoxes() {
    SetCoreMessageBox(&QuietBox);
    SetPublicTextBoxRecorder([](int, unsigned, const char*) {});
    CLanguageTable::SetLoadFailureNotifier(&QuietLoadFailure);
}
