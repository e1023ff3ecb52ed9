// The alert page and its settings dialog, the bulletin page and the HTML control as windows
// under Wine: alert files written through the system's profile functions in a folder of the
// test's own, quote blocks sent as the panels send them, and the bulletin page against the
// venue's trade server.
#include "alertdlg.h"
#include "alertfile.h"
#include "alerts_fixture.h"
#include "alertlistdlg.h"
#include "alertsound.h"
#include "htmlctrl.h"
#include "lentskin.h"
#include "skinattribute.h"
#include "tradenotify.h"
#include "tradesession.h"
#include "tradetexttable.h"
#include "ui_gui_support.h"
#include "yav_gui_test.h"

#include <gtest/gtest.h>

#include <mmsystem.h>
#include <mshtmdid.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace trade;
using alerttest::Alert;

namespace {

// Drives the alert page, its settings dialog and the HTML control as real windows, then checks
// what they show, what lands in the alert file and what reaches the parent window. The AlertPage
// fixture fills the shared session and text table, gives a test its own folder and swaps the sound
// player for a recorder. A test that needs stored alerts calls WriteAlerts before Open, because
// the page loads its rows while it is being created. From then on commands, clicks and quote
// messages go in through the page, and the results are read back from its list, its alert vector
// and the profile file. The HTML control test stands apart and uses none of that fixture.
std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// "key=value" lines of a profile file, without blank lines and line ends.
std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> out;
    std::istringstream in(ReadFile(path));
    std::string line;
    // The file is read in binary and getline splits at the newline alone, so "Count=1\r\n" arrives
    // with its carriage return still attached and would not compare equal without the pop_back.
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) out.push_back(line);
    }
    return out;
}

struct SSound {
    std::string path;
    UINT flags;
};
// Global because the sound player is a plain function pointer and has no way to reach the fixture.
// SetUp empties it, otherwise the sounds of an earlier test would be counted again.
std::vector<SSound> g_sounds;
BOOL RecordSound(LPCSTR path, UINT flags) {
    // A null path is stored as an empty string, since building a std::string from a null pointer
    // is undefined.
    g_sounds.push_back({path ? path : "", flags});
    return TRUE;
}

// The panel: keeps the alert notices it is sent.
class CPanel : public CRecordingParent {
public:
    // Grows in step with lengths: entry i of both comes from the same message.
    std::vector<std::string> notices;
    std::vector<WPARAM> lengths;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_ALERT_FIRED) {
            // lParam points at the sender's text. It is copied into a string here, so checks made
            // after the send do not depend on the sender's buffer.
            notices.push_back(reinterpret_cast<const char*>(lParam));
            lengths.push_back(wParam);
            return 0;
        }
        return CRecordingParent::WindowProc(message, wParam, lParam);
    }
};

