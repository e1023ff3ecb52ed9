// The warehouse panel against the venue's trade server on loopback: the session logs in
// through its own link, the hub is window 2 of the session's registry, every tab fills from
// the venue's store, and the operations and forms reach the venue as their exact requests.
#include "dlgbinmanage.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "dlgapplyentrancebin.h"
#include "dlgbinmanage.h"
#include "dlginputctrl.h"
#include "dlgmoreinfo.h"
#include "dlgpickoper.h"
#include "documentrows.h"
#include "hostattributes.h"
#include "skinattribute.h"
#include "spotrequests.h"
#include "trade_server.h"
#include "venuelogin.h"
#include "tradelink.h"
#include "tradesession.h"
#include "tradetexttable.h"
#include "ui_gui_support.h"
#include "warehouseops.h"
#include "warehouserequests.h"
#include "warehouseskin.h"
#include "yav_gui_test.h"

using namespace trade;

namespace {

// Message number handed to the link at login together with the host's window. It lies in the
// WM_APP range, which Windows leaves to applications.
const unsigned kNotifyMsg = WM_APP + 9;

// The session is given the addresses of these slots, not the handles in them. They therefore have
// static storage and outlive each fixture, and a test changes the registered window by writing
// another handle into its slot.
HWND g_slots[4];
// The session is one object for the whole process, so the four slots are registered on the first
// SetUp and skipped afterwards. A second registration would add the same addresses again and shift
// nothing into place.
void RegisterSlotsOnce() {
    static bool done = false;
    if (done) return;
    for (HWND& h : g_slots) CTradeSession::Instance()->RegisterWindow(reinterpret_cast<const yavos::WindowHandle*>(&h));
    done = true;
}

// Joins the shared session to a server, link, host window and hub made anew for each test. The
// requests a test counts are therefore those of its own server, while the session itself lives on
// between tests.
struct WarehouseGui : ::testing::Test {
    CTradeSession& s = *CTradeSession::Instance();
    venue::CVenueTradeServer server{50};
    std::unique_ptr<CTradeLinkControl> link;
    CRecordingParent host;
    CDlgBinManage hub;
    yavgui::MessageBoxAnswerer boxes;

