// The spot panel logged in to the venue's trade server on loopback: the session logs in
// through its own link and the panel is window 1 of the session's registry.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dlgspottradeex.h"
#include "lentskin.h"
#include "skinattribute.h"
#include "spotrequests.h"
#include "trade_server.h"
#include "tradelink.h"
#include "tradesession.h"
#include "tradetexttable.h"
#include "ui_gui_support.h"
#include "venuelogin.h"
#include "yav_gui_test.h"

namespace spotvenue {

using namespace trade;

// The login hands this number to the link together with the host's window handle. It lies in the
// WM_APP range, so it cannot clash with a system message.
inline const unsigned kNotifyMsg = WM_APP + 9;

// The registry keeps pointers to where the panels keep their windows; the test's panels come
// and go, the slots stay.
inline HWND g_slots[4];
// The session is a process-wide singleton, so the static flag keeps later tests from registering
// the same four addresses again. SetUp and TearDown change only the handle in the slot.
inline void RegisterSlotsOnce() {
    static bool done = false;
    if (done) return;
    for (HWND& h : g_slots) CTradeSession::Instance()->RegisterWindow(reinterpret_cast<const yavos::WindowHandle*>(&h));
    done = true;
}

struct SpotVenueGui : ::testing::Test {
    CTradeSession& s = *CTradeSession::Instance();
    venue::CVenueTradeServer server{50};
    std::unique_ptr<CTradeLinkControl> link;
    CRecordingParent host;
    CDlgSpotTradeEx panel;
    yavgui::MessageBoxAnswerer boxes;

    // The window exists and its slot is filled before the login, so the registry already leads to
    // the panel when the session starts to talk to it. The server must be running before LogIn
    // connects.
    void SetUp() override {
        EnsureGdiplus();
        ApplySkinTheme(SKIN_DARK, nullptr, nullptr);
        CHostAttributes::Instance().SetSkinMap(CSkinAttributeMap::Instance());
        std::string folder = UiTestFolder("spot_venue");
        venuelogin::LoadLanguage(folder, "[TRADE]\n1139=合计\n2038=提示\n3002=买入订立\n3003=卖出转让\n3004=卖出订立\n");
        venue::STradeAccount account;
        account.passwordDigest = "digest-of-pw";
        std::vector<venue::SVenueSymbol> symbols;
        ASSERT_NO_FATAL_FAILURE(venuelogin::PrepareServer(server, account, symbols));
        ASSERT_NE(server.StartServer(), 0);
        RegisterSlotsOnce();
        ASSERT_TRUE(host.CreateTopLevel("现货交易", 980, 560));
        ASSERT_TRUE(panel.Create(CDlgSpotTradeEx::IDD, &host));
        g_slots[PANEL_SPOT] = panel.GetSafeHwnd();
        panel.MoveWindow(0, 0, 960, 520);
        panel.ShowWindow(SW_SHOW);

        ASSERT_NO_FATAL_FAILURE(venuelogin::LogIn(link, server, account, host.GetSafeHwnd(), kNotifyMsg, folder));
        CBidInfoReq req;
        req.accountId = s.AccountId();
        QuerySpotSymbols(s, req);
        // Symbols arrive through the message loop. Choose needs the full combo, so SetUp waits for
        // one entry per venue symbol.
        ASSERT_TRUE(yavgui::PumpUntil([&] { return panel.ticket.symbolCombo.GetCount() == (int)symbols.size(); }, 10000));
        // The chart's quotes: the ticket's prices come from the venue's price path.
        const std::string block = server.SpotQuoteBlock();
        // SendMessage returns only after the panel has handled the block, so the local string
        // outlives the pointer passed in lParam.
        panel.SendMessage(WM_TRADE_QUOTE_BLOCK, block.size(), reinterpret_cast<LPARAM>(block.data()));
    }
    // gtest calls this even after a fatal failure in SetUp, so the link may still be null. The
    // link goes while the windows exist, the pump handles what it left queued, and the slot is
    // cleared before its window dies.
    void TearDown() override {
        boxes.Clear();
        if (link) link->UnLink();
        link.reset();
        yavgui::Pump(50);
        g_slots[PANEL_SPOT] = nullptr;
        panel.DestroyWindow();
        host.DestroyWindow();
        server.StopServer();
    }
    // The code must be followed by a space, so "AU" does not pick an entry such as "AUX ...".
    // Without a match the test is marked failed but runs on with the old selection.
    void Choose(const char* code) {
        for (int i = 0; i < panel.ticket.symbolCombo.GetCount(); ++i) {
            CString t;
            panel.ticket.symbolCombo.GetLBText(i, t);
            if (strncmp(t.GetString(), code, strlen(code)) == 0 && t.GetString()[strlen(code)] == ' ') {
                yavgui::SelectCombo(panel.ticket, CDlgBidTrade::IDC_SYMBOL, i);
                return;
            }
        }
        ADD_FAILURE() << code;
    }
    // Both signs of a finished order are needed: the ticket waits for no answer and its order
    // button is enabled again.
    bool Idle() {
        return !panel.ticket.Waiting() &&
               ::IsWindowEnabled(yavgui::Item(panel.ticket, CDlgBidTrade::IDC_ORDER)) != FALSE;
    }
    // Returns copies in the order of the server's list, so index 1 is the second request of that
    // type.
    std::vector<venue::STradeRequest> Of(const char* type) {
        std::vector<venue::STradeRequest> out;
        for (const venue::STradeRequest& r : server.Requests())
            if (r.type == type) out.push_back(r);
        return out;
    }
};

}  // namespace spotvenue
