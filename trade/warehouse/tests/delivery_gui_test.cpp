// The delivery pages against the venue's trade server on loopback: the delivery-match page in
// a spot host that forwards the session's notifications through the spot panel's hub, the
// market-maker delivery list in a host that forwards the market maker's, the pick-up form
// opened from a match and the declaration form's round trip.
#include "dlgdeliveryorder.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>

#include "deliverylistdlg.h"
#include "dlgdeliveryapply.h"
#include "dlgdeliveryorder.h"
#include "dlgpickoper.h"
#include "hostattributes.h"
#include "lentskin.h"
#include "mmorders.h"
#include "sessionhelpers.h"
#include "skinattribute.h"
#include "spothub.h"
#include "spotrequests.h"
#include "trade_server.h"
#include "venuelogin.h"
#include "tradelink.h"
#include "tradesession.h"
#include "tradetexttable.h"
#include "ui_gui_support.h"
#include "warehouserequests.h"
#include "yav_gui_test.h"

using namespace trade;

namespace {

const unsigned kNotifyMsg = WM_APP + 9;

// One window handle per panel, indexed by the PANEL_ constants. SetUp fills the two slots in use
// and TearDown clears them.
HWND g_slots[4];
// The session outlives each test, so it is given the addresses of the slots once, and later tests
// change the windows by writing new handles into the same slots. A second registration would add
// the same addresses again.
void RegisterSlotsOnce() {
    static bool done = false;
    if (done) return;
    for (HWND& h : g_slots) CTradeSession::Instance()->RegisterWindow(reinterpret_cast<const yavos::WindowHandle*>(&h));
    done = true;
}

// The spot panel's part for its delivery page: the session's notifications through its hub.
class CSpotHost : public CRecordingParent, public ISpotHubTarget {
public:
    CDlgDeliveryOrder page;
    std::vector<std::string> shown;

    // Queues the message for the delivery page, the only page this host has. False means nothing
    // was queued, either because another page was meant or because the window is gone, so the text
    // pointer did not travel with a message.
    bool PostToPage(SPOT_PAGE p, unsigned msg, unsigned wParam, char* text) override {
        if (p != SPOT_DELIVERY || !::IsWindow(page.GetSafeHwnd())) return false;
        return page.PostMessage(msg, wParam, reinterpret_cast<LPARAM>(text)) != FALSE;
    }
    void ShowInformation(const std::string& text) override { shown.push_back(text); }

protected:
    // Trade notifications go to the hub's dispatcher, which comes back through PostToPage or
    // ShowInformation; all other messages keep the recording parent's handling.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_TRADE_RESPONSE) {
            DispatchTradeResponse(*this, static_cast<unsigned>(wParam), reinterpret_cast<char*>(lParam));
            return 1;
        }
        return CRecordingParent::WindowProc(message, wParam, lParam);
    }
};

// The market-maker panel's part for its delivery page.
class CMmHost : public CRecordingParent {
public:
    CDeliveryListDlg page;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_TRADE_RESPONSE) {
            // The page messages posted below carry no text, so the host frees the notification's
            // text here for every kind, including those it does not forward.
            FreeHeapText(reinterpret_cast<char*>(lParam));
            // Only the result, the changed orders and the clearing of lists concern this page.
            // They are posted, so the page handles them after this notification has returned.
            if (wParam == WM_PAGE_SUCCESS || wParam == WM_MM_ORDERS_CHANGED || wParam == WM_CLEAR_LISTS)
                page.PostMessage(static_cast<UINT>(wParam), 0, 0);
            return 1;
        }
        return CRecordingParent::WindowProc(message, wParam, lParam);
    }
};

// Counts the popup menus this thread opens.
int g_menus = 0;
HHOOK g_hook = nullptr;
// WH_CALLWNDPROC sees messages sent to windows of the hooked thread before they are handled, and
// WM_INITMENUPOPUP is sent when a popup is about to show. That lets RightClick count menus without
// looking for their windows.
LRESULT CALLBACK MenuHook(int code, WPARAM wParam, LPARAM lParam) {
    const CWPSTRUCT* m = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && m->message == WM_INITMENUPOPUP) ++g_menus;
    return ::CallNextHookEx(g_hook, code, wParam, lParam);
}

