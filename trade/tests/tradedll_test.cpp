// trade.dll as the main program meets it, under Wine: its export table, its start-up inside
// the load in a program folder of its own (the test program copied there, the library found
// on the path), and the 29 exports against the venue's trade server with placeholder panels.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "trade_server.h"
#include "tradenotify.h"
#include "tradepanel_standins.h"
#include "tradepanels.h"
#include "yav_gui_test.h"

namespace {

const char* const kExports[] = {
    "InitDialog", "MoveDlg", "DestoryDialog", "Link2Server", "UnLink", "QuickOrder", "GetCustomUnit", "UpdateQuote",
    "MenuCmd", "ChangePassword", "SHA1Encrypt", "ChangeRecvWnd", "RegRecvWnd", "SetInterfaceColor", "GetUserStatus",
    "Refresh", "IsNeedChangePwd", "GetUserInfo", "GetUpdateLink", "GetCurSelTab", "GetFundSignStatus", "InitWnd",
    "MoveWnd", "NotifyTrade", "GetAccessCtrl", "SetSkinAttribute", "GetQuoteSymbolAttrib", "RegQuoteDateChannel",
    "GetTradePW"};

const char* const kChildEnv = "YAV_TRADEDLL_CHILD";

std::string ExeFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string p = path;
    return p.substr(0, p.find_last_of('\\'));
}

// The export directory of a loaded module: every name it exports.
std::vector<std::string> ExportNames(HMODULE m, DWORD* functionCount) {
    auto base = reinterpret_cast<const BYTE*>(m);
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& d = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    auto dir = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + d.VirtualAddress);
    auto names = reinterpret_cast<const DWORD*>(base + dir->AddressOfNames);
    std::vector<std::string> out;
    for (DWORD i = 0; i < dir->NumberOfNames; ++i) out.push_back(reinterpret_cast<const char*>(base + names[i]));
    *functionCount = dir->NumberOfFunctions;
    return out;
}

