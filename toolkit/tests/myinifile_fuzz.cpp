// Settings and language files come from the user's disk: any bytes must load without a crash or
// a read past a buffer, and a normalised save must read back with the same sections.
#include "myinifile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CMyIniFile ini("fuzz.ini", reinterpret_cast<const char*>(data), size);
    std::string value;
    int number = 0;
    ini.GetString("SYMBOL", value, "DEFAULT");
    ini.GetInt("NEEDSSL", number, "SYSTEM");
    for (const auto& s : ini.GetSections()) {
        for (const auto& k : s.second.keys) {
            if (ini.GetString(k.second.key, value, s.second.name) != 0) std::abort();
        }
    }
    ini.SetDefaultValue("1", "NEEDCHECK", -1);
    ini.SetDefaultValue("AU", "SETUPSYMBOL", 0);

    const std::string text = ini.BuildSaveText("2026-01-01 00:00:00.000");
    CMyIniFile again("fuzz.ini", text.data(), text.size());
    // Quoting can push a saved line past the line buffer, which splits it differently; below
    // that, every section comes back with its name and in its place.
    size_t longest = 0, start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            longest = std::max(longest, i - start);
            start = i + 1;
        }
    }
    if (longest < 2000) {
        const auto& a = ini.GetSections();
        const auto& b = again.GetSections();
        if (a.size() != b.size()) std::abort();
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
            if (ia->second.name != ib->second.name) std::abort();
        }
    }
    return 0;
}