// Gives each test a running venue server, both delivery pages inside their hosts, and a logged-in
// session whose spot matches have already arrived. The session is a singleton, so state in it can
// carry over between tests, while the server, link and windows are new each time.
struct DeliveryGui : ::testing::Test {
    CTradeSession& s = *CTradeSession::Instance();
    venue::CVenueTradeServer server{50};
    std::unique_ptr<CTradeLinkControl> link;
    CSpotHost spot;
    CMmHost mm;
    yavgui::MessageBoxAnswerer boxes;

    void SetUp() override {
        EnsureGdiplus();
        ApplySkinTheme(SKIN_DARK, nullptr, nullptr);
        CHostAttributes::Instance().SetSkinMap(CSkinAttributeMap::Instance());
        std::string folder = UiTestFolder("delivery_venue");
        // Only the texts these pages show are loaded; several tests compare against them, such as
        // 1139 for the total row and 2038 for the caption of a refusal.
        venuelogin::LoadLanguage(folder, "[TRADE]\n1139=合计\n2038=提示\n1148=请选择商品代码!\n1176=交收申报\n1255=交割单号\n1005=商品代码\n"
              "1004=数量\n1256=交割类型\n1257=价格\n1251=交割保证金\n1252=交割手续费\n1259=申报时间\n1260=交割时间\n"
              "1261=交割方式\n1013=备注\n1263=实物交割\n1264=现金交割\n1265=买方\n1266=卖方\n");
        venue::STradeAccount account;
        account.passwordDigest = "digest-of-pw";
        std::vector<venue::SVenueSymbol> symbols;
        ASSERT_NO_FATAL_FAILURE(venuelogin::PrepareServer(server, account, symbols));
        server.recvTimeoutSec.Set(3600);
        ASSERT_NE(server.StartServer(), 0);
        RegisterSlotsOnce();
        ASSERT_TRUE(spot.CreateTopLevel("交收单", 1100, 420));
        ASSERT_TRUE(spot.page.Create(CDlgDeliveryOrder::IDD, &spot));
        spot.page.MoveWindow(0, 0, 1090, 385);
        spot.page.ShowWindow(SW_SHOW);
        ASSERT_TRUE(mm.CreateTopLevel("交割单", 1100, 260));
        ASSERT_TRUE(mm.page.Create(CDeliveryListDlg::IDD, &mm));
        mm.page.MoveWindow(0, 0, 1080, 220);
        mm.page.ShowWindow(SW_SHOW);
        // The slots are filled before the login, so that notifications raised during it already
        // find the hosts.
        g_slots[PANEL_SPOT] = spot.GetSafeHwnd();
        g_slots[PANEL_MM] = mm.GetSafeHwnd();

        ASSERT_NO_FATAL_FAILURE(venuelogin::LogIn(link, server, account, spot.GetSafeHwnd(), kNotifyMsg, folder));
        CBidInfoReq req;
        req.accountId = s.AccountId();
        QuerySpotSymbols(s, req);
        // The symbols have to be there before the matches are queried, because a match whose
        // symbol is unknown to the session gets no row.
        ASSERT_TRUE(yavgui::PumpUntil([&] { return s.spotSymbols.GetCount() == symbols.size(); }, 10000));
        SendWarehouseRefreshQueries(s, s.AccountId());
        // The rows come over the link asynchronously: 14 matches and the total row make 15.
        ASSERT_TRUE(yavgui::PumpUntil([&] { return spot.page.list.GetItemCount() == 15; }, 15000))
            << spot.page.list.GetItemCount();
        // Late notifications of the login are let through first and then forgotten, so that a test
        // counts only the boxes and texts it causes itself.
        yavgui::Pump(500);
        boxes.Clear();
        spot.shown.clear();
    }
    // The link goes first so that no new notifications arrive, then pending messages are pumped
    // while the windows still exist. The slots are cleared before the windows are destroyed, and
    // the server stops last.
    void TearDown() override {
        boxes.Clear();
        if (link) link->UnLink();
        link.reset();
        yavgui::Pump(50);
        g_slots[PANEL_SPOT] = g_slots[PANEL_MM] = nullptr;
        mm.page.DestroyWindow();
        mm.DestroyWindow();
        spot.page.DestroyWindow();
        spot.DestroyWindow();
        server.StopServer();
    }
    std::string Text(CLstCtlY& l, int row, int column) { return std::string(l.GetItemText(row, column).GetString()); }
    // Returns the first row whose cell equals the text exactly, or -1; callers use -1 both to
    // prove that a row is absent and as a click on empty space.
    int RowOf(CLstCtlY& l, int column, const char* text) {
        for (int r = 0; r < l.GetItemCount(); ++r)
            if (Text(l, r, column) == text) return r;
        return -1;
    }
    void Select(CLstCtlY& l, int row) {
        ASSERT_GE(row, 0);
        // Index -1 addresses every row, so the old selection is cleared before the one row is
        // selected. A failed assertion above leaves only this helper, not the calling test.
        l.SetItemState(-1, 0, LVIS_SELECTED);
        l.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    // Whether any pixel of the row's cell in columns [first, last] has this colour.
    static bool RowHasColour(CLstCtlY& l, int row, int first, int last, uint32_t argb) {
        // The row is scrolled into view and painted at once, because the check reads pixels of the
        // captured window and not the list's data.
        l.EnsureVisible(row, FALSE);
        l.UpdateWindow();
        CRect a, b;
        if (!l.GetSubItemRect(row, first, LVIR_BOUNDS, a) || !l.GetSubItemRect(row, last, LVIR_BOUNDS, b)) return false;
        int width = 0, height = 0;
        std::vector<unsigned char> bgra;
        if (!yavgui::CaptureWindow(l.GetSafeHwnd(), width, height, bgra)) return false;
        // The capture holds blue, green, red, alpha, while the wanted value has red in its lowest
        // byte. Pure red is stored as 00 00 FF and is put together below as 0x0000FF; the mask
        // drops the top byte.
        const DWORD want = Rgb(argb) & 0xFFFFFF;
        // The cell bounds are clamped to the capture, since a partly scrolled row or a wide column
        // can reach outside it.
        for (int y = std::max(0, int(a.top)); y < std::min(height, int(a.bottom)); ++y)
            for (int x = std::max(0, int(a.left)); x < std::min(width, int(b.right)); ++x) {
                const unsigned char* p = &bgra[(static_cast<size_t>(y) * width + x) * 4];
                if ((DWORD(p[2]) | DWORD(p[1]) << 8 | DWORD(p[0]) << 16) == want) return true;
            }
        return false;
    }
    // Sends the list's right-click notification for a row and returns how many popups opened. An
    // open menu holds SendMessage until it closes, so both the hook and the Escape key must be in
    // place before the send.
    int RightClick(int row) {
        g_menus = 0;
        // The hook covers the current thread only, which is where the page and its menu run.
        g_hook = ::SetWindowsHookEx(WH_CALLWNDPROC, MenuHook, nullptr, ::GetCurrentThreadId());
        NMITEMACTIVATE n = {};
        n.hdr = {spot.page.list.GetSafeHwnd(), CDlgDeliveryOrder::IDC_LIST, NM_RCLICK};
        n.iItem = row;
        // A menu that opens is closed by the key; with none the key goes unused.
        yavgui::QueueMenuKeys(spot.page.GetSafeHwnd(), {VK_ESCAPE});
        spot.page.SendMessage(WM_NOTIFY, CDlgDeliveryOrder::IDC_LIST, reinterpret_cast<LPARAM>(&n));
        ::UnhookWindowsHookEx(g_hook);
        yavgui::Pump(20);
        return g_menus;
    }
};

}  // namespace