// A program folder in the temporary folder with this test program copied in.
struct ProgramFolder {
    std::string dir, exe;
    std::vector<std::string> files;
    explicit ProgramFolder(const std::string& tag) {
        char tmp[MAX_PATH];
        GetTempPathA(sizeof tmp, tmp);
        dir = std::string(tmp) + "yav_tradedll_" + std::to_string(GetCurrentProcessId()) + "_" + tag;
        CreateDirectoryA(dir.c_str(), nullptr);
        char self[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, self, sizeof self);
        exe = dir + "\\prog.exe";
        CopyFileA(self, exe.c_str(), FALSE);
        files.push_back(exe);
    }
    ~ProgramFolder() {
        for (const auto& f : files) DeleteFileA(f.c_str());
        RemoveDirectoryA(dir.c_str());
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir + "\\" + name, std::ios::binary) << text;
        files.push_back(dir + "\\" + name);
    }
    void CopyIn(const std::string& from, const std::string& name) {
        ASSERT_TRUE(CopyFileA(from.c_str(), (dir + "\\" + name).c_str(), FALSE)) << from;
        files.push_back(dir + "\\" + name);
    }
    void Standard() {
        Write("language.dat", "[TRADE]\n1268=缺少yav.ini\n2038=交易\n1182=缺少trade.ini\n1176=错误\n");
        Write("yav.ini", "[TRADESERVER]\nNEEDSSL=0\n[TRADECFG]\nISNEED1T5=0\n");
        Write("trade.ini", "[SYSTEM]\nCFCASUBDN=CN=张三\n");
    }
    // Runs the copy with these arguments, trade.dll and the run time found on the path; its
    // exit code, or -1.
    int Run(const std::string& args, DWORD timeoutMs = 120000) {
        std::string path = ExeFolder();
        char old[8192] = {};
        GetEnvironmentVariableA("PATH", old, sizeof old);
        SetEnvironmentVariableA("PATH", (path + ";" + old).c_str());
        SetEnvironmentVariableA("WINEPATH", path.c_str());
        std::string cmd = "\"" + exe + "\" " + args;
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi = {};
        BOOL ok = CreateProcessA(exe.c_str(), &cmd[0], nullptr, nullptr, TRUE, 0, nullptr, dir.c_str(), &si, &pi);
        SetEnvironmentVariableA("PATH", old);
        if (!ok) return -1;
        DWORD code = static_cast<DWORD>(-1);
        if (WaitForSingleObject(pi.hProcess, timeoutMs) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
        else TerminateProcess(pi.hProcess, 99);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        return static_cast<int>(code);
    }
    std::string Read(const std::string& name) {
        std::ifstream f(dir + "\\" + name, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        files.push_back(dir + "\\" + name);
        return s.str();
    }
};

// The child of the start-up cases: loads and frees trade.dll, answering and recording its
// boxes, and writes what happened to result.txt.
// With "--selector", a certificate login shows that trade.ini's selector reached the signing
// component (our stand-in, with no certificate to find, names the subject it was given).
int StartupChild(bool selector) {
    std::string out;
    {
        yavgui::MessageBoxAnswerer boxes;
        HMODULE lib = LoadLibraryA("trade.dll");
        out += lib ? "loaded\n" : "not loaded\n";
        HMODULE com = selector ? LoadLibraryA("yav_certsign.dll") : nullptr;
        if (lib && com) {
            auto reg = reinterpret_cast<HRESULT(WINAPI*)()>(GetProcAddress(com, "DllRegisterServer"));
            auto unreg = reinterpret_cast<HRESULT(WINAPI*)()>(GetProcAddress(com, "DllUnregisterServer"));
            auto link = reinterpret_cast<int(WINAPI*)(HWND, UINT, const char*, const char*, const char*, int,
                                                      const char*, int, const char*, int, const char*, int,
                                                      const char*, int, int)>(GetProcAddress(lib, "Link2Server"));
            char cwd[MAX_PATH] = {};
            GetCurrentDirectoryA(sizeof cwd, cwd);
            SetEnvironmentVariableA("YAV_CERTSIGN_STORE", cwd);  // no certificate here
            if (reg && unreg && link && reg() == S_OK) {
                out += "link " + std::to_string(link(nullptr, 0, "u", "d", "", 0, "", 0, "", 0, "", 0, "", 0, 1)) + "\n";
                unreg();
            }
        }
        for (const auto& b : boxes.Boxes()) out += "box " + b.caption + "|" + b.text + "\n";
        if (lib) {
            char path[MAX_PATH] = {};
            GetModuleFileNameA(lib, path, sizeof path);
            std::string p = path;
            out += p.substr(0, p.find_last_of('\\')) == ExeFolder() ? "beside\n" : "elsewhere\n";
            out += FreeLibrary(lib) && !GetModuleHandleA("trade.dll") ? "freed\n" : "not freed\n";
        }
    }
    std::ofstream("result.txt", std::ios::binary) << out;
    return 0;
}

}  // namespace

TEST(TradeDll, StartsInTheRunningProgramsFolderWithAndWithoutItsFiles) {
    struct Case {
        const char* tag;
        bool yav, tradeIni;
        std::string want;
    } cases[] = {
        {"nosettings", false, true, "loaded\nbox 交易|缺少yav.ini\nelsewhere\nfreed\n"},
        {"notradeini", true, false, "loaded\nbox 错误|缺少trade.ini\nelsewhere\nfreed\n"},
        {"complete", true, true, "loaded\nlink 0\nbox |无证书[certificate not found: CN=张三]\nelsewhere\nfreed\n"},
    };
    for (const Case& c : cases) {
        ProgramFolder f(c.tag);
        f.Write("language.dat", "[TRADE]\n1268=缺少yav.ini\n2038=交易\n1182=缺少trade.ini\n1176=错误\n2058=无证书\n");
        if (c.yav) f.Write("yav.ini", "[TRADECFG]\nISNEED1T5=2abc\n");
        if (c.tradeIni) f.Write("trade.ini", "[SYSTEM]\nCFCASUBDN=CN=张三\n");
        ASSERT_EQ(f.Run(c.tradeIni && c.yav ? "--startup-child --selector" : "--startup-child"), 0) << c.tag;
        EXPECT_EQ(f.Read("result.txt"), c.want) << c.tag;
    }
}