    // The order matters: skin and texts come before the windows, the server before the login, and
    // the hub's handle is in its slot before replies can arrive. After login the symbols are
    // loaded first, since the pages keep rows of spot symbols and show their names.
    void SetUp() override {
        EnsureGdiplus();
        ApplySkinTheme(SKIN_DARK, nullptr, nullptr);
        CHostAttributes::Instance().SetSkinMap(CSkinAttributeMap::Instance());
        std::string folder = UiTestFolder("warehouse_venue");
        // Text 2038 is the box caption that the refusal test expects later.
        venuelogin::LoadLanguage(folder, "[TRADE]\n1139=合计\n2038=提示\n");
        venue::STradeAccount account;
        account.passwordDigest = "digest-of-pw";
        std::vector<venue::SVenueSymbol> symbols;
        // An ASSERT inside a helper leaves only the helper, so the wrapper is what stops SetUp
        // when the server could not be prepared.
        ASSERT_NO_FATAL_FAILURE(venuelogin::PrepareServer(server, account, symbols));
        // The venue runs its clock fast; a client quiet for a few seconds stays linked.
        server.recvTimeoutSec.Set(3600);
        ASSERT_NE(server.StartServer(), 0);
        RegisterSlotsOnce();
        ASSERT_TRUE(host.CreateTopLevel("仓单管理", 1120, 620));
        ASSERT_TRUE(hub.Create(CDlgBinManage::IDD, &host));
        // From here on the registered slot points at this test's hub, so the session's
        // notifications reach it.
        g_slots[PANEL_WAREHOUSE] = hub.GetSafeHwnd();
        hub.MoveWindow(0, 0, 1100, 580);
        hub.ShowWindow(SW_SHOW);

        ASSERT_NO_FATAL_FAILURE(venuelogin::LogIn(link, server, account, host.GetSafeHwnd(), kNotifyMsg, folder));
        CBidInfoReq req;
        req.accountId = s.AccountId();
        QuerySpotSymbols(s, req);
        ASSERT_TRUE(yavgui::PumpUntil([&] { return s.spotSymbols.GetCount() == symbols.size(); }, 10000));
        SendWarehouseRefreshQueries(s, s.AccountId());
        // Waits for the rows of every page a tab can show; page 6 has no tab and is left out. The
        // store holds six entry bins but five are expected, as one has a code that is no spot
        // symbol. The last condition waits until the warehouse column no longer shows the bare id
        // W01(ID), that is, until the warehouse list has arrived too.
        ASSERT_TRUE(yavgui::PumpUntil(
            [&] {
                return Rows(0) == 5 && Rows(1) == 10 && Rows(2) == 4 && Rows(3) == 6 && Rows(4) == 3 && Rows(5) == 9 &&
                       Rows(7) == 5 && Text(0, 0, 3) != "W01(ID)";
            },
            15000))
            << Rows(0) << " " << Rows(1) << " " << Rows(2) << " " << Rows(3) << " " << Rows(4) << " " << Rows(5)
            << " " << Rows(7);
        // The last answers' notifications refill the pages once more: let them, so that a
        // selection made by a test stays.
        yavgui::Pump(700);
        // Boxes shown while logging in are dropped, so a test can count its own from zero.
        boxes.Clear();
    }
    // The link goes first, and a short pump lets messages already posted be handled while the
    // windows still exist. The slot is emptied before the hub is destroyed, so the session holds
    // no dead handle. The link may be null when SetUp stopped early.
    void TearDown() override {
        boxes.Clear();
        if (link) link->UnLink();
        link.reset();
        yavgui::Pump(50);
        g_slots[PANEL_WAREHOUSE] = nullptr;
        hub.DestroyWindow();
        host.DestroyWindow();
        server.StopServer();
    }
    int Rows(int page) { return hub.pages[page].list.GetItemCount(); }
    std::string Text(int page, int row, int column) {
        return std::string(hub.pages[page].list.GetItemText(row, column).GetString());
    }
    // Finds a document by its id, which stands in column 1 on pages 1 and 2 and in column 0
    // elsewhere. The result is -1 when the id is not listed, which tests also use to show that a
    // row was left out.
    int RowOf(int page, const char* id) {
        for (int r = 0; r < Rows(page); ++r)
            if (Text(page, r, page == 1 || page == 2 ? 1 : 0) == id) return r;
        return -1;
    }
    // Index -1 clears the selection on every row first, so exactly one row ends up selected. A
    // refill of the page can drop the selection, so call this again after an answer has arrived.
    void Select(int page, const char* id) {
        CLstCtlY& l = hub.pages[page].list;
        const int r = RowOf(page, id);
        ASSERT_GE(r, 0) << id;
        l.SetItemState(-1, 0, LVIS_SELECTED);
        l.SetItemState(r, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ASSERT_EQ(l.GetNextItem(-1, LVNI_SELECTED), r);
    }
    // Setting the tab from code sends no TCN_SELCHANGE, so the notification is sent by hand;
    // without it the hub would not switch its page.
    void ShowTab(int tab) {
        hub.tab.SetCurSel(tab);
        NMHDR n = {hub.tab.GetSafeHwnd(), CDlgBinManage::IDC_TAB, TCN_SELCHANGE};
        hub.SendMessage(WM_NOTIFY, CDlgBinManage::IDC_TAB, reinterpret_cast<LPARAM>(&n));
        yavgui::Pump(50);
    }
    // The context menu's item (1-based from the top) of the page's kind, sent as the menu sends
    // its command to the page.
    void Menu(int page, int item) {
        // The page's kind leads to the menu resource and the popup inside it. GetMenuItemID counts
        // from 0, hence item - 1, and yields 0xFFFFFFFF for a position that is missing or opens a
        // submenu.
        int menuId = 0, popupIndex = 0;
        ASSERT_TRUE(WarehouseMenu(hub.pages[page].kind, menuId, popupIndex));
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(menuId));
        const UINT command = ::GetMenuItemID(::GetSubMenu(menu.GetSafeHmenu(), popupIndex), item - 1);
        ASSERT_NE(command, 0xFFFFFFFFu);
        hub.pages[page].SendMessage(WM_COMMAND, command, 0);
    }
    // Picks the requests of one type from the server's record, as copies, so later traffic does
    // not change what a test is looking at.
    std::vector<venue::STradeRequest> Of(const char* type) {
        std::vector<venue::STradeRequest> out;
        for (const venue::STradeRequest& r : server.Requests())
            if (r.type == type) out.push_back(r);
        return out;
    }
    // The tags of a request in their order, from its body.
    static std::vector<int> TagOrder(const venue::STradeRequest& r) {
        // Each field is tag=value closed by the byte 1, and the number before the equals sign is
        // kept. A body of 1=A, 1262=SQ001, 1010=x gives {1, 1262, 1010}. A tail without its
        // closing byte is dropped.
        std::vector<int> tags;
        size_t pos = 0;
        while (pos < r.body.size()) {
            const size_t end = r.body.find('\x01', pos);
            if (end == std::string::npos) break;
            tags.push_back(atoi(r.body.substr(pos, r.body.find('=', pos) - pos).c_str()));
            pos = end + 1;
        }
        return tags;
    }
    // Cuts off the message header by returning the tags from the first occurrence of the given
    // one, that one included. From {35, 49, 1, 1262} and 1 it returns {1, 1262}; when the tag does
    // not occur the result is empty.
    static std::vector<int> After(const std::vector<int>& tags, int first) {
        for (size_t i = 0; i < tags.size(); ++i)
            if (tags[i] == first) return std::vector<int>(tags.begin() + static_cast<long>(i), tags.end());
        return {};
    }
};

// Expects blue in the low byte, then green, then red. Limits are used instead of one exact colour
// because smoothed text blends with its background at the edges.
bool Bluish(DWORD c) { return (c & 0xFF) > 0xA0 && ((c >> 8) & 0xFF) < 0x60 && ((c >> 16) & 0xFF) < 0x60; }

}  // namespace

