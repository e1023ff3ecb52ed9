// Any bytes as a settings, language or colour-scheme file: reading, looking up, section
// reading, the language table, the scheme's colours and fonts and a write back must neither
// crash nor read outside a buffer.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "colorscheme.h"
#include "inifile.h"
#include "languagetable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/yav_settings_fuzz_" + std::to_string(getpid()) + ".ini";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);

    {
        CIniFile ini;
        if (ini.Open(path.c_str())) {
            static const char* const sections[] = {"SYSTEM", "MAIN", "MENU", "SCHEME", "CURRENT", "", "A"};
            static const char* const keys[] = {"SYSTEMTITLE", "0", "1", "CURRENT", "", "k"};
            for (const char* s : sections) {
                std::map<CString, CString> m;
                ini.ReadSection(s, m);
                ini.CountSectionLines(s);
                for (const char* k : keys) {
                    CString v;
                    int n = 0;
                    DWORD c = 0;
                    ini.FindKeyLine(s, k);
                    ini.GetString(s, k, v);
                    ini.GetInt(s, k, n);
                    ini.GetColor(s, k, c);
                }
            }
            // Writing is slow: only for some inputs, chosen by the first byte.
            if (size && (data[0] & 7) == 0) {
                ini.SetString("A", "k", "v");
                ini.SetInt("SYSTEM", "0", 1);
            }
        }
    }

    CLanguageTable table;
    table.LoadFile(path.c_str());
    for (int kind = 0; kind < 5; ++kind) table.PlanMenuTexts(kind);
    table.PlanDialogTexts(100);
    table.GetText(0);
    std::remove(path.c_str());

    // The same bytes as the scheme list and as the scheme file it may name.
    static const std::string folder = "/tmp/yav_scheme_fuzz_" + std::to_string(getpid()) + "_";
    CColorScheme scheme(folder.c_str());
    const std::string list = std::string(scheme.GetInterfaceFolder()) + "colorscheme.ini";
    const std::string clr = std::string(scheme.GetInterfaceFolder()) + "x.CLR";
    for (const std::string& p : {list, clr}) {
        FILE* out = std::fopen(p.c_str(), "wb");
        if (!out) return 0;
        if (size) std::fwrite(data, 1, size, out);
        std::fclose(out);
    }
    scheme.LoadCurrentScheme();
    scheme.LoadScheme(scheme.CurrentIndex + 1, "x");
    scheme.GetColor(1);
    std::remove(list.c_str());
    std::remove(clr.c_str());
    return 0;
}
