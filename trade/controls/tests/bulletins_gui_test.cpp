// The bulletin page logged in to the venue's trade server: the titles of reply 2052, the
// content requests 2053 a refill and a double click send, and the rows they leave.
#include "bulletinlistdlg.h"
#include "fundmessages.h"
#include "hostattributes.h"
#include "skinattribute.h"
#include "trade_server.h"
#include "tradelink.h"
#include "tradenotify.h"
#include "tradesession.h"
#include "tradetexttable.h"
#include "ui_gui_support.h"
#include "yav_gui_test.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace trade;

namespace {

// Returns field 8110 of each logged 2053 request, in the order of the server's log. A request
// without that field gives an empty string instead of being dropped, so it still upsets the
// comparison of the whole list.
std::vector<std::string> ContentRequests(venue::CVenueTradeServer& server) {
    std::vector<std::string> ids;
    for (const venue::STradeRequest& r : server.Requests())
        if (r.type == "2053") ids.push_back(r.fields.count(8110) ? r.fields.at(8110) : "");
    return ids;
}

// Builds the notification a list control sends its parent and delivers it with SendMessage, so the
// page has handled it when this returns. An item of -1 stands for a click off the rows.
void DoubleClick(CWnd& page, int item) {
    NMITEMACTIVATE n = {};
    n.hdr.hwndFrom = ::GetDlgItem(page.GetSafeHwnd(), CBulletinListDlg::IDC_LIST);
    n.hdr.idFrom = CBulletinListDlg::IDC_LIST;
    n.hdr.code = NM_DBLCLK;
    n.iItem = item;
    page.SendMessage(WM_NOTIFY, CBulletinListDlg::IDC_LIST, reinterpret_cast<LPARAM>(&n));
}

}  // namespace