TEST_F(WarehouseGui, EveryTabShowsTheVenuesDocuments) {
    // Rows as the pages build them: spot symbols only, names looked up, statuses translated.
    EXPECT_EQ(RowOf(0, "RK009"), -1);
    EXPECT_EQ(Text(0, 0, 0), "RK005");  // column 0 descending
    // In binary floating point this sum comes to about -0.00000000000000003, which plain
    // formatting to three decimals would show as -0.000. The cell must read 0.000 without the
    // sign.
    EXPECT_EQ(Text(0, 0, 14), "0.000");  // 0.3 - 0.1 - 0.2 - 0 - 0
    EXPECT_EQ(Text(0, 0, 15), "完成");
    EXPECT_EQ(Text(0, RowOf(0, "RK001"), 3), "一号交收库");
    EXPECT_EQ(Text(0, RowOf(0, "RK001"), 5), "白银");
    EXPECT_EQ(Text(2, RowOf(2, "TZ003"), 10), "已入库");
    EXPECT_EQ(Text(1, RowOf(1, "SQ001"), 10), "录入");
    EXPECT_EQ(Text(4, RowOf(4, "CD002"), 1), "非标准仓单");
    EXPECT_FALSE(Text(5, RowOf(5, "TY001"), 8).empty());
    EXPECT_EQ(Text(5, RowOf(5, "TY009"), 13), "作废");
    // Column 16 holds the detail link and has its own colour; column 5, the symbol's name, takes
    // the list's accent.
    EXPECT_EQ(hub.pages[0].list.CellColour(0, 16), kDetailLinkColour);
    EXPECT_EQ(hub.pages[0].list.CellColour(0, 5), WarehouseListAccent());

    const char* const names[7] = {"entry_bins", "entry_applies", "entry_notices", "out_bins",
                                  "receipts", "pick_orders", "receipt_to_entry"};
    for (int t = 0; t < WAREHOUSE_TABS; ++t) {
        ShowTab(t);
        // There are more pages than tabs: the seventh tab shows page 7, and page 6 stays hidden
        // whichever tab is chosen. The inner loop checks that all the other pages are hidden as
        // well.
        const int page = t == 6 ? 7 : t;
        EXPECT_TRUE(hub.pages[page].IsWindowVisible()) << t;
        EXPECT_FALSE(hub.pages[6].IsWindowVisible());
        for (int p = 0; p < WAREHOUSE_PAGES; ++p) {
            if (p != page) EXPECT_FALSE(hub.pages[p].IsWindowVisible()) << t << " " << p;
        }
        EXPECT_FALSE(yavgui::SaveScreenshot(host, std::string("warehouse_tab_") + names[t]).empty());
    }

    // The frame round the list: colour 1 of the frame-line attribute two pixels outside, colour
    // 2 one pixel outside; the detail link's text is blue.
    ShowTab(0);
    CDlgEntranceLst& page = hub.pages[0];
    CRect l;
    page.list.GetWindowRect(&l);
    page.ScreenToClient(&l);
    uint32_t outer = 0, inner = 0;
    WarehouseFrameColours(outer, inner);
    // Painting is forced to finish here, because the lines below read pixels straight from the
    // window.
    page.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(PixelOf(page.GetSafeHwnd(), l.left - 2, l.top + 40), Rgb(outer));
    EXPECT_EQ(PixelOf(page.GetSafeHwnd(), l.left - 1, l.top + 40), Rgb(inner));
    // A rectangle's right edge is exclusive: l.right is already one pixel outside the list and
    // l.right + 1 is two, so the outer colour is expected. On the left the same distances are
    // l.left - 1 and l.left - 2.
    EXPECT_EQ(PixelOf(page.GetSafeHwnd(), l.right + 1, l.bottom), Rgb(outer));
    page.list.EnsureVisible(0, FALSE);
    // The link column lies far to the right, and the capture below can find its text only once it
    // is scrolled into view and painted.
    page.list.Scroll(CSize(4000, 0));
    page.list.UpdateWindow();
    CRect cell;
    ASSERT_TRUE(page.list.GetSubItemRect(0, 16, LVIR_BOUNDS, cell));
    int width = 0, height = 0;
    std::vector<unsigned char> bgra;
    ASSERT_TRUE(yavgui::CaptureWindow(page.list.GetSafeHwnd(), width, height, bgra));
    bool blue = false;
    // The cell is clipped to the captured picture, since its rectangle can reach beyond the
    // visible area. The search ends at the first blue pixel.
    for (int y = std::max(0, int(cell.top)); y < std::min(height, int(cell.bottom)) && !blue; ++y)
        for (int x = std::max(0, int(cell.left)); x < std::min(width, int(cell.right)) && !blue; ++x) {
            // The picture has four bytes a pixel and rows without padding, so pixel (x, y) starts
            // at (y * width + x) * 4. Its bytes run blue, green, red, which is the order Bluish
            // expects once they are joined.
            const unsigned char* p = &bgra[(static_cast<size_t>(y) * width + x) * 4];
            blue = Bluish(DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16);
        }
    EXPECT_TRUE(blue);
    EXPECT_FALSE(yavgui::SaveScreenshot(host, "warehouse_detail_link").empty());

    // The filter row stays disabled; the skin change reaches every page.
    EXPECT_FALSE(::IsWindowEnabled(yavgui::Item(page, CDlgEntranceLst::IDC_QUERY)));
    EXPECT_FALSE(::IsWindowEnabled(yavgui::Item(page, CDlgEntranceLst::IDC_EDIT)));
    hub.SendMessage(WM_SKIN_CHANGED, 0, 0);
    yavgui::Pump(50);

    // The host showing the tab asks for the warehouse list.
    const int before = server.CountType("2600");
    hub.SendMessage(WM_REQUEST_WAREHOUSES, 0, 0);
    EXPECT_TRUE(server.WaitForCount("2600", before + 1, 5000));
}

