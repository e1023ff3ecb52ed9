// What the market-maker Wine tests share: the session logged in to the venue's trade server
// on loopback through its own link, with the venue's symbols and funds asked for, and a host
// standing where the market-maker panel stands (it hands order results to the session's
// ticket window). Quote blocks reach the symbol map and the ticket window as the panel sends
// them.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fundmessages.h"
#include "lentskin.h"
#include "localsetup.h"
#include "mmorders.h"
#include "sessionlocks.h"
#include "skinattribute.h"
#include "trade_server.h"
#include "venuelogin.h"
#include "tradelink.h"
#include "tradenotify.h"
#include "tradesession.h"
#include "tradetexttable.h"
#include "ui_gui_support.h"
#include "yav_gui_test.h"

namespace mmvenue {

using namespace trade;

inline HWND* Slots() {
    static HWND slots[4];
    static bool registered = false;
    if (!registered)
        for (HWND& h : slots)
            CTradeSession::Instance()->RegisterWindow(reinterpret_cast<const yavos::WindowHandle*>(&h));
    registered = true;
    return slots;
}

// Where the market-maker panel stands: results go on to the session's ticket window.
class CForwardingHost : public CRecordingParent {
public:
    int forwarded = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The session's notices come as WM_TRADE_RESPONSE with the code in wParam.
        if (message == WM_TRADE_RESPONSE && (wParam == WM_PAGE_SUCCESS || wParam == WM_PAGE_FAILURE)) {
            HWND ticket = static_cast<HWND>(CTradeSession::Instance()->OrderTicketWnd());
            if (ticket && ::IsWindow(ticket)) ::SendMessageA(ticket, static_cast<UINT>(wParam), 0, 0);
            ++forwarded;
            return 0;
        }
        return CRecordingParent::WindowProc(message, wParam, lParam);
    }
};

struct CVenueSession {
    CTradeSession& s = *CTradeSession::Instance();
    venue::CVenueTradeServer server{1000};
    std::unique_ptr<CTradeLinkControl> link;
    CForwardingHost host;
    yavgui::MessageBoxAnswerer boxes;
    std::string folder, ini;

    // The language file and trade.ini of the test, the login, the symbols and funds.
    void LogIn(const char* folderName, const char* language, const char* tradeIni, const char* title, int width,
               int height) {
        EnsureGdiplus();
        ApplySkinTheme(SKIN_DARK, nullptr, nullptr);
        CHostAttributes::Instance().SetSkinMap(CSkinAttributeMap::Instance());
        folder = UiTestFolder(folderName);
        venuelogin::LoadLanguage(folder, language);
        ini = folder + "trade.ini";
        FILE* f = fopen(ini.c_str(), "wb");
        fputs(tradeIni, f);
        fclose(f);
        s.localSetup.Update([&](CLocalSetup& l) { return LoadLocalSetup(ini, l); });

        venue::STradeAccount account;
        account.passwordDigest = "digest-of-pw";
        std::vector<venue::SVenueSymbol> symbols;
        ASSERT_NO_FATAL_FAILURE(venuelogin::PrepareServer(server, account, symbols));
        ASSERT_NE(server.StartServer(), 0);
        ASSERT_TRUE(host.CreateTopLevel(title, width, height));
        Slots()[PANEL_MM] = host.GetSafeHwnd();

        ASSERT_NO_FATAL_FAILURE(venuelogin::LogIn(link, server, account, host.GetSafeHwnd(), WM_APP + 9, folder));
        QueryMmSymbols(s, s.AccountId());
        QueryFunds(s, s.AccountId());
        ASSERT_TRUE(yavgui::PumpUntil(
            [&] {
                std::vector<CSymbolParam> all;
                s.CopyMmSymbols(all);
                return all.size() == venue::TradableSymbols(symbols).size() && !s.CopyFunds().col[CFundsRes::COL_AVAILABLE].empty();
            },
            10000));
    }
    // The link ends; the tickets may go after this, then Close.
    void LogOut() {
        boxes.Clear();
        if (link) link->UnLink();
        link.reset();
        yavgui::Pump(50);
        Slots()[PANEL_MM] = nullptr;
    }
    void Close() {
        host.DestroyWindow();
        server.StopServer();
    }
    // What the market-maker panel does with a quote block: the symbols' live prices, then the
    // block to the ticket window.
    void FanOutQuotes() {
        const std::string block = server.MmQuoteBlock();
        {
            CSessionGuard g(s.mmSymbolsLock);
            s.mmSymbols.ForEach([&](const std::string& code, CSymbolParam& p) {
                const double unit = atof(p.col[CSymbolParam::COL_PRICE_UNIT].c_str());
                p.liveQuote[0] = server.MmPriceUnits(code) * unit;
                p.liveQuote[1] = server.MmPriceA(code);
                p.liveQuote[2] = server.MmPriceB(code);
            });
        }
        HWND target = static_cast<HWND>(s.OrderTicketWnd());
        if (target) ::SendMessageA(target, WM_QUOTES_UPDATED, block.size(), reinterpret_cast<LPARAM>(block.data()));
    }
    // A trader's double click on a button and one more click, as the mouse delivers them: all
    // queued before the first click is handled, so the later ones arrive while whatever the
    // first one opened is up. Every confirmation that appears is checked (it is owned by the
    // window it confirms for, which it disables) and accepted; how many appeared.
    int DoubleClickThenClickAcceptingAll(HWND button, const std::function<bool()>& sent) {
        RECT r;
        ::GetClientRect(button, &r);
        const LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
        HWND ticket = ::GetAncestor(button, GA_ROOT);
        auto accept = [ticket](CWnd& check) {
            EXPECT_EQ(::GetWindow(check.GetSafeHwnd(), GW_OWNER), ticket) << "the confirmation's owner";
            EXPECT_FALSE(::IsWindowEnabled(ticket)) << "the window under its confirmation takes clicks";
            yavgui::Click(check, IDOK);
        };
        const std::vector<std::function<void(CWnd&)>> scripts(4, accept);
        return yavgui::RunWithDialogs(
            [&] {
                const UINT clicks[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_LBUTTONDOWN,
                                       WM_LBUTTONUP};
                for (UINT m : clicks) ::PostMessageA(button, m, m == WM_LBUTTONUP ? 0 : MK_LBUTTON, at);
                EXPECT_TRUE(yavgui::PumpUntil(sent, 10000));
                yavgui::Pump(400);  // time for a second request or confirmation to show
            },
            scripts);
    }
    std::vector<venue::STradeRequest> Orders() {
        std::vector<venue::STradeRequest> out;
        for (const venue::STradeRequest& r : server.Requests())
            if (r.type == "1011") out.push_back(r);
        return out;
    }
};

}  // namespace mmvenue