// Checks the rows, totals, decimals, colours and order of the spot page against the venue's fixed
// matches, then that sorting and logout treat the total row as they should.
TEST_F(DeliveryGui, MatchesFromTheVenueWithTheirTotalRow) {
    CLstCtlY& l = spot.page.list;
    ASSERT_EQ(l.GetItemCount(), 15);  // 14 matches of spot symbols and the total row
    // The venue also holds a match for a symbol that is not a spot symbol, and it must not appear.
    EXPECT_EQ(RowOf(l, 0, "NOSPOT"), -1);
    const int total = l.GetItemCount() - 1;
    EXPECT_EQ(Text(l, total, 0), "合计");
    EXPECT_EQ(Text(l, total, 5), "138.25");   // 7 x 12.5 + 7 x 7.25
    EXPECT_EQ(Text(l, total, 8), "21.00");    // 14 x 1.5
    EXPECT_EQ(Text(l, total, 12), "15.750");  // 14 x 1.125
    EXPECT_EQ(Text(l, total, 13), "28.00");
    EXPECT_EQ(Text(l, 0, 0), "AU");  // column 0 descending
    const int bought = RowOf(l, 2, "PM001");  // AU (2 decimals), state 2
    ASSERT_GE(bought, 0);
    EXPECT_EQ(Text(l, bought, 1), "买");
    // Priced at the venue's spot quote of AU, shown at its two decimals.
    char quote[32];
    // The price is formatted from the server's current quote, so the test does not depend on a
    // fixed number.
    snprintf(quote, sizeof quote, "%.2f", server.SpotPrice("AU"));
    EXPECT_EQ(Text(l, bought, 11), quote);
    EXPECT_EQ(Text(l, bought, 14), "可交收");
    EXPECT_EQ(Text(l, RowOf(l, 2, "PM010"), 1), "卖");
    EXPECT_EQ(Text(l, RowOf(l, 2, "PM000"), 11).find('.'), std::string::npos);  // AG: no decimals
    // The same configured colour is expected twice: as the cell's stored colour and, through the
    // capture, as pixels really drawn.
    const uint32_t totalColour = ListColourFrom1(CHostAttributes::Instance(), 23);
    EXPECT_EQ(l.CellColour(total, 12), totalColour);
    EXPECT_TRUE(RowHasColour(l, total, 0, 0, totalColour));
    l.EnsureVisible(0, FALSE);
    EXPECT_EQ(l.CellColour(bought, 0), l.CellColour(bought, 1));  // the list's default for the others
    EXPECT_FALSE(yavgui::SaveScreenshot(spot, "delivery_matches").empty());

    // The list's own sort keeps the total row last.
    l.SortByColumn(5, true);
    EXPECT_EQ(Text(l, l.GetItemCount() - 1, 0), "合计");
    // Logout empties the page whole.
    spot.page.SendMessage(WM_CLEAR_LISTS, 0, 0);
    EXPECT_EQ(l.GetItemCount(), 0);
}

