// The main program's dialogs under Wine: the login dialog with its images and code, the risk
// notice and the about box (screenshots), the login's input checks, and DownloadText against
// a small HTTP server on loopback that answers 200, 404, without a length, or too much.
#include <gtest/gtest.h>
#include <winsock2.h>

#include <atomic>
#include <string>
#include <thread>

#include "aboutdlg.h"
#include "clientpublic.h"
#include "coremsgbox.h"
#include "dlgagentsetting.h"
#include "dlglogin1.h"
#include "dlgwarninfo.h"
#include "languagetable.h"
#include "downloadtext.h"
#include "logindlg.h"
#include "updatecheck.h"
#include "yav_gui_test.h"

namespace {

// One connection at a time; each answer is the raw bytes to send (empty: say nothing).
class TinyHttpServer {
public:
    explicit TinyHttpServer(std::string answer) : m_answer(std::move(answer)) {
        WSADATA wsa;
        WSAStartup(MAKEWORD(2, 2), &wsa);
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a = {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a);
        int len = sizeof a;
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        listen(m_listen, 4);
        m_thread = std::thread([this] { Serve(); });
    }
    ~TinyHttpServer() {
        m_stop = true;
        m_thread.join();
        closesocket(m_listen);
    }
    int Port() const { return m_port; }
    std::string Request() const { return m_request; }

private:
    void Serve() {
        while (!m_stop) {
            // Waits in short steps, so the destructor's stop is seen even with no client.
            fd_set ready;
            FD_ZERO(&ready);
            FD_SET(m_listen, &ready);
            timeval step = {0, 100000};
            if (select(0, &ready, nullptr, nullptr, &step) <= 0) continue;
            SOCKET c = accept(m_listen, nullptr, nullptr);
            if (c == INVALID_SOCKET) return;
            char buf[4096];
            int n = recv(c, buf, sizeof buf, 0);
            if (n > 0) m_request.assign(buf, static_cast<size_t>(n));
            if (!m_answer.empty()) {
                // A client that stops reading (a body over the limit) must not hold the server.
                DWORD sendWait = 2000;
                setsockopt(c, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&sendWait), sizeof sendWait);
                send(c, m_answer.data(), static_cast<int>(m_answer.size()), 0);
            } else {
                DWORD wait = 100;
                setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&wait), sizeof wait);
                while (!m_stop && (recv(c, buf, sizeof buf, 0) > 0 || WSAGetLastError() == WSAETIMEDOUT)) {
                }
            }
            shutdown(c, SD_BOTH);
            closesocket(c);
        }
    }
    std::string m_answer;
    SOCKET m_listen;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::string m_request;
    std::thread m_thread;
};

TEST(AppGuiTest, DownloadTextOverEveryAnswer) {
    ::SetEnvironmentVariableA("http_proxy", nullptr);
    ::SetEnvironmentVariableA("https_proxy", nullptr);
    const std::string body = "<Product></Product>";
    struct Case {
        const char* what;
        std::string answer;
        int result;
        std::string text;
    } cases[] = {
        {"200", "HTTP/1.1 200 OK\r\nContent-Length: 19\r\nConnection: close\r\n\r\n" + body, 0, body},
        {"404", "HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\nConnection: close\r\n\r\nnop", 404, ""},
        {"no length", "HTTP/1.0 200 OK\r\n\r\n" + body, 0, body},
        {"oversize", "HTTP/1.1 200 OK\r\nContent-Length: 2000000\r\nConnection: close\r\n\r\n" + body, 413, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TinyHttpServer server(c.answer);
        std::string text;
        EXPECT_EQ(DownloadText("127.0.0.1", server.Port(), "update.xml", 5000, &text), c.result);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(server.Request().rfind("GET /update.xml HTTP/1.1\r\n", 0), 0u) << server.Request();
    }
    std::string text;
    EXPECT_NE(DownloadText("", 80, "x", 1000, &text), 0);
}

class LoginGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        boxes.reset(new yavgui::MessageBoxAnswerer);
        ctx = CPublic::Instance();  // the program folder of the tests: the built program's
    }
    std::unique_ptr<yavgui::MessageBoxAnswerer> boxes;
    CPublic* ctx = nullptr;
};

