/*
 * Ties the keys of the settings file to the fields of CLocalSetup through two tables of member
 * pointers, one for text and one for integers. Loading walks both tables; setting a single value
 * by key walks the text table alone. Saving shortens each value first and hands the same shortened
 * text to the file and to the session's setup, so neither gets bytes the other was denied.
 */
#include "localsetup.h"

#include <cstdlib>

#include "myinifile.h"
#include "mytoolkit_util.h"

namespace trade {

namespace {

struct STextKey {
    const char* key;
    std::string CLocalSetup::*field;
};
const STextKey kTextKeys[] = {
    {"SYMBOL", &CLocalSetup::symbolMode},         {"VOLUME", &CLocalSetup::volumeMode},
    {"DEVIATION", &CLocalSetup::deviationMode},   {"NEEDCHECK", &CLocalSetup::needCheck},
    {"SETUPSYMBOL", &CLocalSetup::setupSymbol},   {"SETUPVOLUME", &CLocalSetup::setupVolume},
    {"SETUPDEVIATION", &CLocalSetup::setupDeviation},
};

struct SIntKey {
    const char* key;
    int CLocalSetup::*field;
};
const SIntKey kIntKeys[] = {
    {"TRADEMODE", &CLocalSetup::tradeMode},     {"DELIVERY", &CLocalSetup::delivery},
    {"ISSHOWDOT", &CLocalSetup::isShowDot},     {"CLOSEALL", &CLocalSetup::closeAll},
    {"CLOSESYMBOL", &CLocalSetup::closeSymbol}, {"ORDERMARGIN", &CLocalSetup::orderMargin},
    {"DEFAULTORDERDATE", &CLocalSetup::defaultOrderDate},
};

// Counted in bytes, not characters, so 14 two-byte characters plus one ASCII character fill it
// exactly.
const size_t kMaxValueBytes = 29;

}  // namespace

std::string GetTradeIniPath() {
    std::string folder, name;
    SplitPath(GetExeFilePath().c_str(), folder, name);
    return folder + "/trade.ini";
}

int LoadLocalSetup(const std::string& path, CLocalSetup& setup) {
    setup.defaultOrderDate = 0;
    CMyIniFile ini(path);
    if (!ini.IsLoaded()) return -1;
    for (const auto& k : kTextKeys) ini.GetString(k.key, setup.*k.field, "DEFAULT");
    for (const auto& k : kIntKeys) ini.GetInt(k.key, setup.*k.field, "SYSTEM");
    return 0;
}

void SetLocalSetupText(CLocalSetup& setup, const std::string& key, const std::string& value) {
    for (const auto& k : kTextKeys) {
        if (key == k.key) setup.*k.field = value;
    }
}

// Walks from the front because a trail byte can also lie in 0x81 to 0xFE, so the cut point alone
// does not tell whether it splits a character. With 28 ASCII bytes before a two-byte character, n
// stops at 28, since 28 + 2 exceeds 29, and 28 bytes are returned.
std::string FitIniValue(const std::string& value) {
    if (value.size() <= kMaxValueBytes) return value;
    size_t n = 0;
    while (n < value.size()) {
        const unsigned char c = static_cast<unsigned char>(value[n]);
        const size_t len = (c >= 0x81 && c <= 0xFE && n + 1 < value.size()) ? 2 : 1;
        if (n + len > kMaxValueBytes) break;
        n += len;
    }
    return value.substr(0, n);
}

int SaveLocalDefaults(const std::string& path,
                      const std::vector<std::pair<std::string, std::string>>& values,
                      CLocalSetup& setup) {
    CMyIniFile ini(path);
    if (!ini.IsLoaded()) return -1;
    for (const auto& kv : values) {
        const std::string v = FitIniValue(kv.second);
        ini.SetDefaultValue(v, kv.first, 0);  // -1 when the file lacks the key: it stays missing
        SetLocalSetupText(setup, kv.first, v);
    }
    // The fields of setup were already changed in the loop, and a failed write does not roll them
    // back.
    return ini.Save() == 0 ? 0 : -2;
}

}  // namespace trade