class AlertPage : public testing::Test {
protected:
    // Runs once before the first test of the suite. The texts loaded here are what the dialog, the
    // list and the notices show, so the Chinese strings expected further down must match this
    // table.
    static void SetUpTestSuite() {
        EnsureGdiplus();
        ApplySkinTheme(SKIN_DARK, nullptr, nullptr);
        CHostAttributes::Instance().SetSkinMap(CSkinAttributeMap::Instance());
        const std::string lang = UiTestFolder("alerts_lang") + "language.dat";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before LoadFile opens it.
        std::ofstream(lang, std::ios::binary)
            << "[TRADE]\r\n1001=价格\r\n1005=商品代码\r\n1016=序号\r\n1017=状态\r\n1018=条件\r\n"
               "1019=重复次数\r\n1020=价位\r\n1021=维持时间\r\n1022=执行\r\n1023=已报警次数\r\n"
               "1033=卖价\r\n1034=买价\r\n1045=价格警报\r\n1058=启用\r\n1075=声音报警\r\n1077=弹出提示\r\n"
               "1090=秒\r\n1091=分钟\r\n1092=小时\r\n1148=请选择商品\r\n1176=错误\r\n1179=关闭\r\n"
               "1180=当前价\r\n1181=确定删除此警报吗?\r\n2038=删除警报\r\n2001=警报设置\r\n2039=新建\r\n"
               "2040=修改\r\n2041=删除\r\n2042=启动/关闭\r\n1=确定\r\n2=取消\r\n2002=请在下面设置警报条件\r\n"
               "2003=启用\r\n2004=报警方式\r\n2005=商品\r\n2006=条件\r\n2007=价位\r\n2008=执行\r\n"
               "2009=维持时间\r\n2010=最多重复次数\r\n2011=测试\r\n";
        ASSERT_EQ(CTradeTextTable::Instance().LoadFile(lang), 0);
    }
    void SetUp() override {
        CSymbolParam ag;
        ag.col[CSymbolParam::COL_CODE] = "AG";
        ag.col[CSymbolParam::COL_NAME] = "白银";
        ag.col[CSymbolParam::COL_PRICE_UNIT] = "0.01";
        // Columns 27 and 28 shift the two sides of a quote, counted in price units of 0.01. A raw
        // 1199 is 11.99, which gives 11.99 + 0.02 = 12.01 on one side and 11.99 - 0.03 = 11.96 on
        // the other.
        ag.col[27] = "2";
        ag.col[28] = "-3";
        ag.decimals = 2;
        // AU takes the price unit, shifts and decimals of AG; just code and name differ.
        CSymbolParam au = ag;
        au.col[CSymbolParam::COL_CODE] = "AU";
        au.col[CSymbolParam::COL_NAME] = "黄金";
        CTradeSession::Instance()->ReplaceMmSymbols({ag, au});
        CBidSymbolInfoRes cu;
        cu.col[CBidSymbolInfoRes::COL_CODE] = "CU";
        // CU goes into the spot list alone, so it is offered for file 1, while file 0 works with
        // AG and AU.
        CTradeSession::Instance()->ReplaceSpotSymbols({cu});
        const testing::TestInfo* t = testing::UnitTest::GetInstance()->current_test_info();
        // Naming the folder after the running test keeps the tests' files apart. Both alert files
        // are deleted below because a folder left by an earlier run may still hold them.
        folder = UiTestFolder(std::string("alerts_") + t->name());
        folder.pop_back();  // the page takes the folder without its separator
        ::DeleteFileA(Path(0).c_str());
        ::DeleteFileA(Path(1).c_str());
        g_sounds.clear();
        // Must be in place before a quote block is sent, so that firing is recorded instead of
        // played. TearDown hands back a null player.
        SetAlertSoundPlayer(&RecordSound);
    }
    void TearDown() override {
        // The page is a child of the panel and goes first. Both handles are checked because a test
        // that never calls Open has no windows.
        if (page.GetSafeHwnd()) page.DestroyWindow();
        if (panel.GetSafeHwnd()) panel.DestroyWindow();
        SetAlertSoundPlayer(nullptr);
    }
    std::string Path(int file) const { return folder + "\\alert" + std::to_string(file) + ".ini"; }
    // Alerts are numbered from 1, so alerts[0] gets the keys ending in 1. Each one is saved as
    // new, which rewrites Count, so it ends at the size of the vector even when the file held more
    // before.
    void WriteAlerts(int file, const std::vector<CAlertSetup>& alerts) {
        CProfileAlertStore store(Path(file));
        for (size_t i = 0; i < alerts.size(); ++i) SaveAlert(store, static_cast<int>(i + 1), true, alerts[i]);
    }
    // Folder and file number have to be set before Create, which already reads the file. The
    // asserts in here leave just this helper, so a failed creation does not stop the calling test
    // by itself.
    void Open(int file) {
        ASSERT_TRUE(panel.CreateTopLevel("警报", 900, 300));
        page.folder = folder;
        page.fileNumber = file;
        ASSERT_TRUE(page.Create(CAlertListDlg::IDD, &panel));
        // Receiver of WM_ALERT_FIRED; CPanel stores what arrives.
        page.notifyWnd = panel.GetSafeHwnd();
        page.MoveWindow(0, 0, 880, 260);
        page.ShowWindow(SW_SHOW);
    }
    // Columns the tests rely on, counted from 0: 0 alert number, 1 state, 2 code, 3 name, 6 price
    // level, 9 times fired.
    std::string Cell(int row, int column) { return std::string(page.list.GetItemText(row, column)); }
    // Sets selection and focus together, as a click on the row would; the state mask names both
    // bits.
    void Select(int row) { page.list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED); }

    std::string folder;
    CPanel panel;
    CAlertListDlg page;
};

}  // namespace