TEST_F(WarehouseGui, OperationsReachTheVenueAndThePagesRefill) {
    // Submitting an application in status 0: 2606 with type 2, the row turns to "等待市场审核".
    ShowTab(1);
    Select(1, "SQ001");
    // Menu items are chosen by position, so this also holds the resource to its order: the second
    // item of this page submits, the first cancels.
    Menu(1, 2);
    // If the request does not arrive, the failure shows the first box's text, which tells whether
    // a check on the page stopped it.
    ASSERT_TRUE(server.WaitForCount("2606", 1, 5000)) << (boxes.Boxes().empty() ? "" : boxes.Boxes()[0].text);
    std::vector<venue::STradeRequest> ops = Of("2606");
    EXPECT_EQ(ops[0].fields[1262], "SQ001");
    EXPECT_EQ(ops[0].fields[1263], "2");
    // The order of the tags is checked and not just their values: account, document, operation,
    // then 1010 at the end.
    EXPECT_EQ(After(TagOrder(ops[0]), 1), (std::vector<int>{1, 1262, 1263, 1010}));
    // The row is looked up by id on each pass, because the refill may put it at another index.
    ASSERT_TRUE(yavgui::PumpUntil([&] { return Text(1, RowOf(1, "SQ001"), 10) == "等待市场审核"; }, 5000));
    EXPECT_FALSE(yavgui::SaveScreenshot(host, "warehouse_submitted_application").empty());
    ASSERT_TRUE(yavgui::PumpUntil([&] { return boxes.Boxes().size() == 1; }, 5000));
    EXPECT_EQ(boxes.Boxes()[0].text, "提交入库申请成功.");
    // Cancelling an application in status 1 (撤销) sends nothing, says nothing.
    Select(1, "SQ002");
    Menu(1, 1);
    // Nothing is expected to happen, so there is nothing to wait for; the pause gives a wrongly
    // sent request time to arrive. The count stays at 1, the submission made above.
    yavgui::Pump(300);
    EXPECT_EQ(server.CountType("2606"), 1);

    // A refusal: the next 2654 is refused; the page shows the session's text.
    server.Warehouse().RefuseNext("2654", "7", "状态已变更");
    boxes.Clear();
    ShowTab(6);
    // The seventh tab shows page 7, so the selection and the menu command go to index 7, not 6.
    Select(7, "ZR001");
    Menu(7, 2);
    ASSERT_TRUE(server.WaitForCount("2654", 1, 5000));
    ASSERT_TRUE(yavgui::PumpUntil([&] { return boxes.Boxes().size() == 1; }, 5000));
    // A find result of 0 means the box begins with the session's own sentence; the venue's reason
    // is looked for separately anywhere in the text.
    EXPECT_EQ(boxes.Boxes()[0].text.find("操作仓单转入库单失败,"), 0u);
    EXPECT_NE(boxes.Boxes()[0].text.find("状态已变更"), std::string::npos);
    EXPECT_EQ(boxes.Boxes()[0].caption, "提示");
    // A receipt-to-entry order in status 1 (撤销): the check's text, nothing sent.
    boxes.Clear();
    Select(7, "ZR002");
    Menu(7, 1);
    ASSERT_TRUE(yavgui::PumpUntil([&] { return boxes.Boxes().size() == 1; }, 5000));
    EXPECT_EQ(boxes.Boxes()[0].text, "仓单转入库单状态为录入时才能进行提交删除操作.");
    // The count of 1 is the refused request from before; the check on the page stopped this one
    // before it was sent.
    EXPECT_EQ(server.CountType("2654"), 1);
}

