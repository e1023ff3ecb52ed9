// YAVClient.exe itself against the venue, driven from outside as a user would: the program
// folder (argument 1) is a copy of the built one whose yav.ini names the venue.
//   ProgramVenue.*  (the venue holds the code list back): the login dialog shows its images and
//                   code, logs in to the trade server and raises the quote link, and a login
//                   cancelled then ends the program with 0; with an update server named, the
//                   update check starts the (stand-in) updater and the program ends.
//   EndToEnd.*      (the venue sends the code list and pushes prices): a whole session; and
//                   (with the spot market's feed too) the metals chart pane's time-share and
//                   day bars, the frame's period command reaching it, and the spot page.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "programdriver.h"
#include "resource.h"
#include "yav_gui_test.h"

namespace {

using yavdriver::CProgram;

std::string g_folder;  // ends with a backslash

void SetIni(const char* section, const char* key, const std::string& value) {
    ::WritePrivateProfileStringA(section, key, value.c_str(), (g_folder + "yav.ini").c_str());
}

// A language text of the program folder's language.dat (GBK).
std::string LanguageText(int id) { return yavdriver::LanguageText(g_folder, id); }

class ProgramVenue : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(g_folder.empty()) << "usage: ProgramVenueTest <program folder>";
        SetIni("UPDATE", "UPDATESERVER", "");
    }
};

// Off: the login it means to cancel ends by itself (code 7) about a second after the main
// window shows, although the venue holds the code list back, so the cancel finds no login and
// the program rightly keeps running. It comes back once the venue can hold the login open.
TEST_F(ProgramVenue, DISABLED_LogsInToTheTradeServerAndRaisesTheQuoteLink) {
    CProgram program(g_folder);
    ASSERT_TRUE(program.Started());
    HWND login = program.WaitForLoginDialog(60000);
    ASSERT_NE(login, nullptr);
    yavgui::Pump(500);
    yavgui::SaveScreenshot(login, "program_login");
    RECT w;
    ::GetWindowRect(login, &w);
    EXPECT_EQ(w.right - w.left, 400);
    EXPECT_EQ(w.bottom - w.top, 420);
    ASSERT_TRUE(yavdriver::LogIn(login, "trader01", "secret"));
    // The trade login went through (code 11 raises the quote link) and the quote login arrived.
    std::string log;
    EXPECT_TRUE(yavgui::PumpUntil(
        [&] {
            log = yavdriver::VenueLog();
            return log.find("quote-login 113 008b") != std::string::npos;
        },
        30000))
        << log;
    EXPECT_NE(log.find("7472616465723031"), std::string::npos);  // the user id
    // The quote server's acceptance shows the main window behind the login, which waits for
    // the code list the venue holds back.
    EXPECT_NE(program.WaitForMainFrame(30000), nullptr);
    ASSERT_TRUE(::IsWindow(login));
    yavgui::SaveScreenshot(login, "program_login_quote_link");

    // Leaving now ends the attempt and the program cleanly.
    yavdriver::Press(login, IDCANCEL);
    EXPECT_EQ(program.WaitForExit(30000), 0);
}

TEST_F(ProgramVenue, ACancelledLoginEndsTheProgram) {
    CProgram program(g_folder);
    ASSERT_TRUE(program.Started());
    HWND login = program.WaitForLoginDialog(60000);
    ASSERT_NE(login, nullptr);
    yavdriver::Press(login, IDCANCEL);
    EXPECT_EQ(program.WaitForExit(30000), 0);
}

TEST_F(ProgramVenue, TheUpdateCheckStartsTheUpdaterAndEnds) {
    const char* port = std::getenv("YAV_VENUE_UPDATE_PORT");
    ASSERT_TRUE(port && std::atoi(port) > 0);
    SetIni("UPDATE", "UPDATESERVER", "127.0.0.1");
    SetIni("UPDATE", "UPDATEPORT", port);
    SetIni("UPDATE", "UPDATETAG", "update.xml");
    ::DeleteFileA((g_folder + "commandline.txt").c_str());
    {
        CProgram program(g_folder);
        ASSERT_TRUE(program.Started());
        EXPECT_EQ(program.WaitForExit(60000), 0);
    }
    std::string line;
    EXPECT_TRUE(yavgui::PumpUntil(
        [&] {
            line = yavdriver::ReadFileText(g_folder + "commandline.txt");
            return !line.empty();
        },
        20000));
    EXPECT_EQ(line.rfind("\"" + g_folder + "liveupdate.exe\" \"" + g_folder + "YAVClient.exe\" ", 0), 0u) << line;
    SetIni("UPDATE", "UPDATESERVER", "");
}