// Goes through the New command twice: first refused and cancelled, then filled in and saved. The
// file, the row and the page's own vector must agree afterwards.
TEST_F(AlertPage, NewAlertThroughTheDialogWritesTheFileInItsKeyOrder) {
    Open(1);
    ASSERT_EQ(page.list.GetItemCount(), 0);
    ASSERT_EQ(page.list.ColumnCount(), 10);
    // Has to exist before the dialog opens: the refusal shows a message box inside the OK click,
    // and that box must be answered for the click to return.
    yavgui::MessageBoxAnswerer boxes;
    // Without a symbol OK refuses; Cancel writes nothing.
    ASSERT_TRUE(yavgui::RunWithDialog([&] { page.RunCommand(CAlertListDlg::ID_NEW); },
                                      [&](CWnd& d) {
                                          // The refused OK leaves the dialog open, which is why
                                          // the Cancel that follows still has a window to click.
                                          yavgui::Click(d, IDOK);
                                          yavgui::Click(d, IDCANCEL);
                                      }));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "请选择商品");
    EXPECT_EQ(boxes.Boxes()[0].caption, "错误");
    // INVALID_FILE_ATTRIBUTES here means the file does not exist, so not even an empty one or a
    // bare Count was written. SetUp had removed any older file.
    EXPECT_EQ(::GetFileAttributesA(Path(1).c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(page.count, 0);

    ASSERT_TRUE(yavgui::RunWithDialog([&] { page.RunCommand(CAlertListDlg::ID_NEW); },
                                      [&](CWnd& d) {
                                          EXPECT_EQ(yavgui::TextOf(d, CAlertDlg::IDC_CONDITION), "买价>");
                                          EXPECT_EQ(yavgui::TextOf(d, CAlertDlg::IDC_REPEAT), "1");
                                          EXPECT_EQ(yavgui::TextOf(d, CAlertDlg::IDC_HOLD), "10秒");
                                          EXPECT_EQ(yavgui::TextOf(d, CAlertDlg::IDC_PRICE), "0");
                                          EXPECT_FALSE(::IsWindowVisible(yavgui::Item(d, CAlertDlg::IDC_TEST)));
                                          yavgui::SelectCombo(d, CAlertDlg::IDC_SYMBOL, 0);  // the spot symbols
                                          yavgui::SetText(d, CAlertDlg::IDC_PRICE, "1500");
                                          yavgui::SaveScreenshot(d, "alert_dialog");
                                          yavgui::Click(d, IDOK);
                                      }));
    // Compares the whole file, so a missing, extra or moved key fails. The typed 1500 is stored
    // with six decimals, and USED1 is 0 because the enable box was never ticked.
    EXPECT_EQ(Lines(Path(1)),
              (std::vector<std::string>{"[ALERT]", "Count=1", "USED1=0", "ALERTTYPE1=声音报警", "SYMBOL1=CU",
                                        "PRICE1=1500.000000", "EXEC1=弹出提示", "TIME1=10秒", "CONDITION1=买价>",
                                        "REPEATTIMES1=1", "TIMES1=0"}));
    ASSERT_EQ(page.list.GetItemCount(), 1);
    EXPECT_EQ(Cell(0, 0), "1");
    EXPECT_EQ(Cell(0, 1), "关闭");
    EXPECT_EQ(Cell(0, 2), "CU");
    EXPECT_EQ(Cell(0, 6), "1500.00");  // the spot symbol's decimals
    EXPECT_EQ(Cell(0, 9), "0");
    ASSERT_EQ(page.alerts.size(), 1u);
    EXPECT_EQ(page.alerts[0].used, "0");
    // Forces pending painting to happen now, since the pixel check below reads what has really
    // been drawn.
    page.UpdateWindow();
    // The list fills the page; its header is painted in the skin's header colour.
    CRect list, client;
    page.list.GetWindowRect(&list);
    page.GetClientRect(&client);
    EXPECT_EQ(list.Width(), client.Width());
    EXPECT_EQ(PixelOf(page.list.m_header.GetSafeHwnd(), 200, 2), Rgb(ListColourFrom1(CHostAttributes::Instance(), 2)));
    yavgui::SaveScreenshot(panel, "alert_list");
}

// Stores an alert, opens the dialog on it and compares the shown fields with the stored ones. The
// second half presses OK without touching anything and reads the file back.
TEST_F(AlertPage, EditingSelectsStoredTextsTheWayTheComboBoxDoes) {
    // Stored texts followed by what the dialog makes of them. "100" is no item of its own and
    // selects the first item beginning with it, "1000". "7" matches none and stays as typed text,
    // while the unknown condition falls back to the first item and the unknown symbol to an empty
    // field.
    struct Case {
        std::string repeat, condition, symbol;
        std::string shownRepeat, shownCondition, shownSymbol;
    } cases[] = {
        {"100", "卖价<", "AG", "1000", "卖价<", "AG"},
        {"7", "Bid>", "XX", "7", "买价>", ""},
    };
    for (const Case& c : cases) {
        // Saving as number 1 overwrites the previous case, so the file holds one alert in both
        // rounds.
        WriteAlerts(0, {Alert(c.symbol, c.condition, "1500.000000", c.repeat)});
        CAlertDlg dlg;
        dlg.folder = folder;
        dlg.fileNumber = 0;
        dlg.alertNumber = 1;
        // With 0 the dialog loads alertNumber from the file instead of starting with the defaults
        // of a new alert.
        dlg.isNew = 0;
        yavgui::RunModal(dlg, [&](CDialog& d) {
            EXPECT_EQ(yavgui::TextOf(d, CAlertDlg::IDC_REPEAT), c.shownRepeat);
            EXPECT_EQ(yavgui::TextOf(d, CAlertDlg::IDC_CONDITION), c.shownCondition);
            EXPECT_EQ(yavgui::TextOf(d, CAlertDlg::IDC_SYMBOL), c.shownSymbol);
            EXPECT_EQ(yavgui::TextOf(d, CAlertDlg::IDC_PRICE), "1500");
            EXPECT_EQ(yavgui::CheckOf(d, CAlertDlg::IDC_ENABLED), BST_CHECKED);
            yavgui::Click(d, IDCANCEL);
        });
    }
    // OK without changes stores the shown values and resets the count.
    WriteAlerts(0, {Alert("AG", "卖价<", "1500.000000", "100")});
    // A count of 4 is planted so that the reset to 0 can be seen. The temporary store lives until
    // the end of the statement, long enough for the reference passed on.
    WriteAlertTimes(*std::unique_ptr<IAlertKeyStore>(new CProfileAlertStore(Path(0))), 1, 4);
    // fileNumber is not set this time; the reads from file 0 below rely on its default.
    CAlertDlg dlg;
    dlg.folder = folder;
    dlg.alertNumber = 1;
    dlg.isNew = 0;
    EXPECT_EQ(yavgui::RunModal(dlg, [&](CDialog& d) { yavgui::Click(d, IDOK); }), IDOK);
    CProfileAlertStore file(Path(0));
    EXPECT_EQ(file.Read("CONDITION1"), "卖价<");
    EXPECT_EQ(file.Read("REPEATTIMES1"), "1000");
    EXPECT_EQ(file.Read("TIMES1"), "0");
    // Editing keeps the number of alerts; a second alert would have made this 2.
    EXPECT_EQ(file.Read("Count"), "1");
}

// Follows four alerts with different prices through a deletion, so that a row, a file key and a
// vector entry can each be traced to the alert it came from.
TEST_F(AlertPage, DeleteRenumbersRowsAndFileAndTheMenuFollowsTheClick) {
    WriteAlerts(0, {Alert("AG", "买价>", "1.000000"), Alert("AU", "买价>", "2.000000"), Alert("AG", "卖价<", "3.000000"),
                    Alert("AU", "卖价>", "4.000000")});
    WriteAlertTimes(*std::unique_ptr<IAlertKeyStore>(new CProfileAlertStore(Path(0))), 4, 7);
    Open(0);
    ASSERT_EQ(page.list.GetItemCount(), 4);
    EXPECT_EQ(Cell(1, 3), "黄金");
    EXPECT_EQ(Cell(2, 6), "3.00");

    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(CAlertListDlg::IDR_MENU));
    CMenu* popup = menu.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    // The same popup is prepared for both cases in turn, so PrepareMenu has to enable items again
    // and not just grey them. On a row New is greyed; on empty space the other three are.
    for (bool onRow : {true, false}) {
        page.PrepareMenu(*popup, onRow);
        EXPECT_EQ((popup->GetMenuState(CAlertListDlg::ID_NEW, MF_BYCOMMAND) & MF_GRAYED) != 0, onRow);
        for (UINT id : {CAlertListDlg::ID_MODIFY, CAlertListDlg::ID_DELETE, CAlertListDlg::ID_ENABLE})
            EXPECT_EQ((popup->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) != 0, !onRow) << id;
    }
    CString text;
    popup->GetMenuString(CAlertListDlg::ID_ENABLE, text, MF_BYCOMMAND);
    EXPECT_EQ(std::string(text), "启动/关闭");

    // Sorted by price descending, the row of alert 2 is the third.
    page.list.SortByColumn(6, false);
    ASSERT_EQ(Cell(2, 0), "2");
    Select(2);
    yavgui::MessageBoxAnswerer boxes;
    // Queued before the command, because RunCommand does not return until the confirmation box has
    // been answered.
    boxes.Queue(IDYES);
    page.RunCommand(CAlertListDlg::ID_DELETE);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "删除警报");
    ASSERT_EQ(page.list.GetItemCount(), 3);
    // The sorted rows keep their places and get new numbers: alerts 4, 3 and 1 now read 3, 2 and
    // 1.
    EXPECT_EQ(Cell(0, 0), "3");  // was 4
    EXPECT_EQ(Cell(1, 0), "2");  // was 3
    EXPECT_EQ(Cell(2, 0), "1");
    EXPECT_EQ(page.count, 3);
    CProfileAlertStore file(Path(0));
    EXPECT_EQ(file.Read("Count"), "3");
    EXPECT_EQ(file.Read("PRICE2"), "3.000000");
    EXPECT_EQ(file.Read("PRICE3"), "4.000000");
    EXPECT_EQ(file.Read("TIMES3"), "7");
    // The keys of the last alert are not erased. With Count at 3 a load never gets to number 4.
    EXPECT_EQ(file.Read("PRICE4"), "4.000000");  // left behind
    ASSERT_EQ(page.alerts.size(), 3u);
    // The vector is indexed by alert number minus one, so entry 2 is the former alert 4, and its
    // count of 7 moved along with it.
    EXPECT_EQ(page.alerts[2].times, 7);

    // Enable/disable acts on the alert the selected row shows.
    Select(0);
    page.RunCommand(CAlertListDlg::ID_ENABLE);
    EXPECT_EQ(Cell(0, 1), "关闭");
    EXPECT_EQ(file.Read("USED3"), "0");
    EXPECT_EQ(page.alerts[2].used, "0");
    yavgui::SaveScreenshot(panel, "alert_list_deleted");
}