TEST_F(WarehouseGui, WeightInputsSendTheirRequests) {
    ShowTab(0);
    Select(0, "RK001");
    // Entry bin to receipt: a blank weight passes the dialog and stops at the page.
    bool shown = yavgui::RunWithDialog([&] { hub.pages[0].RunCommand(32846); },
                                       [&](CWnd& dlg) {
                                           EXPECT_EQ(yavgui::TextOf(dlg, 7288), "转仓单重量");
                                           // The same dialog serves several operations. Turning a
                                           // bin into a receipt needs no person, so the identity
                                           // field is hidden; the move to an out bin below fills
                                           // it in.
                                           EXPECT_FALSE(::IsWindowVisible(yavgui::Item(dlg, CDlgInputCtrl::IDC_IDENTITY)));
                                           yavgui::SetText(dlg, CDlgInputCtrl::IDC_WEIGHT, "   ");
                                           yavgui::Click(dlg, IDOK);
                                       });
    ASSERT_TRUE(shown);
    ASSERT_TRUE(yavgui::PumpUntil([&] { return boxes.Boxes().size() == 1; }, 5000));
    EXPECT_EQ(boxes.Boxes()[0].text, "没有输入操作重量，取消操作.");
    boxes.Clear();
    shown = yavgui::RunWithDialog([&] { hub.pages[0].RunCommand(32846); },
                                  [&](CWnd& dlg) {
                                      // The blanks around the number must be gone in the request,
                                      // which is checked below as plain 5 in tag 1264.
                                      yavgui::SetText(dlg, CDlgInputCtrl::IDC_WEIGHT, " 5 ");
                                      EXPECT_FALSE(yavgui::SaveScreenshot(dlg, "warehouse_weight_input").empty());
                                      yavgui::Click(dlg, IDOK);
                                  });
    ASSERT_TRUE(shown);
    ASSERT_TRUE(server.WaitForCount("2620", 1, 5000));
    std::vector<venue::STradeRequest> r = Of("2620");
    EXPECT_EQ(r[0].fields[1262], "RK001");
    EXPECT_EQ(r[0].fields[1264], "5");
    // The venue's new receipt reaches the receipts page.
    ASSERT_TRUE(yavgui::PumpUntil([&] { return Rows(4) == 4; }, 5000));

    // Entry bin to out bin: the identity check, then 2614 with the person. The answer refilled
    // the page: the row is selected again.
    Select(0, "RK001");
    boxes.Clear();
    shown = yavgui::RunWithDialog([&] { hub.pages[0].RunCommand(32844); },
                                  [&](CWnd& dlg) {
                                      EXPECT_EQ(yavgui::TextOf(dlg, 7288), "转出库重量");
                                      yavgui::SetText(dlg, CDlgInputCtrl::IDC_WEIGHT, "2");
                                      yavgui::SetText(dlg, CDlgInputCtrl::IDC_NAME, " 李四 ");
                                      // The first 17 digits give a weighted sum of 167, and 167
                                      // mod 11 is 2, which calls for the check character X. The
                                      // number ending in 1 is therefore refused, while the one
                                      // ending in a small x passes and is sent just as typed.
                                      yavgui::SetText(dlg, CDlgInputCtrl::IDC_IDENTITY, "110105194912310021");
                                      yavgui::SetText(dlg, CDlgInputCtrl::IDC_PHONE, "139");
                                      yavgui::Click(dlg, IDOK);
                                      // The box is awaited inside the dialog's own steps, so that
                                      // the next line can show that a failed identity check leaves
                                      // the dialog open for correction.
                                      yavgui::PumpUntil([&] { return boxes.Boxes().size() == 1; }, 5000);
                                      EXPECT_TRUE(dlg.IsWindowVisible());
                                      yavgui::SetText(dlg, CDlgInputCtrl::IDC_IDENTITY, "11010519491231002x");
                                      EXPECT_FALSE(yavgui::SaveScreenshot(dlg, "warehouse_weight_input_person").empty());
                                      yavgui::Click(dlg, IDOK);
                                  });
    ASSERT_TRUE(shown);
    // Still one box: the corrected number raised no further complaint.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "请输入正确的身份证!");
    ASSERT_TRUE(server.WaitForCount("2614", 1, 5000));
    r = Of("2614");
    EXPECT_EQ(r[0].fields[1262], "RK001");
    EXPECT_EQ(r[0].fields[1123], "李四");
    EXPECT_EQ(r[0].fields[8108], "11010519491231002x");
    EXPECT_EQ(r[0].fields[8107], "139");
    // Reading a tag that was not sent gives empty text, so this holds whether 1263 is absent or
    // blank. The out-bin request is told apart by its type alone.
    EXPECT_EQ(r[0].fields[1263], "");
    // The venue creates an out bin from the operation, taking that page from six rows to seven.
    ASSERT_TRUE(yavgui::PumpUntil([&] { return Rows(3) == 7; }, 5000));

    // Receipt back to entry: only a finished receipt.
    ShowTab(4);
    boxes.Clear();
    Select(4, "CD001");
    // CD001 is not finished, so the page answers with a box and opens no dialog; that is why this
    // call is not wrapped in RunWithDialog. CD003 below does get the weight dialog.
    hub.pages[4].RunCommand(32848);
    ASSERT_TRUE(yavgui::PumpUntil([&] { return boxes.Boxes().size() == 1; }, 5000));
    EXPECT_EQ(boxes.Boxes()[0].text, "仓单状态为完成时才能进行进行操作.");
    Select(4, "CD003");
    shown = yavgui::RunWithDialog([&] { hub.pages[4].RunCommand(32848); },
                                  [&](CWnd& dlg) {
                                      EXPECT_EQ(yavgui::TextOf(dlg, 7288), "转入库重量");
                                      yavgui::SetText(dlg, CDlgInputCtrl::IDC_WEIGHT, "4");
                                      yavgui::Click(dlg, IDOK);
                                  });
    ASSERT_TRUE(shown);
    ASSERT_TRUE(server.WaitForCount("2628", 1, 5000));
    EXPECT_EQ(Of("2628")[0].fields[1262], "CD003");
    // The return creates a receipt-to-entry document, so page 7 grows from five rows to six.
    ASSERT_TRUE(yavgui::PumpUntil([&] { return Rows(7) == 6; }, 5000));
}