TEST(TradeDll, ExportsAgainstTheVenueInAProgramFolder) {
    ProgramFolder f("exports");
    f.Standard();
    // The test copy of the library, found first in the program's folder: every panel is a
    // stand-in that records what it gets.
    f.CopyIn(ExeFolder() + "\\..\\test-libs\\trade_standins.dll", "trade.dll");
    SetEnvironmentVariableA(kChildEnv, "1");
    int code = f.Run("--gtest_filter=TradeDllChild.*");
    SetEnvironmentVariableA(kChildEnv, nullptr);
    EXPECT_EQ(code, 0);
}

// ---- run by the child in its program folder

namespace {

const UINT kNotifyMsg = WM_APP + 7;

struct Api {
    HMODULE lib = nullptr;
    HWND (WINAPI* InitDialog)(HWND);
    int (WINAPI* MoveDlg)(int, int, int, int);
    int (WINAPI* DestoryDialog)();
    int (WINAPI* Link2Server)(HWND, UINT, const char*, const char*, const char*, int, const char*, int, const char*,
                              int, const char*, int, const char*, int, int);
    void (WINAPI* UnLink)();
    int (WINAPI* QuickOrder)(int, const char*, double, int);
    int (WINAPI* GetCustomUnit)(const char*, float*, float*, int*);
    void (WINAPI* UpdateQuote)(const char*, int, int);
    int (WINAPI* MenuCmd)(int, int);
    bool (WINAPI* ChangePassword)(int, const char*, const char*);
    bool (WINAPI* SHA1Encrypt)(const char*, int, char*, int*);
    void (WINAPI* ChangeRecvWnd)(HWND, UINT);
    void (WINAPI* RegRecvWnd)(HWND, UINT);
    void (WINAPI* SetInterfaceColor)(const COLORREF*);
    bool (WINAPI* GetUserStatus)();
    void (WINAPI* Refresh)();
    int (WINAPI* IsNeedChangePwd)();
    int (WINAPI* GetUserInfo)(char*, int);
    int (WINAPI* GetUpdateLink)(char*);
    int (WINAPI* GetCurSelTab)();
    int (WINAPI* GetFundSignStatus)(char*);
    HWND (WINAPI* InitWnd)(HWND, int, int);
    int (WINAPI* MoveWnd)(int, int, int, int, int);
    int (WINAPI* NotifyTrade)(UINT, int, LPARAM);
    int (WINAPI* GetAccessCtrl)();
    void (WINAPI* SetSkinAttribute)(void*);
    int (WINAPI* GetQuoteSymbolAttrib)(CString*);
    void (WINAPI* RegQuoteDateChannel)(void*, int);
    void (WINAPI* GetTradePW)(char*);

