// A skin-switch host that records what a skin switch asks of the main window.
#pragma once
#include "skinattribute.h"

#include <string>
#include <vector>

// Every call except the two reads goes into one list, so a test can check the order across
// methods.
struct RecordingSkinHost : ISkinSwitchHost {
    int current = 0;
    bool loggedIn = false;
    std::vector<std::string> calls;
    int CurrentSkinType() override { return current; }
    // Updates current as well as the log, so after a switch to 2 the next switch starts from 2 and
    // a repeat would compare equal.
    void SaveSkinType(int type) override { calls.push_back("save " + std::to_string(type)); current = type; }
    void ApplySkin(int type) override { calls.push_back("apply " + std::to_string(type)); }
    void NotifyMainWindow() override { calls.push_back("main"); }
    void NotifyMainClientPage() override { calls.push_back("page"); }
    bool TradeLoggedIn() override { return loggedIn; }
    void NotifyTradePanel(int panel) override { calls.push_back("trade " + std::to_string(panel)); }
};