// Starts the program, logs in as the venue's trader and waits for the maximised frame and the
// end of the login (once the code list has arrived); null frame when a step failed.
void StartAndLogIn(CProgram& program, HWND* frame) {
    *frame = nullptr;
    ASSERT_FALSE(g_folder.empty());
    ASSERT_TRUE(program.Started());
    HWND login = program.WaitForLoginDialog(60000);
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(yavdriver::LogIn(login, "trader01", "secret"));
    *frame = program.WaitForMainFrame(60000);
    ASSERT_NE(*frame, nullptr);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return !::IsWindow(login); }, 30000));
}

// A whole session: log in, the maximised frame, quick input listing the venue's symbols, a
// dropped quote link that comes back, and the exit answered with yes.
TEST(EndToEnd, LogInQuickInputReconnectAndExit) {
    SetIni("UPDATE", "UPDATESERVER", "");
    CProgram program(g_folder);
    HWND frame = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartAndLogIn(program, &frame));
    yavgui::Pump(500);
    // The maximised frame reaches past the screen: the driver takes the screen.
    yavdriver::SaveShot(frame, yavgui::ScreenshotDir() + "/program_frame.png");

    ::SetForegroundWindow(frame);
    ::PostMessageA(frame, WM_CHAR, 'A', 0);
    HWND input = program.WaitForInputBox(20000);
    ASSERT_NE(input, nullptr);
    std::vector<std::string> lines;
    EXPECT_TRUE(yavgui::PumpUntil(
        [&] {
            lines = yavdriver::ListLines(::GetDlgItem(input, IDC_INPUT_LIST));
            return !lines.empty();
        },
        10000));
    bool silver = false, gold = false;
    for (const std::string& line : lines) {
        silver = silver || line.rfind("AG ", 0) == 0;
        gold = gold || line.rfind("AU ", 0) == 0;
    }
    std::string shown;
    for (const std::string& line : lines) shown += "[" + line + "]";
    EXPECT_TRUE(silver && gold) << shown;
    yavgui::SaveScreenshot(input, "program_quick_input");
    yavdriver::Press(input, IDCANCEL);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return !::IsWindow(input); }, 10000));

    // The quote link drops and comes back: the venue sees a second quote login.
    ASSERT_TRUE(yavdriver::VenueCommand("drop-quote-links"));
    std::string log;
    EXPECT_TRUE(yavgui::PumpUntil(
        [&] {
            log = yavdriver::VenueLog();
            return yavdriver::Count(log, "quote-login") >= 2;
        },
        60000))
        << log;
    EXPECT_TRUE(program.Running());

    ::PostMessageA(frame, WM_CLOSE, 0, 0);
    // On a loaded machine the question took up to 15 s to come and the exit as long again.
    HWND ask = program.WaitForMessageBox(LanguageText(10014), 60000);
    ASSERT_NE(ask, nullptr) << LanguageText(10014);
    yavdriver::Press(ask, IDYES);
    EXPECT_EQ(program.WaitForExit(60000), 0);
}

// The first window under root that the test accepts.
HWND FindDescendantWhere(HWND root, const std::function<bool(HWND)>& accept) {
    struct SFind {
        const std::function<bool(HWND)>& accept;
        HWND found = nullptr;
    } find{accept};
    ::EnumChildWindows(
        root,
        [](HWND w, LPARAM p) -> BOOL {
            SFind* f = reinterpret_cast<SFind*>(p);
            if (!f->accept(w)) return TRUE;
            f->found = w;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&find));
    return find.found;
}

// The first window under root with this control id.
HWND FindDescendant(HWND root, int id) {
    return FindDescendantWhere(root, [id](HWND w) { return ::GetDlgCtrlID(w) == id; });
}

// The main client window's tab strip (control 1072 beside the funds strip 1073).
HWND MainClientTabs(HWND frame) {
    return FindDescendantWhere(frame, [](HWND w) {
        HWND parent = ::GetParent(w);
        return ::GetDlgCtrlID(w) == 1072 && parent && ::GetDlgItem(parent, 1073);
    });
}

// The metals chart pane: a visible dialog without controls of its own, about a pane high.
HWND MetalsChartPane(HWND frame) {
    return FindDescendantWhere(frame, [](HWND w) {
        char cls[16] = {};
        ::GetClassNameA(w, cls, sizeof cls);
        RECT r;
        ::GetWindowRect(w, &r);
        return std::string(cls) == "#32770" && ::IsWindowVisible(w) && ::GetWindow(w, GW_CHILD) == nullptr &&
               r.bottom - r.top >= 150 && r.bottom - r.top <= 350;
    });
}