    // Binds in the table's order; false naming the first missing export.
    bool Bind(std::string& missing) {
        lib = LoadLibraryA("trade.dll");
        if (!lib) return false;
        void** slots[] = {(void**)&InitDialog, (void**)&MoveDlg, (void**)&DestoryDialog, (void**)&Link2Server,
                          (void**)&UnLink, (void**)&QuickOrder, (void**)&GetCustomUnit, (void**)&UpdateQuote,
                          (void**)&MenuCmd, (void**)&ChangePassword, (void**)&SHA1Encrypt, (void**)&ChangeRecvWnd,
                          (void**)&RegRecvWnd, (void**)&SetInterfaceColor, (void**)&GetUserStatus, (void**)&Refresh,
                          (void**)&IsNeedChangePwd, (void**)&GetUserInfo, (void**)&GetUpdateLink, (void**)&GetCurSelTab,
                          (void**)&GetFundSignStatus, (void**)&InitWnd, (void**)&MoveWnd, (void**)&NotifyTrade,
                          (void**)&GetAccessCtrl, (void**)&SetSkinAttribute, (void**)&GetQuoteSymbolAttrib,
                          (void**)&RegQuoteDateChannel, (void**)&GetTradePW};
        static_assert(sizeof slots / sizeof slots[0] == 29, "29 exports");
        for (size_t i = 0; i < 29; ++i) {
            *slots[i] = reinterpret_cast<void*>(GetProcAddress(lib, kExports[i]));
            if (!*slots[i]) {
                missing = kExports[i];
                return false;
            }
        }
        return true;
    }
};

// A top-level host window that keeps the trade events it receives.
struct Host {
    HWND hwnd = nullptr;
    static std::vector<std::pair<WPARAM, LPARAM>>& Events() {
        static std::vector<std::pair<WPARAM, LPARAM>> e;
        return e;
    }
    static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
        if (m == kNotifyMsg) Events().push_back({w, l});
        return DefWindowProcA(h, m, w, l);
    }
    Host() {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "YavTradeDllHost";
        RegisterClassA(&wc);
        hwnd = CreateWindowExA(0, wc.lpszClassName, "host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 800, 600,
                               nullptr, nullptr, wc.hInstance, nullptr);
        ShowWindow(hwnd, SW_SHOW);
    }
    ~Host() { DestroyWindow(hwnd); }
    bool Has(WPARAM w, LPARAM l) {
        for (auto& e : Events())
            if (e.first == w && e.second == l) return true;
        return false;
    }
};

CTradePanelPlaceholder* Placeholder(HWND panel) {
    return reinterpret_cast<CTradePanelPlaceholder*>(SendMessageA(panel, CTradePanelPlaceholder::WM_PLACEHOLDER_LOG, 0, 0));
}

std::vector<CTradePanelPlaceholder::SRecord> RecordsOf(HWND panel, UINT msg) {
    std::vector<CTradePanelPlaceholder::SRecord> out;
    for (const auto& r : Placeholder(panel)->Records())
        if (r.msg == msg) out.push_back(r);
    return out;
}

std::string Digest(Api& api, const char* text) {
    char out[41] = {};
    int n = 0;
    api.SHA1Encrypt(text, static_cast<int>(strlen(text)), out, &n);
    return out;
}

}  // namespace

