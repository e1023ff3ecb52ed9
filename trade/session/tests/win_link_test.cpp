// Under Wine, with real windows on a real UI thread: the signing component through COM (our
// stand-in registered for the test), a certificate-signed login, TLS with a pass phrase kept
// protected by the data-protection service, and a logout that ends while the connection
// thread waits on the UI thread inside a host message box.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include "hmsockprim.h"
#include "sessionhelpers.h"
#include "test_pki.h"
#include "trade_server.h"
#include "tradelink.h"

using namespace trade;

namespace {

const unsigned kEventMsg = WM_USER + 6;

// A message-only window on the test thread that records what reaches it.
struct UiWindow {
    HWND hwnd = nullptr;
    void* panelSlot = nullptr;  // the window as the session's panels see it
    std::vector<std::pair<WPARAM, LPARAM>> events;
    std::vector<WPARAM> codes;  // WM_TRADE_RESPONSE
    std::vector<std::string> boxes;
    bool inBox = false;

    static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
        UiWindow* self = reinterpret_cast<UiWindow*>(GetWindowLongPtrA(h, GWLP_USERDATA));
        if (self && m == kEventMsg) self->events.push_back({w, l});
        if (self && m == WM_TRADE_RESPONSE) {
            self->codes.push_back(w);
            FreeHeapText(reinterpret_cast<char*>(l));
        }
        if (self && m == WM_HOST_MESSAGE_BOX) self->boxes.push_back(l ? reinterpret_cast<const char*>(l) : "");
        return DefWindowProcA(h, m, w, l);
    }
    UiWindow() {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "YavTradeTestWnd";
        RegisterClassA(&wc);
        hwnd = CreateWindowExA(0, "YavTradeTestWnd", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        panelSlot = hwnd;
    }
    ~UiWindow() { DestroyWindow(hwnd); }
    bool Pump(const std::function<bool()>& done, int timeoutMs) {
        DWORD end = GetTickCount() + static_cast<DWORD>(timeoutMs);
        while (!done()) {
            if (static_cast<int>(end - GetTickCount()) <= 0) return false;
            MSG m;
            while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
            Sleep(5);
        }
        return true;
    }
    // What an ended link posted is still queued: handled here and forgotten, so the next case
    // reads only its own link's news.
    void Forget() {
        MSG m;
        while (PeekMessageA(&m, hwnd, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
        events.clear();
        codes.clear();
    }
    bool Has(std::pair<WPARAM, LPARAM> e) {
        for (auto& x : events)
            if (x == e) return true;
        return false;
    }
    bool HasCode(WPARAM code) {
        for (WPARAM c : codes)
            if (c == code) return true;
        return false;
    }
};

// The stand-in signing component, registered for the test's lifetime.
struct ComComponent {
    HMODULE dll = nullptr;
    bool Register() {
        dll = LoadLibraryA("yav_certsign.dll");
        if (!dll) return false;
        auto reg = reinterpret_cast<HRESULT(WINAPI*)()>(GetProcAddress(dll, "DllRegisterServer"));
        return reg && reg() == S_OK;
    }
    void Unregister() {
        if (!dll) return;
        auto unreg = reinterpret_cast<HRESULT(WINAPI*)()>(GetProcAddress(dll, "DllUnregisterServer"));
        if (unreg) unreg();
    }
    ~ComComponent() { Unregister(); }
};

// A throw-away signing certificate with its key, written where the component looks.
struct SigningCert {
    std::string folder;
    X509* cert = nullptr;
    EVP_PKEY* key = nullptr;
    SigningCert() {
        char tmp[MAX_PATH];
        GetTempPathA(sizeof tmp, tmp);
        folder = std::string(tmp) + "yav_certsign_" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(folder.c_str(), nullptr);
        key = EVP_RSA_gen(2048);
        cert = X509_new();
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 7);
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* n = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(n, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("YAV Test User"), -1,
                                   -1, 0);
        X509_set_issuer_name(cert, n);
        X509_sign(cert, key, EVP_sha256());
        std::string path = folder + "\\user.pem";
        BIO* b = BIO_new_file(path.c_str(), "w");
        PEM_write_bio_X509(b, cert);
        PEM_write_bio_PrivateKey(b, key, nullptr, nullptr, 0, nullptr, nullptr);
        BIO_free(b);
        SetEnvironmentVariableA("YAV_CERTSIGN_STORE", folder.c_str());
    }
    ~SigningCert() {
        DeleteFileA((folder + "\\user.pem").c_str());
        RemoveDirectoryA(folder.c_str());
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    bool Verifies(const std::string& text, const std::string& b64) {
        std::vector<unsigned char> sig(b64.size());
        int n = EVP_DecodeBlock(sig.data(), reinterpret_cast<const unsigned char*>(b64.data()), static_cast<int>(b64.size()));
        if (n < EVP_PKEY_get_size(key)) return false;  // decoding pads to whole groups of three
        EVP_MD_CTX* md = EVP_MD_CTX_new();
        bool ok = EVP_DigestVerifyInit(md, nullptr, EVP_sha1(), nullptr, key) == 1 &&
                  EVP_DigestVerify(md, sig.data(), static_cast<size_t>(EVP_PKEY_get_size(key)),
                                   reinterpret_cast<const unsigned char*>(text.data()), text.size()) == 1;
        EVP_MD_CTX_free(md);
        return ok;
    }
};

CTradeTextMap Texts() {
    CTradeTextMap t;
    t.Set(1138, "订单:");
    t.Set(2056, "no class");
    t.Set(2057, "no interface");
    t.Set(2058, "no certificate");
    return t;
}

struct WinLinkFixture : testing::Test {
    CTradeSession session;
    CTradeTextMap texts = Texts();
    UiWindow ui;
    std::vector<std::string> uiBoxes;
    std::unique_ptr<venue::CVenueTradeServer> server{new venue::CVenueTradeServer(50)};
    std::unique_ptr<CTradeLinkControl> control;
    std::string folder;

    void SetUp() override {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        char tmp[MAX_PATH];
        GetTempPathA(sizeof tmp, tmp);
        folder = std::string(tmp) + "yav_trade_" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(folder.c_str(), nullptr);
        WriteIni("");
        session.SetRecvTarget(ui.hwnd, WM_ACCOUNT_SUMMARY);
        venue::STradeAccount a;
        a.passwordDigest = Sha1Hex("pw");
        server->SetAccount(a);
        control.reset(new CTradeLinkControl(session, texts, CreateComCertComponent,
                                            [this](const std::string& t) { uiBoxes.push_back(t); }));
        SCommTiming t;
        t.engineUnitMs = 50;
        t.reconnectMs = 100;
        t.reconnectPauseMs = 20;
        control->SetTiming(t);
    }
    void TearDown() override {
        control.reset();
        server.reset();
        DeleteFileA((folder + "\\yav.ini").c_str());
        RemoveDirectoryA(folder.c_str());
    }
    void WriteIni(const std::string& tradeServer) {
        std::ofstream f(folder + "\\yav.ini");
        f << "[TRADESERVER]\n" << tradeServer;
    }
    SLinkStart Start(int certFlag = 0) {
        SLinkStart s;
        s.notifyWnd = ui.hwnd;
        s.notifyMsg = kEventMsg;
        s.userId = "10001";
        s.passwordDigest = Sha1Hex("pw");
        s.servers = {{"127.0.0.1", server->Port()}, {}, {}, {}, {}};
        s.certFlag = certFlag;
        s.programFolder = folder;
        return s;
    }
};

}  // namespace

TEST_F(WinLinkFixture, ComponentThroughComSelectsSignsAndReportsItsErrors) {
    SigningCert cert;
    {
        ComComponent gone;  // make sure no registration is left from an earlier run
        gone.Register();
    }
    CTradeSigner missing(session, texts, CreateComCertComponent, [this](const std::string& t) { uiBoxes.push_back(t); });
    EXPECT_EQ(missing.CreateSigner(), 0);
    EXPECT_EQ(uiBoxes, std::vector<std::string>{"no class"});

    ComComponent com;
    ASSERT_TRUE(com.Register());
    CTradeSigner s(session, texts, CreateComCertComponent, [this](const std::string& t) { uiBoxes.push_back(t); });
    ASSERT_EQ(s.CreateSigner(), 1);
    struct Case {
        std::string subject;
        int want;
    } cases[] = {{"CN=Nobody", 0}, {"", 0}, {"/CN=YAV Test User", 1}, {"YAV Test User", 1}};
    for (const Case& c : cases) {
        uiBoxes.clear();
        session.localSetup.Update([&](CLocalSetup& l) { l.certSubject = c.subject; });
        EXPECT_EQ(s.InitSigner(), c.want) << c.subject;
        if (!c.want) {
            ASSERT_EQ(uiBoxes.size(), 1u);
            EXPECT_EQ(uiBoxes[0], "no certificate[certificate not found: " + c.subject + "]");
        }
    }
    std::string sig, err;
    ASSERT_EQ(s.SignText("10001", sig, err), 1);
    EXPECT_TRUE(cert.Verifies("10001", sig));
    // The connection thread signs re-logins: calls from another thread work the same.
    std::string sig2;
    std::thread t([&] { s.SignText("A10001", sig2, err); });
    t.join();
    EXPECT_TRUE(cert.Verifies("A10001", sig2));
}

TEST_F(WinLinkFixture, SignedLoginCarriesAVerifiableSignature) {
    SigningCert cert;
    ComComponent com;
    ASSERT_TRUE(com.Register());
    session.localSetup.Update([](CLocalSetup& l) { l.certSubject = "YAV Test User"; });
    ASSERT_NE(server->StartServer(), 0);
    ASSERT_EQ(control->Link2Server(Start(1)), 1);
    ASSERT_TRUE(ui.Pump([&] { return ui.Has({TE_LOGIN, 0}); }, 10000));
    std::string signature;
    for (const auto& r : server->Requests())
        if (r.type == "1001") signature = r.fields.count(8146) ? r.fields.at(8146) : "";
    EXPECT_TRUE(cert.Verifies("10001", signature));
    control->UnLink();
}

TEST_F(WinLinkFixture, TlsWithAProtectedPassPhrase) {
    TestPki pki;
    ASSERT_TRUE(pki.ok);
    std::string protectedPw;
    ASSERT_TRUE(EncodeKeyPassword(pki.password, protectedPw));
    ASSERT_EQ(protectedPw.compare(0, 6, "dpapi:"), 0);
    WriteIni("CAFILEPATH=" + pki.caFile + "\nCERTFILEPATH=" + pki.clientFile + "\nEKEYPWD=" + protectedPw +
             "\nNEEDSSL=1\n");
    SSL_CTX* ctx = pki.ServerContext();
    ASSERT_NE(server->StartServer(ctx), 0);
    ASSERT_EQ(control->Link2Server(Start()), 1);
    EXPECT_TRUE(ui.Pump([&] { return ui.Has({TE_LOGIN, 0}); }, 10000));
    control->UnLink();
    server->StopServer();
    FreeSslContext(ctx);
}

TEST_F(WinLinkFixture, LogoutEndsWhileTheConnectionWaitsInAHostMessageBox) {
    ASSERT_NE(server->StartServer(), 0);
    ASSERT_EQ(control->Link2Server(Start()), 1);
    ASSERT_TRUE(ui.Pump([&] { return ui.Has({TE_LOGIN, 0}); }, 10000));
    server->Push("1014", {{9001, "0"}, {37, "N-1"}});
    server->Push("1014", {{9001, "0"}, {37, "N-2"}});
    Sleep(500);  // without pumping: the connection thread now waits inside the host message box
    control->UnLink();
    EXPECT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes[0], "订单:N-1");
    EXPECT_TRUE(server->WaitForCount("1005", 1, 3000));
}

std::atomic<int64_t> g_faultWall{1700000000};
int64_t FaultWall() { return g_faultWall.load(); }

// The faults of a misbehaving server under Wine: each ends the link, which comes back with a
// new login once the fault ends; no request is sent again.
TEST_F(WinLinkFixture, FaultsEndTheLinkAndItRecovers) {
    struct Case {
        const char* name;
        std::function<void(venue::CVenueTradeServer&)> on, off;
        bool withRequest;
    };
    const Case cases[] = {
        {"drop", [](venue::CVenueTradeServer& s) { s.DropLinks(); }, [](venue::CVenueTradeServer&) {}, false},
        {"garbage", [](venue::CVenueTradeServer& s) { s.SendGarbage(); }, [](venue::CVenueTradeServer&) {}, false},
        {"stall with heartbeats", [](venue::CVenueTradeServer& s) { s.stallReplies = true; },
         [](venue::CVenueTradeServer& s) { s.stallReplies = false; }, true},
    };
    for (int panel = PANEL_MM; panel <= PANEL_FUNDS; ++panel) session.RegisterWindow(&ui.panelSlot);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        ui.Forget();
        server.reset(new venue::CVenueTradeServer(50));
        SetUp();
        SCommTiming t;
        t.engineUnitMs = 50;
        t.reconnectMs = 100;
        t.reconnectPauseMs = 20;
        t.watchdogMs = 50;
        control->SetTiming(t, FaultWall);  // the reply watchdog runs on a clock moved by hand
        server->answerQueries = true;
        ASSERT_NE(server->StartServer(), 0);
        ASSERT_EQ(control->Link2Server(Start()), 1);
        ASSERT_TRUE(ui.Pump([&] { return ui.Has({TE_LOGIN, 0}); }, 10000));
        // Every reply clears the watchdog, also one to an earlier request. The login's queries
        // end with the bulletins (2051) and, once the symbols are in, funds and orders (2003,
        // 2005): with those handled no late answer can disarm the watchdog of the request that
        // meets the stall.
        ASSERT_TRUE(ui.Pump(
            [&] {
                return ui.HasCode(WM_BULLETINS_CHANGED) && ui.HasCode(WM_FUNDS_CHANGED) &&
                       ui.HasCode(WM_MM_ORDERS_CHANGED);
            },
            10000));
        c.on(*server);
        if (c.withRequest) {
            g_faultWall += 100;
            ASSERT_TRUE(control->ChangePassword(0, Sha1Hex("wrong"), Sha1Hex("new")));
            g_faultWall += 9;  // more than eight seconds without the reply
        }
        // With the request waiting, the hand-moved clock runs a second per pass: the client's
        // own periodic queries cannot keep the watchdog from seeing the stall.
        ASSERT_TRUE(ui.Pump(
            [&] {
                if (c.withRequest) g_faultWall += 1;
                return ui.Has({TE_LINK, TL_RETRYING});
            },
            20000));
        c.off(*server);
        // Back: a second login accepted (a reply to a query may post the login event too).
        EXPECT_TRUE(ui.Pump([&] { return server->CountType("1001") == 2 && session.IsLinkUsable(); }, 20000))
            << [&] {
                   std::string seen;
                   for (auto& e : ui.events) seen += std::to_string(e.first) + "/" + std::to_string(e.second) + " ";
                   for (const auto& r : server->Requests()) seen += r.type + " ";
                   return seen;
               }();
        EXPECT_TRUE(session.IsLinkUsable());
        EXPECT_EQ(server->CountType("1003"), c.withRequest ? 1 : 0);
        EXPECT_EQ(server->CountType("1001"), 2);
        control->UnLink();
    }
}