TEST(BulletinPage, UnreadTitlesAreAskedForOnceInListOrderAgainstTheVenue) {
    EnsureGdiplus();
    ApplySkinTheme(SKIN_DARK, nullptr, nullptr);
    CHostAttributes::Instance().SetSkinMap(CSkinAttributeMap::Instance());
    const std::string lang = UiTestFolder("bulletins_lang") + "language.dat";
    // The temporary stream closes at the end of the statement, so LoadFile below reads a complete
    // file. Binary mode keeps the \r\n pairs exactly as written.
    std::ofstream(lang, std::ios::binary) << "[TRADE]\r\n1001=发布时间\r\n1183=发布者\r\n1184=状态\r\n1185=标题\r\n"
                                             "1186=已读\r\n1187=未读\r\n";
    ASSERT_EQ(CTradeTextTable::Instance().LoadFile(lang), 0);
    std::string folder = UiTestFolder("bulletins_link");
    // UiTestFolder's path ends in a separator. It is dropped because programFolder is passed
    // without one, and the yav.ini path adds its own.
    folder.pop_back();
    std::ofstream(folder + "\\yav.ini") << "[TRADESERVER]\n";

    venue::CVenueTradeServer server(50);
    venue::STradeAccount account;
    account.passwordDigest = "digest";
    server.SetAccount(account);
    const long t = 1765960200;
    // The fifth value is the read mark: the titles with "0" (B5, B3, B1) are the ones whose
    // content is requested below, those with "1" are not.
    server.SetBulletins({{"B5", "五", t + 5, "交易所", "0", "<p>5</p>"}, {"B4", "四", t + 4, "交易所", "1", "<p>4</p>"},
                         {"B3", "三", t + 3, "交易所", "0", "<p>3</p>"}, {"B2", "二", t + 2, "交易所", "1", "<p>2</p>"},
                         {"B1", "一", t + 1, "交易所", "0", "<p>1</p>"}});
    ASSERT_NE(server.StartServer(), 0);

    CRecordingParent panel;
    ASSERT_TRUE(panel.CreateTopLevel("公告", 900, 300));
    CTradeSession* session = CTradeSession::Instance();
    std::vector<std::string> boxes;
    // The callback holds boxes by reference, so boxes must be declared before the link and outlive
    // it.
    CTradeLinkControl link(*session, CTradeTextTable::Instance(), CreateComCertComponent,
                           [&boxes](const std::string& text) { boxes.push_back(text); });
    SCommTiming timing;
    timing.engineUnitMs = 50;
    timing.reconnectMs = 100;
    timing.reconnectPauseMs = 20;
    link.SetTiming(timing);
    SLinkStart start;
    start.notifyWnd = panel.GetSafeHwnd();
    start.notifyMsg = WM_USER + 6;
    start.userId = "10001";
    start.passwordDigest = "digest";
    start.servers = {{"127.0.0.1", server.Port()}, {}, {}, {}, {}};
    start.programFolder = folder;
    ASSERT_EQ(link.Link2Server(start), 1);
    // All five titles must be in the session before the page exists. Its first fill then sees the
    // whole list, and the order of the requests is that of one pass.
    ASSERT_TRUE(yavgui::PumpUntil([&] { return session->bulletins.Size() == 5; }, 10000));

    CBulletinListDlg page;
    ASSERT_TRUE(page.Create(CBulletinListDlg::IDD, &panel));
    page.MoveWindow(0, 0, 880, 260);
    page.ShowWindow(SW_SHOW);
    ASSERT_TRUE(server.WaitForCount("2053", 3, 5000));
    EXPECT_EQ(ContentRequests(server), (std::vector<std::string>{"B5", "B3", "B1"}));
    ASSERT_EQ(page.list.GetItemCount(), 5);
    // Three of these titles arrived with "0", yet all rows show the read text once their contents
    // have been asked for. Column 5 keeps its value as text although its width is 0.
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(std::string(page.list.GetItemText(r, 3)), "已读") << r;
        EXPECT_EQ(std::string(page.list.GetItemText(r, 5)), "1") << r;
    }
    EXPECT_EQ(std::string(page.list.GetItemText(0, 0)), "B5");
    EXPECT_EQ(std::string(page.list.GetItemText(0, 4)), "五");
    EXPECT_EQ(std::string(page.list.GetItemText(0, 2)), "交易所");
    LVCOLUMNA col = {};
    col.mask = LVCF_WIDTH;
    ASSERT_TRUE(page.list.GetColumn(5, &col));
    EXPECT_EQ(col.cx, 0);

    // A second refill asks for nothing: the session marked its titles read. The next 2051 is
    // behind anything the refill could have sent on the same link.
    page.SendMessage(WM_BULLETINS_CHANGED, 0, 0);
    // The count is taken just before the query, since the link has already sent 2051 requests of
    // its own. Waiting for one more then means this query.
    const int listQueries = server.CountType("2051");
    ASSERT_EQ(QueryBulletins(*session, session->AccountId()), 0);
    ASSERT_TRUE(server.WaitForCount("2051", listQueries + 1, 5000));
    EXPECT_EQ(server.CountType("2053"), 3);

    // Sorted by id, a double click asks for the bulletin the row shows; off the rows, nothing.
    page.list.SortByColumn(0, true);
    // Ascending ids put B2 in row 1, where the unsorted list had B4. A lookup by the old position
    // would therefore request the wrong bulletin.
    ASSERT_EQ(std::string(page.list.GetItemText(1, 0)), "B2");
    DoubleClick(page, 1);
    DoubleClick(page, -1);
    ASSERT_TRUE(server.WaitForCount("2053", 4, 5000));
    EXPECT_EQ(ContentRequests(server).back(), "B2");
    page.UpdateWindow();
    yavgui::SaveScreenshot(panel, "bulletin_list");

    page.SendMessage(WM_CLEAR_LISTS, 0, 0);
    EXPECT_EQ(page.list.GetItemCount(), 0);
    // The page goes first as a child of the panel, and the panel outlives the link, which holds
    // its handle for notices. Checking boxes last covers texts raised while unlinking too.
    page.DestroyWindow();
    link.UnLink();
    panel.DestroyWindow();
    EXPECT_TRUE(boxes.empty());
}