TEST(TradeDllChild, ExportsAgainstTheVenue) {
    if (!getenv(kChildEnv)) GTEST_SKIP() << "runs in its own program folder";
    yavgui::MessageBoxAnswerer boxes;
    Api api;
    std::string missing;
    ASSERT_TRUE(api.Bind(missing)) << missing;
    DWORD functions = 0;
    std::vector<std::string> names = ExportNames(api.lib, &functions);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), std::set<std::string>(std::begin(kExports), std::end(kExports)));
    EXPECT_EQ(names.size(), 29u);
    EXPECT_EQ(functions, 29u);
    EXPECT_TRUE(boxes.Boxes().empty());  // its files are all there

    // SHA-1 without terminator.
    char sha[48];
    memset(sha, '#', sizeof sha);
    int shaLen = 0;
    EXPECT_TRUE(api.SHA1Encrypt("abc", 3, sha, &shaLen));
    EXPECT_EQ(std::string(sha, 41), "a9993e364706816aba3e25717850c26c9cd0d89d#");
    EXPECT_EQ(shaLen, 40);

    Host host;
    // Before any login: panels 0 to 3, registry positions equal to the indexes.
    EXPECT_EQ(api.GetAccessCtrl(), 0);
    api.UnLink();  // no thread: nothing
    HWND panel[4];
    const UINT kTemplates[4] = {7008, 7311, 7049, 7051};
    for (int i = 0; i < 4; ++i) {
        panel[i] = api.InitWnd(host.hwnd, i, 0x100 + i);
        ASSERT_NE(panel[i], nullptr) << i;
        EXPECT_EQ(GetParent(panel[i]), host.hwnd);
        EXPECT_FALSE(IsWindowVisible(panel[i]));
        ASSERT_NE(Placeholder(panel[i]), nullptr);
        EXPECT_EQ(Placeholder(panel[i])->TemplateId(), kTemplates[i]);
        EXPECT_EQ(Placeholder(panel[i])->AccessMask(), 0x100 + i);
    }
    EXPECT_EQ(api.GetAccessCtrl(), 0x103);  // the funds panel's mask is the session's too
    EXPECT_EQ(api.InitWnd(host.hwnd, 1, 0x1), panel[1]);
    EXPECT_EQ(Placeholder(panel[1])->AccessMask(), 0x101);  // the second mask is not handed over
    EXPECT_EQ(api.InitWnd(host.hwnd, 4, 0), nullptr);
    EXPECT_EQ(api.InitWnd(host.hwnd, -1, 0), nullptr);
    EXPECT_EQ(api.GetCurSelTab(), -1);
    EXPECT_EQ(api.InitDialog(host.hwnd), nullptr);  // link down
    EXPECT_EQ(api.MoveDlg(0, 0, 10, 10), 0);
    EXPECT_EQ(api.DestoryDialog(), 0);

    EXPECT_EQ(api.MoveWnd(10, 20, 310, 220, 1), 1);
    RECT r;
    GetWindowRect(panel[1], &r);
    MapWindowPoints(nullptr, host.hwnd, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 310);
    EXPECT_EQ(r.bottom, 220);
    EXPECT_TRUE(IsWindowVisible(panel[1]));
    EXPECT_EQ(api.MoveWnd(0, 0, 1, 1, 4), 0);
    yavgui::SaveScreenshot(host.hwnd, "tradedll_placeholders");

    const char block[96] = {1, 2, 3};
    api.UpdateQuote(block, 64, 1);
    api.UpdateQuote(block, 24, 4);
    auto quotes = RecordsOf(panel[1], trade::WM_TRADE_QUOTE_BLOCK);
    ASSERT_EQ(quotes.size(), 1u);
    EXPECT_EQ(quotes[0].wParam, 64u);
    EXPECT_EQ(quotes[0].lParam, reinterpret_cast<LPARAM>(block));
    // 25091 is none of the fund commands Trade runs itself, so the panel gets it.
    EXPECT_EQ(api.MenuCmd(25091, 3), 1);
    EXPECT_EQ(api.MenuCmd(25091, 4), 0);
    auto menus = RecordsOf(panel[3], trade::WM_TRADE_MENU_COMMAND);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].wParam, 25091u);
    EXPECT_EQ(menus[0].lParam, 0);
    EXPECT_EQ(api.QuickOrder(5, "AG", 4200.5, 1), 0);  // not online
    EXPECT_EQ(api.NotifyTrade(1248, 1, 0), 0);
    EXPECT_FALSE(api.GetUserStatus());
    char text[1100] = {};
    EXPECT_EQ(api.GetUpdateLink(text), 0);

    // Log in to the venue.
    venue::CVenueTradeServer server(50);
    venue::STradeAccount account;
    account.passwordDigest = Digest(api, "pw");
    server.SetAccount(account);
    std::vector<venue::SVenueSymbol> symbols;
    ASSERT_TRUE(venue::ReadSymbolFile(YAV_VENUE_SYMBOL_FILE, symbols));
    server.SetSymbols(symbols);
    const int port = server.StartServer();
    ASSERT_NE(port, 0);
    auto link = [&](const char* host1, int port1) {
        return api.Link2Server(host.hwnd, kNotifyMsg, "10001", account.passwordDigest.c_str(), host1, port1, "", 0, "",
                               0, "", 0, "", 0, 0);
    };
    ASSERT_EQ(link("127.0.0.1", port), 1);
    EXPECT_EQ(link("127.0.0.1", port), 0);  // a thread exists
    ASSERT_TRUE(yavgui::PumpUntil([&] { return host.Has(trade::TE_LOGIN, 0) && api.GetUserStatus(); }, 20000));
    EXPECT_EQ(api.GetAccessCtrl(), 0x1100);
    char info[100];
    memset(info, '#', sizeof info);
    EXPECT_EQ(api.GetUserInfo(info, 0), 0);
    EXPECT_STREQ(info, "客户甲");
    EXPECT_EQ(api.GetUpdateLink(text), 1);
    EXPECT_STREQ(text, "127.0.0.1:8090/update/list.xml");
    EXPECT_EQ(api.IsNeedChangePwd(), 0);
    std::vector<CString> triples(1500);
    // Trade knows the tradable metals only.
    const std::vector<venue::SVenueSymbol> tradable = venue::TradableSymbols(symbols);
    ASSERT_TRUE(yavgui::PumpUntil([&] { return api.GetQuoteSymbolAttrib(triples.data()) == (int)tradable.size(); }, 10000));
    std::set<std::string> codes;
    for (size_t i = 0; i < tradable.size(); ++i) {
        codes.insert(triples[3 * i + 1].GetString());
        EXPECT_STREQ(triples[3 * i + 2].GetString(), "1");
    }
    EXPECT_EQ(codes.size(), tradable.size());
    float first = 0, second = 0;
    int third = -5;
    EXPECT_EQ(api.GetCustomUnit("AU", &first, &second, &third), 1);  // buy 80, sell 50 units of 0.01
    EXPECT_FLOAT_EQ(first, 0.8f);
    EXPECT_FLOAT_EQ(second, 0.5f);
    // The third is the symbol's place in the price list, from 1 in the venue's order.
    int place = 0;
    for (size_t i = 0; i < tradable.size(); ++i)
        if (tradable[i].code == "AU") place = static_cast<int>(i) + 1;
    EXPECT_EQ(third, place);
    EXPECT_EQ(api.GetCustomUnit("NONE", &first, &second, &third), 0);

    // Panels reached while online.
    EXPECT_EQ(api.QuickOrder(5, "AG", 4200.5, 1), 1);
    EXPECT_EQ(api.QuickOrder(-3, "AU", 1.25, 1), 1);
    EXPECT_EQ(api.QuickOrder(5, "AG", 1.0, 4), 0);
    auto orders = RecordsOf(panel[1], trade::WM_QUICK_ORDER);
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0].wParam, 0u);
    EXPECT_EQ(orders[0].order.side, 1);
    EXPECT_EQ(orders[0].order.value, 2);
    EXPECT_EQ(orders[0].order.symbol, "AG");
    EXPECT_EQ(orders[0].order.price, 4200.5);
    EXPECT_EQ(orders[1].order.side, 1);
    EXPECT_EQ(orders[1].order.value, -2);
    EXPECT_EQ(api.NotifyTrade(1248, 1, 77), 1);
    EXPECT_EQ(api.NotifyTrade(1249, 4, 0), 0);
    auto notes = RecordsOf(panel[1], 1248);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].wParam, 1u);
    EXPECT_EQ(notes[0].lParam, 77);

    // The dialog panel is panel 0 once the link is up.
    EXPECT_EQ(api.InitDialog(host.hwnd), panel[0]);

    // Password change: the new digest becomes the login digest when 1004 comes back.
    const std::string newDigest = Digest(api, "pw2");
    EXPECT_TRUE(api.ChangePassword(0, account.passwordDigest.c_str(), newDigest.c_str()));
    ASSERT_TRUE(server.WaitForCount("1003", 1, 10000));
    char pw[64] = {};
    ASSERT_TRUE(yavgui::PumpUntil([&] {
        memset(pw, 0, sizeof pw);
        api.GetTradePW(pw);
        return newDigest == pw;
    }, 10000));

    // Logout: one 1169 to every registered panel; the panels stay.
    api.UnLink();
    EXPECT_TRUE(server.WaitForCount("1005", 1, 10000));
    EXPECT_FALSE(api.GetUserStatus());
    yavgui::Pump(200);
    for (int i = 0; i < 4; ++i) {
        int clears = 0;
        for (const auto& r : RecordsOf(panel[i], trade::WM_TRADE_RESPONSE))
            if (r.wParam == trade::WM_CLEAR_LISTS) clears += r.lParam == 0 ? 1 : 100;
        EXPECT_EQ(clears, 1) << i;
    }
    api.UnLink();
    EXPECT_EQ(server.CountType("1005"), 1);
    EXPECT_TRUE(IsWindow(panel[2]));
    EXPECT_FALSE(api.ChangePassword(0, "a", "b"));

    // A later link reuses the panels; five empty hosts still start a thread.
    account.passwordDigest = newDigest;
    Host::Events().clear();
    ASSERT_EQ(link("127.0.0.1", port), 1);
    ASSERT_TRUE(yavgui::PumpUntil([&] { return host.Has(trade::TE_LOGIN, 0) && api.GetUserStatus(); }, 20000));
    EXPECT_EQ(api.InitWnd(host.hwnd, 2, 0), panel[2]);
    const int queries = static_cast<int>(server.Requests().size());
    api.Refresh();
    EXPECT_TRUE(yavgui::PumpUntil([&] { return static_cast<int>(server.Requests().size()) > queries; }, 10000));
    char sign[10] = {};
    EXPECT_EQ(api.GetFundSignStatus(sign), 0);
    EXPECT_STREQ(sign, "");

    // The dialog panel: placed, destroyed, and made again by InitDialog alone.
    EXPECT_EQ(api.InitDialog(host.hwnd), panel[0]);
    EXPECT_EQ(api.MoveDlg(5, 5, 205, 105), 1);
    EXPECT_TRUE(IsWindowVisible(panel[0]));
    EXPECT_EQ(api.GetCurSelTab(), -1);  // a placeholder has no tab control
    EXPECT_EQ(api.DestoryDialog(), 1);
    EXPECT_FALSE(IsWindow(panel[0]));
    EXPECT_EQ(api.DestoryDialog(), 0);
    HWND dialog = api.InitDialog(host.hwnd);
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog, panel[1]);
    EXPECT_EQ(Placeholder(dialog)->TemplateId(), 7008u);
    EXPECT_FALSE(IsWindowVisible(dialog));
    api.UnLink();
    EXPECT_EQ(link("", 0), 1);
    api.UnLink();
    server.StopServer();

    EXPECT_TRUE(boxes.Boxes().empty());  // the exports never show a box
    DestroyWindow(host.hwnd);  // the panels go with their parent before their code does
    host.hwnd = nullptr;
    // Once its OpenSSL has started, the library is pinned by it and stays mapped until the
    // process ends (the start-up cases see it unload); the call itself succeeds.
    EXPECT_TRUE(FreeLibrary(api.lib));
}

