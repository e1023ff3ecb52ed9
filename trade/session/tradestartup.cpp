/*
 * Brings Trade up in a fixed order and stops at the first ini file that does not load, so a later
 * step can rely on the earlier ones.
 */
#include "tradestartup.h"

#include <cstdlib>

#include "myinifile.h"
#include "tradesession.h"

namespace trade {

namespace {

// A stored value that is not numeric reads as 0, not as the fallback: "yes" under ISNEED1T5 gives
// 0 although its fallback is "1".
int ReadOption(const CMyIniFile& ini, const char* key, const char* fallback) {
    std::string v = fallback;
    ini.GetString(key, v, "TRADECFG");
    return atoi(v.c_str());
}

}  // namespace

STradeOptions ReadTradeOptions(const CMyIniFile& ini) {
    STradeOptions o;
    o.isNeed1T5 = ReadOption(ini, "ISNEED1T5", "1");
    o.showCost = ReadOption(ini, "ShowCost", "0");
    o.isSellDelivery = ReadOption(ini, "ISSELLDELIVERY", "0");
    return o;
}

int RunTradeStartup(const std::string& programFolder, const STradeStartupHost& host, STradeOptions& options) {
    CMyIniFile settings(programFolder + "\\yav.ini");
    if (!settings.IsLoaded()) {
        // The texts are needed for the box itself; nothing else starts.
        host.loadTexts();
        host.box(host.text(TXT_NO_SETTINGS), host.text(TXT_NO_SETTINGS_CAPTION), false);
        return STARTUP_NO_SETTINGS;
    }
    host.startGraphics();
    // Written before "trade.ini" is opened, so a caller that gets STARTUP_NO_TRADE_INI already
    // holds the options read.
    options = ReadTradeOptions(settings);
    host.loadTexts();
    CMyIniFile tradeIni(programFolder + "/trade.ini");
    if (!tradeIni.IsLoaded()) {
        host.box(host.text(TXT_NO_TRADE_INI), host.text(TXT_NO_TRADE_INI_CAPTION), true);
        return STARTUP_NO_TRADE_INI;
    }
    std::string subject;
    tradeIni.GetString("CFCASUBDN", subject, "SYSTEM");
    // An empty subject is stored too.
    CTradeSession::Instance()->localSetup.Update([&](CLocalSetup& l) { l.certSubject = subject; });
    return STARTUP_DONE;
}

}  // namespace trade