TEST_F(LoginGuiTest, LoginDialogShowsImagesAndCodeAndChecksInput) {
    ctx->m_showWarnInfo = 1;
    CAboutDlg sink;
    ASSERT_TRUE(sink.Create(IDD_ABOUTBOX, nullptr));
    CLoginDlg dlg(&sink);
    std::string shownCode;
    INT_PTR r = yavgui::RunModal(dlg, [&](CDialog& d) {
        CLoginDlg& login = static_cast<CLoginDlg&>(d);
        shownCode = login.m_codePicture.GetCode();
        EXPECT_EQ(shownCode.size(), 4u);
        yavgui::Pump(200);
        yavgui::SaveScreenshot(d, "login_dialog");
        // The background image sets the size; the code picture draws black ink.
        CRect w;
        d.GetWindowRect(&w);
        EXPECT_EQ(w.Width(), 400);
        EXPECT_EQ(w.Height(), 420);
        // The image's top band (50 rows) heads the dialog, its body follows; the logo at
        // (55, 55) lies below the band and is cut off with it.
        HDC whole = ::GetDC(d.GetSafeHwnd());
        EXPECT_EQ(::GetPixel(whole, 200, 20), RGB(0x2a, 0x56, 0x99));
        EXPECT_EQ(::GetPixel(whole, 100, 49), RGB(0x2a, 0x56, 0x99));
        EXPECT_EQ(::GetPixel(whole, 200, 51), RGB(0x1d, 0x3f, 0x73));
        EXPECT_NE(::GetPixel(whole, 115, 60), RGB(0xf0, 0xc0, 0x00));
        ::ReleaseDC(d.GetSafeHwnd(), whole);
        // The code picture shows black ink with its light shadow.
        HWND picture = yavgui::Item(d, IDC_LOGIN_CODE_PICTURE);
        CRect pr;
        ::GetClientRect(picture, &pr);
        HDC dc = ::GetDC(picture);
        int ink = 0, shadow = 0;
        for (int y = 0; y < pr.Height(); ++y)
            for (int x = 0; x < pr.Width(); ++x) {
                COLORREF c = ::GetPixel(dc, x, y);
                ink += c == 0;
                shadow += c == RGB(0xFA, 0xEC, 0xD3);
            }
        ::ReleaseDC(picture, dc);
        EXPECT_GT(ink, 40);
        EXPECT_GT(shadow, 40);
        yavgui::Click(d, IDOK);  // the risk notice is not ticked
        yavgui::SetText(d, IDC_LOGIN_USER, "trader01");
        yavgui::SetText(d, IDC_LOGIN_PASSWORD, "pw");
        yavgui::Click(d, IDC_LOGIN_WARNING_READ);
        yavgui::SetText(d, IDC_LOGIN_CODE, "xxxx");
        yavgui::Click(d, IDOK);  // wrong code
        EXPECT_FALSE(login.m_flow.Running());
        EXPECT_NE(std::string(login.m_codePicture.GetCode()), "xxxx");
        yavgui::Click(d, IDCANCEL);
    });
    EXPECT_EQ(r, IDCANCEL);
    ASSERT_GE(boxes->Boxes().size(), 2u);
    const auto& b = boxes->Boxes();
    EXPECT_EQ(b[b.size() - 2].text, static_cast<LPCSTR>(CLanguageTable::Instance()->GetText(10041)));
    EXPECT_EQ(b.back().text, static_cast<LPCSTR>(CLanguageTable::Instance()->GetText(10011)));
    sink.DestroyWindow();
}

TEST_F(LoginGuiTest, NoticeAndAboutBoxes) {
    CDlgWarnInfo warn;
    yavgui::RunModal(warn, [&](CDialog& d) {
        EXPECT_NE(yavgui::TextOf(d, IDC_WARN_TEXT).find("风险提示"), std::string::npos);
        yavgui::SaveScreenshot(d, "warninfo_dialog");
        yavgui::Click(d, IDOK);
    });
    CDlgWarnInfoEx warnEx;
    yavgui::RunModal(warnEx, [&](CDialog& d) {
        CRect outer, inner;
        d.GetWindowRect(&outer);
        d.GetClientRect(&inner);
        d.SetWindowPos(nullptr, 0, 0, 400 + outer.Width() - inner.Width(), 300 + outer.Height() - inner.Height(),
                       SWP_NOMOVE | SWP_NOZORDER);
        CRect e, btn;
        ::GetWindowRect(yavgui::Item(d, IDC_WARN_TEXT), &e);
        ::GetWindowRect(yavgui::Item(d, IDOK), &btn);
        d.ScreenToClient(&e);
        d.ScreenToClient(&btn);
        EXPECT_EQ(e, CRect(30, 30, 370, 220));
        EXPECT_EQ(btn, CRect(250, 235, 370, 285));
        yavgui::SaveScreenshot(d, "warninfoex_dialog");
        yavgui::Click(d, IDOK);
    });
    ctx->m_userId = " trader01 ";
    CAboutDlg about;
    yavgui::RunModal(about, [&](CDialog& d) {
        EXPECT_EQ(yavgui::TextOf(d, IDC_ABOUT_ACCOUNT), "trader01");
        EXPECT_EQ(yavgui::TextOf(d, IDC_ABOUT_TITLE), static_cast<LPCSTR>(ctx->GetSystemTitle()));
        yavgui::SaveScreenshot(d, "about_dialog");
        yavgui::Click(d, IDOK);
    });
}