// The warehouse panel as the host gets it: InitWnd makes the hub, NotifyTrade asks for the
// warehouse list from the venue.
// The shipped library carries no switch to stand-in panels and no stand-in: nothing in a user's
// environment can turn its panels into recorders.
TEST(TradeDll, ShippedLibraryHoldsNoStandIns) {
    std::ifstream f(ExeFolder() + "\\trade.dll", std::ios::binary);
    ASSERT_TRUE(f.good());
    std::stringstream bytes;
    bytes << f.rdbuf();
    const std::string image = bytes.str();
    ASSERT_GT(image.size(), 100000u);
    EXPECT_EQ(image.find("YAV_TRADE_STANDIN_PANELS"), std::string::npos);
    EXPECT_EQ(image.find("TradePanelPlaceholder"), std::string::npos);
}

TEST(TradeDll, WarehousePanelAgainstTheVenue) {
    ProgramFolder f("warehouse");
    f.Standard();
    SetEnvironmentVariableA(kChildEnv, "1");
    int code = f.Run("--gtest_filter=TradeDllWarehouseChild.*");
    SetEnvironmentVariableA(kChildEnv, nullptr);
    EXPECT_EQ(code, 0);
}

TEST(TradeDllWarehouseChild, HubFillsFromTheVenue) {
    if (!getenv(kChildEnv)) GTEST_SKIP() << "runs in its own program folder";
    yavgui::MessageBoxAnswerer boxes;
    Api api;
    std::string missing;
    ASSERT_TRUE(api.Bind(missing)) << missing;
    // The shipped library itself: the same 29 exports, and its real panel even where the
    // environment names the old test switch.
    DWORD functions = 0;
    std::vector<std::string> names = ExportNames(api.lib, &functions);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), std::set<std::string>(std::begin(kExports), std::end(kExports)));
    EXPECT_EQ(functions, 29u);
    SetEnvironmentVariableA("YAV_TRADE_STANDIN_PANELS", "1");
    Host host;
    HWND hub = api.InitWnd(host.hwnd, 2, 0x10);
    SetEnvironmentVariableA("YAV_TRADE_STANDIN_PANELS", nullptr);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(SendMessageA(hub, CTradePanelPlaceholder::WM_PLACEHOLDER_LOG, 0, 0), 0);
    EXPECT_EQ(api.MoveWnd(0, 0, 1000, 560, 2), 1);
    venue::CVenueTradeServer server(50);
    venue::STradeAccount account;
    account.passwordDigest = Digest(api, "pw");
    account.accessText = "123";
    server.SetAccount(account);
    std::vector<venue::SVenueSymbol> symbols;
    ASSERT_TRUE(venue::ReadSymbolFile(YAV_VENUE_SYMBOL_FILE, symbols));
    server.SetSymbols(symbols);
    server.recvTimeoutSec.Set(3600);  // the venue's fast clock would drop a quiet client
    const int port = server.StartServer();
    ASSERT_NE(port, 0);
    ASSERT_EQ(api.Link2Server(host.hwnd, kNotifyMsg, "10001", account.passwordDigest.c_str(), "127.0.0.1", port, "", 0,
                              "", 0, "", 0, "", 0, 0),
              1);
    ASSERT_TRUE(yavgui::PumpUntil([&] { return host.Has(trade::TE_LOGIN, 0) && api.GetUserStatus(); }, 20000));
    const int before = server.CountType("2600");
    EXPECT_EQ(api.NotifyTrade(1249, 2, 0), 1);
    EXPECT_TRUE(server.WaitForCount("2600", before + 1, 5000));
    // The hub's tab strip with its seven tabs, the first page showing.
    HWND tab = GetDlgItem(hub, 7252);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0), 7);
    EXPECT_EQ(SendMessageA(tab, TCM_GETCURSEL, 0, 0), 0);
    int visible = 0;
    for (HWND page = GetWindow(tab, GW_CHILD); page; page = GetWindow(page, GW_HWNDNEXT))
        if (GetDlgItem(page, 7253)) visible += IsWindowVisible(page) ? 1 : 0;
    EXPECT_EQ(visible, 1);
    yavgui::SaveScreenshot(host.hwnd, "tradedll_warehouse_hub");
    api.UnLink();
    server.StopServer();
    DestroyWindow(host.hwnd);
    host.hwnd = nullptr;
    EXPECT_TRUE(boxes.Boxes().empty());
}

int main(int argc, char** argv) {
    if (argc >= 2 && strcmp(argv[1], "--startup-child") == 0)
        return StartupChild(argc >= 3 && strcmp(argv[2], "--selector") == 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
