// The login and the update check against the simulated venue under Wine: the venue program
// runs beside the test (with_venue.sh) and its ports arrive in the environment.
//   LoginVenue: CLoginDlg with Trade and Link for real: the trade login up to code 11, the quote
//     link and its 113-byte login up to code 1, the venue's 0x8B00 answer at the main window,
//     a refused trade login, three balance failures and the time-out; then the libraries
//     unload when the context goes.
//   UpdateVenue: DownloadText against the venue's update server, switched as YAV_UPDATE_FAULT
//     says, and (without a fault) CheckUpdate starting a stand-in updater.
#include <gtest/gtest.h>
#include <winsock2.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "aboutdlg.h"
#include "clientpublic.h"
#include "downloadtext.h"
#include "languagetable.h"
#include "logindlg.h"
#include "updatecheck.h"
#include "yav_gui_test.h"
#include "yavclientapp.h"

namespace {

int EnvInt(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::atoi(v) : 0;
}

std::string EnvText(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// A Unix path of the venue's as Wine sees it.
std::string WinePath(const std::string& unixPath) {
    std::string p = "Z:" + unixPath;
    for (char& c : p)
        if (c == '/') c = '\\';
    return p;
}

std::string ReadFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Stands in for the main window once the quote link is redirected to it: keeps the type and
// the accept byte of every quote payload and hands the block back to Link.
class CQuoteRecorder : public CWnd {
public:
    std::vector<std::string> payloads;

protected:
    afx_msg LRESULT OnQuotePacket(WPARAM wParam, LPARAM lParam) {
        if (wParam) {
            payloads.emplace_back(reinterpret_cast<const char*>(wParam), static_cast<size_t>(lParam));
            CPublic::Instance()->m_dataSource.FreeBuffer(reinterpret_cast<char*>(wParam));
        }
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CQuoteRecorder, CWnd)
    ON_MESSAGE(WM_QUOTE_PACKET, &CQuoteRecorder::OnQuotePacket)
END_MESSAGE_MAP()

// A port where nothing listens: bound, then closed again.
int ClosedPort() {
    SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    int len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    closesocket(s);
    return ntohs(a.sin_port);
}

// Where each library lay before it was freed, so a later call into freed code is named.
struct SModuleRange {
    const char* name;
    uintptr_t base, end;
};
SModuleRange g_freed[2];
DWORD g_mainThread = ::GetCurrentThreadId();

SModuleRange RangeOf(const char* name) {
    HMODULE m = ::GetModuleHandleA(name);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(m);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(reinterpret_cast<const char*>(m) + dos->e_lfanew);
    uintptr_t base = reinterpret_cast<uintptr_t>(m);
    return {name, base, base + nt->OptionalHeader.SizeOfImage};
}

LONG WINAPI ReportFreedCodeCall(EXCEPTION_POINTERS* e) {
    uintptr_t at = reinterpret_cast<uintptr_t>(e->ExceptionRecord->ExceptionAddress);
    const char* in = "no freed library";
    uintptr_t offset = 0;
    for (const SModuleRange& r : g_freed)
        if (r.name && at >= r.base && at < r.end) {
            in = r.name;
            offset = at - r.base;
        }
    std::fprintf(stderr, "fault %08lx at %p (%s + 0x%llx, thread %lu, main thread %lu)\n",
                 e->ExceptionRecord->ExceptionCode, e->ExceptionRecord->ExceptionAddress, in,
                 static_cast<unsigned long long>(offset), ::GetCurrentThreadId(), g_mainThread);
    std::fflush(stderr);
    ::TerminateProcess(::GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

class LoginVenue : public ::testing::Test {
protected:
    void SetUp() override {
        WSADATA wsa;
        WSAStartup(MAKEWORD(2, 2), &wsa);
        ASSERT_NE(EnvInt("YAV_VENUE_BALANCE_PORT"), 0) << "run through with_venue.sh";
        ASSERT_NE(EnvInt("YAV_VENUE_TRADE_PORT"), 0) << "the venue runs no trade server";
        boxes.reset(new yavgui::MessageBoxAnswerer);
        ctx = CPublic::Instance();
        ASSERT_TRUE(ctx->m_trade.IsBound());
        ctx->m_showWarnInfo = 0;
        ctx->m_servers.resize(1);
        ctx->m_servers[0].name = "venue";
        ctx->m_servers[0].address = "127.0.0.1";
        ctx->m_servers[0].port = EnvInt("YAV_VENUE_BALANCE_PORT");
        ctx->m_chosenServer = 0;
        ASSERT_TRUE(recorder.CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        theApp.m_pMainWnd = &recorder;
        ASSERT_TRUE(sink.Create(IDD_ABOUTBOX, nullptr));
    }
    void TearDown() override {
        theApp.m_pMainWnd = nullptr;
        if (sink.GetSafeHwnd()) sink.DestroyWindow();
        if (recorder.GetSafeHwnd()) recorder.DestroyWindow();
    }

    // Types the account and the code shown, and presses the login button.
    static void Submit(CLoginDlg& login, const char* user, const char* password) {
        yavgui::SetText(login, IDC_LOGIN_USER, user);
        yavgui::SetText(login, IDC_LOGIN_PASSWORD, password);
        yavgui::SetText(login, IDC_LOGIN_CODE, login.m_codePicture.GetCode());
        yavgui::Click(login, IDOK);
    }
    INT_PTR RunLoginDialog(const std::function<void(CLoginDlg&)>& script, DWORD timeoutMs = 60000) {
        CLoginDlg dlg(&sink);
        return yavgui::RunModal(dlg, [&](CDialog& d) { script(static_cast<CLoginDlg&>(d)); }, timeoutMs);
    }
    static std::string Label(CDialog& d) { return yavgui::TextOf(d, IDC_LOGIN_PROGRESS_LABEL); }
    static std::string Text(int id) { return static_cast<LPCSTR>(CLanguageTable::Instance()->GetText(id)); }
    static std::string TradeText(int id) {
        return static_cast<LPCSTR>(CLanguageTable::Instance()->GetText(id, CLanguageTable::TABLE_TRADE));
    }
    static bool ButtonsShown(CDialog& d) { return ::IsWindowVisible(yavgui::Item(d, IDOK)) != FALSE; }

    std::unique_ptr<yavgui::MessageBoxAnswerer> boxes;
    CPublic* ctx = nullptr;
    CQuoteRecorder recorder;
    CAboutDlg sink;
};

// One dialog through the refused login, the full login up to the quote link, and the time-out
// that follows (the main frame, which completes the login, is not there).
TEST_F(LoginVenue, TradeLoginQuoteLinkRefusalAndTimeOut) {
    CLoginDlg::s_timeoutMs = 8000;
    INT_PTR r = RunLoginDialog(
        [&](CLoginDlg& login) {
            CDialog& d = login;
            // Wrong password: the venue refuses with result code 3 and the attempt is reset at
            // 0%, showing the reason the shipped language file gives for that code.
            Submit(login, "trader01", "wrong");
            ASSERT_TRUE(yavgui::PumpUntil([&] { return !login.m_flow.Running(); }, 20000)) << Label(d);
            ASSERT_NE(TradeText(3), "");
            EXPECT_EQ(Label(d), "[0%]" + TradeText(3));
            EXPECT_TRUE(ButtonsShown(d));

            // The right one: trade login (code 11), quote link up and its login sent (code 1).
            Submit(login, "trader01", "secret");
            EXPECT_FALSE(ButtonsShown(d));
            ASSERT_TRUE(yavgui::PumpUntil([&] { return login.m_flow.Position() == 60; }, 20000)) << Label(d);
            EXPECT_EQ(Label(d), "[60%]" + Text(20051));
            EXPECT_TRUE(::IsWindowVisible(d.GetSafeHwnd()));
            yavgui::SaveScreenshot(d, "login_venue_quote_link");
            // The venue answers the quote login at the main window, where both links now go.
            ASSERT_TRUE(yavgui::PumpUntil([&] { return !recorder.payloads.empty(); }, 10000));
            const std::string& reply = recorder.payloads[0];
            ASSERT_GE(reply.size(), 13u);
            EXPECT_EQ(reply.substr(0, 2), std::string("\x00\x8b", 2));
            EXPECT_EQ(reply[8], '1');

            // Nothing completes the login here: the timer resets it.
            ASSERT_TRUE(yavgui::PumpUntil([&] { return !login.m_flow.Running(); }, 15000)) << Label(d);
            EXPECT_EQ(Label(d), "[0%]" + Text(20069));
            EXPECT_TRUE(ButtonsShown(d));
            EXPECT_EQ(ctx->m_dataSource.IsOnline(), 0);
            yavgui::Click(d, IDCANCEL);
        },
        90000);
    EXPECT_EQ(r, IDCANCEL);
    CLoginDlg::s_timeoutMs = LOGIN_TIMEOUT_MS;

    // The venue received one quote login of 113 bytes: type, serial, length 105, the user id.
    std::string log = ReadFileText(WinePath(EnvText("YAV_VENUE_REQUEST_LOG")));
    ASSERT_NE(log.find("quote-login 113 008b"), std::string::npos) << log;
    std::string hex = log.substr(log.find("quote-login 113 ") + 16, 226);
    EXPECT_EQ(hex.substr(8, 8), "69000000");
    EXPECT_EQ(hex.substr(16, 20), "74726164657230310000");  // "trader01", then zeros
    EXPECT_EQ(hex.substr(184, 8), "01100000");
}

TEST_F(LoginVenue, ThreeBalanceFailuresEndTheAttempt) {
    ctx->m_servers[0].port = ClosedPort();
    RunLoginDialog([&](CLoginDlg& login) {
        CDialog& d = login;
        Submit(login, "trader01", "secret");
        EXPECT_FALSE(login.m_flow.Running());
        EXPECT_EQ(Label(d), "[0%]" + Text(10008));
        EXPECT_TRUE(ButtonsShown(d));
        yavgui::Click(d, IDCANCEL);
    });
}

// Last: a login that reached the trade server, then the context goes; neither library stays.
TEST_F(LoginVenue, TheLibrariesUnloadAfterALogin) {
    RunLoginDialog([&](CLoginDlg& login) {
        CDialog& d = login;
        Submit(login, "trader01", "secret");
        ASSERT_TRUE(yavgui::PumpUntil([&] { return login.m_flow.Position() >= 40; }, 20000)) << Label(d);
        yavgui::Click(d, IDCANCEL);  // closing while the attempt runs unlinks first
        EXPECT_FALSE(login.m_flow.Running());
    });
    ASSERT_NE(::GetModuleHandleA("trade.dll"), nullptr);
    ASSERT_NE(::GetModuleHandleA("Graphoro.dll"), nullptr);
    g_freed[0] = RangeOf("trade.dll");
    g_freed[1] = RangeOf("Graphoro.dll");
    ::SetUnhandledExceptionFilter(&ReportFreedCodeCall);
    sink.DestroyWindow();
    CPublic::DestroyInstance();
    EXPECT_EQ(::GetModuleHandleA("trade.dll"), nullptr);
    EXPECT_EQ(::GetModuleHandleA("Graphoro.dll"), nullptr);
}

// ---------------------------------------------------------------- update

TEST(UpdateVenue, DownloadTextMeetsTheServersSwitch) {
    // WinInet must reach the loopback server itself, whatever proxy the machine names.
    ::SetEnvironmentVariableA("http_proxy", nullptr);
    ::SetEnvironmentVariableA("https_proxy", nullptr);
    const int port = EnvInt("YAV_VENUE_UPDATE_PORT");
    ASSERT_NE(port, 0) << "the venue runs no update server";
    const std::string fault = EnvText("YAV_UPDATE_FAULT");
    const std::string manifest = ReadFileText(WinePath(EnvText("YAV_UPDATE_MANIFEST")));
    ASSERT_FALSE(manifest.empty());
    struct Expect {
        const char* fault;
        int result;
        bool body;
    } table[] = {{"none", 0, true}, {"404", 404, false}, {"nolength", 0, true}, {"stall", 504, false}, {"oversize", 413, false}};
    for (const Expect& e : table) {
        if (fault != e.fault) continue;
        for (const char* path : {"update.xml", "/update.xml"}) {
            SCOPED_TRACE(path);
            std::string text;
            DWORD start = ::GetTickCount();
            EXPECT_EQ(DownloadText("127.0.0.1", port, path, 2000, &text), e.result);
            EXPECT_EQ(text, e.body ? manifest : "");
            EXPECT_LT(::GetTickCount() - start, 30000u);  // a stall ends with the time-out
        }
        return;
    }
    FAIL() << "unknown fault " << fault;
}

TEST(UpdateVenue, CheckUpdateStartsTheUpdater) {
    if (EnvText("YAV_UPDATE_FAULT") != "none") GTEST_SKIP() << "the check needs a manifest";
    ::SetEnvironmentVariableA("http_proxy", nullptr);
    ::SetEnvironmentVariableA("https_proxy", nullptr);
    CPublic* ctx = CPublic::Instance();
    // A program folder of its own, with a blank in its name, holding the stand-in updater.
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    std::string folder = std::string(temp) + "yav update " + std::to_string(::GetCurrentProcessId()) + "\\";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    CString here = ctx->GetProgramFolder();
    ASSERT_TRUE(::CopyFileA(here + "liveupdate_standin.exe", (folder + "liveupdate.exe").c_str(), FALSE));
    ::DeleteFileA((folder + "commandline.txt").c_str());
    ctx->m_programFolder = folder.c_str();
    ctx->m_updateServer = "127.0.0.1";
    ctx->m_updatePort = EnvInt("YAV_VENUE_UPDATE_PORT");
    ctx->m_updateTag = "/update.xml";
    ctx->m_updateTimeout = 5000;

    EXPECT_EQ(theApp.CheckUpdate(), 1);
    std::string line;
    ASSERT_TRUE(yavgui::PumpUntil(
        [&] {
            line = ReadFileText(folder + "commandline.txt");
            return !line.empty();
        },
        20000));
    char self[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, self, MAX_PATH);
    EXPECT_EQ(line, "\"" + folder + "liveupdate.exe\" \"" + self + "\" " + std::to_string(::GetCurrentProcessId()) +
                        " " + kUpdaterWord + " 1");
    // The manifest beside it carries the download addresses with the server's prefix.
    std::string written = ReadFileText(folder + "update.xml");
    EXPECT_NE(written.find("<DownAddress>http://127.0.0.1/files/trade.dll</DownAddress>"), std::string::npos) << written;
    ctx->m_programFolder = here;
    for (const char* f : {"liveupdate.exe", "commandline.txt", "update.xml"}) ::DeleteFileA((folder + f).c_str());
    ::RemoveDirectoryA(folder.c_str());
}

}  // namespace