// The second login dialog: the title picture plays the program folder's animated GIF on its
// own thread, the input checks, and the proxy settings it opens.
TEST_F(LoginGuiTest, SecondLoginDialogPlaysItsTitleAndChecksInput) {
    CAboutDlg sink;
    ASSERT_TRUE(sink.Create(IDD_ABOUTBOX, nullptr));
    CDlgLogin1 dlg(&sink);
    const size_t boxesBefore = boxes->Boxes().size();
    INT_PTR r = yavgui::RunModal(dlg, [&](CDialog& d) {
        CDlgLogin1& login = static_cast<CDlgLogin1&>(d);
        ASSERT_EQ(login.m_title.FrameCount(), 3);
        EXPECT_EQ(login.m_title.Delays()[0], 300u);
        EXPECT_TRUE(login.m_title.IsPlaying());
        // The frames move on by themselves and the picture shows the lit block of each.
        const int first = login.m_title.CurrentFrame();
        EXPECT_TRUE(yavgui::PumpUntil([&] { return login.m_title.CurrentFrame() != first; }, 3000));
        yavgui::Pump(100);
        yavgui::SaveScreenshot(d, "login1_dialog");
        HWND title = yavgui::Item(d, IDC_LOGIN1_TITLE);
        CRect tr;
        ::GetClientRect(title, &tr);
        HDC dc = ::GetDC(title);
        int lit = 0;
        for (int x = 0; x < tr.Width(); x += 2) lit += ::GetPixel(dc, x, tr.Height() / 2) == RGB(0xf0, 0xc0, 0x00);
        ::ReleaseDC(title, dc);
        EXPECT_GT(lit, 5);

        yavgui::SetText(d, IDC_LOGIN1_ACCOUNT, "trader01");
        yavgui::SetText(d, IDC_LOGIN1_PASSWORD, "pw");
        yavgui::SetText(d, IDC_LOGIN_CODE, "xxxx");
        yavgui::Click(d, IDOK);  // wrong code: a new one, and no attempt left running
        EXPECT_FALSE(login.m_flow.Running());
        EXPECT_EQ(yavgui::TextOf(d, IDOK), static_cast<LPCSTR>(CLanguageTable::Instance()->GetText(101)));

        // The proxy settings open and close; nothing chosen there is kept.
        bool shown = yavgui::RunWithDialog([&] { yavgui::Click(d, IDC_LOGIN1_PROXY); },
                                           [](CWnd& proxy) {
                                               EXPECT_EQ(yavgui::TextOf(proxy.GetSafeHwnd()), "代理设置");
                                               yavgui::Click(proxy, IDC_AGENT_USE_PROXY);
                                               yavgui::Click(proxy, IDC_AGENT_HTTP);
                                               yavgui::SaveScreenshot(proxy, "agentsetting_dialog");
                                               yavgui::Click(proxy, IDOK);
                                           });
        EXPECT_TRUE(shown);
        yavgui::Click(d, IDCANCEL);
        EXPECT_FALSE(login.m_title.IsPlaying());
    });
    EXPECT_EQ(r, IDCANCEL);
    ASSERT_EQ(boxes->Boxes().size(), boxesBefore + 1);
    EXPECT_EQ(boxes->Boxes().back().text, static_cast<LPCSTR>(CLanguageTable::Instance()->GetText(10011)));
    sink.DestroyWindow();
}

TEST_F(LoginGuiTest, ProxySettingsExchangeTheCheckAndTheKind) {
    CDlgAgentSetting settings;
    settings.m_useProxy = 1;
    settings.m_proxyKind = CDlgAgentSetting::PROXY_IE;
    INT_PTR r = yavgui::RunModal(settings, [&](CDialog& d) {
        EXPECT_EQ(yavgui::CheckOf(d, IDC_AGENT_USE_PROXY), 1);
        EXPECT_EQ(yavgui::CheckOf(d, IDC_AGENT_IE), 1);
        yavgui::Click(d, IDC_AGENT_SOCK5);
        yavgui::Click(d, IDOK);
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(settings.m_proxyKind, CDlgAgentSetting::PROXY_SOCK5);
}

}  // namespace