TEST_F(DeliveryGui, OnlyABuyersMatchHasAMenuAndAReadyOneOpensThePickUpForm) {
    CLstCtlY& l = spot.page.list;
    EXPECT_EQ(RightClick(RowOf(l, 2, "PM008")), 0);  // sold
    EXPECT_EQ(RightClick(-1), 0);                    // empty space
    EXPECT_EQ(RightClick(RowOf(l, 2, "PM001")), 1);  // bought

    // A bought match that is only matched ("已配对") opens nothing.
    Select(l, RowOf(l, 2, "PM000"));
    // The command does nothing for a match in the wrong state: no form appears, and the next check
    // shows that no box does either. This differs from the missing selection below, which is
    // answered with a box.
    EXPECT_FALSE(yavgui::RunWithDialog([&] { spot.page.SendMessage(WM_COMMAND, CDlgDeliveryOrder::ID_PICK_UP, 0); },
                                       [](CWnd&) {}, 300));
    EXPECT_TRUE(boxes.Boxes().empty());
    // With nothing selected the page has to ask for a match.
    l.SetItemState(-1, 0, LVIS_SELECTED);
    spot.page.SendMessage(WM_COMMAND, CDlgDeliveryOrder::ID_PICK_UP, 0);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "请选择交收单.");

    Select(l, RowOf(l, 2, "PM001"));
    const bool shown = yavgui::RunWithDialog(
        [&] { spot.page.SendMessage(WM_COMMAND, CDlgDeliveryOrder::ID_PICK_UP, 0); },
        [&](CWnd& w) {
            EXPECT_EQ(yavgui::TextOf(w, CDlgPickOper::IDC_MATCH), "PM001");
            // The form takes match number and weight from the selected row, and the same two
            // values are looked for in the request as fields 1259 and 1168.
            EXPECT_EQ(yavgui::TextOf(w, CDlgPickOper::IDC_WEIGHT), "1.125");
            yavgui::SetText(w, CDlgPickOper::IDC_PERSON, "赵提货");
            yavgui::SetText(w, CDlgPickOper::IDC_IDENTITY, "11010519491231002X");
            yavgui::SetText(w, CDlgPickOper::IDC_PHONE, "13900000000");
            yavgui::SetText(w, CDlgPickOper::IDC_ADDRESS, "上海市");
            yavgui::SetText(w, CDlgPickOper::IDC_POSTCODE, "200000");
            EXPECT_FALSE(yavgui::SaveScreenshot(w, "delivery_pickup_form").empty());
            yavgui::Click(w, IDOK);
        });
    ASSERT_TRUE(shown);
    // The request crosses the link on its own time, so the server is given up to five seconds to
    // see it; on failure the last box tells why the form refused.
    ASSERT_TRUE(server.WaitForCount("2632", 1, 5000)) << (boxes.Boxes().empty() ? "" : boxes.Boxes().back().text);
    for (const venue::STradeRequest& r : server.Requests())
        if (r.type == "2632") {
            EXPECT_EQ(r.fields.at(1259), "PM001");
            EXPECT_EQ(r.fields.at(1168), "1.125");
        }
}