TEST_F(AlertPage, QuoteBlocksFireSoundNoticeAndCounts) {
    WriteAlerts(0, {Alert("AG", "买价>", "12.000000", "1"), Alert("AG", "卖价<", "12.000000", "3")});
    Open(0);
    // Two 24-byte records, each with its code at offset 0 and its raw price at 12. The zero fill
    // ends the short codes, and 48 is no multiple of 32, so the block cannot be taken for spot
    // records.
    unsigned char block[48] = {};
    std::memcpy(block, "AG", 2);
    const uint32_t raw = 1199;  // A = 12.01, B = 11.96
    std::memcpy(block + 12, &raw, 4);
    std::memcpy(block + 24, "AU", 2);
    std::memcpy(block + 36, &raw, 4);
    // SendMessage returns after the page has handled the block, so a buffer on the stack is
    // enough. The four rounds fire 2, 1, 1 and 0 alerts; the AU record matches no alert.
    for (int i = 0; i < 4; ++i) page.SendMessage(WM_QUOTES_UPDATED, sizeof block, reinterpret_cast<LPARAM>(block));
    ASSERT_EQ(g_sounds.size(), 4u);  // alert 1 once, alert 2 three times
    EXPECT_EQ(g_sounds[0].path, folder + "\\Sounds\\news.wav");
    EXPECT_EQ(g_sounds[0].flags, static_cast<UINT>(SND_ASYNC));
    ASSERT_EQ(panel.notices.size(), 4u);
    EXPECT_EQ(panel.notices[0], "价格警报:AG 买价> 12.00   当前价:12.01");
    EXPECT_EQ(panel.notices[1], "价格警报:AG 卖价< 12.00   当前价:11.96");
    // wParam carries the text length without the terminating NUL.
    EXPECT_EQ(panel.lengths[0], panel.notices[0].size());
    CProfileAlertStore file(Path(0));
    EXPECT_EQ(file.Read("TIMES1"), "1");
    EXPECT_EQ(file.Read("TIMES2"), "3");
    EXPECT_EQ(Cell(0, 9), "1");
    EXPECT_EQ(Cell(1, 9), "3");
    // A byte count of neither record size is not checked; cleared rows keep the alerts firing.
    page.SendMessage(WM_QUOTES_UPDATED, 100, reinterpret_cast<LPARAM>(block));
    EXPECT_EQ(g_sounds.size(), 4u);
    page.SendMessage(WM_CLEAR_LISTS, 0, 0);
    EXPECT_EQ(page.list.GetItemCount(), 0);
    // Loading twice shows that rows and alerts are replaced, not appended: two of each remain, not
    // four. The count of 3 comes back because firing had written it to the file.
    page.ReloadAlerts();
    page.ReloadAlerts();
    EXPECT_EQ(page.list.GetItemCount(), 2);
    EXPECT_EQ(page.alerts.size(), 2u);
    EXPECT_EQ(Cell(1, 9), "3");
    yavgui::SaveScreenshot(panel, "alert_list_fired");
}

