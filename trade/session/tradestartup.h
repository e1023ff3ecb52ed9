// Trade's start-up inside the library's load, as the application object runs it: the settings
// file "yav.ini" of the program folder and its three trading options, the language texts, and
// the certificate selector of "trade.ini". Windows-only steps (GDI+, COM, message boxes) come
// in through the host.
#pragma once
#include <functional>
#include <string>

class CMyIniFile;

namespace trade {

// [TRADECFG] of "yav.ini", each read with atoi from the first section that holds the key.
struct STradeOptions {
    int isNeed1T5 = 1;       // ISNEED1T5: the bid ticket shows its five-level board
    int showCost = 0;        // ShowCost
    int isSellDelivery = 0;  // ISSELLDELIVERY
};
STradeOptions ReadTradeOptions(const CMyIniFile& ini);

enum TRADE_TEXT_STARTUP {
    TXT_NO_TRADE_INI_CAPTION = 1176,
    TXT_NO_TRADE_INI = 1182,
    TXT_NO_SETTINGS = 1268,
    TXT_NO_SETTINGS_CAPTION = 2038,
};

struct STradeStartupHost {
    std::function<void()> loadTexts;               // section TRADE of "<folder>\language.dat"
    std::function<std::string(int id)> text;       // a loaded text
    std::function<void()> startGraphics;           // GDI+ and COM for the library's windows
    // An OK box without owner; errorIcon for the missing "trade.ini".
    std::function<void(const std::string& text, const std::string& caption, bool errorIcon)> box;
};

enum TRADE_STARTUP_RESULT { STARTUP_NO_SETTINGS = 0, STARTUP_NO_TRADE_INI = 1, STARTUP_DONE = 2 };

// Runs the start-up for the program folder (no trailing separator). The options are written
// only when "yav.ini" loaded; on success the session exists and holds the selector.
int RunTradeStartup(const std::string& programFolder, const STradeStartupHost& host, STradeOptions& options);

}  // namespace trade