TEST_F(DeliveryGui, DeclarationsReachTheVenueAndItsRefusalShowsInTheForm) {
    // Must be armed before the form sends. It affects one declaration only, so the second one in
    // this test is accepted.
    server.RefuseNextDeclaration("9", "持仓不足,不能申报交收");
    // Opened from the toolbar (1): buying, quantity "0" refused until changed; the refusal of
    // the venue comes back into the form through the page.
    bool shown = yavgui::RunWithDialog(
        [&] { spot.page.OpenDeliveryApply("", "0", 1); },
        [&](CWnd& w) {
            // An empty symbol argument still leaves a symbol chosen, and for a buyer the receipt
            // field is filled but locked.
            EXPECT_FALSE(yavgui::TextOf(w, CDlgDeliveryApply::IDC_SYMBOL).empty());
            EXPECT_EQ(yavgui::CheckOf(w, CDlgDeliveryApply::IDC_BUY), BST_CHECKED);
            EXPECT_FALSE(::IsWindowEnabled(yavgui::Item(w, CDlgDeliveryApply::IDC_RECEIPT)));
            EXPECT_EQ(yavgui::TextOf(w, CDlgDeliveryApply::IDC_RECEIPT), "CD003");
            yavgui::Click(w, IDOK);
            // The refusal of quantity "0" is made by the form itself; nothing has gone to the
            // venue yet.
            EXPECT_EQ(boxes.Boxes().back().text, "请输入交收数量!");
            EXPECT_EQ(boxes.Boxes().back().caption, "交收申报");
            yavgui::SetText(w, CDlgDeliveryApply::IDC_QUANTITY, "2");
            EXPECT_FALSE(yavgui::SaveScreenshot(w, "delivery_declaration_buyer").empty());
            yavgui::Click(w, IDOK);
            // A second click while the first waits sends nothing.
            EXPECT_FALSE(::IsWindowEnabled(yavgui::Item(w, IDOK)));
            yavgui::Click(w, IDOK);
            // The first box was the quantity check, so the venue's refusal is the second one.
            yavgui::PumpUntil([&] { return boxes.Boxes().size() == 2; }, 5000);
            // The answer must enable the button again, or the user could not correct and resend.
            EXPECT_TRUE(::IsWindowEnabled(yavgui::Item(w, IDOK)));
            EXPECT_TRUE(::IsWindowVisible(w.GetSafeHwnd()));  // stays open for correction
            w.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
    ASSERT_TRUE(shown);
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_NE(boxes.Boxes()[1].text.find("持仓不足,不能申报交收"), std::string::npos) << boxes.Boxes()[1].text;
    EXPECT_EQ(boxes.Boxes()[1].caption, "提示");
    // One declaration after two clicks proves that the click on the disabled button sent nothing.
    ASSERT_EQ(server.Declarations().size(), 1u);
    std::map<int, std::string> d = server.Declarations()[0];
    // Tag 54 holds the side, 38 the quantity as typed, 1160 the receipt and 1240 the automatic
    // cancel, which is off here. The locked receipt is sent for a buyer too.
    EXPECT_EQ(d[54], "b");
    EXPECT_EQ(d[38], "2");
    EXPECT_EQ(d[1160], "CD003");
    EXPECT_EQ(d[77], "3");
    EXPECT_EQ(d[8141], "1");
    EXPECT_EQ(d[1240], "0");
    // The page must not keep a pointer to a form that has ended, since later results would be
    // handed to it.
    EXPECT_EQ(spot.page.applyForm, nullptr);

    // From the positions (2): a seller names the receipt; the venue accepts.
    boxes.Clear();
    shown = yavgui::RunWithDialog(
        [&] { spot.page.OpenDeliveryApply("AU", "1.5", 0); },
        [&](CWnd& w) {
            EXPECT_EQ(yavgui::TextOf(w, CDlgDeliveryApply::IDC_SYMBOL), "AU");
            EXPECT_EQ(yavgui::CheckOf(w, CDlgDeliveryApply::IDC_SELL), BST_CHECKED);
            EXPECT_TRUE(::IsWindowEnabled(yavgui::Item(w, CDlgDeliveryApply::IDC_RECEIPT)));
            yavgui::Click(w, CDlgDeliveryApply::IDC_AUTO_CANCEL);
            EXPECT_FALSE(yavgui::SaveScreenshot(w, "delivery_declaration_seller").empty());
            yavgui::Click(w, IDOK);
            // The server counts the refused declaration as well, so the second request is number
            // 2.
            server.WaitForCount("1503", 2, 5000);
            // The form is cancelled only after the host has shown the result, because cancelling
            // earlier would test a different path.
            yavgui::PumpUntil([&] { return !spot.shown.empty(); }, 5000);
            w.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
    ASSERT_TRUE(shown);
    ASSERT_EQ(server.Declarations().size(), 2u);
    // The second record is the seller's: side "s", and 1240 is "1" because the test ticked
    // automatic cancel.
    d = server.Declarations()[1];
    EXPECT_EQ(d[55], "AU");
    EXPECT_EQ(d[54], "s");
    EXPECT_EQ(d[1240], "1");
    EXPECT_EQ(d[1160], "CD003");
    // The acceptance is the panel's to show.
    ASSERT_EQ(spot.shown.size(), 1u);
    EXPECT_EQ(spot.shown[0], "交割成功.");
}

// A result the page hands the declaration form just as the form ends is not lost with the form's
// queue: the page shows it, as it does when no form is open.
TEST_F(DeliveryGui, AResultTheFormNeverHandledIsShownByThePage) {
    const bool shown = yavgui::RunWithDialog(
        [&] { spot.page.OpenDeliveryApply("", "1", 1); },
        [&](CWnd& w) {
            // SendMessage returns once the page has passed the result on, and the cancel follows
            // without pumping, so the form has no chance to handle it first.
            spot.page.SendMessage(WM_PAGE_SUCCESS, 1166, reinterpret_cast<LPARAM>(CopyHeapText("交割申报已受理")));
            w.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
    ASSERT_TRUE(shown);
    EXPECT_EQ(spot.page.applyForm, nullptr);
    // The page shows the text after the form has closed, so messages must be pumped until the box
    // appears.
    ASSERT_TRUE(yavgui::PumpUntil([&] { return !boxes.Boxes().empty(); }, 5000));
    EXPECT_EQ(boxes.Boxes()[0].text, "交割申报已受理");
}

// Follows the market maker's delivery list from an empty page through filled rows and totals to a
// reply without delivery tags, and finally to logout.
TEST_F(DeliveryGui, MarketMakerDeliveryOrdersWithTheirTotals) {
    CLstCtlY& l = mm.page.list;
    {
        CDeliveryListDlg fresh;  // filled by the panel's first notification, not at creation
        ASSERT_TRUE(fresh.Create(CDeliveryListDlg::IDD, &mm));
        EXPECT_EQ(fresh.list.GetItemCount(), 0);
        fresh.DestroyWindow();
    }
    // Orders are matched to known symbols, so these have to arrive before the orders are queried.
    QueryMmSymbols(s, s.AccountId());
    ASSERT_TRUE(yavgui::PumpUntil([&] { return s.mmSymbols.GetCount() > 0; }, 10000));
    QueryMmOrders(s, s.AccountId());
    // Three orders and the total row; the order for the unknown symbol NOMM is left out.
    ASSERT_TRUE(yavgui::PumpUntil([&] { return l.GetItemCount() == 4; }, 10000)) << l.GetItemCount();
    const int total = 3;
    EXPECT_EQ(Text(l, total, 0), "合计");
    EXPECT_EQ(Text(l, total, 6), "1959.14");  // 1064.2 + 798.5 + 96.44
    EXPECT_EQ(Text(l, total, 7), "55.55");    // 30.25 + 20.5 + 4.8
    EXPECT_EQ(RowOf(l, 1, "NOMM"), -1);
    const int first = RowOf(l, 0, "JD001");
    ASSERT_GE(first, 0);
    EXPECT_EQ(Text(l, first, 3), "2.00");
    EXPECT_EQ(Text(l, first, 4), "实物交割");
    EXPECT_EQ(Text(l, first, 10), "买方");
    EXPECT_EQ(Text(l, RowOf(l, 0, "JD003"), 10), "卖方");
    EXPECT_FALSE(Text(l, first, 2).empty());  // the symbol's name
    EXPECT_TRUE(RowHasColour(l, total, 0, 0, ListColourFrom1(CHostAttributes::Instance(), 23)));
    EXPECT_FALSE(yavgui::SaveScreenshot(mm, "delivery_mm_list").empty());

    // Without the delivery tags every order reads as a cash delivery to the seller.
    server.SetMmDeliveryTags(false);
    QueryMmOrders(s, s.AccountId());
    // The row count stays at 4 in the new reply, so the wait watches a cell that changes instead.
    ASSERT_TRUE(yavgui::PumpUntil([&] { return Text(l, RowOf(l, 0, "JD001"), 4) == "现金交割"; }, 10000));
    EXPECT_EQ(Text(l, RowOf(l, 0, "JD001"), 10), "卖方");
    // Without the delivery tags nothing can be added up, and the total falls from 1959.14 to 0.00.
    EXPECT_EQ(Text(l, 3, 6), "0.00");

    mm.page.SendMessage(WM_CLEAR_LISTS, 0, 0);
    EXPECT_EQ(l.GetItemCount(), 0);
}
