// How the trade library's Windows tests reach the venue: the test's language file, and the
// session logged in to a trade server on loopback through a link of the test's own.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "trade_server.h"
#include "tradelink.h"
#include "tradesession.h"
#include "tradetexttable.h"
#include "yav_gui_test.h"

namespace venuelogin {

// Writes the language file into the test's folder and loads it as the text table.
inline void LoadLanguage(const std::string& folder, const char* text) {
    const std::string path = folder + "language.dat";
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fputs(text, f);
    std::fclose(f);
    trade::CTradeTextTable::Instance().LoadFile(path);
}

// The server serves the account and the venue's symbols (read into symbols); not yet started.
inline void PrepareServer(venue::CVenueTradeServer& server, const venue::STradeAccount& account,
                          std::vector<venue::SVenueSymbol>& symbols) {
    server.SetAccount(account);
    ASSERT_TRUE(venue::ReadSymbolFile(YAV_VENUE_SYMBOL_FILE, symbols));
    server.SetSymbols(symbols);
}

// A new link logs the account in to the server (the other four addresses empty); the link's
// notices go to notify with message. Returns once the session is logged in and usable.
inline void LogIn(std::unique_ptr<trade::CTradeLinkControl>& link, venue::CVenueTradeServer& server,
                  const venue::STradeAccount& account, HWND notify, UINT message, const std::string& folder) {
    trade::CTradeSession& s = *trade::CTradeSession::Instance();
    link.reset(new trade::CTradeLinkControl(s, trade::CTradeTextTable::Instance()));
    trade::SLinkStart start;
    start.notifyWnd = notify;
    start.notifyMsg = message;
    start.userId = account.userId;
    start.passwordDigest = account.passwordDigest;
    start.servers = {trade::SServerAddr{"127.0.0.1", server.Port()}};
    while (start.servers.size() < 5) start.servers.push_back(trade::SServerAddr());
    start.programFolder = folder;
    ASSERT_EQ(link->Link2Server(start), 1);
    ASSERT_TRUE(yavgui::PumpUntil([&] { return s.Texts().loginStatus == 1 && s.IsLinkUsable(); }, 20000));
}

}  // namespace venuelogin
