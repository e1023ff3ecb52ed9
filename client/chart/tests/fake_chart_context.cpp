/*
 * Implements the symbol and unit lookups of the test context, and the time and folder helpers the
 * tests share. AddSymbol fills the list that FindSymbol searches. UseTestTimeZone has to run
 * before LocalSeconds, because mktime converts in the zone it sets.
 */
#include "fake_chart_context.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

int CFakeChartContext::GetCustomUnit(const char* code, float* first, float* second, int* position) {
    auto it = units.find(code);
    if (it == units.end()) return 0;
    *first = it->second.first;
    *second = it->second.second;
    // A negative position stands for none: the caller's value is left as it was.
    if (it->second.position >= 0) *position = it->second.position;
    return 1;
}

SSymbolInfo* CFakeChartContext::FindSymbol(const char* code) {
    for (SSymbolInfo& s : symbols)
        if (CodeOf(s.code) == code) return &s;
    return nullptr;
}

SSymbolInfo& CFakeChartContext::AddSymbol(const char* code, int decimals, const char* name, char tradable,
                                          int firstMinute, int dayLength) {
    SSymbolInfo s;
    std::memset(&s, 0, sizeof s);
    std::strncpy(s.code, code, sizeof s.code - 1);
    s.decimals = static_cast<int8_t>(decimals);
    std::strncpy(s.name, name, sizeof s.name - 1);
    s.tradable = tradable;
    s.firstMinute = firstMinute;
    s.dayLength = dayLength;
    symbols.push_back(s);
    return symbols.back();
}

int64_t LocalSeconds(int y, int mo, int d, int h, int mi, int s) {
    struct tm t = {};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    t.tm_isdst = -1;
    return static_cast<int64_t>(mktime(&t));
}

void UseTestTimeZone() {
#ifdef _WIN32
    // The sign in TZ counts westwards, so CST-8 means eight hours ahead of UTC.
    _putenv("TZ=CST-8");
    _tzset();
#else
    setenv("TZ", "CST-8", 1);
    tzset();
#endif
}

std::string MakeTestFolder(const std::string& name) {
    std::filesystem::remove_all(name);
    std::filesystem::create_directories(name);
    return name + "/";
}

void RemoveTestFolder(const std::string& folder) {
    // With an error code, a failed removal does not throw during clean-up.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