TEST_F(WarehouseGui, EntryApplicationFormAppliesOnceAndClosesOnSuccess) {
    ShowTab(0);
    // Taken before the form opens, so that the later comparison shows the warehouse list was asked
    // for again while the form was in use.
    const int before = server.CountType("2600");
    bool shown = yavgui::RunWithDialog(
        [&] { hub.pages[0].RunCommand(32837); },
        [&](CWnd& w) {
            EXPECT_EQ(yavgui::TextOf(w, CDlgApplyEntranceBin::IDC_WEIGHT), "0.000");
            EXPECT_EQ(yavgui::TextOf(w, CDlgApplyEntranceBin::IDC_UNIT), "0.000");
            EXPECT_EQ(yavgui::TextOf(w, CDlgApplyEntranceBin::IDC_WAREHOUSE), "二号交收库");  // first of the sorted box
            // The checks stop at the first failure.
            yavgui::Click(w, CDlgApplyEntranceBin::IDC_APPLY);
            // The first press was made with the batch blank and both weights at zero, yet one box
            // is expected, and it names the batch.
            yavgui::PumpUntil([&] { return boxes.Boxes().size() == 1; }, 5000);
            yavgui::SetText(w, CDlgApplyEntranceBin::IDC_WEIGHT, "0.3");
            yavgui::SetText(w, CDlgApplyEntranceBin::IDC_UNIT, "0.1");
            yavgui::SetText(w, CDlgApplyEntranceBin::IDC_BATCH, "B9");
            yavgui::SetText(w, CDlgApplyEntranceBin::IDC_PACKING, "袋装");
            yavgui::SetText(w, CDlgApplyEntranceBin::IDC_MAKER, "西部厂");
            // The form works out the number of pieces from total and unit weight. In floating
            // point 0.3 / 0.1 is slightly below 3, so cutting off the fraction would give 2; the
            // field must show 3.
            yavgui::PumpUntil([&] { return yavgui::TextOf(w, CDlgApplyEntranceBin::IDC_COUNT) == "3"; }, 5000);
            EXPECT_EQ(yavgui::TextOf(w, CDlgApplyEntranceBin::IDC_COUNT), "3");
            // The production date is picked as a full day but sent as year and month, 2026-10,
            // while the planned date keeps its day, 2026-12-20.
            SetPickerTime(yavgui::Item(w, CDlgApplyEntranceBin::IDC_PRODUCED), ReadFormDate("2026-10-15", 0));
            SetPickerTime(yavgui::Item(w, CDlgApplyEntranceBin::IDC_PLANNED), ReadFormDate("2026-12-20", 0));
            EXPECT_FALSE(yavgui::SaveScreenshot(w, "warehouse_entry_application").empty());
            // The first press disables the button until the venue answers, so the second has no
            // effect. The single 2604 counted below depends on that.
            yavgui::Click(w, CDlgApplyEntranceBin::IDC_APPLY);
            yavgui::Click(w, CDlgApplyEntranceBin::IDC_APPLY);  // a double click applies once
            EXPECT_FALSE(::IsWindowEnabled(yavgui::Item(w, CDlgApplyEntranceBin::IDC_APPLY)));
            // The venue's answer closes the form after its box.
            yavgui::PumpUntil([&] { return !::IsWindow(w.GetSafeHwnd()); }, 10000);
        },
        20000);
    ASSERT_TRUE(shown);
    EXPECT_GT(server.CountType("2600"), before);
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, "请填写批号.");
    EXPECT_EQ(boxes.Boxes()[1].text, "提交入库申请成功.");
    std::vector<venue::STradeRequest> r = Of("2604");
    ASSERT_EQ(r.size(), 1u);
    // Covers the whole body from the account on, so an added, missing or moved tag fails here.
    EXPECT_EQ(After(TagOrder(r[0]), 1),
              (std::vector<int>{1, 1114, 55, 1141, 1116, 1117, 1119, 1120, 1121, 1122, 1140, 1010}));
    EXPECT_EQ(r[0].fields[1114], "W02");
    EXPECT_EQ(r[0].fields[1141], "0.3");
    EXPECT_EQ(r[0].fields[1117], "3");
    EXPECT_EQ(r[0].fields[1120], "2026-10");
    EXPECT_EQ(r[0].fields[1140], "2026-12-20");
    // The accepted application appears in its list without a manual refresh: ten rows become
    // eleven.
    ASSERT_TRUE(yavgui::PumpUntil([&] { return Rows(1) == 11; }, 5000));
}

