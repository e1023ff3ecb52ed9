// What the funds' Windows tests share: the dark skin lent to Trade, a language file of their
// own, and a session logged in to the venue's trade server through the link control.
#pragma once
#include <fstream>
#include <string>
#include <vector>

#include "hostattributes.h"
#include "skinattribute.h"
#include "trade_server.h"
#include "tradelink.h"
#include "tradesession.h"
#include "tradetexttable.h"
#include "ui_gui_support.h"
#include "yav_gui_test.h"

namespace fundtest {

// The skin and the texts; the program folder (with its settings file) the link starts in.
inline std::string PrepareTrade(const std::string& name, const char* language) {
    EnsureGdiplus();
    ApplySkinTheme(SKIN_DARK, nullptr, nullptr);
    trade::CHostAttributes::Instance().SetSkinMap(CSkinAttributeMap::Instance());
    const std::string lang = UiTestFolder(name + "_lang") + "language.dat";
    std::ofstream(lang, std::ios::binary) << language;
    trade::CTradeTextTable::Instance().LoadFile(lang);
    std::string folder = UiTestFolder(name + "_link");
    folder.pop_back();
    std::ofstream(folder + "\\yav.ini") << "[TRADESERVER]\n";
    return folder;
}

// A link control on the process's session whose host boxes go to boxes, with short timings.
inline trade::CTradeLinkControl* NewLink(std::vector<std::string>& boxes) {
    auto* link = new trade::CTradeLinkControl(*trade::CTradeSession::Instance(), trade::CTradeTextTable::Instance(),
                                              trade::CreateComCertComponent,
                                              [&boxes](const std::string& text) { boxes.push_back(text); });
    trade::SCommTiming timing;
    timing.engineUnitMs = 50;
    timing.reconnectMs = 100;
    timing.reconnectPauseMs = 20;
    link->SetTiming(timing);
    return link;
}

// Logs user 10001 in with that password digest; true once the link is usable.
inline bool Login(trade::CTradeLinkControl& link, venue::CVenueTradeServer& server, HWND notify,
                  const std::string& folder, const std::string& digest) {
    trade::SLinkStart start;
    start.notifyWnd = notify;
    start.notifyMsg = WM_USER + 6;
    start.userId = "10001";
    start.passwordDigest = digest;
    start.servers = {{"127.0.0.1", server.Port()}, {}, {}, {}, {}};
    start.programFolder = folder;
    trade::CTradeSession* session = trade::CTradeSession::Instance();
    return link.Link2Server(start) == 1 &&
           yavgui::PumpUntil([&] { return session->Texts().loginStatus == 1 && session->IsLinkUsable(); }, 10000);
}

}  // namespace fundtest
