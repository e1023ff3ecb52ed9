// Trade's exports as recording fakes, installed straight into a context's STradeApi: what the
// panels asked and what the fakes answer.
#pragma once
#include <map>
#include <string>
#include <vector>

struct STradeApi;

struct RecordingTrade {
    static RecordingTrade& Get();
    // Clears the record and answers, and points every slot of api at the fakes.
    void Install(STradeApi& api);

    std::vector<std::string> calls;  // "InitWnd 0 4096", "MoveWnd 0 0 10 10 0", "NotifyTrade 1249 2 0", ...
    std::vector<std::string> quotes; // UpdateQuote byte strings
    std::vector<int> quotePanels;
    int accessMask = 0x1110;
    bool makePanels = true;           // InitWnd answers a window (a child it creates, on Windows)
    std::vector<std::string> symbols; // GetQuoteSymbolAttrib: code, attribute, code, attribute ...
    bool loggedIn = false;
    std::string bankCode;             // GetFundSignStatus copies it
    int signStatus = 0;
    std::string userInfo0, userInfo1;
    std::string tradePassword;        // GetTradePW
    bool changeSent = true;           // ChangePassword's answer
    struct SUnit {
        float buy, sell;
        int position;
    };
    std::map<std::string, SUnit> units;  // GetCustomUnit: a code's offsets and position
    int quickOrderAnswer = 1;
    // SHA1Encrypt writes "h(" text ")" as the digest, so tests can name what was hashed.
};