TEST_F(WarehouseGui, ModifyFormTakesARefusalAndComesBackAfterAWait) {
    ShowTab(1);
    Select(1, "SQ004");
    // Only the first of the two requests below meets this refusal; the second is accepted, so one
    // form goes through both outcomes.
    server.Warehouse().RefuseNext("2662", "5", "仓库已满");
    bool shown = yavgui::RunWithDialog(
        [&] { hub.pages[1].RunCommand(32864); },
        [&](CWnd& w) {
            EXPECT_EQ(yavgui::TextOf(w, CDlgApplyEntranceBin::IDC_WAREHOUSE), "二号交收库");
            EXPECT_EQ(yavgui::TextOf(w, CDlgApplyEntranceBin::IDC_BATCH), "B20263");
            yavgui::Click(w, CDlgApplyEntranceBin::IDC_APPLY);
            // The refusal reaches the form, which stays open with its button back.
            yavgui::PumpUntil([&] { return boxes.Boxes().size() == 1; }, 10000);
            // The button is awaited separately from the box, since the form may enable it only
            // after the box has been answered.
            yavgui::PumpUntil([&] { return ::IsWindowEnabled(yavgui::Item(w, CDlgApplyEntranceBin::IDC_APPLY)) != FALSE; },
                              5000);
            EXPECT_TRUE(::IsWindow(w.GetSafeHwnd()));
            // A success goes to the entry-bin page, never to this form: the wait gives the
            // button back.
            yavgui::Click(w, CDlgApplyEntranceBin::IDC_APPLY);
            EXPECT_FALSE(::IsWindowEnabled(yavgui::Item(w, CDlgApplyEntranceBin::IDC_APPLY)));
            // The limit is the form's own resend time plus three seconds, so the wait follows the
            // constant if it is changed.
            EXPECT_TRUE(yavgui::PumpUntil(
                [&] { return ::IsWindowEnabled(yavgui::Item(w, CDlgApplyEntranceBin::IDC_APPLY)) != FALSE; },
                CDlgApplyEntranceBin::kResendMs + 3000));
            // The accepted change does not close this form, so the test has to close it; otherwise
            // RunWithDialog would wait on.
            yavgui::PressKey(w.GetSafeHwnd(), VK_ESCAPE);
        },
        30000);
    ASSERT_TRUE(shown);
    ASSERT_GE(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text.find("修改入库申请失败,"), 0u);
    EXPECT_NE(boxes.Boxes()[0].text.find("仓库已满"), std::string::npos);
    // The boxes come in the order of the two requests: refusal first, success second.
    EXPECT_EQ(boxes.Boxes()[1].text, "修改入库申请成功.");  // shown by the entry-bin page
    std::vector<venue::STradeRequest> r = Of("2662");
    ASSERT_EQ(r.size(), 2u);
    // A change carries 13 tags from the account on, against 12 for a new application, and names
    // the application it changes in 1142.
    EXPECT_EQ(After(TagOrder(r[0]), 1).size(), 13u);
    EXPECT_EQ(r[1].fields[1142], "SQ004");
}