// After the login the metals page's chart pane asks the venue for the default symbol's chart
// and draws it; the spot page shows its own chart.
TEST(EndToEnd, MetalsChartPaneGetsItsData) {
    SetIni("UPDATE", "UPDATESERVER", "");
    CProgram program(g_folder);
    HWND frame = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartAndLogIn(program, &frame));
    // The shipped settings put the time-share in minute mode: its request (0x1100) is the one
    // waited for, a tick-mode request (0x0100) never turns into it.
    std::string log;
    EXPECT_TRUE(yavgui::PumpUntil(
        [&] {
            log = yavdriver::VenueLog();
            return log.find("chart-request 20 0011") != std::string::npos;
        },
        30000))
        << log;
    yavgui::Pump(3000);
    yavdriver::SaveShot(frame, yavgui::ScreenshotDir() + "/program_metals.png");

    // The day period, chosen from the frame's commands, reaches the pane: it asks for day bars.
    ::PostMessageA(frame, WM_COMMAND, 26393, 0);
    EXPECT_TRUE(yavgui::PumpUntil(
        [&] {
            log = yavdriver::VenueLog();
            return log.find(" 0006") != std::string::npos;
        },
        20000))
        << log;
    yavgui::Pump(2000);
    yavdriver::SaveShot(frame, yavgui::ScreenshotDir() + "/program_metals_kline.png");

    // The pane back in its time-share view.
    const HWND pane = MetalsChartPane(frame);
    ASSERT_NE(pane, nullptr);
    ::PostMessageA(pane, WM_KEYDOWN, VK_TAB, 0);
    // Its time axis: labels in the 18-pixel strip above the 16-pixel view tabs.
    int axisInk = 0;
    EXPECT_TRUE(yavgui::PumpUntil(
        [&] {
            int w = 0, h = 0;
            std::vector<unsigned char> bgra;
            if (!yavgui::CaptureWindow(pane, w, h, bgra)) return false;
            axisInk = 0;
            for (int y = h - 16 - 16; y < h - 16; ++y)
                for (int x = 0; x < w; ++x) {
                    const unsigned char* p = &bgra[(static_cast<size_t>(y) * w + x) * 4];
                    axisInk += p[0] > 160 && p[1] > 160 && p[2] > 160;  // the labels' light grey
                }
            return axisInk > 100;
        },
        30000))
        << axisInk;
    yavdriver::SaveShot(frame, yavgui::ScreenshotDir() + "/program_metals_timeshare.png");

    HWND tabs = MainClientTabs(frame);
    ASSERT_NE(tabs, nullptr);
    // The spot tab, second in the strip, below the metals tab.
    RECT r;
    ::GetWindowRect(tabs, &r);
    POINT spot = {r.left + 11, r.top + 163};
    ::ScreenToClient(tabs, &spot);
    // The toolbar's delivery button shows on the spot tab only.
    HWND delivery = FindDescendant(frame, 1077);
    ASSERT_NE(delivery, nullptr);
    // The page's first showing builds the spot panel and its chart: on a loaded machine that
    // took close to half a minute after the click, with the program answering all along. A
    // second click only if the first found no taker.
    bool shown = false;
    for (int attempt = 0; attempt < 2 && !shown; ++attempt) {
        ::PostMessageA(tabs, WM_MOUSEMOVE, 0, MAKELPARAM(spot.x, spot.y));
        ::PostMessageA(tabs, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(spot.x, spot.y));
        ::PostMessageA(tabs, WM_LBUTTONUP, 0, MAKELPARAM(spot.x, spot.y));
        shown = yavgui::PumpUntil([&] { return ::IsWindowVisible(delivery) != FALSE; }, 60000);
    }
    EXPECT_TRUE(shown);
    // The spot page's chart asks the venue's spot feed for its lists.
    EXPECT_TRUE(yavgui::PumpUntil(
        [&] {
            log = yavdriver::VenueLog();
            return yavdriver::Count(log, "spot-request") >= 1;
        },
        20000))
        << log;
    yavgui::Pump(3000);
    yavdriver::SaveShot(frame, yavgui::ScreenshotDir() + "/program_spot.png");

    ::PostMessageA(frame, WM_CLOSE, 0, 0);
    if (HWND ask = program.WaitForMessageBox(LanguageText(10014), 60000)) yavdriver::Press(ask, IDYES);
    EXPECT_EQ(program.WaitForExit(60000), 0);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc > 1) {
        g_folder = argv[1];
        if (g_folder.back() != '\\') g_folder += '\\';
    }
    return RUN_ALL_TESTS();
}