// ---- the HTML control

namespace {

class CHtmlDialogHost : public CRecordingParent {};

}  // namespace

// Puts the control in the place of a static child, then calls its event sink and ambient property
// handler directly, so no browser engine has to be installed.
TEST(HtmlCtrlGui, TakesThePlaceholdersPlaceAndAnswersTheBrowsersEvents) {
    CHtmlDialogHost parent;
    ASSERT_TRUE(parent.CreateTopLevel("公告信息", 420, 300));
    HWND placeholder = StaticChild(parent.GetSafeHwnd(), 7184, 20, 30, 300, 200);
    ::SetWindowLongA(placeholder, GWL_STYLE, ::GetWindowLongA(placeholder, GWL_STYLE) | WS_BORDER);
    CHtmlCtrl html;
    // The explicit length of 14 carries the text past the NUL; the plain literal constructor would
    // stop there by itself. It counts two bytes for each Chinese character: 3 + 4 + 1 + 6.
    html.SetHtml(std::string("<p>公告\0hidden", 14), FALSE);  // kept up to the NUL
    EXPECT_EQ(std::string(html.m_html), "<p>公告");
    // No child has this id, so creation fails and leaves the real placeholder untouched for the
    // next call.
    EXPECT_FALSE(html.CreateFromStatic(&parent, 9999));
    ASSERT_TRUE(html.CreateFromStatic(&parent, 7184));
    EXPECT_FALSE(::IsWindow(placeholder));
    EXPECT_EQ(::GetDlgCtrlID(html.GetSafeHwnd()), 7184);
    CRect r;
    html.GetWindowRect(&r);
    parent.ScreenToClient(&r);
    // Same place as the placeholder in the parent's client area: 20 + 300 = 320 and 30 + 200 =
    // 230.
    EXPECT_EQ(r, CRect(20, 30, 320, 230));
    EXPECT_FALSE(html.GetStyle() & WS_BORDER);
    EXPECT_FALSE(html.GetExStyle() & WS_EX_CLIENTEDGE);
    EXPECT_TRUE(html.m_ready);
    EXPECT_EQ(html.m_newWindowTarget, &html);
    const std::string url(html.GetLocationURL());
    // rfind with position 0 tests for a prefix. The start page is a resource inside the running
    // program, so it needs no network.
    EXPECT_EQ(url.rfind("res://", 0), 0u) << url;
    EXPECT_NE(url.find(".exe/178"), std::string::npos) << url;
    // Without a browser engine the write is skipped; the text is kept for the next one.
    EXPECT_EQ(html.GetBrowser(), nullptr);
    // "café", then three characters whose trail bytes are E0, E9 and FA ("à", "é" and "ú" elsewhere).
    html.SetHtml("caf\xa8\xa6 \xb0\xe0\xc4\xe9\xb7\xfa ?", TRUE);
    // The entity replaces the two-byte character A8 A6 as a whole. Replacing single bytes would
    // hit the E9 in C4 E9 and split that character.
    EXPECT_EQ(std::string(html.m_html), "caf&eacute; \xb0\xe0\xc4\xe9\xb7\xfa ?");

    // The sink, arguments as the browser packs them: a pop-up once the page is complete.
    IDispatch* window = nullptr;
    VARIANT_BOOL popupCancel = VARIANT_FALSE;
    // COM passes arguments last to first: element 1 is the new window's dispatch pointer, element
    // 0 the cancel flag. Both are passed by reference, so the handler can write to the locals
    // above.
    VARIANT popup[2];
    popup[1].vt = VT_BYREF | VT_DISPATCH;
    popup[1].ppdispVal = &window;
    popup[0].vt = VT_BYREF | VT_BOOL;
    popup[0].pboolVal = &popupCancel;
    DISPPARAMS pd = {popup, nullptr, 2, 0};
    EXPECT_EQ(html.InvokeBrowserEvent(DISPID_NEWWINDOW2, &pd), S_OK);
    EXPECT_EQ(popupCancel, VARIANT_FALSE);  // the page is complete
    // Server text runs without scripts, Java or ActiveX.
    VARIANT dl;
    ::VariantInit(&dl);
    ASSERT_TRUE(html.OnAmbientProperty(DISPID_AMBIENT_DLCONTROL, &dl));
    EXPECT_EQ(dl.vt, VT_I4);
    const LONG off = DLCTL_NO_SCRIPTS | DLCTL_NO_JAVA | DLCTL_NO_RUNACTIVEXCTLS | DLCTL_NO_DLACTIVEXCTLS;
    // Masked because the value may carry further flags; these four have to be among them.
    EXPECT_EQ(dl.lVal & off, off);
    // A property the control does not answer returns false, which leaves it to the default
    // handling.
    EXPECT_FALSE(html.OnAmbientProperty(DISPID_AMBIENT_USERAGENT, &dl));
    EXPECT_TRUE(::IsWindow(html.GetSafeHwnd()));
    html.UpdateWindow();
    yavgui::SaveScreenshot(parent, "html_ctrl");
    // The control goes before its parent, and both windows are gone before the C++ objects leave
    // scope.
    html.DestroyWindow();
    parent.DestroyWindow();
}