TEST_F(WarehouseGui, HistoryDetailAndPickUpForms) {
    // The history of an application through 2664.
    ShowTab(1);
    const int row = RowOf(1, "SQ001");
    // A click on the history column is imitated by the notification the list would send its page:
    // row, column 11 and NM_CLICK. The structure is zeroed first, so the parts not set here are
    // defined.
    NMITEMACTIVATE n = {};
    n.hdr = {hub.pages[1].list.GetSafeHwnd(), CDlgEntranceLst::IDC_LIST, NM_CLICK};
    n.iItem = row;
    n.iSubItem = 11;
    bool shown = yavgui::RunWithDialog(
        [&] { hub.pages[1].SendMessage(WM_NOTIFY, CDlgEntranceLst::IDC_LIST, reinterpret_cast<LPARAM>(&n)); },
        [&](CWnd& w) {
            // The page keeps a pointer to the history dialog while it is open, which gives typed
            // access to its list; the CWnd passed in is the same window.
            CDlgMoreInfo* dlg = hub.pages[1].historyDialog;
            ASSERT_NE(dlg, nullptr);
            yavgui::PumpUntil([&] { return dlg->list.GetItemCount() > 0; }, 5000);
            EXPECT_EQ(std::string(dlg->list.GetItemText(0, 1).GetString()), "SQ001");
            EXPECT_FALSE(yavgui::SaveScreenshot(w, "warehouse_history").empty());
            yavgui::PressKey(w.GetSafeHwnd(), VK_ESCAPE);
        });
    ASSERT_TRUE(shown);
    ASSERT_TRUE(server.WaitForCount("2664", 1, 5000));
    EXPECT_EQ(Of("2664")[0].fields[1142], "SQ001");

    // The detail of an out bin, its server texts escaped.
    std::vector<venue::SVenueDocument> outs = server.Warehouse().Documents(s.AccountId(), "outbins");
    // A text that looks like markup is planted in the store to show what the detail page does with
    // it. Changing the store sends nothing to the client, so the out bins are queried again and
    // the new text is awaited in the list.
    outs[0].Set(1123, "<img src=http://127.0.0.1:9/x.png>");
    server.Warehouse().SetDocuments(s.AccountId(), "outbins", outs);
    CReqAccountQuery q;
    q.col[0] = s.AccountId();
    QueryOutBins(s, q);
    // The list cell shows the text unchanged, since a list draws plain text; the escaping belongs
    // to the detail page alone.
    ASSERT_TRUE(yavgui::PumpUntil([&] { return Text(3, RowOf(3, "CK001"), 4).find("<img") == 0; }, 5000));
    ShowTab(3);
    Select(3, "CK001");
    n.hdr.hwndFrom = hub.pages[3].list.GetSafeHwnd();
    n.iItem = RowOf(3, "CK001");
    n.iSubItem = 12;
    // The detail window is not modal: the send returns while it is shown, so it can be examined
    // directly, unlike the history dialog.
    hub.pages[3].SendMessage(WM_NOTIFY, CDlgEntranceLst::IDC_LIST, reinterpret_cast<LPARAM>(&n));
    EXPECT_TRUE(hub.pages[3].detail.IsWindowVisible());
    const std::string& html = hub.pages[3].detail.Html();
    EXPECT_NE(html.find("出库单详情"), std::string::npos);
    // Both halves are needed: the escaped text must be present and no raw image tag may remain, or
    // the detail page would try to load the address.
    EXPECT_NE(html.find("&lt;img src=http://127.0.0.1:9/x.png&gt;"), std::string::npos);
    EXPECT_EQ(html.find("<img"), std::string::npos);
    yavgui::Pump(300);
    EXPECT_FALSE(yavgui::SaveScreenshot(hub.pages[3].detail, "warehouse_detail_window").empty());
    hub.pages[3].detail.SendMessage(WM_CLOSE);
    EXPECT_FALSE(hub.pages[3].detail.IsWindowVisible());
    // Closing hides the window and keeps it alive, so the page can show the same one again for the
    // next document.
    EXPECT_TRUE(::IsWindow(hub.pages[3].detail.GetSafeHwnd()));
    // A click on another column does nothing.
    n.iSubItem = 2;
    hub.pages[3].SendMessage(WM_NOTIFY, CDlgEntranceLst::IDC_LIST, reinterpret_cast<LPARAM>(&n));
    EXPECT_FALSE(hub.pages[3].detail.IsWindowVisible());

    // Modifying a pick-up intention with an invoice: the saved texts come back after the
    // box is cleared and set; the identity edit takes the check character X.
    ShowTab(5);
    Select(5, "TY002");
    shown = yavgui::RunWithDialog([&] { hub.pages[5].RunCommand(32858); },
                                  [&](CWnd& w) {
                                      EXPECT_EQ(yavgui::TextOf(w, CDlgPickOper::IDC_MATCH), "PD002");
                                      EXPECT_EQ(yavgui::CheckOf(w, CDlgPickOper::IDC_INVOICE), BST_CHECKED);
                                      EXPECT_EQ(yavgui::TextOf(w, 7301), "某公司");
                                      // Clearing the box empties and disables the company field,
                                      // and setting it again brings the saved text back, so a slip
                                      // of the mouse loses nothing.
                                      yavgui::Click(w, CDlgPickOper::IDC_INVOICE);
                                      EXPECT_EQ(yavgui::TextOf(w, 7301), "");
                                      EXPECT_FALSE(::IsWindowEnabled(yavgui::Item(w, 7301)));
                                      yavgui::Click(w, CDlgPickOper::IDC_INVOICE);
                                      EXPECT_EQ(yavgui::TextOf(w, 7301), "某公司");
                                      HWND id = yavgui::Item(w, CDlgPickOper::IDC_IDENTITY);
                                      yavgui::SetText(w, CDlgPickOper::IDC_IDENTITY, "");
                                      // The number is typed key by key because setting the text
                                      // directly would bypass the edit's handling of single
                                      // characters. The final X has to get through it.
                                      yavgui::TypeText(id, "11010519491231002X");
                                      EXPECT_EQ(yavgui::TextOf(w, CDlgPickOper::IDC_IDENTITY), "11010519491231002X");
                                      EXPECT_FALSE(yavgui::SaveScreenshot(w, "warehouse_pickup_form").empty());
                                      yavgui::Click(w, IDOK);
                                  });
    ASSERT_TRUE(shown);
    ASSERT_TRUE(server.WaitForCount("2638", 1, 5000));
    venue::STradeRequest r = Of("2638")[0];
    // The tags do not run in numeric order: 9309 and 9305 stand between 1130 and 1131, and the
    // comparison holds the request to exactly that sequence.
    EXPECT_EQ(After(TagOrder(r), 1),
              (std::vector<int>{1, 1259, 1168, 1172, 1173, 1123, 8108, 8107, 1124, 1125, 1126, 1127, 1128, 1129, 1130,
                                9309, 9305, 1131, 1010}));
    EXPECT_EQ(r.fields[1259], "PD002");
    // The checked invoice box travels as 1 in 1126, and the company text follows in 1127.
    EXPECT_EQ(r.fields[1126], "1");
    EXPECT_EQ(r.fields[1127], "某公司");
    // The venue's answer comes back to the page (the form has closed).
    ASSERT_TRUE(yavgui::PumpUntil([&] { return !boxes.Boxes().empty(); }, 5000));
    // The last box is read, because the answer's box is the most recent one whatever else was
    // shown during the test.
    EXPECT_EQ(boxes.Boxes().back().text, "修改提货意向成功.");
}
